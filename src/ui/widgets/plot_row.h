#pragma once
#include "ui/widget_kit/canvas.h"

#include <QWidget>

class PatternPlot;
class QGridLayout;

// The row of the malus and phasor widgets: a canvas and a plot sharing the free width in a given
// ratio, 10 px apart, then a side panel of fixed width (no fitting). Where the row would leave
// the canvas less than ROOMY_CANVAS_WIDTH, the panel goes under canvas and plot at full width;
// where canvas and plot do not fit side by side either, the three stack from top to bottom.
// The row asks for the height it needs, so nothing is squeezed or cut off on a narrow page.
class PlotRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlotRow)
public:
    static constexpr int CANVAS_MIN_WIDTH = 200;
    static constexpr int PLOT_MIN_WIDTH = 180;
    static constexpr int SPACING = 10;
    static constexpr int STACKED_CANVAS_HEIGHT = 340;
    static constexpr int STACKED_PLOT_HEIGHT = 200;
    static constexpr int ROOMY_CANVAS_WIDTH = 300; // the drawing's labels need this much beside the plot
    static constexpr int PAIRED_PLOT_WIDTH = 240;
    static constexpr int PAIRED_HEIGHT = 300;

    enum class Arrangement { Row, PanelBelow, Stacked };
    static Arrangement arrangement_for(int width, int panel_width, int canvas_share, int plot_share);
    Arrangement arrangement() const { return m_arrangement; }

    // Fills `owner` (which must have no layout yet) with a new canvas that hands its drawing
    // and input to `draw` and `input`, a new plot in the widgets' style (their padding, no
    // legend), and the side panel.
    PlotRow(QWidget* owner, WidgetKit::Canvas::DrawFn draw, WidgetKit::Canvas::InputFn input,
            int canvas_share, int plot_share, int panel_width);

    WidgetKit::Canvas* canvas() const { return m_canvas; }
    PatternPlot* plot() const { return m_plot; }
    QWidget* panel() const { return m_panel; }
    bool stacked() const { return m_arrangement == Arrangement::Stacked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(Arrangement arrangement);

    QGridLayout* m_grid = nullptr;
    WidgetKit::Canvas* m_canvas = nullptr;
    PatternPlot* m_plot = nullptr;
    QWidget* m_panel = nullptr;
    int m_panel_width = 0;
    int m_canvas_share = 1;
    int m_plot_share = 1;
    Arrangement m_arrangement = Arrangement::Row;
    bool m_arranged = false;
};
