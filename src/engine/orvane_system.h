#pragma once
// OrvaneSystem: a photon, or a photon pair, as named properties with labelled values, its
// state the complex amplitudes over every combination of one label per property.
//
// Ordering convention, used everywhere (amplitudes, ket text, outcomes, get_properties):
// properties in insertion order, labels in insertion order; combinations run with the last
// property varying fastest.
//
// Angles are degrees, except `phase`, which takes radians. Absorbed light moves to dead labels:
// "lost@…" labels, and any label given to mark_sink. A photon in a dead label is not alive.
//
// Bad input never throws and never leaves a NaN behind: an unknown property or label, an empty
// or repeated label list, an angle, phase or rate that is not finite, or an operation that
// would pass the size limits of orvane_types.h leaves the state as it was (each operation says
// what it accepts). A query naming an unknown property or label selects nothing. Such refusals
// are silent unless a diagnostics sink is set (set_diagnostics), which hears of each one.

#include "engine/orvane_profile.h"
#include "engine/orvane_random.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_state.h"
#include "engine/orvane_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class OrvaneSystem {
public:
    static constexpr std::uint64_t DEFAULT_SEED = 0; // what OrvaneRandom() starts from

    // No properties: one empty combination carrying the whole norm. Seeded with DEFAULT_SEED.
    OrvaneSystem() = default;
    static OrvaneSystem with_seed(std::uint64_t seed);
    void reseed(std::uint64_t seed);
    // An independent copy, random source included.
    OrvaneSystem duplicate() const { return *this; }
    static std::string engine_version();

    // Hears of every refused call, with the operation's name and the reason, before the call
    // returns without effect; queries that name an unknown property or label count as refused
    // too (they still read as nothing). An empty sink (the default) hears nothing. Copies of the
    // system keep the sink.
    void set_diagnostics(DiagnosticsSink sink) { m_sink = std::move(sink); }

    // --- Building the state ---

    // A new property, every amplitude on its first label (the state times |labels[0]⟩).
    // Refused for an existing name, an empty name, or an empty or repeated label list.
    void add_property(std::string_view p, const std::vector<std::string>& labels);
    // A new label with amplitude 0; an existing label is left as it is.
    void add_label(std::string_view p, std::string_view l);
    // Replaces the whole state by the given amplitudes, as given (not normalised). Each entry
    // names one label per property, in property order; any entry with a wrong number of labels,
    // an unknown label or a non-finite or huge (> 1e100) part refuses the whole call.
    void set_state(const std::vector<StateEntry>& entries);
    // Divides every amplitude by the norm; a zero state stays zero.
    void normalize();

    // --- Optical operations (two-label ones use labels[0] as horizontal, labels[1] as vertical) ---

    // Prepares linear polarization θ: in every combination of the other properties, the part
    // of p on the two labels becomes cos θ·labels[0] + sin θ·labels[1], keeping its norm and the
    // phase of its larger component. Other labels of p are untouched.
    void set_linear_polarization(std::string_view p, const std::vector<std::string>& labels, double theta);
    // Linear polarizer with its axis at θ where `when` holds: the component along the axis stays,
    // polarized along the axis (amplitude cos(θ − a) for light at a); the perpendicular component
    // moves to `lost`, created when missing and counted as absorbed. Absorbed light never
    // interferes: amplitude landing on a lost label that already holds some adds as probability.
    void polarizer(std::string_view p, const std::vector<std::string>& labels, double theta,
                   std::string_view lost, const Query& when = {});
    // Half-wave plate with its fast axis at θ: linear polarization a becomes 2θ − a.
    void half_wave_plate(std::string_view p, const std::vector<std::string>& labels, double theta);
    // Wave plate with its axis at `axis`: the component across the axis is delayed by `delay`
    // (times e^{i·delay}) relative to the component along it. delay 180° is a half-wave plate.
    void retarder(std::string_view p, const std::vector<std::string>& labels, double axis, double delay);
    // Rotator: linear polarization a becomes a + θ.
    void rotate_polarization(std::string_view p, const std::vector<std::string>& labels, double theta);
    // The amplitude of label l times e^{iφ}, φ in radians.
    void phase(std::string_view p, std::string_view l, double phi);

    // A mask of slits: the amplitude on `from` goes to the slits `names` (created when missing),
    // √(transmission/N)·e^{i·k·phase_step} to the k-th of N, phase_step in radians (a tilted
    // beam). The blocked part, √(1 − transmission), goes to `lost` when one is given (created
    // and counted as absorbed) and is discarded otherwise. transmission must lie in 0 … 1.
    // A name that already holds amplitude adds the new part as probability.
    void slits(std::string_view p, std::string_view from, const std::vector<std::string>& names,
               double transmission = 1.0, double phase_step = 0.0, std::string_view lost = {});

    // Down-conversion of the pump into a pair: the pump property is replaced by two new
    // properties `signal` and `idler` (appended last) with the labels pair_labels[0..1]; a pump
    // amplitude c0 on pump_labels[0] and c1 on pump_labels[1] becomes
    //     c0·|pair0, pair0⟩ + e^{iφ}·c1·|pair1, pair1⟩     (φ in degrees),
    // so a diagonal pump with φ = 0 gives (|↔↔⟩ + |↕↕⟩)/√2 and the pump keeps no record of the
    // pair. Every other pump label (light lost on the pump line, say "lost@BS") makes no pair:
    // both new properties get that label, counted as absorbed, so no live pair comes from it.
    void spdc(std::string_view pump, const std::vector<std::string>& pump_labels, std::string_view signal,
              std::string_view idler, const std::vector<std::string>& pair_labels, double phi);

    // Moves the amplitude of `from` to `to` (created when missing) where `when` holds; amplitude
    // landing on a label that already holds some adds as probability.
    void relabel(std::string_view p, std::string_view from, std::string_view to, const Query& when = {});
    // Label l (created when missing) counts as absorbed from now on.
    void mark_sink(std::string_view p, std::string_view l);
    // Keeps the part of the state that meets `cond` and discards the rest, without
    // renormalising: probabilities of what is kept stay as they were.
    void project(const Query& cond);

    // --- Reading the state ---

    // Total |amplitude|² of the combinations that meet the query, clamped to 0 … 1.
    double probability(const Query& query) const;
    // Probability of every label of p, in label order; empty for an unknown property.
    std::vector<Marginal> marginals(std::string_view p) const;
    // Every combination with a non-zero amplitude, in combination order; absent means 0.
    std::vector<Amplitude> amplitudes() const;
    std::vector<PropertyInfo> get_properties() const;

    // The state as a sum of kets, one per combination, e.g. "0.707|↔↔⟩ + 0.707|↕↕⟩":
    // coefficients to 3 significant digits (a coefficient of 1 is left out), complex ones as
    // "(0.5 + 0.5i)", pure imaginary ones as "0.707i"; terms joined by " + " and " − "
    // (U+2212); terms below 1e-4 of the largest amplitude left out; "0" for a zero state.
    // Inside a ket the labels are written side by side when every label shown is a single
    // character, else separated by ",".
    std::string ket_text() const;
    // The same with labels shown by their entry in `map` (keys "property/label") when present.
    std::string ket_text_mapped(const LabelMap& map) const;

    // --- Random draws ---

    // One combination drawn by the Born rule over the whole state (normalised or not), as
    // property → label in property order; empty for a zero state.
    Outcome sample_outcome();
    // A Poisson count of mean rate·dt; 0 for a rate or time that is negative or not finite.
    std::int64_t counts(double rate, double dt);

    // --- Index API: names resolved once, for hot paths ---
    //
    // Properties are numbered in insertion order (spdc removes the pump and appends the pair,
    // so the properties after the pump move down by one); labels are numbered within their
    // property and keep their number. The operations that take a Basis skip the name lookups of
    // their string forms and otherwise behave, and refuse, as those do. Texts returned as views
    // stay valid until the next call that adds a property or label.

    // A property with its two basis labels, as the two-label operations take them.
    struct Basis {
        int property = -1;
        int first = -1;  // labels[0], horizontal
        int second = -1; // labels[1], vertical
    };

    int property_count() const { return m_state.property_count(); }
    // -1 when there is none of that name.
    int property_index(std::string_view p) const { return m_state.find_property(p); }
    // -1 for an unknown label or property index.
    int label_index(int property, std::string_view l) const;
    // 0 for a property index out of range.
    int label_count(int property) const;
    // Empty for an index out of range.
    std::string_view property_name(int property) const;
    std::string_view label_name(int property, int label) const;
    // The basis of p on labels[0] and labels[1]; all -1 when any is unknown (nothing reported).
    Basis basis(std::string_view p, const std::vector<std::string>& labels) const;

    void set_linear_polarization(const Basis& b, double theta);
    void polarizer(const Basis& b, double theta, std::string_view lost, const Query& when = {});
    void half_wave_plate(const Basis& b, double theta);
    void retarder(const Basis& b, double axis, double delay);
    void rotate_polarization(const Basis& b, double theta);
    // probability({.alive = {name of property}}) without building the query; 0 for an index
    // out of range (reported as probability's refusal).
    double alive_probability(int property) const;

    // --- The screen ---

    // The far-field pattern of the photons that meet `query`, for the slits of `screen` named
    // by labels of p: coherent over the slits, incoherent over every other combination of
    // labels. Labels of p that are not slits (and slits that are not labels) contribute
    // nothing, so a query met only away from the slits gives a pattern that is zero everywhere.
    // None for an unknown property, an invalid query, an invalid geometry or positions that
    // are not finite and ascending.
    std::optional<OrvaneProfile> screen_profile(std::string_view p, const OrvaneScreen& screen,
                                                const std::vector<double>& ys, const Query& query) const;

