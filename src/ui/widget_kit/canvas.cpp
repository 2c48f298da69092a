/*
 * Turns Qt's paint, mouse and touch events into calls of the owner's two functions. Painting
 * prepares a painter and passes it to draw_fn; mouse and touch input both go through deliver() to
 * input_fn, so the owner handles one kind of event.
 */
#include "ui/widget_kit/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

namespace WidgetKit {

Canvas::Canvas(DrawFn draw, InputFn input, QWidget* parent)
    : QWidget(parent), draw_fn(std::move(draw)), input_fn(std::move(input)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without this attribute Qt sends no touch events to the widget and event() would have nothing
    // to translate.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void Canvas::paintEvent(QPaintEvent*) {
    if (!draw_fn)
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    draw_fn(*this, painter);
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void Canvas::deliver(PointerEvent::Kind kind, QPointF pos, bool primary) {
    // Calling an empty std::function throws, so input is dropped when there is no receiver.
    if (input_fn)
        input_fn(*this, PointerEvent{kind, pos, primary});
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
    deliver(PointerEvent::Kind::Press, event->position(), event->button() == Qt::LeftButton);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // A move event reports no single button, so the held buttons are tested instead.
    deliver(PointerEvent::Kind::Move, event->position(), (event->buttons() & Qt::LeftButton) != 0);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    deliver(PointerEvent::Kind::Release, event->position(), event->button() == Qt::LeftButton);
}

bool Canvas::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        // Accepting the begin event makes Qt send the rest of the touch here, and keeps it from
        // being repeated as mouse events.
        event->accept();
        // A cancel is let through even without points, because it is delivered as a Release and a
        // drag must end. Its position is then (0, 0).
        if (touch->points().isEmpty() && event->type() != QEvent::TouchCancel)
            return true;
        const QPointF pos = touch->points().isEmpty() ? QPointF() : touch->points().first().position();
        const auto kind = event->type() == QEvent::TouchBegin    ? PointerEvent::Kind::Press
                          : event->type() == QEvent::TouchUpdate ? PointerEvent::Kind::Move
                                                                 : PointerEvent::Kind::Release;
        deliver(kind, pos, true);
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

} // namespace WidgetKit
