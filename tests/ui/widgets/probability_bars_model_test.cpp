/*
 * Checks the calculations behind the probability bars without building a widget: cleaning labels
 * and amplitudes, normalising them, rescaling after one amplitude moves, and the texts and bar
 * geometry. Amplitudes may be negative, and their squares are the probabilities, which must add up
 * to one after normalising or rescaling.
 */
#include "ui/widgets/probability_bars_model.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numeric>

namespace PB = ProbabilityBarsModel;

namespace {
double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }
} // namespace

// The length of (3, -4, 0) is 5, so the amplitudes become 0.6, -0.8 and 0. The sign survives in
// the amplitude and vanishes in the probability, 0.64.
TEST(ProbabilityBarsModel, NormalisesThroughTheEngineKeepingSigns) {
    const QStringList labels{"A", "B", "C"};
    const auto n = PB::normalize_via_orvane(labels, {3.0, -4.0, 0.0});
    EXPECT_NEAR(n.amplitudes[0], 0.6, 1e-12);
    EXPECT_NEAR(n.amplitudes[1], -0.8, 1e-12);
    EXPECT_DOUBLE_EQ(n.amplitudes[2], 0.0);
    EXPECT_NEAR(n.probabilities[1], 0.64, 1e-12);
    EXPECT_NEAR(sum(n.probabilities), 1.0, 1e-12);
}

// A zero vector has no length to divide by, so the first label receives the whole weight.
TEST(ProbabilityBarsModel, AllZeroPutsEverythingOnTheFirstLabel) {
    const auto n = PB::normalize_via_orvane({"A", "B"}, {0.0, 0.0});
    EXPECT_DOUBLE_EQ(n.amplitudes[0], 1.0);
    EXPECT_DOUBLE_EQ(n.amplitudes[1], 0.0);
}

// This step fits the list to the labels without normalising: 0.3 and 0.4 stay as they are. NaN
// counts as 0, and repeated labels are replaced by the default set.
TEST(ProbabilityBarsModel, AmplitudesFilledOrCutToTheLabels) {
    EXPECT_EQ(PB::amplitudes_for({"A", "B", "C"}, {0.3, 0.4}), (std::vector<double>{0.3, 0.4, 0.0}));
    EXPECT_EQ(PB::amplitudes_for({"A", "B"}, {0.3, 0.4, 0.5}), (std::vector<double>{0.3, 0.4}));
    EXPECT_EQ(PB::amplitudes_for({"A"}, {std::nan(""), 1.0}), (std::vector<double>{0.0}));
    EXPECT_EQ(PB::labels_from({"A", "A"}), PB::DEFAULT_LABELS);
    EXPECT_EQ(PB::labels_from({"x"}), QStringList{"x"});
}

// The moved amplitude takes its new value, and the others share 1 - to² in their old proportions,
// signs kept. From {0, 0.6, 0.8}, moving the second to 0 gives the third everything, while the
// first stays at 0. A single label has nobody to share with, so it keeps size 1 and takes only the
// sign, with 0 counting as positive.
TEST(ProbabilityBarsModel, RescaleKeepsTheSumAtOne) {
    struct Case {
        QStringList labels;
        std::vector<double> before;
        int moved;
        double to;
        std::vector<double> after;
    };
    // Moving to 0.6 leaves 0.64, and two empty labels split it evenly, about 0.566 each.
    const double share = std::sqrt(0.64 / 2.0);
    const Case cases[] = {
        {{"A", "B"}, {0.5, 0.8660254}, 0, 0.6, {0.6, 0.8}},
        {{"A", "B"}, {0.5, 0.8660254}, 0, -0.6, {-0.6, 0.8}},
        {{"A", "B"}, {0.5, -0.8660254}, 0, 0.6, {0.6, -0.8}},
        {{"A", "B"}, {0.5, 0.8660254}, 0, 1.0, {1.0, 0.0}},
        {{"A", "B"}, {1.0, 0.0}, 0, 0.6, {0.6, 0.8}}, // no weight left: positive share
        {{"A", "B"}, {-1.0, 0.0}, 0, -0.6, {-0.6, 0.8}},
        {{"A", "B", "C"}, {1.0, 0.0, 0.0}, 0, 0.6, {0.6, share, share}},
        {{"A", "B", "C"}, {0.0, 0.6, 0.8}, 1, 0.0, {0.0, 0.0, 1.0}},
        {{"A"}, {1.0}, 0, 0.0, {1.0}},
        {{"A"}, {1.0}, 0, -0.4, {-1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.join(",").toStdString() + " to " + std::to_string(c.to));
        const auto n = PB::rescale(c.labels, c.before, c.moved, c.to);
        ASSERT_EQ(n.amplitudes.size(), c.after.size());
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_NEAR(n.amplitudes[i], c.after[i], 1e-6) << i;
        EXPECT_NEAR(sum(n.probabilities), 1.0, 1e-12);
    }
}

TEST(ProbabilityBarsModel, Texts) {
    EXPECT_EQ(PB::norm_text({0.25, 0.75}), "Σ amplitude² = 0.250 + 0.750 = 1.000");
    EXPECT_EQ(PB::bar_probability_text(-0.5, 0.25), "0.500² = 25.0 %");
    EXPECT_EQ(PB::slider_caption("A"), "amplitude of |A⟩");
}

// Two bars have three gaps of 18 px, so each bar is (600 - 56 - 54) / 2 = 245 wide and the second
// starts at 337. Ten bars in 100 px would come out negative, so the width stops at 16.
TEST(ProbabilityBarsModel, Geometry) {
    const PB::Geometry g = PB::geometry(600, 400, 2);
    EXPECT_DOUBLE_EQ(g.bar_width, (600 - 56 - 54) / 2.0);
    EXPECT_DOUBLE_EQ(g.zero_line, 26 + 164 / 2.0);
    EXPECT_DOUBLE_EQ(g.scale, 164 / 2.0 - 4);
    EXPECT_DOUBLE_EQ(g.baseline, 374);
    EXPECT_DOUBLE_EQ(g.prob_height, 374 - (26 + 164 + 14));
    EXPECT_DOUBLE_EQ(g.bar_x(1), 56 + 18 + g.bar_width + 18);
    EXPECT_DOUBLE_EQ(PB::geometry(100, 400, 10).bar_width, 16.0);
}
