/*
 * Shrinks the chosen entry of a combo box until it fits the edit field. A change of index and a
 * resize both lead to the same fitting step, which starts again from the full size, so the text
 * grows back when there is room.
 */
#include "ui/widget_kit/kit_drop_down.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace WidgetKit {

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
    set_text_size(TEXT_SIZE);
    connect(this, &QComboBox::currentIndexChanged, this, &DropDown::fit_text);
}

void DropDown::set_text_size(int size) {
    // The theme sets the face by style sheet, so the size has to be set the same way.
    m_text_size = size;
    setStyleSheet(
        QStringLiteral("QComboBox { font-size: %1px; } QComboBox QAbstractItemView { font-size: %2px; }")
            .arg(size)
            .arg(TEXT_SIZE));
}

void DropDown::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    fit_text();
}

void DropDown::fit_text() {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const double room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    QFont f = font();
    int size = TEXT_SIZE;
    // The smallest size is taken without being measured, so the loop ends there even if the text
    // is still too wide.
    for (; size > MIN_TEXT_SIZE; --size) {
        f.setPixelSize(size);
        if (QFontMetricsF(f).horizontalAdvance(currentText()) <= room)
            break;
    }
    if (size != m_text_size)
        set_text_size(size);
}

} // namespace WidgetKit
