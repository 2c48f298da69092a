// Seeded draws: Born-rule sampling and Poisson counts.

#include "orvane_test_util.h"

#include <map>

using namespace orvane_test;

namespace {

// Draws photon counts and measurement outcomes from seeded generators and compares their
// statistics with the Poisson law and the Born rule. Statistical checks allow five standard
// errors, so the tolerance shrinks as the number of draws grows. Fixed seeds make a run
// repeatable, and reseeding or duplicating a system has to reproduce its sequence. Inputs that
// cannot be counted and states without amplitude must yield zero or an empty outcome.
struct PoissonCase {
    double rate;
    double dt;
    int draws;
};

class OrvanePoissonCounts : public ::testing::TestWithParam<PoissonCase> {};

TEST_P(OrvanePoissonCounts, MeanAndVarianceAreRateTimesTime) {
    const auto [rate, dt, draws] = GetParam();
    const double mu = rate * dt;
    OrvaneSystem dice = OrvaneSystem::with_seed(2024);
    double sum = 0.0;
    double squares = 0.0;
    std::int64_t at_mode = 0;
    // The floor of the mean is a most likely count of a Poisson law; at a whole mean such as 10,
    // the count 9 is equally likely.
    const auto mode = std::int64_t(std::floor(mu));
    for (int i = 0; i < draws; ++i) {
        const std::int64_t k = dice.counts(rate, dt);
        ASSERT_GE(k, 0);
        sum += double(k);
        squares += double(k) * double(k);
        at_mode += k == mode ? 1 : 0;
    }
    const double n = draws;
    const double mean = sum / n;
    const double variance = (squares - n * mean * mean) / (n - 1);
    // Five standard errors: mean σ²/n; sample variance (2σ⁴ + μ)/n for a Poisson law.
    EXPECT_NEAR(mean, mu, 5.0 * std::sqrt(mu / n));
    EXPECT_NEAR(variance, mu, 5.0 * std::sqrt((2.0 * mu * mu + mu) / n));
    // The most likely count turns up as often as the law says.
    const double p_mode = std::exp(-mu + double(mode) * std::log(mu) - std::lgamma(double(mode) + 1.0));
    EXPECT_NEAR(double(at_mode) / n, p_mode, 5.0 * std::sqrt(p_mode * (1.0 - p_mode) / n));
}

// The means run from 0.4 to a million; 9.9 and 10 sit close together, so a change of behaviour
// between them would show.
INSTANTIATE_TEST_SUITE_P(SmallAndLargeMeans, OrvanePoissonCounts,
                         ::testing::Values(PoissonCase{0.4, 1.0, 200000}, PoissonCase{30.0, 0.1, 200000},
                                           PoissonCase{9.9, 1.0, 200000}, PoissonCase{10.0, 1.0, 200000},
                                           PoissonCase{1159.0, 0.0167, 200000},
                                           PoissonCase{1500.0, 0.5, 100000}, PoissonCase{2e6, 0.5, 50000}));

// Zero rate and zero time are listed too: their mean is 0, so 0 is the correct count and not just
// a refusal.
TEST(OrvaneCounts, RefusesRatesAndTimesThatCannotBeCounted) {
    OrvaneSystem dice = OrvaneSystem::with_seed(3);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    for (auto [rate, dt] : {std::pair{-5.0, 1.0},
                            {5.0, -1.0},
                            {nan, 1.0},
                            {5.0, nan},
                            {inf, 1.0},
                            {5.0, inf},
                            {0.0, 1.0},
                            {5.0, 0.0}})
        EXPECT_EQ(dice.counts(rate, dt), 0) << rate << " " << dt;
}

TEST(OrvaneSampling, SameSeedSameOutcomesAndReseedStartsOver) {
    OrvaneSystem a = pair(30.0);
    a.reseed(99);
    // The copy must take over the generator's state and then advance on its own. If both drew from
    // one generator, the interleaved calls below would split a single sequence between them.
    OrvaneSystem b = a.duplicate();
    std::vector<Outcome> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.sample_outcome());
        const Outcome other = b.sample_outcome();
        ASSERT_EQ(first.back().size(), other.size());
        for (std::size_t k = 0; k < other.size(); ++k)
            EXPECT_EQ(first.back()[k].label, other[k].label);
    }
    a.reseed(99);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.sample_outcome()[0].label, first[std::size_t(i)][0].label);

    // A different seed gives a different sequence.
    a.reseed(100);
    // Two seeds may agree on many single draws, so one difference in 50 is enough.
    int differences = 0;
    for (int i = 0; i < 50; ++i)
        differences += a.sample_outcome()[0].label != first[std::size_t(i)][0].label;
    EXPECT_GT(differences, 0);
}

// The first polarizer dumps 1/2, the second dumps 1/4 and passes 1/4 at 45°, shared equally by ↔
// and ↕. Three equal slits then divide each of these shares by 3.
TEST(OrvaneSampling, FrequenciesFollowTheBornRule) {
    OrvaneSystem system = photon(45.0);
    system.polarizer("pol", HV, 0.0, "lost@P1");
    system.polarizer("pol", HV, 45.0, "lost@P2");
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B", "C"});
    system.reseed(5);

    std::map<std::pair<std::string, std::string>, int> seen;
    const int draws = 60000;
    int at_source = 0;
    for (int i = 0; i < draws; ++i) {
        const Outcome outcome = system.sample_outcome();
        ASSERT_EQ(outcome.size(), 2U);
        ASSERT_EQ(outcome[0].property, "pol");
        ASSERT_EQ(outcome[1].property, "path");
        ++seen[{outcome[0].label, outcome[1].label}];
        at_source += outcome[1].label == "S" ? 1 : 0;
    }
    for (const Amplitude& a : system.amplitudes()) {
        // An outcome that was never drawn is missing from the map, and the lookup adds it with
        // count 0, so it is still compared with its probability.
        const double f = double(seen[{a.labels[0], a.labels[1]}]) / draws;
        EXPECT_NEAR(f, a.prob, 5.0 * std::sqrt(a.prob * (1 - a.prob) / draws)) << a.labels[0] << a.labels[1];
    }
    EXPECT_EQ(at_source, 0); // a label without amplitude is never drawn
}

// Light along ↔ has no ↕ part, so the projection leaves no amplitude to draw from.
TEST(OrvaneSampling, ZeroStateDrawsNothing) {
    OrvaneSystem system = photon(0.0);
    system.project({.is = {{"pol", V}}});
    EXPECT_TRUE(system.sample_outcome().empty());
}

} // namespace
