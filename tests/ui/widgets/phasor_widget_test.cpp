/*
 * Tests PhasorWidget, which draws a rotating arrow e^{iks} or, in sum mode, two unit arrows added
 * tip to tail, next to a curve of the result. The value is a distance in wavelengths, so one
 * wavelength is one full turn; it runs up to 3 in the first mode and up to 2 in the second. It can
 * be set with the slider or by winding the arrow with the pointer, and each mode stores its own
 * value. The drag tests matter most, since a pointer position gives just a fraction of a turn and
 * the widget must work out the whole turns itself.
 */
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/pattern_plot.h"
#include "ui/widgets/phasor_widget.h"
#include "support/shown_widget.h"
#include "ui/widget_kit/widget_kit.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Owns a shown widget and looks its parts up by object name on each call.
struct Phasor {
    explicit Phasor(const QVariantMap& params = {}) : widget(shown<PhasorWidget>(params)) {}

    QString text(const char* name) const { return widget->findChild<QLabel*>(name)->text(); }
    WidgetKit::Slider* slider() const { return widget->findChild<WidgetKit::Slider*>("value_slider"); }
    QComboBox* mode() const { return widget->findChild<QComboBox*>("mode"); }
    WidgetKit::Canvas* canvas() const { return widget->findChild<WidgetKit::Canvas*>("canvas"); }
    PatternPlot* plot() const { return widget->findChild<PatternPlot*>("plot"); }
    double value() const { return PhasorModel::value(widget->settings()); }
    // A point at a turn fraction about the drag pivot.
    QPointF turned(double fraction) const {
        const auto g = PhasorModel::geometry(canvas()->size(), widget->settings().mode);
        const bool sum = widget->settings().mode == PhasorModel::Mode::Sum;
        const QPointF pivot = sum ? g.to_px({1, 0}) : g.origin;
        return pivot + 40.0 * WidgetKit::direction(360.0 * fraction);
    }

    std::unique_ptr<PhasorWidget> widget;
};

} // namespace

TEST(PhasorWidget, DefaultsPointStraightUp) {
    Phasor p;
    // 2π / 405 nm = 1.551 × 10⁷ per metre. The default distance of 0.25 λ is a quarter turn, hence
    // 90° and an arrow of 0 + 1i.
    EXPECT_EQ(p.text("k_line"), "k = 2π/λ = 1.551 × 10⁷ rad/m   (λ = 405 nm)");
    EXPECT_EQ(p.text("phase_line"), "ks = 2π·s/λ = 1.57 rad = 90°");
    EXPECT_EQ(p.text("value_lines"), "e^{iks} = cos ks + i sin ks\n       = 0.000 + 1.000 i");
    EXPECT_EQ(p.text("norm_line"), "|e^{iks}|² = 1.000  (always 1)");
    EXPECT_NEAR(p.widget->values().arrow.x(), 0, 1e-12);
    EXPECT_NEAR(p.widget->values().arrow.y(), 1, 1e-12);
    EXPECT_EQ(p.mode()->currentIndex(), 0);
    EXPECT_EQ(p.slider()->caption()->text(), "distance s");
    EXPECT_EQ(p.slider()->value_label()->text(), "0.25 λ");
    ASSERT_EQ(p.plot()->series.size(), 2u);
    EXPECT_EQ(p.plot()->series[0].name, "cos ks");
    EXPECT_EQ(p.plot()->series[1].xs.size(), 16u); // round(0.25/3·180) + 1
    EXPECT_EQ(p.plot()->x_range.to, 3);
    EXPECT_EQ(p.plot()->y_range.from, -1.15);
    EXPECT_EQ(p.plot()->x_label, "distance s (wavelengths)");
}

