/*
 * Puts a real-valued range on top of QSlider's whole positions: position 0 is the low end and each
 * position adds one step. Values set from code are rounded to a position with signals blocked, so
 * only a position changed elsewhere, or feed(), raises value_changed.
 */
#include "ui/widget_kit/kit_slider.h"

#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace WidgetKit {
namespace {
constexpr double MAX_STEPS = 1e7; // keeps the step count an int however fine the content asks
}

Slider::Slider(double lo, double hi, double step, double value, QWidget* parent)
    : QSlider(Qt::Horizontal, parent) {
    set_range(lo, hi, step);
    set_value_silently(value);
    connect(this, &QSlider::valueChanged, this, [this] { Q_EMIT value_changed(this->value()); });
}

double Slider::value() const {
    // Dividing by a whole 1/step gives the nearest double to decimal steps (95 / 100 = 0.95).
    const double inverse = std::round(1.0 / m_step);
    const bool decimal = inverse >= 1.0 && std::abs(inverse * m_step - 1.0) < 1e-9;
    const double offset = decimal ? QSlider::value() / inverse : QSlider::value() * m_step;
    // The last position may lie beyond the range when the step does not divide it, hence the cap.
    return std::min(m_hi, m_lo + offset);
}

int Slider::position_of(double v) const {
    // Positive infinity goes to the top; negative infinity and NaN go to 0.
    if (!std::isfinite(v))
        return v > 0 ? maximum() : 0;
    return int(std::clamp(std::round((v - m_lo) / m_step), 0.0, double(maximum())));
}

void Slider::set_value_silently(double v) {
    const QSignalBlocker block(this);
    setValue(position_of(v));
}

void Slider::set_range(double lo, double hi, double step) {
    // Read before the limits change, because the position means a value only with the old low end
    // and step.
    const double old = value();
    m_lo = std::isfinite(lo) ? lo : 0.0;
    m_hi = std::isfinite(hi) && hi > m_lo ? hi : m_lo;
    m_step = std::isfinite(step) && step > 0.0 ? step : 1.0;
    // A range of 100 with step 0.000001 would need 1e8 positions; the step is raised to 0.00001.
    m_step = std::max(m_step, (m_hi - m_lo) / MAX_STEPS);
    const QSignalBlocker block(this);
    // Rounded up so that the high end can be reached: 0 … 1 by 0.3 gets 4 positions. The small
    // subtraction keeps rounding noise from adding one more.
    setRange(0, int(std::ceil((m_hi - m_lo) / m_step - 1e-9)));
    setSingleStep(1);
    setPageStep(std::max(1, maximum() / 10));
    setValue(position_of(old));
}

void Slider::feed(double v) {
    set_value_silently(v);
    // Reports the value after rounding to a step, not `v` itself.
    Q_EMIT value_changed(value());
}

void Slider::set_labels(QLabel* caption, QLabel* value_label) {
    m_caption = caption;
    m_value_label = value_label;
}

} // namespace WidgetKit
