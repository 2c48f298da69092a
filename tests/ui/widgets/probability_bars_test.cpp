/*
 * Tests the probability bars widget as a reader meets it: sliders are moved and the value labels,
 * norm line and ket are read back. Controls are found by object name through the shared helpers.
 * Setting one slider makes the widget rescale the others, so a sequence of moves on one widget
 * builds on the state left by the move before.
 */
#include "ui/widgets/probability_bars.h"

#include "support/shown_widget.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/kit/widget_registry.h"

#include <QRegularExpression>
#include <cmath>

using namespace shown_widget;

namespace {
// Sliders are named by label position, from `amplitude_0`. A missing one is recorded as a failure
// and comes back null.
WidgetKit::Slider* amplitude(const QWidget& w, int i) {
    return child<WidgetKit::Slider>(w, QString("amplitude_%1").arg(i).toUtf8().constData());
}

// The sum at the end of the norm line.
double norm_sum(const QWidget& w) {
    // The norm line holds " = " twice, so the last section is the printed total, "1.000" in the
    // default state. Text that is not a number reads as 0, which fails the comparison with 1.
    const QString line = text(w, "norm");
    return line.section(" = ", -1).toDouble();
}

// A reader's move: the slider's own value change, which notifies like a drag.
void slide(WidgetKit::Slider* s, double v) { s->setValue(int(std::lround((v - s->lo()) / s->step()))); }
} // namespace

// Creating the widget by name proves that it is registered under that name with the right type.
// The default amplitudes 0.500 and 0.866 square to 0.25 and 0.75.
TEST(ProbabilityBars, RegisteredWithDefaults) {
    std::unique_ptr<QWidget> created(WidgetRegistry::create("probability_bars"));
    ASSERT_TRUE(dynamic_cast<ProbabilityBars*>(created.get()));
    const auto w = show<ProbabilityBars>({});
    EXPECT_EQ(text(*w, "norm"), "Σ amplitude² = 0.250 + 0.750 = 1.000");
    EXPECT_EQ(amplitude(*w, 0)->value_label()->text(), "0.500");
    EXPECT_EQ(amplitude(*w, 1)->value_label()->text(), "0.866");
    EXPECT_EQ(amplitude(*w, 0)->caption()->text(), "amplitude of |A⟩");
    EXPECT_EQ(text(*w, "ket"), "|ψ⟩ = 0.500|A⟩ + 0.866|B⟩");
}

