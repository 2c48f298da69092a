/*
 * Tests EraserWidget by operating its dials, check boxes and mode list and then reading the labels
 * and the plotted series. The formulas are those of the eraser model, so what matters here is that
 * every control reaches the calculation and that the results reach the screen. Index 0 of the mode
 * list is the single photon and index 1 the entangled pair, which shows the P2 controls and adds a
 * second curve. The later tests separate what configure() resets from what the reader's switches
 * keep, and cover parameters of the wrong type or range.
 */
#include "ui/widgets/eraser_widget.h"

#include "support/shown_widget.h"
#include "ui/widget_kit/dial.h"
#include "ui/widget_kit/pattern_plot.h"
#include "ui/kit/widget_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtMath>
#include <cmath>

using namespace shown_widget;

namespace {
// Performs a full drag: press on the handle where it now stands, move to the wanted direction,
// release. The handle's place depends on the current angle, so the geometry is asked for anew each
// time. The target lies 2 px inside the ring, as just its direction from the centre counts.
void turn(WidgetKit::Dial* dial, double degrees) {
    const auto g = WidgetKit::Dial::geometry(dial->size(), dial->angle());
    const QPointF at = g.centre + (g.radius - 2) * WidgetKit::direction(degrees);
    press(dial, g.handle);
    move(dial, at);
    release(dial, at);
}

// The visibility written in a readout such as "singles: visibility 0.87, rate 25.0 %".
double visibility(const QString& line) {
    // Takes the number between "visibility " and the next comma. A line without that word yields
    // 0, the same as vanished fringes, so the caller also checks the rate at the end of the line.
    return line.section("visibility ", 1).section(',', 0, 0).toDouble();
}

// Returns a pointer into the plot's own list, or null when no series has that name, so it also
// serves as a test for presence. Fetch it again after a change that refills the plot.
const PatternPlot::Series* series(const QWidget& w, const QString& name) {
    for (const auto& s : child<PatternPlot>(w, "plot")->series)
        if (s.name == name)
            return &s;
    return nullptr;
}
} // namespace

TEST(EraserWidget, RegisteredWithDefaults) {
    std::unique_ptr<QWidget> created(WidgetRegistry::create("eraser_widget"));
    ASSERT_TRUE(dynamic_cast<EraserWidget*>(created.get()));
    const auto w = show<EraserWidget>({});
    EXPECT_EQ(text(*w, "singles"), "singles: visibility 1.00, rate 25.0 %");
    // A single photon has no partner, so this label carries a hint in place of a coincidence
    // count, and the P2 controls below are hidden.
    EXPECT_EQ(text(*w, "coincidences"), "P1 at 45° erases the marks; at 0°/90° it reads the slit");
    EXPECT_FALSE(child<WidgetKit::Dial>(*w, "p2")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(*w, "p2_in")->isVisible());
    EXPECT_TRUE(series(*w, "signal alone (singles)"));
    EXPECT_FALSE(series(*w, "coincidences with P2"));
    const PatternPlot* plot = child<PatternPlot>(*w, "plot");
    EXPECT_DOUBLE_EQ(plot->x_range.from, -2.0);
    EXPECT_EQ(plot->series.front().xs.size(), 401u);
}

TEST(EraserWidget, TurningTheEraserFadesTheFringesAsSin2Theta) {
    const auto w = show<EraserWidget>({});
    auto* p1 = child<WidgetKit::Dial>(*w, "p1");
    for (double theta : {0.0, 20.0, 45.0, 70.0, 90.0, 135.0, 160.0}) {
        SCOPED_TRACE(theta);
        turn(p1, theta);
        ASSERT_DOUBLE_EQ(p1->angle(), theta);
        // The label has two decimals, so up to 0.005 is lost in reading it back. The tolerance
        // covers that and a little deviation in the calculated visibility.
        EXPECT_NEAR(visibility(text(*w, "singles")), std::abs(std::sin(qDegreesToRadians(2 * theta))), 0.011);
        // Turning P1 trades one slit's light for the other's, so the total stays at a quarter
        // while the fringes fade.
        EXPECT_TRUE(text(*w, "singles").endsWith("rate 25.0 %"));
    }
}

TEST(EraserWidget, WithoutMarkersTheFringesStayWhileLightPasses) {
    const auto w = show<EraserWidget>({});
    child<QCheckBox>(*w, "markers")->setChecked(false);
    struct Case {
        double p1;
        const char* singles;
    };
    // The rates are cos²(θ − 45°): 1, ½ and 0. In the last case no light is left, and the
    // visibility reads 0.00 with it.
    for (const Case& c : {Case{45, "singles: visibility 1.00, rate 100.0 %"},
                          {0, "singles: visibility 1.00, rate 50.0 %"},
                          {135, "singles: visibility 0.00, rate 0.0 %"}}) {
        turn(child<WidgetKit::Dial>(*w, "p1"), c.p1);
        EXPECT_EQ(text(*w, "singles"), c.singles);
    }
}

