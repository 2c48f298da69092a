/*
 * Prepares a state of labelled properties in m_state and reads it out as probabilities, marginals,
 * amplitude lists, random outcomes, counts and screen patterns. Names are resolved to indices
 * first, a query is compiled to a condition, and the amplitudes that meet it are then summed.
 * Refused input goes to refuse with the operation's name and a lambda that builds the reason, and
 * the method returns a neutral value such as 0 or an empty list. set_state stores amplitudes
 * unscaled, so normalize must follow unless the entries already have unit norm, because the
 * probability methods do not divide by the total.
 */
#include "engine/orvane_system.h"

#include "engine/orvane_ket_text.h"
#include "engine/orvane_refusal.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps squares summable: parts of at most 1e100 give |a|² of at most 2e200, far below the double
// limit of about 1.8e308 even after adding up many combinations.
constexpr double HUGE_AMPLITUDE = 1e100;

bool usable_part(double x) { return std::isfinite(x) && std::abs(x) <= HUGE_AMPLITUDE; }

// NaN fails the comparison and becomes 0; a sum that rounding carried to 1.0000000002 becomes 1.
double clamp_probability(double p) { return p >= 0.0 ? std::min(p, 1.0) : 0.0; }

} // namespace

std::string OrvaneSystem::engine_version() { return ORVANE_VERSION; }

OrvaneSystem OrvaneSystem::with_seed(std::uint64_t seed) {
    OrvaneSystem system;
    system.reseed(seed);
    return system;
}

// sample_outcome and counts draw from this same generator, so the order in which they are called
// decides which numbers each one gets.
void OrvaneSystem::reseed(std::uint64_t seed) { m_random.reseed(seed); }

OrvaneState::Condition OrvaneSystem::condition(const char* operation, const Query& query) const {
    // An empty query skips compiling, and the resulting condition has no words: it may be used
    // only through code that checks `everything` first, as has and the for_each functions do.
    if (query.empty())
        return OrvaneState::Condition::always();
    std::string why;
    // The reason is requested from compile only when m_sink is set. The caller still has to check
    // `valid` on the returned condition.
    OrvaneState::Condition cond = m_state.compile(query, m_sink ? &why : nullptr);
    if (!cond.valid)
        refuse(operation, [&] { return why; });
    return cond;
}

void OrvaneSystem::add_property(std::string_view p, const std::vector<std::string>& labels) {
    if (const char* why = m_state.add_property(p, labels))
        return refuse("add_property", [&] { return orvane::quoted(p) + ": " + why; });
    // A new property is usually prepared on its first two labels next.
    if (labels.size() >= 2)
        m_last_basis = {m_state.property_count() - 1, 0, 1};
}

void OrvaneSystem::add_label(std::string_view p, std::string_view l) {
    const int prop = m_state.find_property(p);
    if (prop < 0)
        return refuse("add_label", [&] { return orvane::no_property(p); });
    if (l.empty())
        return refuse("add_label", [&] { return orvane::quoted(p) + ": empty label"; });
    // A label that already exists just yields its index, so adding it twice is no refusal. A new
    // one starts with amplitude 0, which leaves every probability as it was.
    if (m_state.ensure_label(prop, l) < 0)
        refuse("add_label", [&] { return orvane::quoted(p) + ": too many labels or combinations"; });
}

// Works in two passes: every entry is checked and its slot remembered before anything is written,
// so a refusal leaves the old state intact. Combinations that no entry names become 0, and of two
// entries for the same combination the later one wins.
void OrvaneSystem::set_state(const std::vector<StateEntry>& entries) {
    orvane::SmallVector<std::size_t, 16> slots;
    slots.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const StateEntry& entry = entries[i];
        const std::size_t slot = m_state.index_of(entry.labels);
        // index_of returns size() for labels that name no combination, so this test also keeps the
        // write below in bounds.
        if (slot == m_state.size())
            return refuse("set_state", [&] {
                return "entry " + std::to_string(i) + " names no combination (one label per property)";
            });
        if (!usable_part(entry.re) || !usable_part(entry.im))
            return refuse("set_state",
                          [&] { return "entry " + std::to_string(i) + " is not finite or too large"; });
        slots.push_back(slot);
    }
    auto& amp = m_state.amplitudes();
    std::fill(amp.begin(), amp.end(), Complex{});
    for (std::size_t i = 0; i < entries.size(); ++i)
        amp[slots[i]] = {entries[i].re, entries[i].im};
}

