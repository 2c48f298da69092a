/*
 * Exercises the shown vector playground: defaults, content params, dragging the arrow, view modes
 * and reconfiguring. The angle slider is the state the tests read most, since presses and moves on
 * the canvas arrive there and the readouts follow it. Dragging needs a left press outside the dead
 * radius before any move, and ends with the release. Pointer positions are computed from the
 * model's geometry so that they match the drawing at the canvas's current size.
 */
#include "ui/widgets/vector_playground.h"

#include "support/shown_widget.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/kit/widget_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtMath>
#include <cmath>

using namespace shown_widget;
namespace VP = VectorPlaygroundModel;

namespace {
// The point at `degrees` on a circle of `radius` around the canvas's pivot.
QPointF at_angle(const WidgetKit::Canvas& canvas, double degrees, double radius = 80.0) {
    // Just the origin is read, so the amplitudes passed are placeholders. This holds for a canvas
    // drawn at full scale; a narrow one needs the zoom applied, as the narrow canvas test does.
    // The sine below is negated because screen y grows downwards.
    const QPointF o = VP::geometry(canvas.size(), 1.0, 0.0).origin;
    return o + radius * QPointF(std::cos(qDegreesToRadians(degrees)), -std::sin(qDegreesToRadians(degrees)));
}
} // namespace

TEST(VectorPlayground, RegisteredWithDefaults) {
    std::unique_ptr<QWidget> created(WidgetRegistry::create("vector_playground"));
    ASSERT_TRUE(dynamic_cast<VectorPlayground*>(created.get()));

    const auto w = show<VectorPlayground>({});
    EXPECT_EQ(text(*w, "amplitudes"), "cos θ = 0.500    sin θ = 0.866");
    EXPECT_EQ(text(*w, "probabilities"), "P(A) = 25.0 %    P(B) = 75.0 %");
    EXPECT_EQ(text(*w, "length"), "length √(cos²θ + sin²θ) = √(0.250 + 0.750) = 1.000");
    EXPECT_EQ(text(*w, "ket"), "|ψ⟩ = 0.500|A⟩ + 0.866|B⟩");
    EXPECT_EQ(child<QComboBox>(*w, "mode")->currentIndex(), 0);
    // The default unit view has no probability squares, so their switch is hidden.
    EXPECT_FALSE(child<QCheckBox>(*w, "show_probabilities")->isVisible());
}

