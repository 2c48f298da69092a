// Detector model: efficiency, background, non-paralyzable dead time and accidental
// coincidences, against closed forms and against Monte-Carlo streams of clicks.

#include "engine/orvane_detector.h"
#include "engine/orvane_detector_pair.h"
#include "engine/orvane_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Arrival times of a Poisson stream of `rate` per second over `duration` seconds.
std::vector<double> poisson_stream(OrvaneRandom& dice, double rate, double duration) {
    std::vector<double> times;
    double t = 0.0;
    for (;;) {
        t += -std::log(1.0 - dice.uniform()) / rate;
        if (t >= duration)
            return times;
        times.push_back(t);
    }
}

} // namespace

TEST(DetectorDeadTime, RecordedRateAndItsInverse) {
    struct Case {
        double true_rate;
        double dead_time;
        double measured;
    };
    const Case cases[] = {
        {0.0, 22e-9, 0.0},
        {1e5, 22e-9, 1e5 / (1.0 + 1e5 * 22e-9)},
        {1e7, 50e-9, 1e7 / 1.5},                    // n·τ = 0.5
        {4e7, 25e-9, 2e7},                          // n·τ = 1: half the photons are lost
        {3e4, 0.0, 3e4},                            // no dead time: nothing lost
        {1e12, 22e-9, 1e12 / (1.0 + 1e12 * 22e-9)}, // saturates towards 1/τ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.true_rate);
        const double m = DetectorModel::dead_time_loss(c.true_rate, c.dead_time);
        EXPECT_NEAR(m, c.measured, 1e-9 * c.measured + 1e-12);
        EXPECT_LT(m, c.dead_time > 0.0 ? 1.0 / c.dead_time : INF);
        EXPECT_NEAR(DetectorModel::dead_time_correction(m, c.dead_time), c.true_rate, 1e-7 * c.true_rate);
    }
    // No true rate is recorded as 1/τ or more.
    EXPECT_EQ(DetectorModel::dead_time_correction(1.0 / 22e-9, 22e-9), INF);
    EXPECT_EQ(DetectorModel::dead_time_correction(1e9, 22e-9), INF);
    // Rates that mean nothing count as none.
    for (const double bad : {-5.0, NaN, -INF}) {
        EXPECT_EQ(DetectorModel::dead_time_loss(bad, 22e-9), 0.0);
        EXPECT_EQ(DetectorModel::dead_time_correction(bad, 22e-9), 0.0);
    }
    EXPECT_DOUBLE_EQ(DetectorModel::dead_time_loss(INF, 22e-9), 1.0 / 22e-9);
}

TEST(DetectorDeadTime, MatchesAClickStreamWithBlindTimes) {
    // n·τ = 0.5: the non-paralyzable law gives n/1.5, a paralyzable detector n·e^(−0.5), 9 % less.
    const double rate = 1e7;
    const double tau = 50e-9;
    const double duration = 0.1;
    OrvaneRandom dice(77);
    const std::vector<double> arrivals = poisson_stream(dice, rate, duration);
    double ready_at = -1.0;
    double recorded = 0.0;
    for (const double t : arrivals) {
        if (t < ready_at)
            continue; // blind: lost, and the blind time is not extended
        ++recorded;
        ready_at = t + tau;
    }
    const double expected = DetectorModel::dead_time_loss(rate, tau) * duration;
    EXPECT_NEAR(recorded / expected, 1.0, 0.005);
}

TEST(DetectorModel, EfficiencyBackgroundAndInverse) {
    const DetectorModel detector{
        .efficiency = 0.6, .dark_rate = 250.0, .background_rate = 50.0, .dead_time = 22e-9};
    EXPECT_DOUBLE_EQ(detector.click_rate(0.0), 300.0); // dark and stray light only
    EXPECT_DOUBLE_EQ(detector.click_rate(1e4), 6300.0);
    const double clicks = 0.6 * 2e6 + 300.0;
    EXPECT_DOUBLE_EQ(detector.measured_rate(2e6), clicks / (1.0 + clicks * 22e-9));
    EXPECT_NEAR(detector.live_fraction(2e6), 1.0 / (1.0 + clicks * 22e-9), 1e-12);
    EXPECT_DOUBLE_EQ(detector.live_fraction(0.0), 1.0 / (1.0 + 300.0 * 22e-9));
    for (const double ideal : {0.0, 1.0, 5e3, 2e6, 3e7})
        EXPECT_NEAR(detector.ideal_rate(detector.measured_rate(ideal)), ideal, 1e-6 * ideal + 1e-6) << ideal;
    EXPECT_EQ(detector.ideal_rate(100.0), 0.0); // below the background
    EXPECT_EQ(detector.ideal_rate(1.0 / 22e-9), INF);
    // Out-of-range settings are clamped or ignored, never a NaN.
    const DetectorModel odd{.efficiency = 1.7, .dark_rate = NaN, .background_rate = -4.0, .dead_time = -1.0};
    EXPECT_DOUBLE_EQ(odd.measured_rate(1000.0), 1000.0);
    EXPECT_EQ(odd.measured_rate(NaN), 0.0);
}

