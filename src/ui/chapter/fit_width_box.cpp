/*
 * Ties a widget's minimum height to its width and places its direct children by hand, with no
 * QLayout of its own. A new ratio, height limit or size, and a child's polish or layout request,
 * all lead to arrange().
 */
#include "ui/chapter/fit_width_box.h"

#include <QEvent>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {
constexpr int SIDE_MARGIN = 8;
constexpr char SIDE_PROPERTY[] = "side";
} // namespace

FitWidthBox::FitWidthBox(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void FitWidthBox::set_ratio(double ratio) {
    m_ratio = ratio;
    arrange();
}

void FitWidthBox::set_max_height(double max_height) {
    m_max_height = max_height;
    arrange();
}

// Only stores the tag on the child; the position changes at the next arrange().
void FitWidthBox::set_side(QWidget* child, const QString& side) { child->setProperty(SIDE_PROPERTY, side); }

double FitWidthBox::fitted_height(double width) const {
    const double h = width / std::max(0.01, m_ratio);
    return m_max_height > 0.0 ? std::min(h, m_max_height) : h;
}

bool FitWidthBox::event(QEvent* event) {
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

void FitWidthBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void FitWidthBox::arrange() {
    // Small differences are left alone so that the layout around the box settles.
    const double h = fitted_height(width());
    // A new minimum height can bring another resize and so another arrange(). Rounding is off by
    // at most 0.5, so the second pass finds nothing to change: 800 wide at 16:9 gives 450 and
    // stays there.
    if (std::abs(minimumHeight() - h) > 0.5)
        setMinimumHeight(int(std::lround(h)));
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString side = child->property(SIDE_PROPERTY).toString();
        if (side != QLatin1String("left") && side != QLatin1String("right")) {
            child->setGeometry(rect());
            continue;
        }
        // A child without a size hint reports -1 by -1; its minimum size then decides.
        const QSize size = child->minimumSizeHint().expandedTo(child->minimumSize());
        const int x = side == QLatin1String("left") ? SIDE_MARGIN : width() - SIDE_MARGIN - size.width();
        child->setGeometry(QRect(QPoint(x, (height() - size.height()) / 2), size));
    }
}
