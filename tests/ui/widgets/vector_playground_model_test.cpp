/*
 * Checks the calculations behind the vector playground: amplitudes in two bases, readout texts,
 * normalised content values, drawing geometry and the angle under a pointer. An angle in degrees
 * is turned into amplitudes, which feed both the texts and the arrow's position. The pointer test
 * covers the reverse path, from a point on screen back to a whole degree.
 */
#include "ui/widgets/vector_playground_model.h"

#include <QtMath>
#include <gtest/gtest.h>
#include <cmath>

namespace VP = VectorPlaygroundModel;

TEST(VectorPlaygroundModel, AmplitudesFollowTheAngleInBothBases) {
    for (double theta : {0.0, 30.0, 45.0, 60.0, 135.0, 200.0, 290.0, 359.0}) {
        SCOPED_TRACE(theta);
        const VP::Values v = VP::compute(VP::DEFAULT_LABELS, theta);
        // The diagonal basis is the first one turned by 45°, so its amplitudes are the cosine and
        // sine of the angle that is left.
        const double t = qDegreesToRadians(theta), u = qDegreesToRadians(theta - 45.0);
        EXPECT_NEAR(v.c_a, std::cos(t), 1e-12);
        EXPECT_NEAR(v.c_b, std::sin(t), 1e-12);
        EXPECT_NEAR(v.p_a, v.c_a * v.c_a, 1e-12);
        EXPECT_NEAR(v.p_a + v.p_b, 1.0, 1e-12);
        EXPECT_NEAR(v.c_d, std::cos(u), 1e-12);
        EXPECT_NEAR(v.c_e, std::sin(u), 1e-12);
    }
}

TEST(VectorPlaygroundModel, DefaultReadoutTexts) {
    const VP::Values v = VP::compute(VP::DEFAULT_LABELS, 60.0);
    EXPECT_EQ(VP::amplitude_text(v), "cos θ = 0.500    sin θ = 0.866");
    EXPECT_EQ(VP::probability_text(VP::DEFAULT_LABELS, v), "P(A) = 25.0 %    P(B) = 75.0 %");
    EXPECT_EQ(VP::length_text(v), "length √(cos²θ + sin²θ) = √(0.250 + 0.750) = 1.000");
    EXPECT_EQ(VP::ket_line("unit", v), "|ψ⟩ = " + v.ket);
    // The basis change mode appends a second line with the same state in the diagonal basis; the
    // unit mode has the first line alone.
    EXPECT_TRUE(VP::ket_line("basis_change", v).startsWith("|ψ⟩ = " + v.ket + "\n     = "));
    EXPECT_TRUE(VP::ket_line("basis_change", v).contains("↗↙"));
}

TEST(VectorPlaygroundModel, DiagonalBasisAt45DegreesHasOneComponent) {
    const VP::Values v = VP::compute(VP::DEFAULT_LABELS, 45.0);
    EXPECT_NEAR(v.c_d, 1.0, 1e-12);
    EXPECT_NEAR(v.c_e, 0.0, 1e-12);
    EXPECT_EQ(v.ket_diagonal, "|↗↙⟩");
}

TEST(VectorPlaygroundModel, ContentValuesAreNormalised) {
    struct Case {
        QStringList labels;
        QStringList expected;
    };
    // Fewer than two labels, an empty one or a repeated one reject the whole list, with no filling
    // in from the defaults. A valid longer list is kept in full.
    const Case cases[] = {
        {{"H"}, VP::DEFAULT_LABELS},     {{}, VP::DEFAULT_LABELS}, {{"H", "H"}, VP::DEFAULT_LABELS},
        {{"H", ""}, VP::DEFAULT_LABELS}, {{"H", "V"}, {"H", "V"}}, {{"x", "y", "z"}, {"x", "y", "z"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VP::labels_from(c.labels), c.expected) << c.labels.join(",").toStdString();

    // Angles are wrapped into 0 up to but not including 360, so 400 becomes 40 and −30 becomes
    // 330. NaN cannot be wrapped and gives the default.
    EXPECT_DOUBLE_EQ(VP::angle_from(400.0), 40.0);
    EXPECT_DOUBLE_EQ(VP::angle_from(-30.0), 330.0);
    EXPECT_DOUBLE_EQ(VP::angle_from(360.0), 0.0);
    EXPECT_DOUBLE_EQ(VP::angle_from(std::nan("")), VP::DEFAULT_ANGLE);
    EXPECT_EQ(VP::mode_from("projection"), "projection");
    EXPECT_EQ(VP::mode_from("sideways"), "unit");
}

TEST(VectorPlaygroundModel, ExtraLabelsKeepTheFirstTwoReadouts) {
    const VP::Values v = VP::compute({"x", "y", "z"}, 30.0);
    EXPECT_NEAR(v.c_a, std::cos(qDegreesToRadians(30.0)), 1e-12);
    EXPECT_NEAR(v.p_a + v.p_b, 1.0, 1e-12);
}

TEST(VectorPlaygroundModel, GeometryAndTipQuadrant) {
    const VP::Values v = VP::compute(VP::DEFAULT_LABELS, 135.0);
    const VP::Geometry g = VP::geometry({400, 300}, v.c_a, v.c_b);
    // The pivot is centred across and lies 4 px above the middle: 300 / 2 − 4 = 146.
    EXPECT_EQ(g.origin, QPointF(200, 146));
    EXPECT_DOUBLE_EQ(g.radius, 120.0);
    EXPECT_LT(g.tip.x(), g.origin.x());
    // Screen y grows downwards, so a positive sine puts the tip at a smaller y.
    EXPECT_LT(g.tip.y(), g.origin.y());
    EXPECT_EQ(g.foot_x, QPointF(g.tip.x(), g.origin.y()));
    // The radius has a floor of 30, however small the canvas.
    EXPECT_DOUBLE_EQ(VP::geometry({40, 40}, 1, 0).radius, 30.0);
}

TEST(VectorPlaygroundModel, PointerAngleTurnsFullCircle) {
    const QPointF o(100, 100);
    struct Case {
        QPointF pointer;
        std::optional<double> angle;
    };
    const Case cases[] = {
        {{150, 100}, 0.0},
        {{100, 50}, 90.0},
        {{50, 100}, 180.0},
        {{100, 150}, 270.0},
        {{101, 101}, std::nullopt},
        // 359.6° rounds to 360 and wraps to 0.
        {o + 100.0 * QPointF(std::cos(qDegreesToRadians(359.6)), -std::sin(qDegreesToRadians(359.6))), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VP::pointer_angle(c.pointer, o), c.angle) << c.pointer.x() << "," << c.pointer.y();
}