TEST(PhasorWidget, WavelengthChangesOnlyTheKLine) {
    // The distance is counted in wavelengths, so λ cancels in ks = 2π·s/λ. The phase and the curve
    // must match the default widget, and k alone changes.
    Phasor p({{"wavelength_nm", 808}});
    EXPECT_EQ(p.text("k_line"), "k = 2π/λ = 0.778 × 10⁷ rad/m   (λ = 808 nm)");
    EXPECT_EQ(p.text("phase_line"), "ks = 2π·s/λ = 1.57 rad = 90°");
    Phasor reference;
    for (int i = 0; i < PhasorModel::SAMPLES; ++i)
        EXPECT_NEAR(p.widget->values().curve_y[std::size_t(i)],
                    reference.widget->values().curve_y[std::size_t(i)], 1e-12);
}

TEST(PhasorWidget, BadParametersActAsTheDefaults) {
    // Each set spoils one parameter, and the other keeps its default. The word "sum" inside a list
    // does not select sum mode, and zero and negative wavelengths are refused as well as text.
    for (const QVariantMap& params :
         {QVariantMap{{"mode", "triple"}}, QVariantMap{{"mode", QVariantList{"sum"}}},
          QVariantMap{{"wavelength_nm", 0}}, QVariantMap{{"wavelength_nm", "blue"}},
          QVariantMap{{"wavelength_nm", -405}}}) {
        Phasor p(params);
        EXPECT_EQ(p.mode()->currentIndex(), 0);
        EXPECT_EQ(p.text("k_line"), "k = 2π/λ = 1.551 × 10⁷ rad/m   (λ = 405 nm)");
    }
}

TEST(PhasorWidget, SumModeAddsTwoUnitArrows) {
    Phasor p({{"mode", "sum"}});
    EXPECT_EQ(p.mode()->currentIndex(), 1);
    EXPECT_EQ(p.text("phase_line"), "kΔ = 2π·Δ/λ = 0.00 rad = 0°");
    EXPECT_EQ(p.text("value_lines"), "sum = 2.000 + 0.000 i   |sum| = 2.000");
    EXPECT_EQ(p.text("norm_line"), "|sum|² = 2(1 + cos kΔ) = 4.000");
    // Half a wavelength turns the second arrow against the first, so the sum falls from 2 to 0 and
    // its square from 4 to 0.
    p.slider()->feed(0.5);
    EXPECT_EQ(p.text("norm_line"), "|sum|² = 2(1 + cos kΔ) = 0.000");
    EXPECT_EQ(p.text("value_lines"), "sum = 0.000 + 0.000 i   |sum| = 0.000");
    const auto& ys = p.widget->values().curve_y;
    // Sample i stands at Δ = 2·i/180 wavelengths. The curve peaks at 4, and the plot's range of
    // 4.3 leaves a little room above it.
    for (int i = 0; i < PhasorModel::SAMPLES; ++i)
        EXPECT_NEAR(ys[std::size_t(i)], 2 * (1 + std::cos(2 * std::numbers::pi * 2.0 * i / 180.0)), 1e-12);
    EXPECT_EQ(p.plot()->y_range.to, 4.3);
    EXPECT_EQ(p.plot()->x_range.to, 2);
}

