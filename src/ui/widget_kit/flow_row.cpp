/*
 * Places items left to right at their hinted size and starts a new line when the next one would
 * pass the right edge. One routine, arrange(), serves both questions Qt asks: heightForWidth()
 * uses it as a dry run and setGeometry() to move the items, so both follow the same line breaks.
 */
#include "ui/widget_kit/flow_row.h"

#include <QWidget>

#include <algorithm>

namespace {
// Controls without a size hint of their own (a dial) still take their minimum size.
QSize hint_of(const QLayoutItem* item) { return item->sizeHint().expandedTo(item->minimumSize()); }
} // namespace

FlowRow::FlowRow(QWidget* parent, int spacing, bool centred)
    : QLayout(parent), m_spacing(spacing), m_centred(centred) {
    // arrange() fills the whole rectangle it is given and reads no margins, so they have to be
    // zero.
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items; deleting a widget's item leaves the widget to its parent.
FlowRow::~FlowRow() { qDeleteAll(m_items); }

QWidget* FlowRow::make(QWidget* parent, int spacing, bool centred) {
    auto* box = new QWidget(parent);
    // Constructing a layout on a widget installs it there, so `box` owns it and no pointer is
    // kept.
    new FlowRow(box, spacing, centred);
    if (parent && parent->layout())
        parent->layout()->addWidget(box);
    return box;
}

void FlowRow::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowRow::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowRow::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// At worst each item has a line to itself, so the largest single item sets the minimum.
QSize FlowRow::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

QSize FlowRow::sizeHint() const {
    int width = 0, height = 0;
    for (const QLayoutItem* item : m_items) {
        width += hint_of(item).width() + (width > 0 ? m_spacing : 0);
        height = std::max(height, hint_of(item).height());
    }
    return {width, height};
}

void FlowRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::arrange(const QRect& rect, bool apply) const {
    QList<QLayoutItem*> line;
    int y = rect.y(), width = 0, line_height = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = hint_of(item);
        // Widths 50, 60 and 40 with spacing 6 in 120 px: 50 + 6 + 60 = 116 fits, 116 + 6 + 40 =
        // 162 does not, so the third starts a line. The first item of a line is taken however wide
        // it is.
        if (!line.isEmpty() && width + m_spacing + hint.width() > rect.width()) {
            if (apply)
                place_line(line, rect, y, width);
            y += line_height + m_spacing;
            line.clear();
            width = line_height = 0;
        }
        width += (line.isEmpty() ? 0 : m_spacing) + hint.width();
        line_height = std::max(line_height, hint.height());
        line.append(item);
    }
    if (apply && !line.isEmpty())
        place_line(line, rect, y, width);
    return y + line_height - rect.y();
}

void FlowRow::place_line(const QList<QLayoutItem*>& line, const QRect& rect, int y, int width) const {
    int x = rect.x() + (m_centred ? std::max(0, (rect.width() - width) / 2) : 0);
    for (QLayoutItem* item : line) {
        const QSize hint = hint_of(item);
        // An item wider than the row is cut to the row's width; it is alone on its line.
        item->setGeometry(QRect(QPoint(x, y), QSize(std::min(hint.width(), rect.width()), hint.height())));
        x += hint.width() + m_spacing;
    }
}
