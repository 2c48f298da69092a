/*
 * Checks the double-slit eraser calculation: which visibility, rate, curve and ket follow from a
 * given Settings. Each test fills in a Settings, calls compute() and reads the Result, whose
 * singles and coincidences are optional and so are asserted before use. The cases cover single
 * photons and entangled pairs, with the slit films and polarizers in or out. The last test also
 * questions the system from make_system() directly, because the curves alone cannot tell which
 * slit the light came through.
 */
#include "ui/widgets/eraser_model.h"
#include "engine/orvane_system.h"

#include <QtMath>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace EM = EraserModel;

TEST(EraserModel, SinglePhotonVisibilityFollowsTheEraserAngle) {
    struct Case {
        bool markers;
        double p1;
        double visibility;
        double rate;
    };
    // With the slits marked, visibility follows |sin 2a|, so 30° gives 0.866. Without marks the
    // light reaches P1 polarized at 45°, and the share that passes is cos²(a − 45°): all of it at
    // 45° and half at 0°.
    const auto sin2 = [](double a) { return std::abs(std::sin(qDegreesToRadians(2 * a))); };
    const auto cos2 = [](double a) { return std::pow(std::cos(qDegreesToRadians(a - 45)), 2); };
    // With markers the rate is 0.25 at every angle, since the films pass half the light and P1
    // half of the rest. Without them the visibility stays 1 and the rate changes instead.
    const Case cases[] = {
        {true, 45, 1.0, 0.25},      {true, 0, 0.0, 0.25},         {true, 90, 0.0, 0.25},
        {true, 30, sin2(30), 0.25}, {true, 160, sin2(160), 0.25}, {false, 45, 1.0, 1.0},
        {false, 0, 1.0, 0.5},       {false, 100, 1.0, cos2(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "markers " << c.markers << ", P1 " << c.p1);
        EM::Settings s;
        s.markers = c.markers;
        s.p1_angle = c.p1;
        const EM::Result r = EM::compute(s);
        ASSERT_TRUE(r.singles);
        EXPECT_NEAR(r.singles->visibility, c.visibility, 2e-3);
        EXPECT_NEAR(r.singles->rate, c.rate, 1e-12);
        EXPECT_FALSE(r.coincidences);
    }
}

TEST(EraserModel, NoLightGivesNoFringes) {
    EM::Settings s;
    s.markers = false;
    // 135° is crossed with the 45° light, so nothing passes. Visibility is a ratio of intensities,
    // and with no light it must read 0.00 and not a quotient of rounding noise.
    s.p1_angle = 135;
    const EM::Result r = EM::compute(s);
    ASSERT_TRUE(r.singles);
    EXPECT_NEAR(r.singles->rate, 0.0, 1e-12);
    EXPECT_EQ(EM::singles_text(*r.singles), "singles: visibility 0.00, rate 0.0 %");
}

TEST(EraserModel, EntangledPairErasesOnlyInCoincidence) {
    EM::Settings s;
    s.entangled = true;
    const EM::Result r = EM::compute(s);
    ASSERT_TRUE(r.singles && r.coincidences);
    // The films and P1 each halve the singles, giving 0.25. Requiring the partner to pass P2
    // halves that again to 0.125, and only in this subset do the fringes come back.
    EXPECT_NEAR(r.singles->rate, 0.25, 1e-12);
    EXPECT_LT(r.singles->visibility, 0.01);
    EXPECT_NEAR(r.coincidences->rate, 0.125, 1e-12);
    EXPECT_GT(r.coincidences->visibility, 0.99);
    EXPECT_EQ(EM::singles_text(*r.singles), "singles: visibility 0.00, rate 25.0 %");
    EXPECT_EQ(EM::coincidences_text(*r.coincidences), "coincidences: visibility 1.00, rate 12.5 %");
}

TEST(EraserModel, IdlerPolarizerOutMakesCoincidencesEqualSingles) {
    EM::Settings s;
    s.entangled = true;
    // With P2 out, every partner photon counts, so asking for a coincidence selects nothing and
    // both curves must agree point by point.
    s.p2_in = false;
    s.p1_angle = 20;
    const EM::Result r = EM::compute(s);
    ASSERT_TRUE(r.singles && r.coincidences);
    EXPECT_EQ(r.singles->ys.size(), r.coincidences->ys.size());
    for (int i = 0; i < r.singles->ys.size(); i += 20)
        EXPECT_NEAR(r.singles->ys[i], r.coincidences->ys[i], 1e-12) << i;
}

TEST(EraserModel, CurvesKeepOneScaleWhilePolarizersMove) {
    EM::Settings open;
    open.markers = false;
    open.p1_in = false;
    EM::Settings half = open;
    half.p1_in = true;
    half.p1_angle = 0;
    const EM::Result a = EM::compute(open), b = EM::compute(half);
    ASSERT_TRUE(a.singles && b.singles);
    // The curves are not scaled to their own peaks. P1 at 0° passes half of the 45° light, so the
    // centre falls from 2 to 1; normalising each curve would hide the dimming.
    EXPECT_NEAR(a.singles->ys[EM::POSITIONS / 2], 2.0, 1e-9);
    EXPECT_NEAR(b.singles->ys[EM::POSITIONS / 2], 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(a.xs_mm.front(), -2.0);
    EXPECT_DOUBLE_EQ(a.xs_mm.back(), 2.0);
}

TEST(EraserModel, KetShowsBareArrowsAndAnglesWrap) {
    EM::Settings s;
    s.entangled = true;
    s.markers = false;
    s.p1_in = s.p2_in = false;
    const QString ket = EM::compute(s).ket;
    EXPECT_TRUE(ket.contains("↔")) << ket.toStdString();
    // The engine's own name for the polarizer must not reach the text shown to the reader.
    EXPECT_FALSE(ket.contains("pol1")) << ket.toStdString();
    // Axes repeat every 180°, so 200 becomes 20 and −45 becomes 135. NaN cannot be wrapped and
    // gives the default 45.
    EXPECT_DOUBLE_EQ(EM::angle_from(200), 20);
    EXPECT_DOUBLE_EQ(EM::angle_from(-45), 135);
    EXPECT_DOUBLE_EQ(EM::angle_from(std::nan("")), 45);
}

TEST(EraserModel, FilmsMarkSlitAVerticalAndSlitBHorizontalInBothModes) {
    // The eraser at 0° passes horizontal light only, so only slit B's light; at 90° only slit
    // A's. At +45° the two slits add in step (a bright centre), at 135° out of step (a dark one).
    struct Case {
        bool entangled;
        double p1;
        const char* passing_slit; // nullptr: both slits pass
        bool bright_centre;
    };
    const Case cases[] = {{false, 0, "B", true}, {false, 90, "A", true},     {true, 0, "B", true},
                          {true, 90, "A", true}, {false, 45, nullptr, true}, {false, 135, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entangled " << c.entangled << ", P1 " << c.p1);
        EM::Settings s;
        s.entangled = c.entangled;
        // P2 stays out so that the entangled cases test the films and P1 alone.
        s.p2_in = false;
        s.p1_angle = c.p1;
        const OrvaneSystem sys = EM::make_system(s);
        // The probability that the photon is still there after P1 and took slit A. With P1 at 90°
        // it is ½ · ½ = 0.25 for A and 0 for B, hence the 0.2 threshold below.
        const double through_a = sys.probability({.alive = {"pol1"}, .is = {{"path", "A"}}});
        const double through_b = sys.probability({.alive = {"pol1"}, .is = {{"path", "B"}}});
        // At 45° and 135° both slits pass equally, so these probabilities cannot separate the two
        // angles. The sign between the slits does, and it shows in the curve's centre.
        if (!c.passing_slit) {
            EXPECT_NEAR(through_a, through_b, 1e-12);
        } else {
            const bool a = std::string(c.passing_slit) == "A";
            EXPECT_GT(a ? through_a : through_b, 0.2);
            EXPECT_NEAR(a ? through_b : through_a, 0.0, 1e-12);
        }
        const EM::Result r = EM::compute(s);
        ASSERT_TRUE(r.singles);
        const QVector<double>& ys = r.singles->ys;
        const double centre = ys[ys.size() / 2];
        const double peak = *std::max_element(ys.begin(), ys.end());
        if (c.bright_centre)
            EXPECT_NEAR(centre, peak, 1e-9);
        else
            EXPECT_LT(centre, 1e-9);
    }
}
