#pragma once
#include "ui/widgets/malus_model.h"
#include "ui/widgets/widget_base.h"

class PatternPlot;
class QLabel;
class QPainter;

namespace WidgetKit {
class Canvas;
class Slider;
struct PointerEvent;
} // namespace WidgetKit

// Malus's law for one polarizer: the incoming polarization as an arrow, the polarizer's axis as
// a hatched disc with a draggable handle, the transmitted amplitude as the arrow's shadow on the
// axis, the transmission curve with the current setting, two angle sliders and the live values.
// Parameters: input_angle 45, polarizer_angle 0 (degrees).
class MalusWidget final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MalusWidget)
public:
    static constexpr int PANEL = 236;

    explicit MalusWidget(QWidget* parent = nullptr);

    QVariantMap defaults() const override;

    double theta_in() const { return m_theta_in; }
    double theta_p() const { return m_theta_p; }
    const MalusModel::Values& values() const { return m_values; }
    bool dragging() const { return m_dragging; }

protected:
    void build() override;

private:
    void _update();
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;
    void draw_polarizer(QPainter& c, QPointF o, double r) const;
    void draw_labels(QPainter& c, QPointF o, double r, QSizeF size) const;
    void input(WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& event);

    double m_theta_in = MalusModel::DEFAULT_INPUT_ANGLE;
    double m_theta_p = MalusModel::DEFAULT_POLARIZER_ANGLE;
    MalusModel::Values m_values;
    bool m_dragging = false;
    WidgetKit::Canvas* m_canvas = nullptr;
    PatternPlot* m_plot = nullptr;
    WidgetKit::Slider* m_input = nullptr;
    WidgetKit::Slider* m_polarizer = nullptr;
    QLabel* m_delta = nullptr;
    QLabel* m_amplitude = nullptr;
    QLabel* m_transmission = nullptr;
    QLabel* m_ket = nullptr;
};