void OrvaneSystem::normalize() {
    auto& amp = m_state.amplitudes();
    double total = 0.0;
    for (const Complex& a : amp)
        total += std::norm(a);
    // A state that is all zeros, or whose total is not finite, stays as it is, since no scale
    // could bring it to 1. Otherwise amplitudes 3 and 4 give a total of 25, a scale of 0.2, and
    // end as 0.6 and 0.8.
    if (!(total > 0.0) || !std::isfinite(total))
        return;
    const double scale = 1.0 / std::sqrt(total);
    for (Complex& a : amp)
        a *= scale;
}

double OrvaneSystem::probability(const Query& query) const {
    // The commonest query, whether one property is alive, needs no condition.
    if (query.alive.size() == 1 && query.is.empty() && query.is_not.empty()) {
        const int p = m_state.find_property(query.alive.front());
        // An unknown name falls through to the general path, where compiling the query fails and
        // the refusal is reported.
        if (p >= 0)
            return clamp_probability(m_state.alive_norm(p));
    }
    const OrvaneState::Condition cond = condition("probability", query);
    if (!cond.valid)
        return 0.0;
    const auto& amp = m_state.amplitudes();
    double sum = 0.0;
    m_state.for_each_index(cond, [&](std::size_t i) { sum += std::norm(amp[i]); });
    return clamp_probability(sum);
}

std::vector<Marginal> OrvaneSystem::marginals(std::string_view p) const {
    const int prop = m_state.find_property(p);
    if (prop < 0) {
        refuse("marginals", [&] { return orvane::no_property(p); });
        return {};
    }
    const int count = m_state.label_count(prop);
    std::vector<Marginal> out(static_cast<std::size_t>(count));
    const auto& amp = m_state.amplitudes();
    // One pass over all amplitudes adds each to the label it carries. With properties of 2 and 3
    // labels the strides are 3 and 1, so index 4 counts for label 1 of the first (4 / 3 = 1) and
    // label 1 of the second (4 % 3 = 1).
    for (std::size_t i = 0; i < amp.size(); ++i)
        out[std::size_t(m_state.label_at(i, prop))].probability += std::norm(amp[i]);
    for (int l = 0; l < count; ++l) {
        out[std::size_t(l)].label = m_state.label_name(prop, l);
        out[std::size_t(l)].probability = clamp_probability(out[std::size_t(l)].probability);
    }
    return out;
}

