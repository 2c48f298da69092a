#include "ui/widgets/plot_row.h"

#include "ui/widgets/kit_controls.h"
#include "ui/widgets/pattern_plot.h"
#include "ui/widgets/widget_base.h"

#include <algorithm>

#include <QBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

PlotRow::PlotRow(QWidget* owner, WidgetKit::Canvas::DrawFn draw, WidgetKit::Canvas::InputFn input,
                 int canvas_share, int plot_share, int panel_width)
    : QWidget(owner), m_canvas(new WidgetKit::Canvas(std::move(draw), std::move(input), this)),
      m_plot(new PatternPlot(this)), m_panel_width(panel_width) {
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_plot->setObjectName(QStringLiteral("plot"));
    m_plot->show_legend = false;
    m_plot->padding = PatternPlot::widget_padding();
    // Its own minimum must not hold the owner wide: below it, the row stacks instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* fill = new QVBoxLayout(owner);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
    m_box = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(SPACING);
    m_panel = WidgetKit::side_panel(panel_width);
    m_panel->setParent(this);
    m_box->addWidget(m_canvas, canvas_share);
    m_box->addWidget(m_plot, plot_share);
    m_box->addWidget(m_panel, 0);
    arrange(false);
}

bool PlotRow::fits_in_row(int width, int panel_width) {
    return width >= CANVAS_MIN_WIDTH + PLOT_MIN_WIDTH + panel_width + 2 * SPACING;
}

void PlotRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool stacked = !fits_in_row(event->size().width(), m_panel_width);
    if (stacked != m_stacked)
        arrange(stacked);
}

void PlotRow::arrange(bool stacked) {
    m_stacked = stacked;
    m_box->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_canvas->setMinimumSize(stacked ? 0 : CANVAS_MIN_WIDTH, stacked ? STACKED_CANVAS_HEIGHT : 0);
    m_plot->setMinimumSize(stacked ? 0 : PLOT_MIN_WIDTH, stacked ? STACKED_PLOT_HEIGHT : 0);
    if (stacked) {
        m_panel->setMinimumWidth(0);
        m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_panel->setFixedWidth(m_panel_width);
    }
    // The stacked parts need more height than a row; the widget asks the page for it.
    const int needed =
        STACKED_CANVAS_HEIGHT + STACKED_PLOT_HEIGHT + m_panel->sizeHint().height() + 2 * SPACING;
    if (QWidget* owner = parentWidget())
        owner->setMinimumHeight(stacked ? std::max(WidgetBase::MIN_HEIGHT, needed) : WidgetBase::MIN_HEIGHT);
}
