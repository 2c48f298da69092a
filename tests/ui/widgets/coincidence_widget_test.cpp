/*
 * Tests CoincidenceWidget as a reader uses it, by pressing and dragging on the map, turning the
 * dials and reading the labels and the drawn pixels. The map and the two dials edit the same pair
 * of angles, so a change made through one must show in the other and in the "joint" text.
 * Positions on the map are worked out from CoincidenceModel::map_rect for the canvas's actual
 * size, so the tests do not depend on how large the layout makes it. The last test covers the
 * angles that come in as parameters.
 */
#include "ui/widgets/coincidence_widget.h"

#include "support/shown_widget.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/dial.h"
#include "ui/kit/widget_registry.h"

#include <QImage>
#include <QtMath>
#include <cmath>

using namespace shown_widget;
namespace CM = CoincidenceModel;

namespace {
// Builds the whole two-line label. diff is the signed α − β in whole degrees, and p is a fraction
// from 0 to 1 that fmt_pct turns into a percentage.
QString expected_joint(int diff, double p) {
    return QString("P(both) = ½cos²(α−β)\n        = ½cos²(%1°) = %2").arg(diff).arg(WidgetKit::fmt_pct(p));
}
double bell(double a, double b) { return 0.5 * std::pow(std::cos(qDegreesToRadians(a - b)), 2); }
} // namespace

TEST(CoincidenceWidget, RegisteredWithDefaults) {
    std::unique_ptr<QWidget> created(WidgetRegistry::create("coincidence_widget"));
    ASSERT_TRUE(dynamic_cast<CoincidenceWidget*>(created.get()));
    const auto w = show<CoincidenceWidget>({});
    EXPECT_EQ(text(*w, "joint"), "P(both) = ½cos²(α−β)\n        = ½cos²(0°) = 50.0 %");
    EXPECT_EQ(text(*w, "alone"), "alone: P(α) = 50.0 %, P(β) = 50.0 %\n(no angle dependence)");
    EXPECT_EQ(text(*w, "ket"), "|Φ⁺⟩ = 0.707|↔↔⟩ + 0.707|↕↕⟩");
    EXPECT_EQ(child<WidgetKit::Dial>(*w, "beta")->color(), Palette::PRIMARY);
}

TEST(CoincidenceWidget, DraggingOnTheMapSetsBothAngles) {
    const auto w = show<CoincidenceWidget>({});
    auto* map = child<WidgetKit::Canvas>(*w, "map");
    auto* alpha = child<WidgetKit::Dial>(*w, "alpha");
    auto* beta = child<WidgetKit::Dial>(*w, "beta");
    const QRectF square = CM::map_rect(map->size());

    // The left edge at half height means α = 0 and β = 90, hence the difference −90 and a
    // probability of 0. The press alone sets the angles, before any move.
    press(map, {square.left(), square.center().y()});
    EXPECT_EQ(text(*w, "joint"), expected_joint(-90, 0.0));
    EXPECT_DOUBLE_EQ(beta->angle(), 90);
    move(map, square.topRight() + QPointF(40, -40)); // beyond the corner: clamped to 180, 180
    EXPECT_EQ(text(*w, "joint"), expected_joint(0, 0.5));
    // A polarizer axis at 180° is the same line as at 0°, so the dials wrap. The joint text agrees
    // either way, since 180 − 180 and 0 − 0 are both 0.
    EXPECT_DOUBLE_EQ(alpha->angle(), 0) << "the dials show 180 as 0";
    EXPECT_DOUBLE_EQ(beta->angle(), 0);
    // The inverse of the map's pixel-to-angle rule: α runs from the left edge and β up from the
    // bottom, 180° to a side.
    const QPointF at_30_70(square.left() + square.width() * 30 / 180,
                           square.bottom() - square.height() * 70 / 180);
    move(map, at_30_70);
    EXPECT_EQ(text(*w, "joint"), expected_joint(-40, bell(30, 70)));
    release(map, at_30_70);
    move(map, square.center());
    EXPECT_EQ(text(*w, "joint"), expected_joint(-40, bell(30, 70))) << "no drag after the release";
}

