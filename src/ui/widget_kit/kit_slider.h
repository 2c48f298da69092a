#pragma once
#include <QLabel>
#include <QPointer>
#include <QSlider>

namespace WidgetKit {

// A horizontal slider over real values lo … hi in steps of `step` (QSlider counts whole steps).
// WidgetKit::slider() makes one inside a captioned box with a live value text; caption() and
// value_label() reach those labels.
class Slider final : public QSlider {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Slider)
public:
    Slider(double lo, double hi, double step, double value, QWidget* parent = nullptr);

    double value() const;
    double lo() const { return m_lo; }
    double hi() const { return m_hi; }
    double step() const { return m_step; }

    // The nearest step to `v` within the range, without notification.
    void set_value_silently(double v);
    // New range (and step) keeping the nearest value, without notification.
    void set_range(double lo, double hi, double step);
    // What a dragged value does: set silently, then value_changed raised as if the user had
    // moved the slider (always, even for an unchanged value).
    void feed(double v);

    QLabel* caption() const { return m_caption; }
    QLabel* value_label() const { return m_value_label; }
    void set_labels(QLabel* caption, QLabel* value_label);

Q_SIGNALS:
    // The user moved the slider, or feed() was called.
    void value_changed(double value);

private:
    int position_of(double v) const;

    double m_lo = 0.0;
    double m_hi = 1.0;
    double m_step = 1.0;
    QPointer<QLabel> m_caption;
    QPointer<QLabel> m_value_label;
};

} // namespace WidgetKit
