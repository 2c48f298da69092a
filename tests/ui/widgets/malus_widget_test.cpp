/*
 * Tests MalusWidget, which shows light of one polarization meeting a polarizer at θ_P: a canvas
 * with a draggable axis, two sliders, text readouts and a cos² curve. Δ = θ_P − θ_in decides the
 * amplitude cos Δ and the transmission cos²Δ, and most tests change one of the two angles and read
 * these back. The polarizer angle can be set by parameter, by slider or by dragging, and the three
 * must stay in agreement. The last test covers the layout on narrow and wide pages.
 */
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widgets/malus_widget.h"
#include "ui/widget_kit/pattern_plot.h"
#include "support/shown_widget.h"
#include "ui/widget_kit/widget_kit.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Owns a shown widget and finds its parts by object name on every call, so no pointer is kept
// across a rebuild. The lookups are used unchecked, so a renamed child crashes the test rather
// than failing it.
struct Malus {
    explicit Malus(const QVariantMap& params = {}, QSize size = {800, 380})
        : widget(shown<MalusWidget>(params, size)) {}

    QString text(const char* name) const { return widget->findChild<QLabel*>(name)->text(); }
    QStringList readouts() const { return {text("delta"), text("amplitude"), text("transmission")}; }
    WidgetKit::Slider* slider(const char* name) const { return widget->findChild<WidgetKit::Slider*>(name); }
    WidgetKit::Canvas* canvas() const { return widget->findChild<WidgetKit::Canvas*>("canvas"); }
    PatternPlot* plot() const { return widget->findChild<PatternPlot*>("plot"); }
    // Uses the canvas's present size and angle, so points derived from it go stale after a resize.
    MalusModel::Geometry geometry() const {
        return MalusModel::geometry(canvas()->size(), widget->theta_p());
    }
    // A canvas point in the given direction from the centre, with angles counted anticlockwise and
    // 90 pointing up. The default 60 px keeps clear of the centre, where a press does not turn the
    // axis.
    QPointF at(double degrees, double distance = 60) const {
        return geometry().centre + distance * WidgetKit::direction(degrees);
    }

    std::unique_ptr<MalusWidget> widget;
};

} // namespace

TEST(MalusWidget, DefaultsReadMinus45AndHalf) {
    Malus m;
    // The defaults are an input of 45° and a polarizer at 0°, so Δ = −45°, cos Δ = 0.707 and half
    // the light passes.
    EXPECT_EQ(m.readouts(), (QStringList{"Δ = θ_P − θ_in = -45°", "amplitude  cos Δ = 0.707",
                                         "transmission  cos²Δ = 50.0 %"}));
    EXPECT_TRUE(m.text("ket").startsWith("after P1:  0.707|↔⟩"));
    // The shadow lies on the horizontal axis, 0.707 R long.
    EXPECT_NEAR(m.widget->values().amplitude, std::sqrt(0.5), 1e-12);
    ASSERT_EQ(m.plot()->series.size(), 1u);
    EXPECT_EQ(m.plot()->series[0].name, "cos²(θ_P − θ_in)");
    // One sample per degree from 0 to 180, both ends included. The single point below marks the
    // current θ_P on that curve.
    EXPECT_EQ(m.plot()->series[0].xs.size(), 181u);
    EXPECT_EQ(m.plot()->x_range.to, 180);
    EXPECT_EQ(m.plot()->y_range.to, 1.08);
    ASSERT_EQ(m.plot()->points.size(), 1u);
    EXPECT_EQ(m.plot()->points[0].xs, std::vector<double>{0});
    EXPECT_NEAR(m.plot()->points[0].ys[0], 0.5, 1e-12);
}

