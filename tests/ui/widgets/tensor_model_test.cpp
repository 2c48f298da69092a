/*
 * Checks the arithmetic, texts and geometry behind the tensor product table without creating a
 * widget. Two angles become two unit vectors, and each table cell multiplies one component of the
 * left vector by one of the right. The remaining tests cover how those numbers are worded, how
 * label lists are completed and where the cells and their probability squares lie.
 */
#include "ui/widgets/tensor_model.h"

#include <QtMath>
#include <gtest/gtest.h>
#include <cmath>

namespace TM = TensorModel;

TEST(TensorModel, CellsHoldTheProductAmplitudes) {
    // The later pairs reach negative amplitudes and an angle beyond a full turn. At 200° and 310°
    // the first cell is −0.940 × 0.643 = −0.604, with probability 0.365, so the sign must survive
    // in the amplitude.
    for (const auto& [theta, phi] : {std::pair{30.0, 60.0}, {90.0, 60.0}, {200.0, 310.0}, {400.0, 45.0}}) {
        SCOPED_TRACE(testing::Message() << theta << " " << phi);
        const TM::Values v = TM::compute(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, theta, phi);
        const double l[2] = {std::cos(qDegreesToRadians(theta)), std::sin(qDegreesToRadians(theta))};
        const double r[2] = {std::cos(qDegreesToRadians(phi)), std::sin(qDegreesToRadians(phi))};
        double total = 0.0;
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(v.l[i], l[i], 1e-12);
            EXPECT_NEAR(v.r[i], r[i], 1e-12);
            for (int j = 0; j < 2; ++j) {
                const TM::Term t = v.cell(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, i, j);
                EXPECT_EQ(t.labels, (QStringList{TM::DEFAULT_LEFT[i], TM::DEFAULT_RIGHT[j]}));
                EXPECT_NEAR(t.amplitude, l[i] * r[j], 1e-12);
                EXPECT_NEAR(t.probability, l[i] * l[i] * r[j] * r[j], 1e-12);
                total += t.probability;
            }
        }
        // The four probabilities factor into (cos²θ + sin²θ)(cos²φ + sin²φ), which is 1 for every
        // pair of angles.
        EXPECT_NEAR(total, 1.0, 1e-12);
    }
}

TEST(TensorModel, DefaultTexts) {
    const TM::Values v = TM::compute(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, 30.0, 60.0);
    EXPECT_EQ(TM::product_line(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, v),
              "( 0.866 |↔⟩ + 0.500 |↕⟩ )  ⊗  ( 0.500 |A⟩ + 0.866 |B⟩ )");
    const TM::Term ab = v.cell(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, 0, 1);
    EXPECT_EQ(TM::term_text(ab), "0.750 |↔⟩|B⟩");
    EXPECT_EQ(TM::factors_text(v.l[0], v.r[1]), "0.866 × 0.866");
    EXPECT_EQ(TM::heading("First factor", TM::DEFAULT_LEFT), "First factor  (|↔⟩, |↕⟩)");
    EXPECT_EQ(TM::slider_caption("θ", TM::DEFAULT_LEFT), "angle: cos θ |↔⟩ + sin θ |↕⟩");
    EXPECT_EQ(TM::header_text(v.r[0], "A"), "0.500 |A⟩");
}

TEST(TensorModel, AVanishedRowHasZeroCells) {
    // The cosine of 90° is not exactly zero in floating point, so the cell is compared with a
    // tolerance.
    const TM::Values v = TM::compute(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, 90.0, 60.0);
    EXPECT_NEAR(v.cell(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, 0, 0).probability, 0.0, 1e-15);
    EXPECT_NEAR(v.cell(TM::DEFAULT_LEFT, TM::DEFAULT_RIGHT, 1, 1).amplitude, v.r[1], 1e-12);
    EXPECT_EQ(TM::probability_square(QRectF(0, 0, 100, 80), 0.0).width(), 0.0);
}

TEST(TensorModel, LabelPairsAreCompleted) {
    struct Case {
        QStringList given;
        QStringList expected;
    };
    // A missing second label is taken from the defaults by position. If that would repeat a label,
    // as with a lone "↕", or if one is empty, the whole default pair is used; extra labels are
    // cut.
    const Case cases[] = {
        {{"H"}, {"H", "↕"}},       {{"x", "y", "z"}, {"x", "y"}}, {{}, TM::DEFAULT_LEFT},
        {{"↕"}, TM::DEFAULT_LEFT}, {{"", "y"}, TM::DEFAULT_LEFT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TM::pair_from(c.given, TM::DEFAULT_LEFT), c.expected) << c.given.join(",").toStdString();
}

TEST(TensorModel, TableGeometry) {
    const QSizeF size(610, 408);
    EXPECT_EQ(TM::table(size), QRectF(100, 80, 500, 320));
    EXPECT_EQ(TM::cell_rect(size, 1, 0), QRectF(100, 240, 250, 160));
    // The side is 0.5, the root of 0.25, times 80 % of the shorter cell side: 64. The square sits
    // 6 px in from the right and bottom edges, at 244 and 154.
    const QRectF sq = TM::probability_square(QRectF(0, 0, 250, 160), 0.25);
    EXPECT_DOUBLE_EQ(sq.width(), 0.5 * 160 * 0.8);
    EXPECT_DOUBLE_EQ(sq.right(), 244);
    EXPECT_DOUBLE_EQ(sq.bottom(), 154);
}
