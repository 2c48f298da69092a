/*
 * Declares the widget around a chain of polarizer angles, an input angle and a cap on the chain's
 * length. build fills these and creates the child widgets; after that the controls and input
 * change them and call _update, which derives m_values again. The draw methods are const and only
 * read this state.
 */
#pragma once
#include "ui/widgets/polarizer_chain_model.h"
#include "ui/widgets/widget_base.h"

class QGridLayout;
class QLabel;
class QPainter;
class QPushButton;

namespace WidgetKit {
class Canvas;
class Slider;
struct PointerEvent;
} // namespace WidgetKit

// A laser, a chain of polarizers the reader adds, removes and turns by their pink handles, and
// the detector D1 with the light that reaches it. Parameters: polarizers [0, 45, 90],
// input_angle 45, max 3.
class PolarizerChain final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PolarizerChain)
public:
    explicit PolarizerChain(QWidget* parent = nullptr);

    QVariantMap defaults() const override;

    // The reference shows later edits too; copy the vector to keep a snapshot.
    const std::vector<double>& angles() const { return m_angles; }
    double input_angle() const { return m_input_angle; }
    int max() const { return m_max; }
    const PolarizerChainModel::Values& values() const { return m_values; }
    // The polarizer being dragged (from 0), or -1.
    int drag_index() const { return m_drag; }

protected:
    void build() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _update();
    void arrange_controls();
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;
    void draw_beam(QPainter& c, const PolarizerChainModel::Geometry& g) const;
    void draw_laser(QPainter& c, const PolarizerChainModel::Geometry& g) const;
    void draw_discs(QPainter& c, const PolarizerChainModel::Geometry& g, double canvas_height) const;
    void draw_detector(QPainter& c, const PolarizerChainModel::Geometry& g, double width) const;
    void input(WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& event);

    // Degrees in beam order, at most m_max of them.
    std::vector<double> m_angles;
    double m_input_angle = PolarizerChainModel::DEFAULT_INPUT_ANGLE;
    int m_max = PolarizerChainModel::DEFAULT_MAX;
    // Derived from m_angles and m_input_angle by _update, with one stage for each polarizer.
    PolarizerChainModel::Values m_values;
    int m_drag = -1;
    // This and the other child pointers are null until build creates the widgets.
    WidgetKit::Canvas* m_canvas = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    // A QPointer, so that resizeEvent can tell whether the grid exists.
    QPointer<QGridLayout> m_controls;
    QWidget* m_slider_box = nullptr;
    WidgetKit::Slider* m_input = nullptr;
    QLabel* m_formula = nullptr;
    QLabel* m_ket = nullptr;
};