TEST(MalusWidget, ReadoutsForTheEdgeAngles) {
    struct Case {
        QVariant in, p;
        QStringList readouts;
    };
    // A negative amplitude still gives a positive transmission, as at 135°. In the fifth case 190
    // wraps to 10 and −10 to 170, so Δ = 160°. The last pair holds no numbers and falls back to 45
    // and 0.
    const Case cases[] = {
        {0, 135, {"Δ = θ_P − θ_in = 135°", "amplitude  cos Δ = -0.707", "transmission  cos²Δ = 50.0 %"}},
        {0, 90, {"Δ = θ_P − θ_in = 90°", "amplitude  cos Δ = 0.000", "transmission  cos²Δ = 0.0 %"}},
        {120, 30, {"Δ = θ_P − θ_in = -90°", "amplitude  cos Δ = 0.000", "transmission  cos²Δ = 0.0 %"}},
        {60, 60, {"Δ = θ_P − θ_in = 0°", "amplitude  cos Δ = 1.000", "transmission  cos²Δ = 100.0 %"}},
        {190, -10, {"Δ = θ_P − θ_in = 160°", "amplitude  cos Δ = -0.940", "transmission  cos²Δ = 88.3 %"}},
        {"x",
         QVariantList{},
         {"Δ = θ_P − θ_in = -45°", "amplitude  cos Δ = 0.707", "transmission  cos²Δ = 50.0 %"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.in.toString().toStdString() << " " << c.p.toString().toStdString());
        Malus m({{"input_angle", c.in}, {"polarizer_angle", c.p}});
        EXPECT_EQ(m.readouts(), c.readouts);
    }
}

TEST(MalusWidget, CurveIsCosSquaredOfTheDifference) {
    Malus m({{"input_angle", 37}});
    const auto& ys = m.plot()->series[0].ys;
    // The index is the angle itself, one sample per degree, so the peak of 1 stands at index 37.
    for (int phi = 0; phi <= 180; ++phi)
        EXPECT_NEAR(ys[std::size_t(phi)], std::pow(std::cos((phi - 37) * std::numbers::pi / 180.0), 2), 1e-12)
            << phi;
}

TEST(MalusWidget, DraggingFeedsTheSlider) {
    Malus m;
    // Pressing away from the centre turns the axis at once. The slider, its label and the readouts
    // must follow without a move event.
    EXPECT_TRUE(pointer::press(m.canvas(), m.at(30)));
    EXPECT_TRUE(m.widget->dragging());
    EXPECT_EQ(m.widget->theta_p(), 30);
    EXPECT_EQ(m.slider("polarizer_slider")->value(), 30);
    EXPECT_EQ(m.slider("polarizer_slider")->value_label()->text(), "30°");
    EXPECT_EQ(m.text("delta"), "Δ = θ_P − θ_in = -15°");
    // An axis has no front or back, so the directions 270° and 90° are the same line.
    pointer::move(m.canvas(), m.at(270)); // straight below: the axis at 90°
    EXPECT_EQ(m.widget->theta_p(), 90);
    // 179.6 rounds to 180, which a drag reports as 0.
    pointer::move(m.canvas(), m.at(179.6)); // never 180: wraps to 0
    EXPECT_EQ(m.widget->theta_p(), 0);
    pointer::release(m.canvas(), m.at(179.6));
    EXPECT_FALSE(m.widget->dragging());
    pointer::move(m.canvas(), m.at(60));
    EXPECT_EQ(m.widget->theta_p(), 0);
}

TEST(MalusWidget, PressAtTheCentreStartsADragWithoutTurning) {
    Malus m({{"polarizer_angle", 20}});
    // About 2 px from the centre a tiny movement would swing the direction widely, so the press
    // starts the drag but keeps 20° until the pointer is farther out.
    pointer::press(m.canvas(), m.geometry().centre + QPointF(2, 1));
    EXPECT_TRUE(m.widget->dragging());
    EXPECT_EQ(m.widget->theta_p(), 20);
    pointer::move(m.canvas(), m.at(100));
    EXPECT_EQ(m.widget->theta_p(), 100);
}

TEST(MalusWidget, SliderReaches180AndTheInputSliderMovesTheCurve) {
    Malus m;
    // The slider may rest at 180, unlike a drag, which wraps to 0. The readout then uses 180 − 45
    // = 135.
    m.slider("polarizer_slider")->setValue(180);
    EXPECT_EQ(m.widget->theta_p(), 180);
    EXPECT_EQ(m.text("delta"), "Δ = θ_P − θ_in = 135°");
    // The curve's peak moves to 90°, and Δ becomes 180 − 90 = 90°, where nothing passes.
    m.slider("input_slider")->setValue(90);
    EXPECT_EQ(m.text("transmission"), "transmission  cos²Δ = 0.0 %");
    EXPECT_NEAR(m.plot()->series[0].ys[90], 1.0, 1e-12);
}

TEST(MalusWidget, ReconfiguringReturnsToTheParameters) {
    Malus m;
    pointer::press(m.canvas(), m.at(60));
    // configure() arrives in the middle of a drag. It must end the drag and drop the dragged 60°,
    // so the polarizer is back at 0 and Δ = 0 − 10.
    m.widget->configure({{"input_angle", 10}});
    EXPECT_FALSE(m.widget->dragging());
    EXPECT_EQ(m.widget->theta_p(), 0);
    EXPECT_EQ(m.slider("input_slider")->value(), 10);
    EXPECT_EQ(m.text("delta"), "Δ = θ_P − θ_in = -10°");
}

TEST(MalusWidget, NarrowPageStacksCanvasPlotAndPanel) {
    Malus m({}, {316, 380});
    EXPECT_EQ(m.canvas()->width(), 316);
    EXPECT_EQ(m.plot()->width(), 316);
    // Stacked parts need more height than the 380 px given, so the widget asks for it through its
    // minimum height.
    EXPECT_GT(m.widget->minimumHeight(), 600);
    m.widget->resize(800, 380);
    // The new layout must have taken effect before the widths are read.
    settle();
    EXPECT_EQ(m.widget->findChild<QWidget*>("side_panel")->width(), MalusWidget::PANEL);
    EXPECT_GE(m.canvas()->width(), 200);
}