std::vector<Amplitude> OrvaneSystem::amplitudes() const {
    const int props = m_state.property_count();
    const auto& amp = m_state.amplitudes();
    std::vector<Amplitude> out;
    for (std::size_t i = 0; i < amp.size(); ++i) {
        // Only exact zeros are left out; a tiny remainder of a cancellation is still listed.
        if (amp[i] == Complex{})
            continue;
        Amplitude entry{{}, amp[i].real(), amp[i].imag(), std::norm(amp[i])};
        entry.labels.reserve(std::size_t(props));
        for (int p = 0; p < props; ++p)
            entry.labels.emplace_back(m_state.label_name(p, m_state.label_at(i, p)));
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<PropertyInfo> OrvaneSystem::get_properties() const {
    std::vector<PropertyInfo> out(static_cast<std::size_t>(m_state.property_count()));
    for (int p = 0; p < m_state.property_count(); ++p) {
        PropertyInfo& info = out[std::size_t(p)];
        info.name = m_state.property_name(p);
        info.labels.reserve(std::size_t(m_state.label_count(p)));
        for (int l = 0; l < m_state.label_count(p); ++l)
            info.labels.emplace_back(m_state.label_name(p, l));
    }
    return out;
}

// --- Index API ---

int OrvaneSystem::label_index(int property, std::string_view l) const {
    if (property < 0 || property >= m_state.property_count())
        return -1;
    return m_state.find_label(property, l);
}

int OrvaneSystem::label_count(int property) const {
    return property >= 0 && property < m_state.property_count() ? m_state.label_count(property) : 0;
}

std::string_view OrvaneSystem::property_name(int property) const {
    return property >= 0 && property < m_state.property_count() ? m_state.property_name(property)
                                                                : std::string_view{};
}

std::string_view OrvaneSystem::label_name(int property, int label) const {
    // label_count gives 0 for a property out of range, so this one test covers both indices.
    if (label < 0 || label >= label_count(property))
        return {};
    return m_state.label_name(property, label);
}

// Only the first two labels count, and they must exist and differ. Otherwise the default Basis
// comes back without a refusal.
OrvaneSystem::Basis OrvaneSystem::basis(std::string_view p, const std::vector<std::string>& labels) const {
    Basis b;
    const int prop = m_state.find_property(p);
    if (prop < 0 || labels.size() < 2)
        return b;
    const int first = m_state.find_label(prop, labels[0]);
    const int second = m_state.find_label(prop, labels[1]);
    if (first < 0 || second < 0 || first == second)
        return b;
    return {prop, first, second};
}

double OrvaneSystem::alive_probability(int property) const {
    if (property < 0 || property >= m_state.property_count()) {
        refuse("probability", [] { return std::string("no property of that index"); });
        return 0.0;
    }
    return clamp_probability(m_state.alive_norm(property));
}

std::string OrvaneSystem::ket_text() const { return write_ket_text(m_state, {}); }

std::string OrvaneSystem::ket_text_mapped(const LabelMap& map) const { return write_ket_text(m_state, map); }

// Draws one combination with probability |a|² / total, so the state need not be normalized; the
// state itself is not changed. Weights 0.25, 0 and 0.75 with a target of 0.3 pass the first
// (0.25), skip the second and stop at the third (1.0).
Outcome OrvaneSystem::sample_outcome() {
    const auto& amp = m_state.amplitudes();
    double total = 0.0;
    for (const Complex& a : amp)
        total += std::norm(a);
    if (!(total > 0.0) || !std::isfinite(total))
        return {};

    // The last non-zero combination catches a draw that rounding carries past the end.
    const double target = m_random.uniform() * total;
    double cumulative = 0.0;
    // Out of range only until the loop meets a non-zero weight, which a positive total guarantees.
    std::size_t chosen = amp.size();
    for (std::size_t i = 0; i < amp.size(); ++i) {
        const double weight = std::norm(amp[i]);
        if (weight == 0.0)
            continue;
        chosen = i;
        cumulative += weight;
        if (target < cumulative)
            break;
    }
    Outcome out;
    out.reserve(std::size_t(m_state.property_count()));
    for (int p = 0; p < m_state.property_count(); ++p)
        out.push_back({std::string(m_state.property_name(p)),
                       std::string(m_state.label_name(p, m_state.label_at(chosen, p)))});
    return out;
}

std::int64_t OrvaneSystem::counts(double rate, double dt) {
    if (!std::isfinite(rate) || !std::isfinite(dt) || rate < 0.0 || dt < 0.0) {
        refuse("counts", [] { return std::string("rate or time negative or not finite"); });
        return 0;
    }
    return m_random.poisson(rate * dt);
}

std::optional<OrvaneProfile> OrvaneSystem::screen_profile(std::string_view p, const OrvaneScreen& screen,
                                                          const std::vector<double>& ys,
                                                          const Query& query) const {
    const int prop = m_state.find_property(p);
    if (prop < 0) {
        refuse("screen_profile", [&] { return orvane::no_property(p); });
        return std::nullopt;
    }
    const OrvaneState::Condition cond = condition("screen_profile", query);
    if (!cond.valid)
        return std::nullopt;
    if (!screen.valid()) {
        refuse("screen_profile",
               [] { return std::string("the screen needs a wavelength, width, distance and slit"); });
        return std::nullopt;
    }
    if (!OrvaneScreen::usable_positions(ys)) {
        refuse("screen_profile", [] { return std::string("positions not finite and ascending"); });
        return std::nullopt;
    }

    // Mutual coherence of the slits, summed over every other combination that meets the query.
    const auto& slits = screen.slits();
    const std::size_t n = slits.size();
    orvane::SmallVector<int, 16> label;
    label.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        // Walking the other properties ignores the condition on this one, so it is applied here: a
        // slit whose label is missing or excluded by the query gets -1 and contributes amplitude
        // 0.
        const int l = m_state.find_label(prop, slits[s].label);
        label[s] = l >= 0 && cond.has(prop, l) ? l : -1;
    }
    const auto& amp = m_state.amplitudes();
    const std::size_t stride = m_state.stride(prop);
    orvane::SmallVector<Complex, 16> at_slit;
    at_slit.resize(n);
    orvane::SmallVector<Complex, 16> coherence;
    coherence.resize(n * n);
    // Amplitudes add up coherently only within one combination of the other properties. Two slits
    // at 1/√2 sharing that combination fill all four entries with 0.5; if another property tells
    // them apart, each base sees one slit, and only the diagonal gets 0.5, with no interference
    // term.
    m_state.for_each_outer(prop, cond, [&](std::size_t base) {
        for (std::size_t s = 0; s < n; ++s)
            at_slit[s] = label[s] >= 0 ? amp[base + std::size_t(label[s]) * stride] : Complex{};
        for (std::size_t s = 0; s < n; ++s) {
            if (at_slit[s] == Complex{})
                continue;
            for (std::size_t t = 0; t < n; ++t)
                coherence[s * n + t] += at_slit[s] * std::conj(at_slit[t]);
        }
    });
    return screen.far_field(coherence.data(), ys);
}
