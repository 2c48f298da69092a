#include "engine/orvane_g2.h"

#include "engine/orvane_random.h"

#include <cmath>
#include <gtest/gtest.h>

using orvane::G2Setup;
using orvane::G2Source;

namespace {

G2Setup heralded(double pair_rate, double window, bool real_detectors) {
    G2Setup s;
    s.source = G2Source::heralded_pairs;
    s.pair_rate = pair_rate;
    s.window = window;
    if (!real_detectors)
        s.herald = s.transmitted = s.reflected = G2Setup::ideal_detector();
    return s;
}

G2Setup gated(G2Source source, double photon_rate, bool real_detectors) {
    G2Setup s;
    s.source = source;
    s.photon_rate = photon_rate;
    s.gate_rate = 1e6;
    s.window = 20e-9;
    if (!real_detectors)
        s.herald = s.transmitted = s.reflected = G2Setup::ideal_detector();
    return s;
}

// Heralded photons: g⁽²⁾ ≈ 2μ with μ the pairs per gate, to first order in μ; the next order
// of the exact shares is small against it, at every rate the lab offers.
TEST(G2Closed, HeraldedPairsGiveTwiceThePairsPerGate) {
    for (const double rate : {1e4, 1e5, 1e6})
        for (const double window : {10e-9, 100e-9}) {
            const orvane::G2Rates r = orvane::g2_rates(heralded(rate, window, false));
            const double mu = rate * window;
            EXPECT_DOUBLE_EQ(r.mean_in_gate, mu);
            EXPECT_NEAR(r.g2() / (2.0 * mu), 1.0, 2.0 * mu) << rate << " /s, " << window << " s";
            // Ideal detectors: every pair heralds, every gate holds its photon on one side.
            EXPECT_DOUBLE_EQ(r.gates, rate);
            EXPECT_NEAR(r.gates_t + r.gates_r - r.gates_tr, rate, 1e-9 * rate);
        }
}

// The detectors' efficiency thins every channel alike and drops out; their dark clicks add
// accidental triples and raise g⁽²⁾ above the pairs' own.
TEST(G2Closed, EfficiencyDropsOutAndDarkClicksAddAccidentals) {
    G2Setup dim = heralded(2e5, 20e-9, false);
    for (DetectorModel* d : {&dim.herald, &dim.transmitted, &dim.reflected})
        d->efficiency = 0.45;
    dim.signal_coupling = 0.7;
    const double ideal = orvane::g2_rates(heralded(2e5, 20e-9, false)).g2();
    EXPECT_NEAR(orvane::g2_rates(dim).g2() / ideal, 1.0, 0.01);

    G2Setup dark = dim;
    for (DetectorModel* d : {&dark.herald, &dark.transmitted, &dark.reflected})
        d->dark_rate = 5e4;
    EXPECT_GT(orvane::g2_rates(dark).g2(), 1.2 * orvane::g2_rates(dim).g2());
    EXPECT_LT(orvane::g2_rates(dark).g2(), 1.0);
}

// Laser light is Poisson: T and R click independently, g⁽²⁾ = 1 with or without real detectors.
// Single-mode thermal light bunches: 2 for weak light and ideal detectors, pulled towards 1 by
// the unbunched dark clicks.
TEST(G2Closed, LaserIsOneAndThermalLightTwo) {
    for (const bool real : {false, true})
        for (const double flux : {1e3, 1e5, 1e7}) {
            EXPECT_NEAR(orvane::g2_rates(gated(G2Source::attenuated_laser, flux, real)).g2(), 1.0, 1e-9)
                << flux << (real ? " real" : " ideal");
        }
    EXPECT_NEAR(orvane::g2_rates(gated(G2Source::thermal, 1e5, false)).g2(), 2.0, 0.01);
    const double with_dark = orvane::g2_rates(gated(G2Source::thermal, 1e4, true)).g2();
    EXPECT_GT(with_dark, 1.0);
    EXPECT_LT(with_dark, 1.9);
}

TEST(G2Closed, GateSharesAddUpAndRatesStayFiniteForNonsense) {
    for (const G2Setup& s :
         {heralded(1e6, 100e-9, true), gated(G2Source::thermal, 1e7, true),
          heralded(-5.0, std::nan(""), true), gated(G2Source::attenuated_laser, 0.0, false)}) {
        const orvane::G2Rates r = orvane::g2_rates(s);
        const orvane::G2GateShares& g = r.shares;
        EXPECT_NEAR(g.t_only + g.r_only + g.both + g.neither, 1.0, 1e-12);
        for (const double x : {g.t_only, g.r_only, g.both, g.neither, r.gates, r.g2()}) {
            EXPECT_TRUE(std::isfinite(x));
            EXPECT_GE(x, 0.0);
        }
    }
}

// Counted g⁽²⁾ scatters about the prediction as its σ says: within 1σ about two-thirds of the
// time, and its mean on the prediction.
TEST(G2Counting, CountedValueFallsWithinItsSigmaTwoThirdsOfTheTime) {
    const orvane::G2Rates rates = orvane::g2_rates(heralded(3e5, 50e-9, true));
    const double predicted = rates.g2();
    OrvaneRandom random(11);
    constexpr int RUNS = 600;
    int within = 0;
    double sum = 0.0;
    for (int i = 0; i < RUNS; ++i) {
        const orvane::G2Estimate e = orvane::estimate_g2(orvane::sample_g2_counts(rates, 20.0, random));
        ASSERT_TRUE(e.ok);
        ASSERT_FALSE(e.bound_only);
        within += std::abs(e.value - predicted) < e.sigma ? 1 : 0;
        sum += e.value;
    }
    EXPECT_NEAR(double(within) / RUNS, 0.683, 0.06);
    EXPECT_NEAR(sum / RUNS / predicted, 1.0, 0.01);
}

TEST(G2Counting, ChannelsAreSumsOfTheGateKinds) {
    const orvane::G2Rates rates = orvane::g2_rates(heralded(1e6, 100e-9, true));
    OrvaneRandom random(3);
    const orvane::G2Counts c = orvane::sample_g2_counts(rates, 5.0, random);
    EXPECT_GE(c.gates_t, c.gates_tr);
    EXPECT_GE(c.gates_r, c.gates_tr);
    EXPECT_GE(c.gates, c.gates_t + c.gates_r - c.gates_tr);
    EXPECT_NEAR(double(c.gates), rates.gates * 5.0, 5.0 * std::sqrt(rates.gates * 5.0));
}

// No triple in the run: g⁽²⁾ reads as a bound, not as a measured 0 ± 0; without doubles it is
// not defined at all.
TEST(G2Counting, NoTriplesGiveABoundAndNoDoublesNoValue) {
    const orvane::G2Estimate bound = orvane::estimate_g2({100000, 400, 500, 0});
    EXPECT_TRUE(bound.ok);
    EXPECT_TRUE(bound.bound_only);
    EXPECT_NEAR(bound.upper, 1.841 * 100000 / (401.841 * 501.841), 1e-3);
    EXPECT_FALSE(orvane::estimate_g2({100000, 0, 500, 0}).ok);
    EXPECT_FALSE(orvane::estimate_g2({0, 0, 0, 0}).ok);
    const orvane::G2Estimate some = orvane::estimate_g2({100000, 400, 500, 2});
    EXPECT_FALSE(some.bound_only);
    EXPECT_DOUBLE_EQ(some.value, 2.0 * 100000 / (400.0 * 500.0));
    EXPECT_GT(some.sigma, 0.6 * some.value); // two triples: about 1/√2 relative
}

} // namespace
