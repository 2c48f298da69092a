#pragma once
#include "ui/widgets/phasor_model.h"
#include "ui/widgets/widget_base.h"

class PatternPlot;
class QComboBox;
class QLabel;
class QPainter;

namespace WidgetKit {
class Canvas;
class Slider;
struct PointerEvent;
} // namespace WidgetKit

// The phase factor of a travelling photon as a turning arrow: one arrow e^{iks} with its real
// part traced over the distance, or two path arrows added tip to tail with the intensity over
// the path difference. The reader winds the arrow's tip or moves the slider.
// Parameters: mode "single" (or "sum"), wavelength_nm 405.
class PhasorWidget final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhasorWidget)
public:
    static constexpr int PANEL = 236;

    explicit PhasorWidget(QWidget* parent = nullptr);

    QVariantMap defaults() const override;

    const PhasorModel::Settings& settings() const { return m_settings; }
    const PhasorModel::Values& values() const { return m_values; }
    bool dragging() const { return m_dragging; }

protected:
    void build() override;

private:
    void _update();
    void update_plot();
    void set_up_slider();
    void draw(WidgetKit::Canvas& canvas, QPainter& c) const;
    void draw_single(QPainter& c, const PhasorModel::Geometry& g, double width) const;
    void draw_sum(QPainter& c, const PhasorModel::Geometry& g, double width) const;
    void input(WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& event);

    PhasorModel::Settings m_settings;
    PhasorModel::Values m_values;
    bool m_dragging = false;
    WidgetKit::Canvas* m_canvas = nullptr;
    PatternPlot* m_plot = nullptr;
    QComboBox* m_mode = nullptr;
    WidgetKit::Slider* m_slider = nullptr;
    QLabel* m_k_line = nullptr;
    QLabel* m_phase_line = nullptr;
    QLabel* m_value_lines = nullptr;
    QLabel* m_norm_line = nullptr;
};
