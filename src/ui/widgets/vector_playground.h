/*
 * Declares a widget that keeps one angle, a view mode and the values computed from them, and
 * paints the state they describe. The painting methods are const, so they only read what build()
 * and the other non-const methods leave in the fields. They share one geometry and one label
 * placer, handed down by reference through the drawing calls.
 */
#pragma once
#include "ui/widgets/vector_playground_model.h"
#include "ui/widgets/widget_base.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class LabelPlacer;

namespace WidgetKit {
class Canvas;
class Slider;
struct PointerEvent;
} // namespace WidgetKit

// A two-level state as a unit arrow cos θ|A⟩ + sin θ|B⟩, turned by dragging its tip, in four
// views: the bare arrow, a sum of components, projections with probability squares, and the
// diagonal basis.
class VectorPlayground final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VectorPlayground)
public:
    explicit VectorPlayground(QWidget* parent = nullptr);
    QVariantMap defaults() const override;

protected:
    void build() override;

private:
    void _update();
    void fit_panel_contents();
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;
    void draw_axes(QPainter& c, const VectorPlaygroundModel::Geometry& g, LabelPlacer& room) const;
    void draw_basis_change(QPainter& c, const VectorPlaygroundModel::Geometry& g, QSizeF area,
                           LabelPlacer& room) const;
    void draw_components(QPainter& c, const VectorPlaygroundModel::Geometry& g, QSizeF area,
                         LabelPlacer& room) const;
    void draw_squares(QPainter& c, const VectorPlaygroundModel::Geometry& g, LabelPlacer& room) const;
    void square_caption(QPainter& c, const VectorPlaygroundModel::Geometry& g, const QRectF& square,
                        const QString& s, double below_centre, const QColor& color, LabelPlacer& room) const;
    void draw_state(QPainter& c, const VectorPlaygroundModel::Geometry& g, QSizeF area,
                    LabelPlacer& room) const;
    void input(WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& e);

    // Empty until filled. VectorPlaygroundModel::compute() indexes the first two entries, so at
    // least two labels must be here before that call.
    QStringList m_labels;
    double m_theta = VectorPlaygroundModel::DEFAULT_ANGLE;
    QString m_mode;
    bool m_show_probabilities = true;
    VectorPlaygroundModel::Values m_values;
    bool m_dragging = false;

    // These pointers own nothing. A rebuild deletes the old controls before it calls build(),
    // which therefore has to assign every pointer again before it is used.
    WidgetKit::Canvas* m_canvas = nullptr;
    WidgetKit::Slider* m_angle = nullptr;
    QCheckBox* m_squares = nullptr;
    QLabel* m_amplitudes = nullptr;
    QLabel* m_length = nullptr;
    QLabel* m_probabilities = nullptr;
    QLabel* m_ket = nullptr;
};
