#pragma once
#include <QEvent>
#include <QEventPoint>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <functional>

class LabCamera;
class QKeyEvent;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

// The lab's input that its HUD controls do not take: a left press (or a first finger) picks an
// apparatus, Space toggles photon mode, R recomputes, F sends the camera home (and tells the lab,
// which leaves a followed stage), and the mouse,
// the wheel and the fingers move the camera. Esc is left to the main screen. Mouse events that
// the platform makes up from touches are ignored: the touch handling covers them.
class LabInput final {
public:
    struct Actions {
        std::function<void(const QPointF&)> pick; // view pixels
        std::function<void()> run;                // the lab_run action
        std::function<void()> reset;              // the lab_reset action
        std::function<void()> home;               // after F has sent the camera home
        // Whether a point lies on a HUD control, which then keeps the touch.
        std::function<bool(const QPoint&)> over_hud;
        // The pointer moved with no button held (view pixels).
        std::function<void(const QPointF&)> hover = {};
    };

    static constexpr int WHEEL_STEP = 120; // eighths of a degree per notch

    LabInput(LabCamera& camera, Actions actions);

    void mouse_pressed(QMouseEvent* event);
    void mouse_released(QMouseEvent* event);
    void mouse_moved(QMouseEvent* event);
    void wheel_turned(QWheelEvent* event);
    // True when the key was the lab's.
    bool key_pressed(QKeyEvent* event);
    // One finger of a touch event, in view pixels.
    struct TouchPoint {
        int id = 0;
        QEventPoint::State state = QEventPoint::Unknown;
        QPointF position;
    };
    // True when the touch was the lab's; false leaves it to the HUD.
    bool touched(QTouchEvent* event);
    bool touched(QEvent::Type type, const QList<TouchPoint>& points);

private:
    LabCamera& m_camera;
    Actions m_actions;
    QPointF m_last;
    int m_wheel = 0;
};
