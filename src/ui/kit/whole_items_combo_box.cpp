/*
 * Widens the drop-down's list after Qt has opened it. showPopup() lets the base class place the
 * popup, asks list_width() what the rows need, then resizes and shifts the popup between the sides
 * of the widget's window, leaving its height as Qt chose it.
 */
#include "ui/kit/whole_items_combo_box.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <algorithm>

namespace {
constexpr int WINDOW_MARGIN = 8; // the list keeps this far from the window's sides
}

WholeItemsComboBox::WholeItemsComboBox(QWidget* parent) : QComboBox(parent) {
    view()->setTextElideMode(Qt::ElideRight);
}

int WholeItemsComboBox::list_width() const {
    QAbstractItemView* list = view();
    list->ensurePolished();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, list->sizeHintForIndex(model()->index(i, modelColumn())).width());
    const int frame = list->width() - list->viewport()->width();
    const int bar = count() > maxVisibleItems() ? list->verticalScrollBar()->sizeHint().width() : 0;
    return widest + std::max(0, frame) + bar;
}

void WholeItemsComboBox::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    // When the list sits in the application window itself, setGeometry() below would resize that
    // window.
    if (popup == window())
        return;
    const QWidget* host = window();
    const QRect room(host->mapToGlobal(QPoint(WINDOW_MARGIN, 0)),
                     QSize(std::max(0, host->width() - 2 * WINDOW_MARGIN), host->height()));
    // The frame around the list comes on top of what the list itself needs.
    const int around = popup->width() - view()->width();
    // In a window 360 wide the room is 344: a list needing 500 is cut to 344, while a popup of 250
    // whose rows need 200 stays at 250.
    const int width = std::min(std::max(popup->width(), list_width() + around), room.width());
    QRect place = popup->geometry();
    place.setWidth(width);
    if (place.right() > room.right())
        place.moveRight(room.right());
    if (place.left() < room.left())
        place.moveLeft(room.left());
    popup->setGeometry(place);
}
