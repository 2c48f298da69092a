#pragma once
#include "ui/widgets/canvas.h"

#include <QWidget>

class PatternPlot;
class QBoxLayout;

// The row of the malus and phasor widgets: a canvas (at least 200 px wide) and a plot (at least
// 180 px) sharing the free width in a given ratio, 10 px apart, then a side panel of fixed width
// (no fitting). Narrower than those minimums, the three stack from top to bottom at full width
// and the row asks for the height they need, so nothing is cut off on a narrow page.
class PlotRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlotRow)
public:
    static constexpr int CANVAS_MIN_WIDTH = 200;
    static constexpr int PLOT_MIN_WIDTH = 180;
    static constexpr int SPACING = 10;
    static constexpr int STACKED_CANVAS_HEIGHT = 340;
    static constexpr int STACKED_PLOT_HEIGHT = 200;

    // Fills `owner` (which must have no layout yet) with a new canvas that hands its drawing
    // and input to `draw` and `input`, a new plot in the widgets' style (their padding, no
    // legend), and the side panel.
    PlotRow(QWidget* owner, WidgetKit::Canvas::DrawFn draw, WidgetKit::Canvas::InputFn input,
            int canvas_share, int plot_share, int panel_width);

    WidgetKit::Canvas* canvas() const { return m_canvas; }
    PatternPlot* plot() const { return m_plot; }
    QWidget* panel() const { return m_panel; }
    bool stacked() const { return m_stacked; }
    // Whether canvas, plot and panel fit side by side in `width`.
    static bool fits_in_row(int width, int panel_width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);

    QBoxLayout* m_box = nullptr;
    WidgetKit::Canvas* m_canvas = nullptr;
    PatternPlot* m_plot = nullptr;
    QWidget* m_panel = nullptr;
    int m_panel_width = 0;
    bool m_stacked = false;
};
