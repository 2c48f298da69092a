/*
 * Lays out a canvas, a plot and a side panel in one of three arrangements chosen by the available
 * width. The constructor creates the parts and starts with the row; each resize then asks
 * arrangement_for() and calls arrange() when the answer changes. arrange() moves the same widgets
 * between grid cells, so their contents survive. It also sets the owner's minimum height.
 */
#include "ui/widgets/plot_row.h"

#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/pattern_plot.h"
#include "ui/widgets/widget_base.h"

#include <algorithm>

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

PlotRow::PlotRow(QWidget* owner, WidgetKit::Canvas::DrawFn draw, WidgetKit::Canvas::InputFn input,
                 int canvas_share, int plot_share, int panel_width)
    : QWidget(owner), m_canvas(new WidgetKit::Canvas(std::move(draw), std::move(input), this)),
      m_plot(new PatternPlot(this)), m_panel_width(panel_width), m_canvas_share(std::max(1, canvas_share)),
      m_plot_share(std::max(1, plot_share)) {
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_plot->setObjectName(QStringLiteral("plot"));
    m_plot->show_legend = false;
    m_plot->padding = PatternPlot::widget_padding();
    // Its own minimum must not hold the owner wide: below it, the row rearranges instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* fill = new QVBoxLayout(owner);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(SPACING);
    m_panel = WidgetKit::side_panel(panel_width);
    m_panel->setParent(this);
    // The panel must exist by now, because arrange() places all three parts and reads the panel's
    // size hint.
    arrange(Arrangement::Row);
}

PlotRow::Arrangement PlotRow::arrangement_for(int width, int panel_width, int canvas_share, int plot_share) {
    // A row has two gaps. With a 236 px panel and shares 85 to 100, a width of 900 leaves 644 and
    // a canvas of about 296, too narrow for a row; 910 gives about 300.5 and fits.
    const int free = width - panel_width - 2 * SPACING;
    const double canvas = free * double(canvas_share) / std::max(1, canvas_share + plot_share);
    if (canvas >= ROOMY_CANVAS_WIDTH && free - canvas >= PLOT_MIN_WIDTH)
        return Arrangement::Row;
    // Two parts with one gap need 300 + 240 + 10 = 550 px.
    if (width >= ROOMY_CANVAS_WIDTH + PAIRED_PLOT_WIDTH + SPACING)
        return Arrangement::PanelBelow;
    return Arrangement::Stacked;
}

void PlotRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the width decides, so the minimum height that arrange() sets cannot itself flip the
    // arrangement back and forth.
    const Arrangement a = arrangement_for(event->size().width(), m_panel_width, m_canvas_share, m_plot_share);
    if (a != m_arrangement || !m_arranged)
        arrange(a);
}

void PlotRow::arrange(Arrangement arrangement) {
    m_arrangement = arrangement;
    m_arranged = true;
    // removeWidget only takes a widget out of the grid; it stays alive with its parent.
    for (QWidget* w : {static_cast<QWidget*>(m_canvas), static_cast<QWidget*>(m_plot), m_panel})
        m_grid->removeWidget(w);
    // The grid remembers stretches of emptied columns and rows. Left over from a row, column 1
    // would still claim width in the stack.
    for (int i = 0; i < 3; ++i) {
        m_grid->setColumnStretch(i, 0);
        m_grid->setRowStretch(i, 0);
    }
    const bool stacked = arrangement == Arrangement::Stacked;
    switch (arrangement) {
    case Arrangement::Row:
        m_grid->addWidget(m_canvas, 0, 0);
        m_grid->addWidget(m_plot, 0, 1);
        m_grid->addWidget(m_panel, 0, 2);
        m_grid->setColumnStretch(0, m_canvas_share);
        m_grid->setColumnStretch(1, m_plot_share);
        m_grid->setRowStretch(0, 1);
        break;
    case Arrangement::PanelBelow:
        m_grid->addWidget(m_canvas, 0, 0);
        m_grid->addWidget(m_plot, 0, 1);
        m_grid->addWidget(m_panel, 1, 0, 1, 2);
        m_grid->setColumnStretch(0, m_canvas_share);
        m_grid->setColumnStretch(1, m_plot_share);
        m_grid->setRowStretch(0, 1);
        break;
    case Arrangement::Stacked:
        m_grid->addWidget(m_canvas, 0, 0);
        m_grid->addWidget(m_plot, 1, 0);
        m_grid->addWidget(m_panel, 2, 0);
        m_grid->setColumnStretch(0, 1);
        m_grid->setRowStretch(0, 1);
        break;
    }
    m_canvas->setMinimumSize(stacked ? 0 : CANVAS_MIN_WIDTH, stacked ? STACKED_CANVAS_HEIGHT : 0);
    m_plot->setMinimumSize(stacked ? 0 : PLOT_MIN_WIDTH, stacked ? STACKED_PLOT_HEIGHT : 0);
    if (arrangement == Arrangement::Row) {
        m_panel->setFixedWidth(m_panel_width);
    } else {
        // setFixedWidth sets both minimum and maximum, so both must be released for the panel to
        // use the full width.
        m_panel->setMinimumWidth(0);
        m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // This has to follow setMinimumSize above, which resets the canvas's minimum height to 0.
    if (arrangement == Arrangement::PanelBelow)
        m_canvas->setMinimumHeight(PAIRED_HEIGHT);
    // The parts under each other need more height than a row; the widget asks the page for it.
    const int panel_height = m_panel->sizeHint().height();
    const int needed = arrangement == Arrangement::Stacked
                           ? STACKED_CANVAS_HEIGHT + STACKED_PLOT_HEIGHT + panel_height + 2 * SPACING
                       : arrangement == Arrangement::PanelBelow ? PAIRED_HEIGHT + panel_height + SPACING
                                                                : 0;
    if (QWidget* owner = parentWidget())
        owner->setMinimumHeight(std::max(WidgetBase::MIN_HEIGHT, needed));
}
