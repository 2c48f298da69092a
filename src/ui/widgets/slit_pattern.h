#pragma once
#include "ui/widgets/slit_pattern_model.h"
#include "ui/widgets/widget_base.h"

class PatternPlot;
class QCheckBox;
class QLabel;
class QPainter;

namespace WidgetKit {
class Canvas;
} // namespace WidgetKit

// The far-field pattern behind N equal slits, with the single-slit envelope, a drawing of the
// mask and the option to cover one slit.
class SlitPattern final : public WidgetBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlitPattern)
public:
    explicit SlitPattern(QWidget* parent = nullptr);
    QVariantMap defaults() const override;

protected:
    void build() override;

private:
    void _update();
    void draw_mask(WidgetKit::Canvas& canvas, QPainter& c) const;

    SlitPatternModel::Geometry m_geometry;
    // Not parameters: a rebuild keeps them.
    bool m_cover = false;
    bool m_show_env = true;
    double m_visibility = 0.0;

    PatternPlot* m_plot = nullptr;
    WidgetKit::Canvas* m_mask = nullptr;
    QCheckBox* m_cover_box = nullptr;
    QLabel* m_readout = nullptr;
};
