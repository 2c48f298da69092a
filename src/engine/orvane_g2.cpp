#include "engine/orvane_g2.h"

#include "engine/orvane_random.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

double non_negative(double x) { return std::isfinite(x) && x > 0.0 ? x : 0.0; }

// One output of the beam splitter as its detector sees it: the chance that a photon sent onto
// the splitter clicks there, and the dark and stray clicks, both thinned by the live fraction
// at the rate of photons that reach it.
struct Output {
    double per_photon = 0.0; // ½·η·live
    double dark = 0.0;       // clicks/s without the source
    double singles = 0.0;    // every click it records, /s
};

Output output(const DetectorModel& detector, double photons_at_splitter) {
    const double reaching = 0.5 * photons_at_splitter;
    const double live = detector.live_fraction(reaching);
    const double eta = std::clamp(non_negative(detector.efficiency), 0.0, 1.0);
    return {0.5 * eta * live,
            (non_negative(detector.dark_rate) + non_negative(detector.background_rate)) * live,
            detector.measured_rate(reaching)};
}

// The shares of a gate from the chances that T clicks, that R clicks, and that both do; each
// is worked out by its caller as a sum of positive terms, so that weak light loses no digits.
G2GateShares from_clicks(double t, double r, double both) {
    return {std::max(0.0, t - both), std::max(0.0, r - both), both, std::max(0.0, 1.0 - t - r + both)};
}

G2GateShares mix(const G2GateShares& a, const G2GateShares& b, double share_of_b) {
    const auto m = [share_of_b](double x, double y) { return (1.0 - share_of_b) * x + share_of_b * y; };
    return {m(a.t_only, b.t_only), m(a.r_only, b.r_only), m(a.both, b.both), m(a.neither, b.neither)};
}

// Heralded pairs: the announced photon clicks T with t, R with r; the gate's other pairs and
// the dark clicks are Poisson. A dark herald announces nothing but opens a gate all the same.
G2Rates heralded(const G2Setup& s, const Output& out_t, const Output& out_r) {
    const double pairs = non_negative(s.pair_rate);
    const double tau = non_negative(s.window);
    const double t = non_negative(s.signal_coupling) * out_t.per_photon;
    const double r = non_negative(s.signal_coupling) * out_r.per_photon;
    const double mu = pairs * tau;
    // Poisson clicks from the gate's other pairs and the dark ones: none on T with u = e^{−a_t}.
    const double a_t = mu * t + out_t.dark * tau;
    const double a_r = mu * r + out_r.dark * tau;
    const double u = std::exp(-a_t), not_u = -std::expm1(-a_t);
    const double v = std::exp(-a_r), not_v = -std::expm1(-a_r);
    const G2GateShares announced = from_clicks(t + (1.0 - t) * not_u, r + (1.0 - r) * not_v,
                                               not_u * not_v + t * u * not_v + r * v * not_u);
    const G2GateShares empty = from_clicks(not_u, not_v, not_u * not_v);
    const double idlers = pairs * non_negative(s.herald_coupling);
    const double clicks = s.herald.click_rate(idlers);
    const double dark_clicks = s.herald.click_rate(0.0);
    const double dark_share = clicks > 0.0 ? dark_clicks / clicks : 0.0;
    G2Rates rates;
    rates.gates = s.herald.measured_rate(idlers);
    rates.shares = mix(announced, empty, std::clamp(dark_share, 0.0, 1.0));
    rates.mean_in_gate = mu;
    return rates;
}

