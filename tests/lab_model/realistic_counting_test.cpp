// Counting through real detectors: singles through each detector's model, coincidence channels
// as true pairs plus the accidentals of the recorded singles.

#include "lab_model/realistic_counting.h"

#include <gtest/gtest.h>

namespace {

const DetectorModel D1{.efficiency = 0.5, .dark_rate = 200.0, .background_rate = 100.0, .dead_time = 50e-9};
const DetectorModel D2{.efficiency = 0.6, .dark_rate = 400.0, .background_rate = 0.0, .dead_time = 0.0};

DetectorModel model_of(const QString& label) { return label == QStringLiteral("D2") ? D2 : D1; }

TEST(RealisticCounting, SinglesAndPairsAsTheCounterRecordsThem) {
    const double window = 20e-9;
    const AcquisitionChannels ideal{
        {QStringLiteral("D1"), 10000.0}, {QStringLiteral("D1·D2"), 3000.0}, {QStringLiteral("D2"), 8000.0}};
    const AcquisitionChannels recorded = RealisticCounting::recorded(ideal, model_of, window);
    ASSERT_EQ(recorded.size(), 3);
    for (qsizetype i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(recorded[i].name, ideal[i].name);

    // D1: 0.5 × 10 000 + 300 = 5300 clicks/s, seen through 50 ns of dead time.
    const double d1 = 5300.0 / (1.0 + 5300.0 * 50e-9);
    const double d2 = 0.6 * 8000.0 + 400.0;
    EXPECT_NEAR(recorded[0].rate, d1, 1e-9);
    EXPECT_NEAR(recorded[2].rate, d2, 1e-9);
    // Pairs: both photons detected while both detectors are ready, plus 2·τc·R1·R2.
    const double live = d1 / 5300.0;
    EXPECT_NEAR(recorded[1].rate, 0.5 * 0.6 * 3000.0 * live + 2.0 * window * d1 * d2, 1e-9);

    // A coincidence channel without its singles takes its own rate for them.
    const AcquisitionChannels alone =
        RealisticCounting::recorded({{QStringLiteral("D1·D2"), 3000.0}}, model_of, window);
    EXPECT_NEAR(alone[0].rate, RealisticCounting::recorded_pairs(D1, D2, window, 3000.0, 3000.0, 3000.0),
                1e-12);
    // Nothing arriving: the detectors still count their background, and meet by chance.
    const AcquisitionChannels dark = RealisticCounting::recorded(
        {{QStringLiteral("D1"), 0.0}, {QStringLiteral("D2"), 0.0}, {QStringLiteral("D1·D2"), 0.0}}, model_of,
        window);
    EXPECT_NEAR(dark[0].rate, 300.0 / (1.0 + 300.0 * 50e-9), 1e-9);
    EXPECT_NEAR(dark[1].rate, 400.0, 1e-12);
    EXPECT_NEAR(dark[2].rate, 2.0 * window * dark[0].rate * dark[1].rate, 1e-15);
}

TEST(RealisticCounting, OnlyANameOfTwoLabelsIsAPair) {
    const struct {
        const char* name;
        QStringList pair;
    } cases[] = {
        {"D1·D2", {QStringLiteral("D1"), QStringLiteral("D2")}},
        {"D1", {}},
        {"·D2", {}},
        {"D1·", {}},
        {"A·B·C", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealisticCounting::pair_of(QString::fromUtf8(c.name)), c.pair) << c.name;
}

TEST(RealisticCounting, ACurveKeepsItsPointsAndGainsTheBackground) {
    const std::vector<double> ideal{0.0, 1000.0, 4000.0};
    const std::vector<double> curve = RealisticCounting::recorded_curve(ideal, D2);
    ASSERT_EQ(curve.size(), ideal.size());
    for (std::size_t i = 0; i < ideal.size(); ++i)
        EXPECT_NEAR(curve[i], 0.6 * ideal[i] + 400.0, 1e-9) << i;
}

} // namespace
