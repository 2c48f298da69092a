#pragma once
// Widgets as a page shows them, for the widget tests: configured, shown offscreen at a size
// with their layout settled, real mouse events delivered as the platform delivers them, and
// lookups of their named controls.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointF>
#include <QSize>
#include <QVariantMap>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void settle() { QApplication::processEvents(); }

// A widget configured with `params` (never configured when null) and shown at `size`.
template <class W>
std::unique_ptr<W> shown(const std::optional<QVariantMap>& params = QVariantMap{}, QSize size = {800, 380}) {
    auto widget = std::make_unique<W>();
    if (params)
        widget->configure(*params);
    widget->resize(size);
    widget->show();
    settle();
    return widget;
}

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

// A move with the left button held, as a drag makes it.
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

// The same, in the words of the state-widget tests (`using namespace shown_widget`).
namespace shown_widget {

using pointer::move;
using pointer::press;
using pointer::release;

// Any mouse event: a move carries `button` as held (none for a hover), a release holds none.
inline void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    pointer::send(target, type, at, type == QEvent::MouseMove ? Qt::NoButton : button, held);
}

template <class W>
std::unique_ptr<W> show(const QVariantMap& params, QSize size = {800, 420}) {
    return shown<W>(params, size);
}

template <class T>
T* child(const QWidget& w, const char* name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << "no control named " << name;
    return c;
}

inline QString text(const QWidget& w, const char* name) {
    const QLabel* label = child<QLabel>(w, name);
    return label ? label->text() : QString();
}

} // namespace shown_widget
