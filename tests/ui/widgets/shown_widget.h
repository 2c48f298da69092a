/*
 * Builds a widget ready for testing and then reaches it by child name or by mouse events sent
 * straight to a target. Events are handled before each call returns, so a test can check the
 * result on the next line.
 */
#pragma once
// Shared by the state-widget tests: a configured widget shown offscreen at a given size, real
// mouse events, and lookups of its named controls.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace shown_widget {

template <class W>
std::unique_ptr<W> show(const QVariantMap& params, QSize size = {800, 420}) {
    // Configured before it is sized and shown, so the first layout already has its content;
    // pending events then run to settle it.
    auto w = std::make_unique<W>();
    w->configure(params);
    w->resize(size);
    w->show();
    QApplication::processEvents();
    return w;
}

template <class T>
T* child(const QWidget& w, const char* name) {
    // EXPECT records the failure but does not stop the test, so callers must be ready for null, as
    // `text` is.
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << "no control named " << name;
    return c;
}

inline QString text(const QWidget& w, const char* name) {
    const QLabel* label = child<QLabel>(w, name);
    return label ? label->text() : QString();
}

inline void mouse(QWidget* target, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    // Qt reports no causing button for a move, only the held ones, and a release no longer counts
    // its button as held.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, target->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

inline void press(QWidget* t, QPointF p, Qt::MouseButton b = Qt::LeftButton) {
    mouse(t, QEvent::MouseButtonPress, p, b);
}
inline void move(QWidget* t, QPointF p) { mouse(t, QEvent::MouseMove, p); }
inline void release(QWidget* t, QPointF p) { mouse(t, QEvent::MouseButtonRelease, p); }

} // namespace shown_widget
