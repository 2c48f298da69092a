/*
 * Keeps the whole text in m_text and shows a copy cut to the current width, made afresh after each
 * resize and each change of font or style.
 */
#include "ui/kit/elided_label.h"

#include <QEvent>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent), m_text(text) {
    setTextFormat(Qt::PlainText);
    // Any width will do: the text is cut to whatever the layout gives.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

// Cuts from m_text, not from text(), so that a widened label regains its words.
void ElidedLabel::elide() {
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, contentsRect().width());
    if (shown != text())
        setText(shown);
    setToolTip(shown == m_text ? QString() : m_text);
}
