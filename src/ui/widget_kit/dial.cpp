/*
 * Shows an angle as a disc with a handle on its rim and lets the pointer turn it. geometry()
 * places the disc for both painting and hit testing, so what is drawn and what can be grabbed
 * agree. A left press on the disc starts a drag, moves pass through turn_to(), and the release
 * ends it.
 */
#include "ui/widget_kit/dial.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/widget_kit.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace WidgetKit {

Dial::Geometry Dial::geometry(QSizeF size, double angle_deg) {
    Geometry g;
    // The 44 leaves height for the title above and the reading below. A size of 200 by 200 gives
    // min(200, 156) / 2 - 10 = 68 and a centre of (100, 90); a very small widget stops at 12.
    g.radius = std::max(12.0, std::min(size.width(), size.height() - 44.0) / 2.0 - 10.0);
    g.centre = QPointF(size.width() / 2.0, 20.0 + g.radius + 2.0);
    g.handle = g.centre + g.radius * direction(angle_deg);
    return g;
}

Dial::Dial(const QString& title, double angle, QWidget* parent)
    : QWidget(parent), m_angle(angle), m_title(title) {
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
}

// Does not emit changed(), so a slot connected to that signal can call this without starting a
// loop.
void Dial::set_angle(double degrees) {
    if (degrees == m_angle)
        return;
    m_angle = degrees;
    update();
}

void Dial::set_title(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    update();
}

void Dial::set_color(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

// Takes effect at the next turn by the pointer; the current angle stays as it is.
void Dial::set_full_turn(bool full_turn) { m_full_turn = full_turn; }

void Dial::set_opacity(double opacity) {
    const double clamped = std::clamp(opacity, 0.0, 1.0);
    if (clamped == m_opacity)
        return;
    m_opacity = clamped;
    update();
}

void Dial::paintEvent(QPaintEvent*) {
    QPainter c(this);
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setOpacity(m_opacity);
    const QSizeF size = this->size();
    const Geometry g = geometry(size, m_angle);
    const double R = g.radius;
    polarizer_disc(c, g.centre, R, m_angle, m_color);
    const QColor tick = Palette::TEXT_MUTED;
    line(c, g.centre + QPointF(R + 2, 0), g.centre + QPointF(R + 6, 0), tick, 1.0);
    line(c, g.centre - QPointF(0, R + 2), g.centre - QPointF(0, R + 6), tick, 1.0);
    // Drawn after the disc so that the handle lies on top of its rim.
    rimmed_disc(c, g.handle, 7.0, Palette::PINK, Palette::WHITE, 1.2, 24);
    text_centered(c, ThemeBuilder::body(600), {size.width() / 2.0, 14.0}, m_title, 14, Palette::TEXT_DIM);
    text_centered(c, ThemeBuilder::mono(), {size.width() / 2.0, size.height() - 6.0}, fmt_deg(m_angle),
                  FONT_TEXT, Palette::TEXT);
}

void Dial::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void Dial::turn_to(QPointF pointer) {
    const Geometry g = geometry(size(), m_angle);
    const auto a = angle_from_pointer(pointer, g.centre, DEAD_RADIUS, m_full_turn ? 360.0 : 180.0);
    // No angle, or the same one, ends here without a repaint or a signal.
    if (!a || *a == m_angle)
        return;
    m_angle = *a;
    update();
    // Sent last, so a listener that reads the dial finds the new angle.
    Q_EMIT changed(m_angle);
}

void Dial::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    const Geometry g = geometry(size(), m_angle);
    const QPointF d = event->position() - g.centre;
    // A press beyond the margin is still accepted but starts no drag. One inside turns the dial at
    // once, before any move.
    m_dragging = std::hypot(d.x(), d.y()) <= g.radius + GRAB_MARGIN;
    if (m_dragging)
        turn_to(event->position());
}

void Dial::mouseMoveEvent(QMouseEvent* event) {
    // The distance is not tested again, so a drag goes on when the pointer leaves the disc.
    if (!m_dragging) {
        event->ignore();
        return;
    }
    event->accept();
    turn_to(event->position());
}

void Dial::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves a drag with the left one running.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_dragging = false;
}

} // namespace WidgetKit
