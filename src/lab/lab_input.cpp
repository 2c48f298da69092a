/*
 * Turns mouse, wheel, key and touch events into calls on the camera and on the owner's actions;
 * pick, run, reset, home, hover and over_hud may each be left empty. A left press picks and still
 * goes to the camera, so a drag can start on an apparatus. Mouse moves are sent as differences
 * from m_last, which a press resets, whereas fingers are sent by id with their position.
 * key_pressed() and touched() return whether the event was used.
 */
#include "lab/lab_input.h"

#include "lab/lab_camera.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

namespace {

bool made_up(const QMouseEvent* event) { return event->source() != Qt::MouseEventNotSynthesized; }

} // namespace

LabInput::LabInput(LabCamera& camera, Actions actions) : m_camera(camera), m_actions(std::move(actions)) {}

void LabInput::mouse_pressed(QMouseEvent* event) {
    if (made_up(event))
        return;
    event->accept();
    m_last = event->position();
    if (event->button() == Qt::LeftButton && m_actions.pick)
        m_actions.pick(event->position());
    m_camera.button_pressed(event->button(), event->modifiers() & Qt::ShiftModifier);
}

void LabInput::mouse_released(QMouseEvent* event) {
    if (made_up(event))
        return;
    event->accept();
    m_camera.button_released(event->button());
}

void LabInput::mouse_moved(QMouseEvent* event) {
    if (made_up(event))
        return;
    event->accept();
    if (event->buttons() == Qt::NoButton && m_actions.hover)
        m_actions.hover(event->position());
    m_camera.moved(event->position() - m_last);
    m_last = event->position();
}

void LabInput::wheel_turned(QWheelEvent* event) {
    event->accept();
    m_wheel += event->angleDelta().y();
    // Small turns add up until they make a notch: three of 50 give 0, 0 and 1 step, with 30 kept.
    // Division truncates towards zero, so -130 from rest gives -1 step and keeps -10.
    const int steps = m_wheel / WHEEL_STEP;
    m_wheel -= steps * WHEEL_STEP;
    m_camera.wheel(steps);
}

bool LabInput::key_pressed(QKeyEvent* event) {
    // A held key acts once, but its repeats are still claimed so that they do not go on to another
    // handler.
    if (event->isAutoRepeat())
        return event->key() == Qt::Key_Space || event->key() == Qt::Key_R || event->key() == Qt::Key_F;
    switch (event->key()) {
    case Qt::Key_Space:
        if (m_actions.run)
            m_actions.run();
        return true;
    case Qt::Key_R:
        if (m_actions.reset)
            m_actions.reset();
        return true;
    case Qt::Key_F:
        // The camera goes first, so a home action that moves it again has the last word.
        m_camera.go_home();
        if (m_actions.home)
            m_actions.home();
        return true;
    default:
        return false;
    }
}

bool LabInput::touched(QTouchEvent* event) {
    QList<TouchPoint> points;
    for (const QEventPoint& point : event->points())
        points.append({point.id(), point.state(), point.position()});
    return touched(event->type(), points);
}

bool LabInput::touched(QEvent::Type type, const QList<TouchPoint>& points) {
    // Only the start of a touch is tested, by its first point: a finger that starts on the view
    // and slides over a HUD control stays with the camera.
    if (type == QEvent::TouchBegin && m_actions.over_hud && !points.isEmpty() &&
        m_actions.over_hud(points.front().position.toPoint()))
        return false;
    if (type == QEvent::TouchCancel) {
        // A cancelled touch brings no separate releases, so each listed finger is let go whatever
        // its state says.
        for (const TouchPoint& point : points)
            m_camera.touch_released(point.id);
        return true;
    }
    for (const TouchPoint& point : points) {
        switch (point.state) {
        case QEventPoint::Pressed:
            m_camera.touch_pressed(point.id, point.position);
            // The count is read after the press is registered, so 1 means this finger is alone; a
            // second finger does not pick.
            if (m_camera.touch_count() == 1 && m_actions.pick)
                m_actions.pick(point.position);
            break;
        case QEventPoint::Updated:
            m_camera.touch_dragged(point.id, point.position);
            break;
        case QEventPoint::Released:
            m_camera.touch_released(point.id);
            break;
        // Fingers that have not moved since the last event end up here.
        default:
            break;
        }
    }
    return true;
}
