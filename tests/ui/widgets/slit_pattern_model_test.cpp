/*
 * Checks the slit pattern model against the physics of interference: fringe spacing, visibility,
 * the effect of covering a slit, and the drawing of the mask. A geometry is built from raw content
 * values, then the pattern is computed from it; the result may be empty, so tests assert it before
 * reading. Lengths enter in mixed units (nm, µm, m) and positions come out in mm.
 */
#include "ui/widgets/slit_pattern_model.h"

#include "engine/orvane_system.h"
#include "ui/theme/palette.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace SP = SlitPatternModel;

namespace {
// Distance from the central maximum to the next principal one, found on the pattern divided by
// its envelope (which would pull the maxima inward).
double measured_period_mm(const SP::Pattern& p) {
    // Positions where the envelope is below 5 % of its centre value stay at 0, since dividing by
    // almost nothing would produce false peaks.
    std::vector<double> ratio(std::size_t(p.intensity.size()), 0.0);
    for (std::size_t i = 0; i < ratio.size(); ++i)
        if (p.envelope[i] > 0.05 * p.envelope[SP::POSITIONS / 2])
            ratio[i] = p.intensity[i] / p.envelope[i];
    const double top = *std::max_element(ratio.begin(), ratio.end());
    // The search starts just right of the centre. A local maximum counts only above 80 % of the
    // highest, which skips the weak secondary peaks between principal ones when there are three or
    // more slits. Finding none gives 0, which fails the caller's comparison.
    for (std::size_t i = SP::POSITIONS / 2 + 1; i + 1 < ratio.size(); ++i)
        if (ratio[i] > 0.8 * top && ratio[i] >= ratio[i - 1] && ratio[i] >= ratio[i + 1])
            return p.xs_mm[i];
    return 0.0;
}
} // namespace

TEST(SlitPatternModel, FringePeriodIsLambdaLOverD) {
    struct Case {
        double nm, w, d, L;
        int n;
    };
    const Case cases[] = {
        {808, 200, 400, 0.5, 2}, {405, 100, 600, 0.5, 2}, {632, 50, 300, 1.0, 3}, {700, 40, 1000, 0.8, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nm << " nm, d " << c.d << ", N " << c.n);
        const SP::Geometry g = SP::geometry_from(c.nm, c.w, c.d, c.n, c.L);
        const auto p = SP::compute(g, false);
        ASSERT_TRUE(p);
        // For the first case, 808 nm · 0.5 m / 400 µm = 1.01 mm. The number of slits does not
        // enter. The measured value is a sampled position, hence its looser tolerance of 0.03 mm.
        const double period = c.nm * 1e-9 * c.L / (c.d * 1e-6) * 1000.0;
        EXPECT_NEAR(measured_period_mm(*p), period, 0.03);
        EXPECT_NEAR(SP::make_screen(g).fringe_spacing() * 1000.0, period, 1e-9);
        EXPECT_NEAR(*std::max_element(p->intensity.begin(), p->intensity.end()), 1.0, 1e-9);
        EXPECT_GT(p->visibility, 0.99);
    }
}

TEST(SlitPatternModel, DefaultReadoutAndColour) {
    const SP::Geometry g;
    const auto p = SP::compute(g, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->xs_mm.size(), SP::POSITIONS);
    EXPECT_DOUBLE_EQ(p->xs_mm.front(), -6.0);
    EXPECT_EQ(
        SP::readout_text(g, 1.0),
        "fringe period λL/d = 1.01 mm\nenvelope half-width λL/w = 2.02 mm\nL = 0.50 m   visibility = 1.00");
    EXPECT_EQ(SP::pattern_name(g, false), "pattern (N = 2)");
    // 808 nm is infrared and has no visible colour, so the pattern is drawn in the laser red of
    // the palette.
    EXPECT_EQ(SP::pattern_color(808), Palette::LASER_RED);
    const QColor violet = SP::pattern_color(405);
    EXPECT_NEAR(violet.redF(), 0.66, 0.01);
    EXPECT_NEAR(violet.greenF(), 0.40, 0.01);
    EXPECT_NEAR(violet.blueF(), 0.84, 0.01);
    EXPECT_EQ(SP::pattern_color(532), QColor(Palette::wavelength_to_color(532)));
}