TEST(EraserWidget, EntangledModeErasesInCoincidence) {
    const auto w = show<EraserWidget>({});
    const QString films = QStringLiteral("Polarizers on the slits: A → ↕, B → ↔ (which-path marking)");
    EXPECT_EQ(child<QCheckBox>(*w, "markers")->toolTip(), films);
    child<QComboBox>(*w, "mode")->setCurrentIndex(1);
    EXPECT_TRUE(child<WidgetKit::Dial>(*w, "p2")->isVisible());
    EXPECT_TRUE(child<QCheckBox>(*w, "p2_in")->isVisible());
    EXPECT_EQ(child<QCheckBox>(*w, "markers")->toolTip(), films); // the same films for pairs
    EXPECT_EQ(text(*w, "singles"), "singles: visibility 0.00, rate 25.0 %");
    EXPECT_EQ(text(*w, "coincidences"), "coincidences: visibility 1.00, rate 12.5 %");

    child<QCheckBox>(*w, "p2_in")->setChecked(false);
    // Looked up after P2 was switched off, because that change updates the curves.
    const auto* singles = series(*w, "signal alone (singles)");
    const auto* coincidences = series(*w, "coincidences with P2");
    ASSERT_TRUE(singles && coincidences);
    for (std::size_t i = 0; i < singles->ys.size(); i += 25)
        EXPECT_NEAR(coincidences->ys[i], singles->ys[i], 1e-12) << i;

    // Going back to single photons hides P2 and drops its curve but must not reset its switch.
    child<QComboBox>(*w, "mode")->setCurrentIndex(0); // the angles and switches stay
    EXPECT_FALSE(child<WidgetKit::Dial>(*w, "p2")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(*w, "p2_in")->isChecked());
    EXPECT_FALSE(series(*w, "coincidences with P2"));
}

TEST(EraserWidget, TakingTheEraserOutLeavesTheMarks) {
    const auto w = show<EraserWidget>({{"entangled", true}});
    child<QCheckBox>(*w, "p1_in")->setChecked(false);
    // P1 out: the marked slits no longer interfere, and the eraser's angle no longer matters.
    EXPECT_EQ(text(*w, "singles"), "singles: visibility 0.00, rate 50.0 %");
    turn(child<WidgetKit::Dial>(*w, "p1"), 10);
    EXPECT_EQ(text(*w, "singles"), "singles: visibility 0.00, rate 50.0 %");
}

TEST(EraserWidget, SwitchesSurviveARebuildButAnglesReturn) {
    const auto w = show<EraserWidget>({});
    child<QCheckBox>(*w, "markers")->setChecked(false);
    turn(child<WidgetKit::Dial>(*w, "p1"), 0);
    // The new parameters name no angle, so P1 returns to its default 45°. The markers switch keeps
    // the reader's choice, while the mode is taken from "entangled".
    w->configure({{"entangled", true}});
    EXPECT_FALSE(child<QCheckBox>(*w, "markers")->isChecked());
    EXPECT_DOUBLE_EQ(child<WidgetKit::Dial>(*w, "p1")->angle(), 45);
    EXPECT_EQ(child<QComboBox>(*w, "mode")->currentIndex(), 1);
}

TEST(EraserWidget, ContentParamsAreNormalised) {
    struct Case {
        QVariantMap params;
        double p1, p2;
        int mode;
    };
    // Angles wrap at 180 (200 to 20, 180 to 0), and text or NaN gives 45. For "entangled" the text
    // "yes" counts as true but a list does not, even one that holds true.
    const Case cases[] = {
        {{{"p1_angle", 200}}, 20, 45, 0},
        {{{"p1_angle", -45}, {"p2_angle", 180}}, 135, 0, 0},
        {{{"p1_angle", "steep"}, {"entangled", "yes"}}, 45, 45, 1},
        {{{"p2_angle", std::nan("")}, {"entangled", QVariantList{true}}}, 45, 45, 0},
    };
    for (const Case& c : cases) {
        const auto w = show<EraserWidget>(c.params);
        EXPECT_DOUBLE_EQ(child<WidgetKit::Dial>(*w, "p1")->angle(), c.p1);
        // P2's angle is checked in single-photon mode as well, where its dial is hidden but still
        // holds the value.
        EXPECT_DOUBLE_EQ(child<WidgetKit::Dial>(*w, "p2")->angle(), c.p2);
        EXPECT_EQ(child<QComboBox>(*w, "mode")->currentIndex(), c.mode);
    }
}

TEST(EraserWidget, LongKetKeepsToTwoLines) {
    const auto w = show<EraserWidget>({{"entangled", true}});
    const QString ket = text(*w, "ket");
    // One line break at most means two lines. The full state is longer, so the text has to end in
    // an ellipsis.
    EXPECT_LE(ket.count('\n'), 1);
    EXPECT_TRUE(ket.endsWith("…")) << ket.toStdString();
    EXPECT_FALSE(ket.contains("pol1"));
}
