#include "lab_model/slit_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Runs a whole scan at 60 frames per second, the detector following every step; returns the
// positions at which points were counted.
std::vector<double> run_scan(SlitScan& scan, double range, double limit, double dt = 1.0 / 60.0) {
    double position = std::clamp(scan.start(range), -limit, limit);
    std::vector<double> counted;
    for (int frame = 0; frame < 100000 && scan.running(); ++frame) {
        const SlitScan::Step step = scan.advance(dt, [&] {
            counted.push_back(position);
            return ScanPoint{position, 1, 0};
        });
        if (step == SlitScan::Step::Counted)
            position = std::clamp(scan.position(scan.index(), range), -limit, limit);
    }
    return counted;
}

} // namespace

TEST(SlitScan, FortyOnePointsFromMinusToPlusRangeInEqualSteps) {
    SlitScan scan;
    const std::vector<double> counted = run_scan(scan, 3.0, 3.0);
    ASSERT_EQ(counted.size(), 41u);
    for (size_t i = 0; i < counted.size(); ++i)
        EXPECT_NEAR(counted[i], -3.0 + 0.15 * double(i), 1e-12) << i;
    EXPECT_FALSE(scan.running());
    EXPECT_EQ(scan.points().size(), 41);
    EXPECT_EQ(scan.index(), 41);
}

TEST(SlitScan, PositionsBeyondTheDetectorLimitAreClampedToIt) {
    // A half range of 6 mm on a detector that moves ±3 mm: the outer quarters sit on the limits.
    SlitScan scan;
    const std::vector<double> counted = run_scan(scan, 6.0, 3.0);
    ASSERT_EQ(counted.size(), 41u);
    const auto at = [&](double x) { return std::count(counted.begin(), counted.end(), x); };
    // −6 + 0.3·i ≤ −3 for i ≤ 10 and ≥ +3 for i ≥ 30.
    EXPECT_EQ(at(-3.0), 11);
    EXPECT_EQ(at(3.0), 11);
    EXPECT_NEAR(counted[20], 0.0, 1e-12);
}

TEST(SlitScan, FirstPointAfterOneDwellAndOnlyOnePointPerDwell) {
    SlitScan scan;
    scan.start(3.0);
    int counted = 0;
    const auto count = [&counted] {
        ++counted;
        return ScanPoint{};
    };
    for (int i = 0; i < 29; ++i) // 29 frames of 1/60 s: still below 0.5 s
        EXPECT_EQ(scan.advance(1.0 / 60.0, count), SlitScan::Step::Waiting);
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(scan.advance(1.0 / 60.0 + 1e-9, count), SlitScan::Step::Counted);
    EXPECT_EQ(counted, 1);

    // A frame of 1.2 s (a stalled window) takes one point; the time beyond it belongs to the
    // next points, one per frame.
    EXPECT_EQ(scan.advance(1.2, count), SlitScan::Step::Counted);
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(scan.advance(0.01, count), SlitScan::Step::Counted);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(scan.advance(0.1, count), SlitScan::Step::Waiting);
    EXPECT_EQ(counted, 3);
    // Time that is not a positive step counts for nothing.
    EXPECT_EQ(scan.advance(-1.0, count), SlitScan::Step::Waiting);
    EXPECT_EQ(scan.advance(std::nan(""), count), SlitScan::Step::Waiting);
    EXPECT_EQ(counted, 3);
}

TEST(SlitScan, StopKeepsThePointsClearForgetsThemStartBeginsAfresh) {
    SlitScan scan;
    scan.start(2.0);
    for (int i = 0; i < 3; ++i)
        scan.advance(0.5, [] { return ScanPoint{1.0, 7, 2}; });
    ASSERT_EQ(scan.points().size(), 3);
    EXPECT_EQ(scan.points().front(), (ScanPoint{1.0, 7, 2}));

    scan.stop();
    EXPECT_FALSE(scan.running());
    EXPECT_EQ(scan.points().size(), 3);
    EXPECT_EQ(scan.advance(1.0, [] { return ScanPoint{}; }), SlitScan::Step::Waiting);
    EXPECT_EQ(scan.points().size(), 3);

    EXPECT_DOUBLE_EQ(scan.start(2.0), -2.0);
    EXPECT_TRUE(scan.points().isEmpty());
    EXPECT_EQ(scan.index(), 0);

    scan.advance(0.5, [] { return ScanPoint{}; });
    scan.clear();
    EXPECT_FALSE(scan.running());
    EXPECT_TRUE(scan.points().isEmpty());
}

TEST(SlitScan, ASingleStepScanFinishesAtItsFirstPoint) {
    SlitScan scan;
    scan.steps = 1;
    scan.start(3.0);
    EXPECT_DOUBLE_EQ(scan.position(0, 3.0), -3.0);
    EXPECT_EQ(scan.advance(0.5, [] { return ScanPoint{}; }), SlitScan::Step::Finished);
    EXPECT_FALSE(scan.running());
}

// The dwell is simulated time: a whole scan lasts steps × dwell whether the frames come at 5 or
// 60 a second, or at an uneven rate whose steps never add up to the dwell exactly.
TEST(SlitScan, AScanTakesItsDwellTimeAtAnyFrameRate) {
    struct Case {
        const char* name;
        std::vector<double> frames; // frame times, repeated
    };
    const Case cases[] = {{"5 fps", {0.2}}, {"60 fps", {1.0 / 60.0}}, {"uneven", {0.07, 0.013, 0.031}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlitScan scan;
        scan.start(3.0);
        double elapsed = 0.0;
        std::vector<double> taken;
        for (std::size_t frame = 0; scan.running() && frame < 100000; ++frame) {
            const double dt = c.frames[frame % c.frames.size()];
            elapsed += dt;
            scan.advance(dt, [&] {
                taken.push_back(elapsed);
                return ScanPoint{};
            });
        }
        ASSERT_EQ(taken.size(), 41u);
        const double longest = *std::max_element(c.frames.begin(), c.frames.end());
        // Point k is taken within one frame after (k + 1) dwells of simulated time.
        for (std::size_t k = 0; k < taken.size(); ++k) {
            EXPECT_GE(taken[k], 0.5 * double(k + 1) - 1e-9) << k;
            EXPECT_LT(taken[k], 0.5 * double(k + 1) + longest + 1e-9) << k;
        }
    }
}