TEST(CoincidenceWidget, PressOutsideTheGrownSquareStartsNoDrag) {
    // The starting difference is −10°, so the text would change if the first press, 11 px outside,
    // began a drag. The later press at 9 px does grab and is clamped to the corner (0, 0), which
    // gives a difference of 0.
    const auto w = show<CoincidenceWidget>({{"alpha", 10}, {"beta", 20}});
    auto* map = child<WidgetKit::Canvas>(*w, "map");
    const QRectF square = CM::map_rect(map->size());
    const QString before = text(*w, "joint");
    press(map, square.bottomLeft() + QPointF(-11, 0));
    move(map, square.center());
    EXPECT_EQ(text(*w, "joint"), before);
    press(map, square.bottomLeft() + QPointF(-9, 9)); // within 10 px of the square
    EXPECT_EQ(text(*w, "joint"), expected_joint(0, 0.5));
}

TEST(CoincidenceWidget, TurningADialFollowsTheBellLaw) {
    const auto w = show<CoincidenceWidget>({});
    auto* beta = child<WidgetKit::Dial>(*w, "beta");
    for (double b : {60.0, 135.0, 90.0}) {
        // Just the centre and radius are used here, so the angle passed to geometry() does not
        // matter. The press lands on the ring at b, and α stays 0, so the difference shown is −b.
        const auto g = WidgetKit::Dial::geometry(beta->size(), 0.0);
        const QPointF at = g.centre + g.radius * WidgetKit::direction(b);
        press(beta, at);
        release(beta, at);
        EXPECT_EQ(text(*w, "joint"), expected_joint(int(-b), bell(0, b)));
    }
}

TEST(CoincidenceWidget, HeatMapShowsTheEngineGrid) {
    const auto w = show<CoincidenceWidget>({});
    auto* map = child<WidgetKit::Canvas>(*w, "map");
    const QRectF square = CM::map_rect(map->size());
    const QImage image = map->grab().toImage();
    // Grid points lie 5° apart, so 180° makes 36 cells along a side.
    const double cell = square.width() / 36;
    // Grid points away from the crosshair: (α, β) = (90, 90) bright, (45, 135) dark, (135, 90) half.
    const struct { int i, j; } points[] = {{18, 18}, {9, 27}, {27, 18}};
    for (const auto& p : points) {
        // A quarter of a cell off the grid point stays inside that point's patch of colour, which
        // reaches half a cell each way, so rounding to a pixel cannot pick a neighbour.
        const QPointF px(square.left() + p.i * cell + cell / 4, square.bottom() - p.j * cell - cell / 4);
        EXPECT_EQ(image.pixelColor(px.toPoint()), CM::heat_color(bell(5.0 * p.i, 5.0 * p.j)))
            << p.i << "," << p.j;
    }
}

TEST(CoincidenceWidget, AnglesAreWrappedFromContent) {
    struct Case {
        QVariantMap params;
        double alpha, beta;
    };
    // Angles wrap into 0..180 with 180 itself becoming 0: 200 gives 20 and −30 gives 150. Text
    // that is no number falls back to 0.
    const Case cases[] = {
        {{{"alpha", 200}}, 20, 0}, {{{"beta", -30}}, 0, 150}, {{{"alpha", "x"}, {"beta", 180}}, 0, 0}};
    for (const Case& c : cases) {
        const auto w = show<CoincidenceWidget>(c.params);
        EXPECT_DOUBLE_EQ(child<WidgetKit::Dial>(*w, "alpha")->angle(), c.alpha);
        EXPECT_DOUBLE_EQ(child<WidgetKit::Dial>(*w, "beta")->angle(), c.beta);
    }
}
