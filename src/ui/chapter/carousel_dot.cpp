/*
 * Draws one round dot whose radius and colour depend on a flag: set_current() changes it and asks
 * for a repaint, and paintEvent() reads it.
 */
#include "ui/chapter/carousel_dot.h"

#include "ui/theme/palette.h"

#include <QPainter>

CarouselDot::CarouselDot(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("CarouselDot"));
    // The clickable area is 28 by 28, much larger than the disc, which is at most 10 across.
    setFixedSize(28, 28);
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void CarouselDot::set_current(bool current) {
    if (current == m_current)
        return;
    m_current = current;
    update();
}

void CarouselDot::paintEvent(QPaintEvent*) {
    // No background in any state: the disc is the whole look.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_current ? Palette::ACCENT_SOFT : Palette::BORDER);
    const double radius = m_current ? 5.0 : 4.0;
    painter.drawEllipse(QRectF(rect()).center(), radius, radius);
}