TEST(ProbabilityBars, MovingOneSliderRescalesTheOthers) {
    struct Step {
        int slider;
        double to;
        std::vector<const char*> shown; // every slider's value text afterwards
    };
    struct Case {
        const char* what;
        QVariantMap params;
        std::vector<Step> steps;
    };
    // Moving a slider to 0.6 leaves 0.64 for the others: one other label gets 0.8, two empty ones
    // √0.32 = 0.566 each. The amplitudes 0, 3, -4 are first normalised to 0, 0.6, -0.8 and then
    // scaled by 0.8 to 0.480 and -0.640.
    const Case cases[] = {
        {"two labels", {}, {{0, 0.6, {"0.600", "0.800"}}, {0, -0.6, {"-0.600", "0.800"}}}},
        {"no weight left, then a positive share",
         {},
         {{0, 1.0, {"1.000", "0.000"}}, {0, 0.6, {"0.600", "0.800"}}}},
        {"to minus one", {}, {{0, -1.0, {"-1.000", "0.000"}}}},
        {"three labels, two empty",
         {{"labels", QVariantList{"A", "B", "C"}}, {"amplitudes", QVariantList{1, 0, 0}}},
         {{0, 0.6, {"0.600", "0.566", "0.566"}}}},
        {"signs among the others stay",
         {{"labels", QVariantList{"A", "B", "C"}}, {"amplitudes", QVariantList{0, 3, -4}}},
         {{0, 0.6, {"0.600", "0.480", "-0.640"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = show<ProbabilityBars>(c.params);
        // The steps of a case share one widget, so "no weight left" really starts its second step
        // from 1.000 and 0.000.
        for (const Step& s : c.steps) {
            slide(amplitude(*w, s.slider), s.to);
            for (std::size_t i = 0; i < s.shown.size(); ++i)
                EXPECT_EQ(amplitude(*w, int(i))->value_label()->text(), s.shown[i]) << "slider " << i;
            EXPECT_NEAR(norm_sum(*w), 1.0, 1e-3) << text(*w, "norm").toStdString();
        }
    }
}

// The starting squares add up to 0.91, so the widget has to normalise them first. The moves
// include 0 and 1, the latter taking all weight from the other sliders before the next move hands
// some back.
TEST(ProbabilityBars, ProbabilitiesAlwaysAddUpToOne) {
    const auto w = show<ProbabilityBars>({{"labels", QVariantList{"a", "b", "c", "d", "e", "f"}},
                                          {"amplitudes", QVariantList{0.1, -0.2, 0.3, 0.4, -0.5, 0.6}}});
    const double moves[][2] = {{0, 0.9}, {3, -0.2}, {5, 0.0}, {2, 1.0}, {1, -0.35}, {4, 0.7}};
    for (const auto& m : moves) {
        slide(amplitude(*w, int(m[0])), m[1]);
        double sum = 0.0;
        for (int i = 0; i < 6; ++i)
            sum += std::pow(amplitude(*w, i)->value(), 2);
        // Sliders hold whole steps, so the squares of their rounded values miss 1 slightly and
        // need a wider tolerance than the norm line. The moved slider must stay exactly where it
        // was put.
        EXPECT_NEAR(sum, 1.0, 6e-3) << "after moving " << m[0];
        EXPECT_NEAR(norm_sum(*w), 1.0, 1e-3);
        EXPECT_NEAR(amplitude(*w, int(m[0]))->value(), m[1], 1e-9) << "the moved slider keeps its place";
    }
}

// One label always has probability 1, whatever its slider says. The slider keeps the reader's
// -0.400 while the state takes only its sign, so the ket reads −|A⟩. At 0 the sign counts as
// positive.
TEST(ProbabilityBars, SingleLabelIsAlwaysWhole) {
    const auto w = show<ProbabilityBars>({{"labels", QVariantList{"A"}}, {"amplitudes", QVariantList{0.3}}});
    EXPECT_EQ(amplitude(*w, 0)->value_label()->text(), "1.000");
    slide(amplitude(*w, 0), -0.4);
    EXPECT_EQ(amplitude(*w, 0)->value_label()->text(), "-0.400");
    EXPECT_EQ(text(*w, "norm"), "Σ amplitude² = 1.000 = 1.000");
    EXPECT_EQ(text(*w, "ket"), "|ψ⟩ = −|A⟩");
    slide(amplitude(*w, 0), 0.0);
    EXPECT_EQ(text(*w, "ket"), "|ψ⟩ = |A⟩");
}

TEST(ProbabilityBars, ContentParamsAreNormalised) {
    QVariantList huge;
    for (int i = 0; i < 3000; ++i)
        huge << 0.5;
    struct Case {
        const char* what;
        QVariantMap params;
        int sliders;
        const char* norm;
    };
    // Surplus amplitudes are dropped before normalising: with 0.6, 0.8, 5 the 5 has no influence,
    // and 0.360 + 0.640 remain. Missing or unreadable items count as 0, whereas a value that is
    // not a list, or a set of repeated labels, brings back the defaults. The slider count shows
    // how many labels were accepted.
    const Case cases[] = {
        {"all zero", {{"amplitudes", QVariantList{0, 0}}}, 2, "Σ amplitude² = 1.000 + 0.000 = 1.000"},
        {"fewer amplitudes than labels",
         {{"labels", QVariantList{"A", "B", "C"}}, {"amplitudes", QVariantList{0.6, 0.8}}},
         3,
         "Σ amplitude² = 0.360 + 0.640 + 0.000 = 1.000"},
        {"more amplitudes than labels",
         {{"amplitudes", QVariantList{0.6, 0.8, 5}}},
         2,
         "Σ amplitude² = 0.360 + 0.640 = 1.000"},
        {"huge array", {{"amplitudes", huge}}, 2, "Σ amplitude² = 0.500 + 0.500 = 1.000"},
        {"amplitudes as text", {{"amplitudes", "lots"}}, 2, "Σ amplitude² = 0.250 + 0.750 = 1.000"},
        {"text inside the array",
         {{"amplitudes", QVariantList{"x", 1}}},
         2,
         "Σ amplitude² = 0.000 + 1.000 = 1.000"},
        {"repeated labels",
         {{"labels", QVariantList{"A", "A", "A"}}},
         2,
         "Σ amplitude² = 0.250 + 0.750 = 1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = show<ProbabilityBars>(c.params);
        EXPECT_EQ(int(w->findChildren<WidgetKit::Slider*>().size()), c.sliders);
        EXPECT_EQ(text(*w, "norm"), c.norm);
    }
}