// With one of two slits covered nothing is left to interfere, so the fringes vanish and the peak
// falls below 1.
TEST(SlitPatternModel, CoveringASlitRemovesItsLight) {
    const SP::Geometry two;
    const auto covered = SP::compute(two, true);
    ASSERT_TRUE(covered);
    EXPECT_LT(covered->visibility, 0.01);
    EXPECT_LT(*std::max_element(covered->intensity.begin(), covered->intensity.end()), 1.0);
    EXPECT_EQ(SP::pattern_name(two, true), "pattern (one slit covered)");

    const SP::Geometry three = SP::geometry_from(808, 200, 400, 3, 0.5);
    // With three slits, covering A leaves B at 1/3: the lost light is not shared out again. B and
    // C still interfere, so the visibility stays high.
    const OrvaneSystem sys = SP::make_system(3, true);
    Query a, b;
    a.is = {{"path", "A"}};
    b.is = {{"path", "B"}};
    EXPECT_DOUBLE_EQ(sys.probability(a), 0.0);
    EXPECT_NEAR(sys.probability(b), 1.0 / 3.0, 1e-12);
    EXPECT_GT(SP::compute(three, true)->visibility, 0.99);

    // A lone slit cannot be covered, so asking for it changes nothing.
    const SP::Geometry one = SP::geometry_from(808, 200, 400, 1, 0.5);
    EXPECT_FALSE(SP::covers(true, 1));
    EXPECT_EQ(SP::compute(one, true)->intensity, SP::compute(one, false)->intensity);
}

// The slit count is limited to 1 to 6, and NaN or infinity falls back to the default for that
// value. A negative wavelength is finite and passes through, so it is compute that returns an
// empty result.
TEST(SlitPatternModel, ContentValuesAreMadeUsable) {
    EXPECT_EQ(SP::geometry_from(808, 200, 400, 0, 0.5).slits, 1);
    EXPECT_EQ(SP::geometry_from(808, 200, 400, 9, 0.5).slits, 6);
    const SP::Geometry nan = SP::geometry_from(std::nan(""), INFINITY, 400, 2, std::nan(""));
    EXPECT_DOUBLE_EQ(nan.wavelength_nm, 808.0);
    EXPECT_DOUBLE_EQ(nan.slit_width_um, 200.0);
    EXPECT_DOUBLE_EQ(nan.distance_m, 0.5);
    // A geometry the engine cannot use gives no pattern rather than a broken one.
    EXPECT_FALSE(SP::compute(SP::geometry_from(-5, 200, 400, 2, 0.5), false));
}

TEST(SlitPatternModel, MaskSlitsSitSymmetricallyAndNameTheCoveredOne) {
    const SP::Geometry g = SP::geometry_from(808, 200, 400, 3, 0.5);
    const auto slits = SP::mask_slits(g, true, 44, 600);
    ASSERT_EQ(slits.size(), 3);
    EXPECT_DOUBLE_EQ(slits[1].centre_x, 44 + 300);
    EXPECT_DOUBLE_EQ(slits[2].centre_x - slits[1].centre_x, slits[1].centre_x - slits[0].centre_x);
    // The drawn span is (400 · 2 + 200) · 2.4 + 300 = 2700 µm across 600 px, so a 200 µm slit has
    // a half-width of about 22.2 px.
    const double span = (400 * 2 + 200) * 2.4 + 300;
    EXPECT_DOUBLE_EQ(slits[0].half_width, 200 * 600 / span / 2);
    EXPECT_EQ(slits[0].caption, "A ✕");
    EXPECT_TRUE(slits[0].covered);
    EXPECT_EQ(slits[2].caption, "C");
    EXPECT_EQ(SP::mask_slits(SP::geometry_from(808, 20, 400, 1, 0.5), true, 0, 10)[0].caption, "A");
    // To scale, a 20 µm slit on a 10 px mask would have a half-width of about 0.29 px, so the
    // minimum of 1 px applies.
    EXPECT_DOUBLE_EQ(SP::mask_slits(SP::geometry_from(808, 20, 400, 1, 0.5), false, 0, 10)[0].half_width,
                     1.0);
}
