// How sure a curve is: χ² tail probabilities, the fringe fit and its uncertainties, CHSH.

#include "engine/orvane_random.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_stats.h"
#include "orvane_test_util.h"

#include <cmath>

using namespace orvane_test;

namespace {

// Tail probabilities of the χ² distribution, as statistical tables give them.
TEST(OrvaneStats, ChiSquareTailMatchesTheTables) {
    const struct {
        double chi2;
        int dof;
        double p;
    } table[] = {
        {3.841458820694124, 1, 0.05},   {5.991464547107979, 2, 0.05},
        {18.307038053275146, 10, 0.05}, {10.0, 10, 0.44049328506521257},
        {1.0, 1, 0.31731050786291115},  {100.0, 50, 3.454931382984871e-05},
        {0.5, 3, 0.9188914116546758},   {250.0, 200, 0.009379131668826098},
        {2.0, 1, 0.15729920705028105},
    };
    for (const auto& row : table)
        EXPECT_NEAR(orvane::chi2_p_value(row.chi2, row.dof), row.p, 1e-9 * std::max(1.0, row.p / 1e-6))
            << row.chi2 << " with " << row.dof;
    EXPECT_EQ(orvane::chi2_p_value(0.0, 5), 1.0);
    EXPECT_EQ(orvane::chi2_p_value(INFINITY, 5), 0.0);
    EXPECT_TRUE(std::isnan(orvane::chi2_p_value(3.0, 0)));
    EXPECT_EQ(orvane::poisson_sigma(625.0), 25.0);
    EXPECT_EQ(orvane::poisson_sigma(-4.0), 0.0);
}

// The general fit on a correlation curve A·¼ + B·(½cos²(a − b) − ¼) over a 19-angle scan: the
// pulls of both parameters over many seeds have mean ≈ 0 and width ≈ 1, and a curve the data
// do not follow is told apart by its p-value.
TEST(OrvaneStats, LinearFitRecoversACorrelationCurveWithinItsUncertainties) {
    std::vector<double> flat, contrast;
    for (int j = 0; j < 19; ++j) {
        const double c = std::cos((-90.0 + 10.0 * j) * std::numbers::pi / 180.0);
        flat.push_back(0.25);
        contrast.push_back(0.5 * c * c - 0.25);
    }
    // Down to 75 counts at crossed settings, where weights from the counts alone would bias.
    const double a = 3000.0, b = 2700.0;
    constexpr int runs = 500;
    double sum[2] = {}, sq[2] = {}, p_sum = 0;
    for (int seed = 1; seed <= runs; ++seed) {
        OrvaneRandom dice(std::uint64_t(seed) * 104729);
        std::vector<double> counts;
        for (std::size_t i = 0; i < flat.size(); ++i)
            counts.push_back(double(dice.poisson(a * flat[i] + b * contrast[i])));
        const orvane::LinearFit fit = orvane::fit_linear({flat, contrast}, counts);
        ASSERT_TRUE(fit.ok);
        ASSERT_EQ(fit.dof, 17);
        const double truth[2] = {a, b};
        for (int k = 0; k < 2; ++k) {
            const double pull = (fit.params[k] - truth[k]) / fit.sigmas[k];
            sum[k] += pull;
            sq[k] += pull * pull;
        }
        EXPECT_NEAR(fit.covariance[0][1], fit.covariance[1][0], 1e-9 * fit.sigmas[0] * fit.sigmas[1]);
        p_sum += fit.p_value / runs;
    }
    for (int k = 0; k < 2; ++k) {
        const double mean = sum[k] / runs;
        EXPECT_NEAR(mean, 0.0, 0.15) << k;
        EXPECT_NEAR(std::sqrt(sq[k] / runs - mean * mean), 1.0, 0.12) << k;
    }
    EXPECT_NEAR(p_sum, 0.5, 0.05);

    // Counts that follow cos² at a quarter of its period shifted: the curve is refused by its p-value.
    OrvaneRandom dice(5);
    std::vector<double> shifted;
    for (int j = 0; j < 19; ++j) {
        const double c = std::cos((-45.0 + 10.0 * j) * std::numbers::pi / 180.0);
        shifted.push_back(double(dice.poisson(a * 0.5 * c * c)));
    }
    const orvane::LinearFit wrong = orvane::fit_linear({flat, contrast}, shifted);
    ASSERT_TRUE(wrong.ok);
    EXPECT_LT(wrong.p_value, 1e-6);
}

TEST(OrvaneStats, ALinearFitThePointsCannotDecideIsRefused) {
    const std::vector<double> ones(6, 1.0), ramp{0, 1, 2, 3, 4, 5}, counts{3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(orvane::fit_linear({ones, ramp}, counts).ok);
    EXPECT_NEAR(orvane::fit_linear({ones, ramp}, counts).params[1], 1.0, 1e-9);
    EXPECT_FALSE(orvane::fit_linear({ones, ones}, counts).ok);     // two columns alike
    EXPECT_FALSE(orvane::fit_linear({}, counts).ok);               // nothing to fit
    EXPECT_FALSE(orvane::fit_linear({ones, ramp}, {3, 4}).ok);     // sizes differ
    EXPECT_FALSE(orvane::fit_linear({{1, 2}, {2, 1}}, {3, 4}).ok); // no degree of freedom left
    EXPECT_FALSE(orvane::fit_linear({ones, {0, 1, 2, NAN, 4, 5}}, counts).ok);
}

// Expected coincidence counts of N pairs from the engine: polarizer α on the signal, β on the idler.
orvane::CoincidenceQuad quad(double pump, double alpha, double beta, double pairs, double accidentals = 0.0) {
    const auto both = [&](double a, double b) {
        OrvaneSystem system = pair(pump);
        system.polarizer("pol1", HV, a, "lost@A");
        system.polarizer("pol2", HV, b, "lost@B");
        return pairs * system.probability({.alive = {"pol1", "pol2"}}) + accidentals;
    };
    return {both(alpha, beta), both(alpha + 90, beta + 90), both(alpha, beta + 90), both(alpha + 90, beta)};
}

orvane::Chsh chsh_of(double pump, double pairs, double accidentals = 0.0) {
    return orvane::chsh(quad(pump, 0, 22.5, pairs, accidentals), quad(pump, 0, 67.5, pairs, accidentals),
                        quad(pump, 45, 22.5, pairs, accidentals), quad(pump, 45, 67.5, pairs, accidentals));
}

TEST(OrvaneStats, ChshReachesTwoRootTwoForTheBellStateAndLessForARealPair) {
    const orvane::Chsh ideal = chsh_of(45.0, 1e4);
    EXPECT_NEAR(ideal.s, 2.0 * std::sqrt(2.0), 1e-12);
    EXPECT_GT(ideal.sigma, 0.0);
    // More VV than HH, as real crystals often give: still above 2, but below the bound.
    const orvane::Chsh unbalanced = chsh_of(50.0, 1e4);
    EXPECT_LT(unbalanced.s, ideal.s - 1e-3);
    EXPECT_GT(unbalanced.s, 2.0);
    // Accidental coincidences add to every setting alike and wash the correlation out.
    const orvane::Chsh washed = chsh_of(45.0, 1e4, 1500.0);
    EXPECT_NEAR(washed.s, 2.0 * std::sqrt(2.0) * 1e4 / (1e4 + 4 * 1500.0), 1e-9);
    // Uncertainty shrinks as 1/√N.
    EXPECT_NEAR(chsh_of(45.0, 4e4).sigma, ideal.sigma / 2.0, 1e-9);
    EXPECT_EQ(orvane::correlation({0, 0, 0, 0}).value, 0.0);
}

} // namespace