TEST(PhasorWidget, WindingCarriesOnThroughWholeTurns) {
    Phasor p;
    p.slider()->feed(0.95);
    // The pointer says 0.02 of a turn, which fits 0.02, 1.02 and 2.02. The one nearest the present
    // 0.95 is 1.02, so crossing the axis carries on instead of jumping back.
    pointer::press(p.canvas(), p.turned(0.02)); // a little past the rightward axis
    EXPECT_DOUBLE_EQ(p.value(), 1.02);
    EXPECT_EQ(p.slider()->value_label()->text(), "1.02 λ");
    // Each move is less than half a turn, which keeps the direction clear: 1.3, 1.6, 1.9, 2.2.
    // Larger gaps would be taken as turning the other way.
    for (const double f : {0.3, 0.6, 0.9, 0.2})
        pointer::move(p.canvas(), p.turned(f));
    EXPECT_DOUBLE_EQ(p.value(), 2.2);
    // Unlimited, these would run 2.5, 2.8, 3.1 and on to 3.4; from 3.1 onwards the range holds the
    // value at 3.
    for (const double f : {0.5, 0.8, 0.1, 0.2, 0.3, 0.4})
        pointer::move(p.canvas(), p.turned(f));
    EXPECT_DOUBLE_EQ(p.value(), 3.0); // the range stops it however far it turns on
    pointer::release(p.canvas(), p.turned(0.4));
    // The slider sets a new starting point near 0, so the same pointer position now means 0.02 and
    // not 1.02. Turning back from there would go to −0.1 and below, where the lower limit holds.
    p.slider()->feed(0.05);
    pointer::press(p.canvas(), p.turned(0.02));
    EXPECT_DOUBLE_EQ(p.value(), 0.02);
    for (const double f : {0.9, 0.8, 0.7})
        pointer::move(p.canvas(), p.turned(f));
    EXPECT_DOUBLE_EQ(p.value(), 0.0); // and never below 0
    pointer::release(p.canvas(), p.turned(0.7));
    EXPECT_FALSE(p.widget->dragging());
}

TEST(PhasorWidget, SumModeWindsAboutTheTipOfA) {
    Phasor p({{"mode", "sum"}});
    pointer::press(p.canvas(), p.turned(0.25));
    EXPECT_DOUBLE_EQ(p.value(), 0.25);
    // The same winding rule with a limit of 2: 0.6, 0.95, 1.3, 1.7, then 2.1 and 2.2, both cut to
    // 2.
    for (const double f : {0.6, 0.95, 0.3, 0.7, 0.1, 0.2})
        pointer::move(p.canvas(), p.turned(f));
    EXPECT_DOUBLE_EQ(p.value(), 2.0);
    const auto g = PhasorModel::geometry(p.canvas()->size(), p.widget->settings().mode);
    // So close to the pivot the direction means nothing, so the value must stay as it was.
    pointer::move(p.canvas(), g.to_px({1, 0}) + QPointF(1, 1)); // the dead radius
    EXPECT_DOUBLE_EQ(p.value(), 2.0);
}

TEST(PhasorWidget, EachModeKeepsItsValue) {
    Phasor p;
    p.slider()->feed(0.6);
    // Both modes share one slider, so a switch has to load the caption, range and value of the new
    // mode without writing over the value kept for the old one. Sum mode still has its default 0
    // here.
    p.mode()->setCurrentIndex(1);
    EXPECT_EQ(p.slider()->caption()->text(), "path difference Δ = b − a");
    EXPECT_EQ(p.slider()->hi(), 2);
    EXPECT_DOUBLE_EQ(p.value(), 0.0);
    EXPECT_EQ(p.slider()->value_label()->text(), "0.00 λ");
    EXPECT_EQ(p.plot()->x_label, "path difference Δ (wavelengths)");
    p.slider()->feed(1.3);
    p.mode()->setCurrentIndex(0);
    EXPECT_EQ(p.slider()->caption()->text(), "distance s");
    EXPECT_EQ(p.slider()->hi(), 3);
    EXPECT_DOUBLE_EQ(p.value(), 0.6);
    EXPECT_EQ(p.slider()->value_label()->text(), "0.60 λ");
    p.mode()->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(p.value(), 1.3);
}

TEST(PhasorWidget, TravelledPartOfTheCurve) {
    Phasor p;
    // The travelled part includes its starting sample, so at distance 0 it is one point and not an
    // empty series. At the full 3 it holds all 181 samples.
    p.slider()->feed(0.0);
    EXPECT_EQ(p.plot()->series[1].xs.size(), 1u);
    EXPECT_EQ(p.text("phase_line"), "ks = 2π·s/λ = 0.00 rad = 0°");
    p.slider()->feed(3.0);
    EXPECT_EQ(p.plot()->series[1].xs.size(), 181u);
    EXPECT_EQ(p.plot()->points[0].xs, std::vector<double>{3.0});
}
