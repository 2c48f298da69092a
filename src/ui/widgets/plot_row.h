#pragma once
#include <QWidget>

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

    // Fills `owner` (which must have no layout yet) and takes canvas and plot into it.
    PlotRow(QWidget* owner, QWidget* canvas, QWidget* plot, int canvas_share, int plot_share, int panel_width);

    QWidget* panel() const { return m_panel; }
    bool stacked() const { return m_stacked; }
    // Whether canvas, plot and panel fit side by side in `width`.
    static bool fits_in_row(int width, int panel_width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);

    QBoxLayout* m_box = nullptr;
    QWidget* m_canvas = nullptr;
    QWidget* m_plot = nullptr;
    QWidget* m_panel = nullptr;
    int m_panel_width = 0;
    bool m_stacked = false;
};
