/*
 * Drives the double-slit widget through its real controls and checks the readout text, the plotted
 * series and the slider labels that result. Each test shows a fresh widget, moves a slider or
 * switch found by object name, then reads the same widget back. The helpers rest on one ordering
 * rule: the envelope, when switched on, comes first in the plot and the pattern last. Expected
 * lengths follow from λL/d and λL/w, so a changed default shifts several texts at once.
 */
#include "ui/widgets/slit_pattern.h"

#include "support/shown_widget.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/pattern_plot.h"
#include "ui/kit/widget_registry.h"

#include <QCheckBox>
#include <algorithm>

using namespace shown_widget;

namespace {
WidgetKit::Slider* slider(const QWidget& w, const char* name) { return child<WidgetKit::Slider>(w, name); }
// The slider counts in steps from its lower end, so a physical value is turned into a step index
// first. Rounding matters because the quotient can land just under a whole number, and the int
// conversion alone would then drop one step.
void set_slider(WidgetKit::Slider* s, double v) { s->setValue(int(std::lround((v - s->lo()) / s->step()))); }

QStringList series_names(const QWidget& w) {
    QStringList names;
    for (const auto& s : child<PatternPlot>(w, "plot")->series)
        names << s.name;
    return names;
}

// Reads the last series, which is the pattern whether or not the envelope is drawn. The plot must
// hold a series with samples: back() and the dereferenced maximum are undefined on empty vectors,
// as in the negative-width case below.
double pattern_peak(const QWidget& w) {
    const auto& ys = child<PatternPlot>(w, "plot")->series.back().ys;
    return *std::max_element(ys.begin(), ys.end());
}
} // namespace

TEST(SlitPattern, RegisteredWithDefaults) {
    std::unique_ptr<QWidget> created(WidgetRegistry::create("slit_pattern"));
    ASSERT_TRUE(dynamic_cast<SlitPattern*>(created.get()));
    const auto w = show<SlitPattern>({});
    // With λ = 808 nm and L = 0.5 m, a period of 1.01 mm means d = 400 µm, and w = 200 µm gives
    // twice that length, 2.02 mm.
    EXPECT_EQ(
        text(*w, "readout"),
        "fringe period λL/d = 1.01 mm\nenvelope half-width λL/w = 2.02 mm\nL = 0.50 m   visibility = 1.00");
    EXPECT_EQ(series_names(*w), (QStringList{"envelope (sin α/α)²", "pattern (N = 2)"}));
    const PatternPlot* plot = child<PatternPlot>(*w, "plot");
    EXPECT_EQ(plot->series.back().color, Palette::LASER_RED);
    EXPECT_EQ(plot->series.back().xs.size(), 601u);
    EXPECT_DOUBLE_EQ(plot->x_range.from, -6.0);
    EXPECT_DOUBLE_EQ(plot->y_range.to, 1.08);
    EXPECT_NEAR(pattern_peak(*w), 1.0, 1e-9);
    EXPECT_EQ(slider(*w, "slit_width")->value_label()->text(), "200 µm");
    EXPECT_EQ(slider(*w, "wavelength")->value_label()->text(), "808 nm");
}

