/*
 * Shows the tensor product widget and checks that its two angle sliders, its content params and
 * its canvas agree with one another. A slider or param sets a factor's angle, and the factor's
 * ket, the product ket and the table's squares must all follow. Texts are read from named labels,
 * while the painted squares are checked by sampling pixels from a grab of the canvas.
 */
#include "ui/widgets/tensor_widget.h"

#include "support/shown_widget.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/kit/widget_registry.h"

#include <QImage>

using namespace shown_widget;

namespace {
// Section headings are recognised by their style property, since they are not looked up by name.
// The list follows the order of the widget's children, which the expected lists depend on.
QStringList headings(const QWidget& w) {
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->property("variation").toString() == "Kicker")
            out << l->text();
    return out;
}
} // namespace

TEST(TensorWidget, RegisteredWithDefaults) {
    std::unique_ptr<QWidget> created(WidgetRegistry::create("tensor_widget"));
    ASSERT_TRUE(dynamic_cast<TensorWidget*>(created.get()));
    const auto w = show<TensorWidget>({});
    EXPECT_EQ(text(*w, "ket_left"), "|a⟩ = 0.866|↔⟩ + 0.500|↕⟩");
    EXPECT_EQ(text(*w, "ket_right"), "|b⟩ = 0.500|A⟩ + 0.866|B⟩");
    EXPECT_EQ(text(*w, "ket_product"), "|a⟩|b⟩ = 0.433|↔A⟩ + 0.750|↔B⟩ + 0.250|↕A⟩ + 0.433|↕B⟩");
    EXPECT_EQ(headings(*w),
              (QStringList{"FIRST FACTOR  (|↔⟩, |↕⟩)", "SECOND FACTOR  (|A⟩, |B⟩)", "PRODUCT STATE"}));
    EXPECT_EQ(child<WidgetKit::Slider>(*w, "left_angle")->caption()->text(), "angle: cos θ |↔⟩ + sin θ |↕⟩");
}

TEST(TensorWidget, SlidersChangeTheirFactorOnly) {
    const auto w = show<TensorWidget>({});
    child<WidgetKit::Slider>(*w, "left_angle")->setValue(90);
    // Terms with a vanishing amplitude are left out and a coefficient of 1 is not written, so 90°
    // leaves a bare ket.
    EXPECT_EQ(text(*w, "ket_left"), "|a⟩ = |↕⟩");
    EXPECT_EQ(text(*w, "ket_right"), "|b⟩ = 0.500|A⟩ + 0.866|B⟩");
    EXPECT_EQ(text(*w, "ket_product"), "|a⟩|b⟩ = 0.500|↕A⟩ + 0.866|↕B⟩");
    child<WidgetKit::Slider>(*w, "right_angle")->setValue(180);
    // The left factor is still at 90° here, so only ↕ terms remain. The cosine of 180° is −1, and
    // the sign is written as a true minus, not a hyphen.
    EXPECT_EQ(text(*w, "ket_product"), "|a⟩|b⟩ = −|↕A⟩");
}

TEST(TensorWidget, ContentParamsAreNormalised) {
    struct Case {
        const char* what;
        QVariantMap params;
        const char* first_heading;
        const char* ket_left;
        const char* angle_text;
    };
    // Headings are put in capitals but kets keep the label as given, so "x" appears as both X and
    // x. An angle of 400° is neither wrapped nor clamped: its label says 400°, and its amplitudes
    // equal those of 40°, 0.766 and 0.643.
    const Case cases[] = {
        {"one left label",
         {{"left", QVariantList{"H"}}},
         "FIRST FACTOR  (|H⟩, |↕⟩)",
         "|a⟩ = 0.866|H⟩ + 0.500|↕⟩",
         "30°"},
        {"three left labels",
         {{"left", QVariantList{"x", "y", "z"}}},
         "FIRST FACTOR  (|X⟩, |Y⟩)",
         "|a⟩ = 0.866|x⟩ + 0.500|y⟩",
         "30°"},
        {"empty list",
         {{"left", QVariantList{}}},
         "FIRST FACTOR  (|↔⟩, |↕⟩)",
         "|a⟩ = 0.866|↔⟩ + 0.500|↕⟩",
         "30°"},
        {"not a list", {{"left", 4}}, "FIRST FACTOR  (|↔⟩, |↕⟩)", "|a⟩ = 0.866|↔⟩ + 0.500|↕⟩", "30°"},
        {"angle above a turn, used unchanged",
         {{"left_angle", 400}},
         "FIRST FACTOR  (|↔⟩, |↕⟩)",
         "|a⟩ = 0.766|↔⟩ + 0.643|↕⟩",
         "400°"},
        {"angle as text",
         {{"left_angle", "steep"}},
         "FIRST FACTOR  (|↔⟩, |↕⟩)",
         "|a⟩ = 0.866|↔⟩ + 0.500|↕⟩",
         "30°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = show<TensorWidget>(c.params);
        EXPECT_EQ(headings(*w).value(0), c.first_heading);
        EXPECT_EQ(text(*w, "ket_left"), c.ket_left);
        EXPECT_EQ(child<WidgetKit::Slider>(*w, "left_angle")->value_label()->text(), c.angle_text);
    }
}

TEST(TensorWidget, ProbabilitySquaresFollowTheCells) {
    // θ = 90°: the whole first row is empty, so only the second row holds pink squares.
    const auto w = show<TensorWidget>({{"left_angle", 90}, {"right_angle", 0}});
    auto* canvas = child<WidgetKit::Canvas>(*w, "canvas");
    const QImage image = canvas->grab().toImage();
    // Compares two pixels of the same cell, so the cell's own background cancels out. The first
    // lies 16 px in from the bottom right corner, where a probability square is anchored; the
    // second lies 7 px from the top right, above it. The margin of 20 in red ignores slight shade
    // differences.
    const auto pinkish = [&](int i, int j) {
        const QRectF cell = TensorModel::cell_rect(canvas->size(), i, j).adjusted(4, 4, -4, -4);
        const QColor corner = image.pixelColor((cell.bottomRight() - QPointF(12, 12)).toPoint());
        const QColor plain = image.pixelColor((cell.topRight() + QPointF(-3, 3)).toPoint());
        return corner.red() > plain.red() + 20;
    };
    EXPECT_FALSE(pinkish(0, 0));
    EXPECT_FALSE(pinkish(0, 1));
    // With amplitudes (0, 1) and (1, 0), this cell carries the whole probability of 1.
    EXPECT_TRUE(pinkish(1, 0));
    EXPECT_FALSE(pinkish(1, 1));
}