TEST(VectorPlayground, ContentParamsAreNormalised) {
    // A list this long is refused as a whole: the expected labels are A and B, not the first two
    // entries L0 and L1.
    QVariantList many;
    for (int i = 0; i < 500; ++i)
        many << QString("L%1").arg(i);
    struct Case {
        const char* what;
        QVariantMap params;
        double angle;
        int mode;
        const char* probabilities;
    };
    // An angle of 400° wraps to 40°, whose squared cosine is 0.587, and −90° wraps to 270°. A mode
    // is accepted only by its listed name, so the number 3 opens the first view and is not taken
    // as an index.
    const Case cases[] = {
        {"angle above a turn", {{"angle", 400}}, 40, 0, "P(A) = 58.7 %    P(B) = 41.3 %"},
        {"negative angle", {{"angle", -90}}, 270, 0, "P(A) = 0.0 %    P(B) = 100.0 %"},
        {"angle as text", {{"angle", "wide"}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"angle NaN", {{"angle", std::nan("")}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"one label", {{"labels", QVariantList{"H"}}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"labels not a list", {{"labels", 7}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"repeated labels", {{"labels", QVariantList{"H", "H"}}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"more labels than a page may give", {{"labels", many}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"own labels", {{"labels", QVariantList{"H", "V", "D"}}}, 60, 0, "P(H) = 25.0 %    P(V) = 75.0 %"},
        {"unknown mode", {{"mode", "sideways"}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"mode as a number", {{"mode", 3}}, 60, 0, "P(A) = 25.0 %    P(B) = 75.0 %"},
        {"listed mode", {{"mode", "projection"}}, 60, 2, "P(A) = 25.0 %    P(B) = 75.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = show<VectorPlayground>(c.params);
        EXPECT_DOUBLE_EQ(child<WidgetKit::Slider>(*w, "angle")->value(), c.angle);
        EXPECT_EQ(child<QComboBox>(*w, "mode")->currentIndex(), c.mode);
        EXPECT_EQ(text(*w, "probabilities"), c.probabilities);
    }
}

TEST(VectorPlayground, DraggingTheTipTurnsTheArrowAllRound) {
    const auto w = show<VectorPlayground>({});
    auto* canvas = child<WidgetKit::Canvas>(*w, "canvas");
    auto* slider = child<WidgetKit::Slider>(*w, "angle");
    // Stops here if the canvas has no usable width, since the points below would then mean
    // nothing.
    ASSERT_GT(canvas->width(), 100);

    press(canvas, at_angle(*canvas, 135));
    EXPECT_DOUBLE_EQ(slider->value(), 135);
    EXPECT_EQ(text(*w, "amplitudes"), "cos θ = -0.707    sin θ = 0.707");
    EXPECT_EQ(slider->value_label()->text(), "135°");
    move(canvas, at_angle(*canvas, 250)); // below the axis: no 180° wrap
    EXPECT_DOUBLE_EQ(slider->value(), 250);
    move(canvas, at_angle(*canvas, 359.6)); // rounds to 360, which is 0
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    EXPECT_EQ(text(*w, "probabilities"), "P(A) = 100.0 %    P(B) = 0.0 %");
    release(canvas, at_angle(*canvas, 359.6));
    // Sent without a held button after the release. If the drag were still active, the slider
    // would jump to 90.
    mouse(canvas, QEvent::MouseMove, at_angle(*canvas, 90), Qt::NoButton);
    EXPECT_DOUBLE_EQ(slider->value(), 0) << "moving after the release drags nothing";
}

TEST(VectorPlayground, NarrowCanvasDrawsScaledAndDragsTheSame) {
    // Just wide enough to keep the panel beside the canvas, which is then narrow.
    const auto w = show<VectorPlayground>({}, {WidgetBase::STACK_BELOW, 420});
    auto* canvas = child<WidgetKit::Canvas>(*w, "canvas");
    ASSERT_LT(canvas->width(), VP::MIN_DRAWING_WIDTH)
        << "the canvas should be narrow enough to be drawn scaled";
    // The pivot of the scaled drawing, in the canvas's own pixels.
    const auto zoom = KitExtras::zoom_to_fit(canvas->size(), VP::MIN_DRAWING_WIDTH);
    const QPointF o = VP::geometry(zoom.size, 1.0, 0.0).origin * zoom.factor;
    // Equal steps left and up from the pivot point at 135°, and straight down is 270°. The offsets
    // need no scaling because the direction does not depend on the distance.
    press(canvas, o + QPointF(-40, -40));
    EXPECT_DOUBLE_EQ(child<WidgetKit::Slider>(*w, "angle")->value(), 135);
    move(canvas, o + QPointF(0, 50));
    EXPECT_DOUBLE_EQ(child<WidgetKit::Slider>(*w, "angle")->value(), 270);
}

TEST(VectorPlayground, PressesThatDoNotTurnTheArrow) {
    const auto w = show<VectorPlayground>({{"angle", 30}});
    auto* canvas = child<WidgetKit::Canvas>(*w, "canvas");
    auto* slider = child<WidgetKit::Slider>(*w, "angle");
    // At 2 px from the pivot a tiny movement would swing the angle widely, so such a press is
    // ignored. The release ends this attempt before the next one begins.
    press(canvas, at_angle(*canvas, 100, 2.0)); // inside the dead radius
    EXPECT_DOUBLE_EQ(slider->value(), 30);
    release(canvas, at_angle(*canvas, 100, 2.0));
    // A press with the right button must not start a drag either; otherwise the slider would read
    // 100 after the press or 120 after the move.
    press(canvas, at_angle(*canvas, 100), Qt::RightButton);
    move(canvas, at_angle(*canvas, 120));
    EXPECT_DOUBLE_EQ(slider->value(), 30);
}

TEST(VectorPlayground, ViewsShowTheirControlsAndKets) {
    const auto w = show<VectorPlayground>({{"angle", 45}});
    auto* mode = child<QComboBox>(*w, "mode");
    auto* squares = child<QCheckBox>(*w, "show_probabilities");
    struct Case {
        int index;
        bool squares_shown;
        bool two_lines;
    };
    // The plain view comes last so that the test also sees the switch being hidden again and the
    // ket going back to one line.
    for (const Case& c : {Case{1, true, false}, {2, true, false}, {3, true, true}, {0, false, false}}) {
        SCOPED_TRACE(c.index);
        mode->setCurrentIndex(c.index);
        EXPECT_EQ(squares->isVisible(), c.squares_shown);
        EXPECT_EQ(text(*w, "ket").contains("\n     = "), c.two_lines);
    }
    mode->setCurrentIndex(3);
    // At 45° the arrow lies on the first diagonal axis, so the second line shrinks to a single ket
    // without a coefficient.
    EXPECT_TRUE(text(*w, "ket").endsWith("= |↗↙⟩")) << text(*w, "ket").toStdString();
}

TEST(VectorPlayground, ReconfiguringDiscardsWhatTheReaderChanged) {
    const auto w = show<VectorPlayground>({{"mode", "projection"}});
    child<WidgetKit::Slider>(*w, "angle")->feed(200);
    child<QComboBox>(*w, "mode")->setCurrentIndex(3);
    // The new params are laid over the defaults, not over the earlier ones. With no mode given,
    // the view returns to index 0, neither the reader's 3 nor the 2 of "projection".
    w->configure({{"angle", 10}});
    EXPECT_DOUBLE_EQ(child<WidgetKit::Slider>(*w, "angle")->value(), 10);
    EXPECT_EQ(child<QComboBox>(*w, "mode")->currentIndex(), 0);
}