TEST(SlitPattern, ReadoutFollowsTheSliders) {
    struct Case {
        const char* name;
        double value;
        const char* first_line;
    };
    // Doubling d to 800 µm halves the period to 0.505 mm, and 405 nm gives 0.506 mm, so both print
    // 0.51. The slit width enters only the envelope line, hence the unchanged 1.01.
    const Case cases[] = {
        {"separation", 800, "fringe period λL/d = 0.51 mm"},
        {"wavelength", 405, "fringe period λL/d = 0.51 mm"},
        {"slit_width", 100, "fringe period λL/d = 1.01 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = show<SlitPattern>({});
        set_slider(slider(*w, c.name), c.value);
        EXPECT_TRUE(text(*w, "readout").startsWith(c.first_line)) << text(*w, "readout").toStdString();
    }
    const auto w = show<SlitPattern>({});
    set_slider(slider(*w, "slit_width"), 100);
    EXPECT_TRUE(text(*w, "readout").contains("envelope half-width λL/w = 4.04 mm"));
    set_slider(slider(*w, "wavelength"), 532);
    EXPECT_EQ(child<PatternPlot>(*w, "plot")->series.back().color, QColor(Palette::wavelength_to_color(532)));
}

TEST(SlitPattern, CoveringWorksOnlyWithTwoOrMoreSlits) {
    const auto w = show<SlitPattern>({});
    auto* cover = child<QCheckBox>(*w, "cover");
    cover->setChecked(true);
    EXPECT_EQ(series_names(*w).back(), "pattern (one slit covered)");
    // The covered pattern keeps the scale of the open one instead of being stretched back to 1, so
    // the loss of light stays visible. One open slit has nothing to interfere with, hence
    // visibility 0.00.
    EXPECT_LT(pattern_peak(*w), 0.99) << "divided by the uncovered maximum";
    EXPECT_TRUE(text(*w, "readout").endsWith("visibility = 0.00"));

    // A lone slit cannot be covered: the box is disabled and its effect suspended, but the tick is
    // kept. Going to three slits therefore brings the covered pattern back without another click,
    // now with two open slits and full visibility.
    set_slider(slider(*w, "slits"), 1);
    EXPECT_FALSE(cover->isEnabled());
    EXPECT_TRUE(cover->isChecked());
    EXPECT_EQ(series_names(*w).back(), "pattern (N = 1)");
    EXPECT_NEAR(pattern_peak(*w), 1.0, 1e-9);

    set_slider(slider(*w, "slits"), 3);
    EXPECT_TRUE(cover->isEnabled());
    EXPECT_EQ(series_names(*w).back(), "pattern (one slit covered)");
    EXPECT_TRUE(text(*w, "readout").endsWith("visibility = 1.00"));
}

TEST(SlitPattern, SwitchesSurviveARebuild) {
    const auto w = show<SlitPattern>({});
    child<QCheckBox>(*w, "envelope")->setChecked(false);
    child<QCheckBox>(*w, "cover")->setChecked(true);
    EXPECT_EQ(series_names(*w), QStringList{"pattern (one slit covered)"});
    // The new params say nothing about the switches, so their state has to be carried across the
    // rebuild. The boxes are looked up again afterwards because configuring may replace the
    // controls.
    w->configure({{"slits", 4}});
    EXPECT_FALSE(child<QCheckBox>(*w, "envelope")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*w, "cover")->isChecked());
    EXPECT_EQ(series_names(*w), QStringList{"pattern (one slit covered)"});
}

TEST(SlitPattern, ContentParamsAreNormalised) {
    struct Case {
        const char* what;
        QVariantMap params;
        const char* slits_text;
        const char* readout_start; // null when no pattern can be made
    };
    // Slit counts are held within 1 to 6 and fractions are cut, so 3.9 gives 3. Values that do not
    // read as a finite number fall back to the default, while a readable but impossible width is
    // kept and leaves readout and plot empty.
    const Case cases[] = {
        {"no slits", {{"slits", 0}}, "1", "fringe period"},
        {"too many slits", {{"slits", 9}}, "6", "fringe period"},
        {"slits as text", {{"slits", "many"}}, "2", "fringe period λL/d = 1.01 mm"},
        {"fractional slits", {{"slits", 3.9}}, "3", "fringe period"},
        {"wavelength NaN", {{"wavelength_nm", std::nan("")}}, "2", "fringe period λL/d = 1.01 mm"},
        {"distance as a list", {{"distance_m", QVariantList{1, 2}}}, "2", "fringe period λL/d = 1.01 mm"},
        {"negative width: no pattern", {{"slit_width_um", -5}}, "2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = show<SlitPattern>(c.params);
        EXPECT_EQ(slider(*w, "slits")->value_label()->text(), c.slits_text);
        if (c.readout_start) {
            EXPECT_TRUE(text(*w, "readout").startsWith(c.readout_start));
        } else {
            EXPECT_TRUE(text(*w, "readout").isEmpty());
            EXPECT_TRUE(child<PatternPlot>(*w, "plot")->series.empty());
        }
    }
}
