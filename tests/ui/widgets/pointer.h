#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

// Real mouse events for the widget tests, delivered as the platform delivers them.
namespace pointer {

inline bool send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                 Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

inline bool press(QWidget* target, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    return send(target, QEvent::MouseButtonPress, at, button, button);
}

inline bool move(QWidget* target, QPointF at) {
    return send(target, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

inline bool release(QWidget* target, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    return send(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// Press, move through the points, release at the last one.
inline void drag(QWidget* target, std::initializer_list<QPointF> path) {
    QPointF last;
    bool first = true;
    for (const QPointF p : path) {
        first ? press(target, p) : move(target, p);
        first = false;
        last = p;
    }
    release(target, last);
}

} // namespace pointer
