#pragma once
#include "ui/widgets/coincidence_model.h"
#include "ui/widgets/widget_base.h"

#include <QImage>

class QLabel;
class QPainter;

namespace WidgetKit {
class Canvas;
class Dial;
struct PointerEvent;
} // namespace WidgetKit

// The joint probability that both photons of |Φ⁺⟩ pass their polarizers, as a heat map over the
// two polarizer angles, with a draggable point, two dials and readouts.
class CoincidenceWidget final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoincidenceWidget)
public:
    explicit CoincidenceWidget(QWidget* parent = nullptr);
    QVariantMap defaults() const override;

protected:
    void build() override;

private:
    void _update();
    void fit_dials();
    void set_from_point(QSizeF canvas, QPointF p);
    void input(WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& e);
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;
    void draw_axes(QPainter& c, const QRectF& map) const;
    void draw_point(QPainter& c, const QRectF& map, QSizeF size) const;
    void draw_scale(QPainter& c, const QRectF& map) const;

    double m_alpha = 0.0;
    double m_beta = 0.0;
    CoincidenceModel::Values m_values;
    // The engine grid as one pixel per value: made once per build, only rescaled when drawn.
    QImage m_heat;
    bool m_dragging = false;

    WidgetKit::Canvas* m_canvas = nullptr;
    WidgetKit::Dial* m_dial_alpha = nullptr;
    WidgetKit::Dial* m_dial_beta = nullptr;
    QLabel* m_joint = nullptr;
    QLabel* m_alone = nullptr;
    QLabel* m_ket = nullptr;
};
