#pragma once
// The second-order correlation at zero delay of light sent onto a 50:50 beam splitter with a
// detector on each output, T (transmitted) and R (reflected), counted in gates that a herald H
// opens: g⁽²⁾(0) = N_HTR·N_H ÷ (N_HT·N_HR), from the gate count N_H, the gates with a click on T,
// on R, and on both.
//
// The engine's systems describe one quantum at a time; how many photons a gate holds is a
// matter of the source's photon-number statistics, worked out here in closed form:
//  - heralded pairs: pairs come at random times (Poisson), as in broadband down-conversion
//    seen by multimode detectors. A herald click announces one signal photon; the other pairs
//    that fall into the same gate, μ = pair rate × gate on average, add theirs. g⁽²⁾ ≈ 2μ. (A
//    single-mode source would bunch its pairs and give ≈ 4μ; that case is not modelled.)
//  - an attenuated laser gated by a pulse generator: Poisson photon numbers, independent at T
//    and R, so g⁽²⁾ = 1 exactly, whatever the detectors.
//  - single-mode thermal light, gated the same way: geometric photon numbers, g⁽²⁾ → 2 for weak
//    light (a coherence time longer than the gate is assumed).
// Detectors click with threshold behaviour (one click or none per gate), with their
// efficiency, their dark and stray-light clicks, and their dead time as a live fraction at the
// rate they see. The efficiencies drop out of g⁽²⁾; dark clicks do not (they are accidentals).

#include "engine/orvane_detector.h"

#include <cstdint>

class OrvaneRandom;

namespace orvane {

enum class G2Source { heralded_pairs, attenuated_laser, thermal };

struct G2Setup {
    G2Source source = G2Source::heralded_pairs;
    double pair_rate = 0.0;   // pairs/s from the crystal (heralded pairs)
    double photon_rate = 0.0; // photons/s reaching the beam splitter (laser, thermal)
    double gate_rate = 0.0;   // gates/s of the pulse generator (laser, thermal)
    double window = 10e-9;    // the gate, s
    // The share of idlers that reach the herald detector and of signal photons that reach the
    // beam splitter (fibre coupling, filters); each detector's own efficiency comes on top.
    double herald_coupling = 1.0;
    double signal_coupling = 1.0;
    DetectorModel herald, transmitted, reflected;

    // Detectors that click for every photon and never otherwise.
    static DetectorModel ideal_detector() { return {1.0, 0.0, 0.0, 0.0}; }
};

// What one gate shows: exactly one of the four, so the shares add up to 1.
struct G2GateShares {
    double t_only = 0.0, r_only = 0.0, both = 0.0, neither = 0.0;
};

// Rates in counts per second, as the three-channel counter records them.
struct G2Rates {
    double gates = 0.0;        // N_H: herald clicks, or pulses of the generator
    double gates_t = 0.0;      // N_HT
    double gates_r = 0.0;      // N_HR
    double gates_tr = 0.0;     // N_HTR
    double singles_t = 0.0;    // every click of T, in a gate or not
    double singles_r = 0.0;    // every click of R
    G2GateShares shares;       // of a gate
    double mean_in_gate = 0.0; // μ (pairs) or ν (photons at the beam splitter) per gate
    // N_HTR·N_H ÷ (N_HT·N_HR); 0 when a gate never shows T or never R.
    double g2() const;
};

G2Rates g2_rates(const G2Setup& setup);

// Counts of one run, in the counter's channels.
struct G2Counts {
    std::int64_t gates = 0, gates_t = 0, gates_r = 0, gates_tr = 0;
};

// The counts of `seconds` of counting. Gates come at random, so the four kinds of gate are
// independent Poisson counts, and the channels are their sums.
G2Counts sample_g2_counts(const G2Rates& rates, double seconds, OrvaneRandom& random);

// g⁽²⁾(0) from counts, with its standard deviation by propagating the four independent gate
// counts. With no triple coincidence the value is 0 and `upper` the one-sided 84 % bound (as
// a 1σ limit); `ok` is false while N_HT or N_HR is 0, when g⁽²⁾ is not defined.
struct G2Estimate {
    bool ok = false;
    double value = 0.0, sigma = 0.0;
    bool bound_only = false;
    double upper = 0.0;
};

G2Estimate estimate_g2(const G2Counts& counts);

} // namespace orvane