private:
    // Tells the sink, when there is one, that `operation` was refused; why() gives the reason,
    // so that nothing is written without a listener.
    template <class Why>
    void refuse(const char* operation, Why&& why) const {
        if (m_sink)
            m_sink(Refusal{operation, std::string(why())});
    }
    // The property and the first two labels of a two-label operation; refuses and returns false
    // when they are unusable.
    bool two_labels(const char* operation, std::string_view p, const std::vector<std::string>& labels,
                    Basis& b) const;
    // Whether a basis given by index is usable; refuses `operation` when not.
    bool usable(const char* operation, const Basis& b) const;
    // compile(), refusing `operation` for an invalid query.
    OrvaneState::Condition condition(const char* operation, const Query& query) const;
    void apply_2x2(const Basis& b, const Complex (&m)[2][2]);

    // The operations once their names are resolved and checked.
    void linear_polarization_at(const Basis& b, double theta);
    void polarizer_at(const Basis& b, double theta, std::string_view lost, const Query& when);
    void half_wave_plate_at(const Basis& b, double theta);
    void retarder_at(const Basis& b, double axis, double delay);
    void rotate_at(const Basis& b, double theta);

    OrvaneState m_state;
    mutable Basis m_last_basis; // a guess for two_labels, checked by name
    OrvaneRandom m_random;      // seeded with DEFAULT_SEED
    DiagnosticsSink m_sink;
};
