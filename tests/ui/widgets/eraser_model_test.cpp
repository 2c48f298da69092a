#include "ui/widgets/eraser_model.h"

#include <QtMath>
#include <gtest/gtest.h>
#include <cmath>

namespace EM = EraserModel;

TEST(EraserModel, SinglePhotonVisibilityFollowsTheEraserAngle) {
    struct Case {
        bool markers;
        double p1;
        double visibility;
        double rate;
    };
    const auto sin2 = [](double a) { return std::abs(std::sin(qDegreesToRadians(2 * a))); };
    const auto cos2 = [](double a) { return std::pow(std::cos(qDegreesToRadians(a - 45)), 2); };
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
    EXPECT_FALSE(ket.contains("pol1")) << ket.toStdString();
    EXPECT_DOUBLE_EQ(EM::angle_from(200), 20);
    EXPECT_DOUBLE_EQ(EM::angle_from(-45), 135);
    EXPECT_DOUBLE_EQ(EM::angle_from(std::nan("")), 45);
}