// A pulse generator's gates on light of Poisson (laser) or geometric (single-mode thermal)
// photon numbers, ν per gate on average.
G2Rates gated(const G2Setup& s, const Output& out_t, const Output& out_r, bool thermal) {
    const double tau = non_negative(s.window);
    const double nu = non_negative(s.photon_rate) * tau;
    const double t = out_t.per_photon;
    const double r = out_r.per_photon;
    const double dark_t = -std::expm1(-out_t.dark * tau); // a dark click on T in the gate
    const double dark_r = -std::expm1(-out_r.dark * tau);
    const double x = nu * t;
    const double y = nu * r;
    G2GateShares shares;
    if (thermal) {
        // Geometric numbers: no photon clicks T with 1/(1 + x). The two outputs are not
        // independent, and the second term is what they share (the bunching).
        const double click_t = (x + dark_t) / (1.0 + x);
        const double click_r = (y + dark_r) / (1.0 + y);
        const double shared =
            (1.0 - dark_t) * (1.0 - dark_r) * x * y / ((1.0 + x + y) * (1.0 + x) * (1.0 + y));
        shares = from_clicks(click_t, click_r, click_t * click_r + shared);
    } else {
        // Poisson numbers: T and R click independently.
        const double click_t = -std::expm1(-x - out_t.dark * tau);
        const double click_r = -std::expm1(-y - out_r.dark * tau);
        shares = from_clicks(click_t, click_r, click_t * click_r);
    }
    G2Rates rates;
    rates.gates = non_negative(s.gate_rate);
    rates.shares = shares;
    rates.mean_in_gate = nu;
    return rates;
}

} // namespace

double G2Rates::g2() const {
    if (!(gates_t > 0.0) || !(gates_r > 0.0))
        return 0.0;
    return gates_tr * gates / (gates_t * gates_r);
}

G2Rates g2_rates(const G2Setup& setup) {
    const double at_splitter = setup.source == G2Source::heralded_pairs
                                   ? non_negative(setup.pair_rate) * non_negative(setup.signal_coupling)
                                   : non_negative(setup.photon_rate);
    const Output out_t = output(setup.transmitted, at_splitter);
    const Output out_r = output(setup.reflected, at_splitter);
    G2Rates rates = setup.source == G2Source::heralded_pairs
                        ? heralded(setup, out_t, out_r)
                        : gated(setup, out_t, out_r, setup.source == G2Source::thermal);
    const G2GateShares& s = rates.shares;
    rates.gates_t = rates.gates * (s.t_only + s.both);
    rates.gates_r = rates.gates * (s.r_only + s.both);
    rates.gates_tr = rates.gates * s.both;
    rates.singles_t = out_t.singles;
    rates.singles_r = out_r.singles;
    return rates;
}

G2Counts sample_g2_counts(const G2Rates& rates, double seconds, OrvaneRandom& random) {
    const double n = non_negative(rates.gates) * non_negative(seconds);
    const std::int64_t t_only = random.poisson(n * rates.shares.t_only);
    const std::int64_t r_only = random.poisson(n * rates.shares.r_only);
    const std::int64_t both = random.poisson(n * rates.shares.both);
    const std::int64_t neither = random.poisson(n * rates.shares.neither);
    return {t_only + r_only + both + neither, t_only + both, r_only + both, both};
}

G2Estimate estimate_g2(const G2Counts& counts) {
    G2Estimate e;
    if (counts.gates <= 0 || counts.gates_t <= 0 || counts.gates_r <= 0)
        return e;
    e.ok = true;
    const double n = double(counts.gates);
    const double ht = double(counts.gates_t);
    const double hr = double(counts.gates_r);
    const double c = double(counts.gates_tr);
    if (counts.gates_tr <= 0) {
        // No triple seen: P(0 | λ) = e^{−λ} = 0.159 at λ = 1.84, the one-sided 1σ limit.
        constexpr double TRIPLES_AT_ONE_SIGMA = 1.8410;
        e.bound_only = true;
        e.upper = TRIPLES_AT_ONE_SIGMA * n / ((ht + TRIPLES_AT_ONE_SIGMA) * (hr + TRIPLES_AT_ONE_SIGMA));
        return e;
    }
    e.value = c * n / (ht * hr);
    // ln g = ln c + ln N − ln(a + c) − ln(b + c) over the independent counts a (T only),
    // b (R only), c (both) and d (neither), each with variance its count.
    const double a = ht - c;
    const double b = hr - c;
    const double d = n - a - b - c;
    const double by_c = 1.0 / c + 1.0 / n - 1.0 / ht - 1.0 / hr;
    const double by_a = 1.0 / n - 1.0 / ht;
    const double by_b = 1.0 / n - 1.0 / hr;
    const double by_d = 1.0 / n;
    const double var_log = by_c * by_c * c + by_a * by_a * a + by_b * by_b * b + by_d * by_d * d;
    e.sigma = e.value * std::sqrt(std::max(0.0, var_log));
    return e;
}

} // namespace orvane