TEST(DetectorModel, SiliconEfficiencyFollowsTheDatasheetCurve) {
    EXPECT_NEAR(DetectorModel::silicon_efficiency(810.0), 0.60, 1e-12);
    EXPECT_NEAR(DetectorModel::silicon_efficiency(405.0), 0.30, 1e-12);
    EXPECT_NEAR(DetectorModel::silicon_efficiency(808.0), 0.6 + 0.06 * 2.0 / 110.0,
                1e-12); // between 700 and 810
    EXPECT_GT(DetectorModel::silicon_efficiency(650.0), DetectorModel::silicon_efficiency(405.0));
    for (const double outside : {200.0, 1100.0, 1550.0, NaN})
        EXPECT_EQ(DetectorModel::silicon_efficiency(outside), 0.0) << outside;
    EXPECT_NEAR(DetectorModel().efficiency, DetectorModel::silicon_efficiency(810.0), 1e-12);
}

TEST(DetectorPair, TruePairsPlusAccidentals) {
    DetectorPair pair;
    pair.first = {.efficiency = 0.6, .dark_rate = 200.0, .background_rate = 0.0, .dead_time = 22e-9};
    pair.second = {.efficiency = 0.5, .dark_rate = 400.0, .background_rate = 100.0, .dead_time = 22e-9};
    pair.coincidence_window = 10e-9;
    const DetectorPair::Rates r = pair.measured(1e5, 8e4, 2e4);
    EXPECT_DOUBLE_EQ(r.singles_first, pair.first.measured_rate(1e5));
    EXPECT_DOUBLE_EQ(r.singles_second, pair.second.measured_rate(8e4));
    EXPECT_NEAR(r.true_pairs,
                0.6 * 0.5 * 2e4 * pair.first.live_fraction(1e5) * pair.second.live_fraction(8e4), 1e-9);
    EXPECT_NEAR(r.accidentals, 2.0 * 10e-9 * r.singles_first * r.singles_second, 1e-12);
    EXPECT_DOUBLE_EQ(r.coincidences, r.true_pairs + r.accidentals);

    // No pairs at all (the idler absorbed): only the accidental floor of the dark counts is left.
    const DetectorPair::Rates dark = pair.measured(1e5, 0.0, 0.0);
    EXPECT_EQ(dark.true_pairs, 0.0);
    EXPECT_GT(dark.coincidences, 0.0);
    EXPECT_NEAR(dark.coincidences, 2.0 * 10e-9 * dark.singles_first * 500.0 / (1.0 + 500.0 * 22e-9), 1e-12);
}

TEST(DetectorPair, AccidentalsMatchIndependentClickStreams) {
    // Two unrelated Poisson streams; a coincidence is a pair of clicks less than τc apart.
    const double r1 = 2e5;
    const double r2 = 3e5;
    const double window = 10e-9;
    const double duration = 10.0;
    OrvaneRandom dice(2024);
    const std::vector<double> first = poisson_stream(dice, r1, duration);
    const std::vector<double> second = poisson_stream(dice, r2, duration);
    double coincidences = 0.0;
    std::size_t j = 0;
    for (const double t : first) {
        while (j < second.size() && second[j] <= t - window)
            ++j;
        for (std::size_t k = j; k < second.size() && second[k] < t + window; ++k)
            ++coincidences;
    }
    const double expected = DetectorPair::accidental_rate(r1, r2, window) * duration; // 12 000
    EXPECT_NEAR(coincidences, expected, 5.0 * std::sqrt(expected));
    EXPECT_EQ(DetectorPair::accidental_rate(r1, NaN, window), 0.0);
    EXPECT_EQ(DetectorPair::accidental_rate(r1, r2, -window), 0.0);
}
