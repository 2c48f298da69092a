#include "lab/slit_finish.h"

#include "lab/lab_fixtures.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using lab_test::Chain;

namespace {

double sinc(double x) { return x == 0.0 ? 1.0 : std::sin(x) / x; }

// Light at 808 nm, polarized at 45°, through the double slit onto the detector plane.
struct SlitChain : Chain {
    Optics::Laser* laser = add<Optics::Laser>(808.0, 45.0, QStringLiteral("LASER"), 3000.0);
    Optics::Polarizer* polarizer = add<Optics::Polarizer>(QStringLiteral("P"), 45.0);
    Optics::SlitMask* mask = add<Optics::SlitMask>(QStringLiteral("SLIT"), 200.0, 400.0);

    SlitFinish::Inputs inputs(double slit_um = 200.0) {
        controller.rebuild();
        return {.wavelength_nm = 808.0,
                .width_um = 200.0,
                .separation_um = 400.0,
                .distance_m = 0.5,
                .range_mm = 3.0,
                .slit_um = slit_um,
                .singles = Query{.alive = {"pol"}},
                .rate_scale = controller.rate_scale()};
    }
    std::optional<SlitResult> finish(const SlitFinish::Inputs& in) {
        return SlitFinish::compute(*controller.system(), in);
    }
};

} // namespace

TEST(SlitFinish, DoubleSlitGeometryAndPositions) {
    SlitChain lab;
    const std::optional<SlitResult> r = lab.finish(lab.inputs());
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->geometry.fringe_spacing(), 808e-9 * 0.5 / 400e-6, 1e-12);
    EXPECT_NEAR(r->geometry.envelope_zero(), 808e-9 * 0.5 / 200e-6, 1e-12);
    ASSERT_EQ(r->ys.size(), size_t(SlitFinish::POINTS));
    EXPECT_DOUBLE_EQ(r->ys.front(), -0.003);
    EXPECT_DOUBLE_EQ(r->ys.back(), 0.003);
    EXPECT_EQ(r->profile.ys(), r->ys);
    EXPECT_FALSE(r->coincidence);
}

TEST(SlitFinish, DetectorSlitLowersTheVisibilityBySincOfItsWidthOverTheFringePeriod) {
    // Averaging cos(2πy/Λ) over a slit s wide multiplies the fringe contrast by sinc(πs/Λ), as
    // long as the envelope hardly changes across the slit.
    const double period = 808e-9 * 0.5 / 400e-6;
    for (const double slit_um : {50.0, 100.0, 200.0}) {
        SCOPED_TRACE(slit_um);
        SlitChain lab;
        const std::optional<SlitResult> r = lab.finish(lab.inputs(slit_um));
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->profile.visibility(), std::abs(sinc(std::numbers::pi * slit_um * 1e-6 / period)),
                    0.02);
    }
}

TEST(SlitFinish, SinglesScaleFollowsTheRateAndTheShareOfPhotonsThatMeetTheQuery) {
    SlitChain lab;
    const std::optional<SlitResult> open = lab.finish(lab.inputs());
    ASSERT_TRUE(open);
    ASSERT_GT(open->singles_scale, 0.0);

    // Half the light passes a polarizer at 0° (light at 45°): half the rate everywhere.
    lab.polarizer->set_param(QStringLiteral("angle"), 0.0, Apparatus::Notify::Silently);
    const std::optional<SlitResult> half = lab.finish(lab.inputs());
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->singles_rate(0.0), 0.5 * open->singles_rate(0.0), 1e-9 * open->singles_rate(0.0));

    // Twice the power, twice the rate.
    lab.laser->set_param(QStringLiteral("power"), 1500.0, Apparatus::Notify::Silently);
    lab.polarizer->set_param(QStringLiteral("angle"), 45.0, Apparatus::Notify::Silently);
    const std::optional<SlitResult> lower = lab.finish(lab.inputs());
    EXPECT_NEAR(lower->singles_rate(0.0), 0.5 * open->singles_rate(0.0), 1e-9 * open->singles_rate(0.0));

    // The shutter closed: the pattern is still there, but no counts.
    lab.laser->set_param(QStringLiteral("on"), false, Apparatus::Notify::Silently);
    const std::optional<SlitResult> closed = lab.finish(lab.inputs());
    ASSERT_TRUE(closed);
    EXPECT_GT(closed->profile.max(), 0.0);
    EXPECT_EQ(closed->singles_scale, 0.0);
    EXPECT_EQ(closed->singles_rate(0.0), 0.0);
}

TEST(SlitFinish, RatesSummedAcrossThePatternInSlitWideStepsGiveTheWholeRate) {
    // A range wide enough for the pattern's side lobes: steps of one detector slit tile the screen.
    SlitChain lab;
    SlitFinish::Inputs in = lab.inputs();
    in.range_mm = 6.0;
    const std::optional<SlitResult> r = lab.finish(in);
    ASSERT_TRUE(r);
    double sum = 0.0;
    for (double x = -0.006; x <= 0.006 + 1e-12; x += 200e-6)
        sum += r->singles_rate(x);
    EXPECT_NEAR(sum, 3000.0, 0.06 * 3000.0);
}

TEST(SlitFinish, CoincidencesOnlyWithAQueryAndNoResultWithoutASlitProperty) {
    SlitChain lab;
    SlitFinish::Inputs in = lab.inputs();
    in.coincidences = Query{.alive = {"pol"}, .is = {{"path", "A"}}};
    const std::optional<SlitResult> r = lab.finish(in);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->coincidence);
    // Photons through slit A only: no fringes, half the photons.
    EXPECT_LT(r->coincidence->visibility(), 0.01);
    EXPECT_NEAR(r->coinc_scale * r->coincidence->power(), 0.5 * r->singles_scale * r->profile.power(), 1e-6);

    // The path property is named differently: the engine gives no profile, the result is none.
    in.path = "which_way";
    EXPECT_FALSE(lab.finish(in));
}
