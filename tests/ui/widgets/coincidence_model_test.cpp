/*
 * Checks the calculations behind the coincidence map without creating a widget: probabilities,
 * label texts, the geometry of the α/β square and the heat colours. Expected probabilities come
 * from a separate closed formula, so the model is not compared with itself. The geometry cases pin
 * how pixels become angles and back, and the grid and image cases pin the storage order that joins
 * the probabilities to the picture.
 */
#include "ui/widgets/coincidence_model.h"

#include "ui/theme/palette.h"

#include <QtMath>
#include <gtest/gtest.h>
#include <cmath>

namespace CM = CoincidenceModel;

namespace {
// The reference law ½cos²(a − b), with angles in degrees. For 30 and 70 it gives ½cos²(40°) ≈
// 0.293.
double bell(double a, double b) { return 0.5 * std::pow(std::cos(qDegreesToRadians(a - b)), 2); }
} // namespace

TEST(CoincidenceModel, JointProbabilityIsHalfCosSquaredOfTheDifference) {
    for (const auto& [a, b] : {std::pair{0.0, 0.0}, {0.0, 90.0}, {30.0, 70.0}, {22.5, 157.5}, {179.0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << a << " " << b);
        const CM::Values v = CM::compute(a, b);
        EXPECT_NEAR(v.joint, bell(a, b), 1e-12);
        // Each photon alone passes with probability ½ at every pair of angles; the dependence on
        // angle appears in the joint value.
        EXPECT_NEAR(v.alone_alpha, 0.5, 1e-12);
        EXPECT_NEAR(v.alone_beta, 0.5, 1e-12);
    }
    // The grid is stored row by row, with β choosing the row and α the column, in steps of 5°.
    // Swapping i and j in the index would go unnoticed in the values, because the law is symmetric
    // in α and β.
    const std::vector<double> g = CM::grid();
    ASSERT_EQ(g.size(), std::size_t(CM::GRID_N * CM::GRID_N));
    for (int j = 0; j < CM::GRID_N; j += 5)
        for (int i = 0; i < CM::GRID_N; i += 3)
            EXPECT_NEAR(g[std::size_t(j * CM::GRID_N + i)], bell(5.0 * i, 5.0 * j), 1e-12) << i << "," << j;
}

TEST(CoincidenceModel, Texts) {
    const CM::Values v = CM::compute(0, 0);
    EXPECT_EQ(CM::joint_text(0, 0, v.joint), "P(both) = ½cos²(α−β)\n        = ½cos²(0°) = 50.0 %");
    EXPECT_EQ(CM::alone_text(v), "alone: P(α) = 50.0 %, P(β) = 50.0 %\n(no angle dependence)");
    EXPECT_EQ(CM::pill_text(0, 90, 0.0), "α=0° β=90°: 0.0 %");
    EXPECT_TRUE(v.ket.contains("↔↔"));
}

TEST(CoincidenceModel, MapGeometryAndDragRule) {
    const QSizeF size(600, 400);
    const QRectF m = CM::map_rect(size);
    // The left margin of 44 leaves 540 px, in which the 356 px square is centred, so its left edge
    // is at 44 + 92 = 136.
    EXPECT_EQ(m, QRectF(44 + (540 - 356) / 2.0, 10, 356, 356));
    struct Case {
        QPointF p;
        bool grabs;
        QPointF angles;
    };
    // Screen y grows downwards while β grows upwards, so the bottom left is (0, 0). A press 9 px
    // outside still grabs and one 11 px outside does not, yet angles_at clamps and rounds in both
    // cases: 50 px below the top is 180 − 25 = 155°.
    const Case cases[] = {
        {m.bottomLeft(), true, {0, 0}},
        {m.topRight(), true, {180, 180}},
        {m.center(), true, {90, 90}},
        {m.topLeft() + QPointF(-9, -9), true, {0, 180}},
        {m.topLeft() + QPointF(-11, 50), false, {0, 180 - std::round(50.0 / 356 * 180)}},
        {m.bottomRight() + QPointF(30, 30), false, {180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(CM::grabs(size, c.p), c.grabs);
        EXPECT_EQ(CM::angles_at(size, c.p), c.angles);
    }
    EXPECT_EQ(CM::point_of(size, 0, 90), QPointF(m.left(), m.center().y()));
}

TEST(CoincidenceModel, SmallCanvasKeepsAMinimumSquareWithoutScale) {
    EXPECT_DOUBLE_EQ(CM::map_rect({90, 300}).width(), 40.0);
    EXPECT_FALSE(CM::has_color_scale({90, 300}));
    EXPECT_TRUE(CM::has_color_scale({600, 400}));
}

TEST(CoincidenceModel, PillStaysOnTheCanvas) {
    const QSizeF size(600, 400);
    // The pill normally sits to the right of and above the point. Near the right edge it flips to
    // the left, and near the top it drops below.
    EXPECT_EQ(CM::pill_offset(size, {100, 200}), QPointF(12, -10));
    EXPECT_EQ(CM::pill_offset(size, {500, 200}), QPointF(-108, -10));
    EXPECT_EQ(CM::pill_offset(size, {100, 10}), QPointF(12, 24));
}

TEST(CoincidenceModel, HeatColoursAndImage) {
    // The colour ramp ends at 0.5, the largest value the joint probability can take, so larger
    // inputs keep the last colour.
    EXPECT_EQ(CM::heat_color(0.0), QColor(0x13, 0x14, 0x2e));
    EXPECT_EQ(CM::heat_color(0.25), Palette::PRIMARY);
    EXPECT_EQ(CM::heat_color(0.5), QColor(0xfb, 0xe3, 0xff));
    EXPECT_EQ(CM::heat_color(0.9), QColor(0xfb, 0xe3, 0xff));
    const QImage image = CM::heat_image(CM::grid());
    // α = 0, β = 0 (bright) at the bottom left; α = 0, β = 90 (dark) halfway up the left column.
    EXPECT_EQ(image.pixelColor(0, CM::GRID_N - 1), CM::heat_color(0.5));
    EXPECT_EQ(image.pixelColor(0, CM::GRID_N / 2), CM::heat_color(0.0));
    // The image has one pixel per grid point, 37 over 36 intervals. Growing the square by half a
    // cell (360 / 36 / 2 = 5) on each side puts the pixel centres on their angles.
    const QRectF target = CM::heat_target(QRectF(0, 0, 360, 360));
    EXPECT_DOUBLE_EQ(target.width(), 370.0);
    EXPECT_DOUBLE_EQ(target.left(), -5.0);
}
