// How sure the Bell-pair lab is: the angle scan against the predicted correlation curve, and
// the CHSH value at the four standard settings, for the ideal Bell state and for real pairs.

#include "labs/exp4/exp4_statistics.h"

#include "engine/orvane_detector_pair.h"
#include "engine/orvane_random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Exp4Statistics::Recorder IDEAL = [](double, double, double pairs) { return pairs; };

// A 19 × 19 scan of 1 s windows at `rate` pairs/s: a share `coherence` of the pairs in the Bell
// state, the rest uncorrelated (`white`, a quarter through both at every setting) or in the
// mixture of |↔↔⟩ and |↕↕⟩.
std::vector<GridRecord> grid_of(double coherence, double rate, OrvaneRandom& dice, bool white) {
    const OrvaneSystem bell = Exp4Results::pair_probe(22.5, 0.0);
    const OrvaneSystem hh = Exp4Results::pair_probe(0.0, 0.0);
    const OrvaneSystem vv = Exp4Results::pair_probe(45.0, 0.0);
    std::vector<GridRecord> grid;
    for (int i = 0; i < 19; ++i)
        for (int j = 0; j < 19; ++j) {
            const double a = -90.0 + 10.0 * i, b = -90.0 + 10.0 * j;
            const double rest =
                white ? 0.25
                      : 0.5 * (Exp4Statistics::shares(hh, a, b).both + Exp4Statistics::shares(vv, a, b).both);
            const double both =
                coherence * Exp4Statistics::shares(bell, a, b).both + (1.0 - coherence) * rest;
            grid.push_back({a, b, 0.0, 0.0, double(dice.poisson(rate * both))});
        }
    return grid;
}

TEST(Exp4Statistics, TheAngleScanGivesItsCorrelationContrastWithinItsUncertainty) {
    const OrvaneSystem probe = Exp4Results::pair_probe(22.5, 0.0);
    // Bell pairs with a share of uncorrelated ones: the predicted curve's shape, less deep; counts
    // as low as the lab's, where weights from the counts themselves would bias the contrast up.
    for (const double coherence : {0.9, 0.6}) {
        SCOPED_TRACE(coherence);
        double pull_sum = 0.0, pull_sq = 0.0, p_sum = 0.0;
        constexpr int runs = 200;
        for (int seed = 1; seed <= runs; ++seed) {
            OrvaneRandom dice(std::uint64_t(seed) * 31337);
            const Exp4Statistics::GridFit fit =
                Exp4Statistics::fit_grid(probe, grid_of(coherence, 3000.0, dice, true));
            ASSERT_TRUE(fit.ok);
            EXPECT_NEAR(fit.predicted, 1.0, 1e-9);
            EXPECT_EQ(fit.dof, 361 - 2);
            const double pull = (fit.visibility - coherence) / fit.visibility_sigma;
            pull_sum += pull;
            pull_sq += pull * pull;
            p_sum += fit.p_value / runs;
        }
        const double mean = pull_sum / runs;
        EXPECT_NEAR(mean, 0.0, 0.2);
        EXPECT_NEAR(std::sqrt(pull_sq / runs - mean * mean), 1.0, 0.15);
        EXPECT_NEAR(p_sum, 0.5, 0.06);
    }
    // A partly mixed pair (|↔↔⟩ or |↕↕⟩ without their superposition) is not of the Bell curve's
    // shape, and its χ² says so.
    OrvaneRandom dice(77);
    const Exp4Statistics::GridFit mixed = Exp4Statistics::fit_grid(probe, grid_of(0.93, 3000.0, dice, false));
    ASSERT_TRUE(mixed.ok);
    EXPECT_LT(mixed.p_value, 1e-3);
    EXPECT_FALSE(Exp4Statistics::fit_grid(probe, {}).ok);
    EXPECT_EQ(Exp4Statistics::fit_text({}), QStringLiteral("no angle scan to fit"));
}

TEST(Exp4Statistics, ChshIsTwoRootTwoForTheBellStateAndLessForRealPairs) {
    const auto exact = [](double mean) { return mean; };
    const double rate = 1500.0;
    const Exp4Statistics::ChshReading bell =
        Exp4Statistics::chsh(Exp4Results::pair_probe(22.5, 0.0), rate, IDEAL, exact);
    EXPECT_NEAR(bell.predicted.s, 2.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(bell.counted.s, bell.predicted.s, 1e-12);
    EXPECT_GT(bell.predicted.sigma, 0.0);

    // More VV than HH (the pump plate off 22.5°): still above 2, below the bound.
    const Exp4Statistics::ChshReading unbalanced =
        Exp4Statistics::chsh(Exp4Results::pair_probe(27.0, 0.0), rate, IDEAL, exact);
    EXPECT_LT(unbalanced.predicted.s, bell.predicted.s - 0.01);
    EXPECT_GT(unbalanced.predicted.s, 2.0);
    // A phase between the two terms turns the correlation away from the standard settings.
    EXPECT_LT(Exp4Statistics::chsh(Exp4Results::pair_probe(22.5, 90.0), rate, IDEAL, exact).predicted.s, 2.0);

    // Real detectors with a lot of background and a wide window: accidentals wash S out.
    const DetectorPair noisy{
        .first = {.efficiency = 0.6, .dark_rate = 20000.0, .background_rate = 0.0, .dead_time = 0.0},
        .second = {.efficiency = 0.6, .dark_rate = 20000.0, .background_rate = 0.0, .dead_time = 0.0},
        .coincidence_window = 100e-9};
    const Exp4Statistics::Recorder real = [&](double d1, double d2, double pairs) {
        return noisy.measured(d1, d2, pairs).coincidences;
    };
    const Exp4Statistics::ChshReading washed =
        Exp4Statistics::chsh(Exp4Results::pair_probe(22.5, 0.0), rate, real, exact);
    EXPECT_LT(washed.predicted.s, bell.predicted.s - 0.1);

    // Counted: Poisson draws scatter S about its prediction by its stated uncertainty.
    OrvaneRandom dice(9);
    int within = 0;
    for (int i = 0; i < 200; ++i) {
        const Exp4Statistics::ChshReading r =
            Exp4Statistics::chsh(Exp4Results::pair_probe(22.5, 0.0), rate, IDEAL,
                                 [&](double mean) { return double(dice.poisson(mean)); });
        within += std::abs(r.counted.s - r.predicted.s) < r.counted.sigma;
    }
    EXPECT_NEAR(within / 200.0, 0.683, 0.08);
    EXPECT_EQ(Exp4Statistics::chsh_text(bell),
              QStringLiteral("S = 2.83 ± 0.04 (predicted 2.83) · S > 2 is what no local theory allows"));
}

} // namespace
