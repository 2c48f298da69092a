#pragma once
#include "lab_model/camera_framing.h"

#include <QObject>
#include <QRectF>
#include <QPointF>
#include <QVector3D>
#include <functional>
#include <utility>
#include <vector>

class Camera;

// The camera rig of a lab: a perspective camera orbiting a target on the table. Input sets
// goals; step() lets the visible pose follow them smoothly. The picture is centred on the part
// of the view that the HUD leaves free (the view frame), and the home view backs off from the
// lab's own distance when the apparatus would not fit inside that part.
class LabCamera final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabCamera)
public:
    static constexpr double FOV_DEGREES = 45.0;
    static constexpr double PITCH_MIN = -5.0;
    static constexpr double PITCH_MAX = 85.0;
    static constexpr double FRAME_MARGIN = 12.0; // px kept free around the apparatus at home

    // Named "CameraRig". Drives `camera` (field of view, planes and pose) from now on.
    explicit LabCamera(Camera& camera, QObject* parent = nullptr);

    double min_distance = 0.25;
    double max_distance = 6.0;
    double orbit_speed = 0.35; // degrees per pixel
    double pan_speed = 0.0016; // per pixel, times the distance
    double zoom_factor = 1.12; // per wheel step
    double smoothing = 14.0;   // per second
    // Whether the reader asked for less motion: then the camera jumps to its goals.
    std::function<bool()> reduce_motion;

    Camera& camera() { return m_camera; }
    const CameraPose& pose() const { return m_pose; }
    const CameraPose& goals() const { return m_goals; }
    // The home view: the lab's own, backed off as far as the apparatus needs to fit the frame.
    const CameraPose& home() const { return m_home; }
    // The home view as the lab set it.
    const CameraPose& lab_home() const { return m_lab_home; }

    void set_home(const QVector3D& target, double distance, double yaw, double pitch);
    void go_home();
    // Puts the camera at `pose` at once (an opened set-up), without gliding there.
    void place(const CameraPose& pose);
    // Sets the target goal and, when `distance` is positive, the distance goal.
    void focus_on(const QVector3D& point, double distance = -1.0);

    // The part of the view, in view pixels, where the picture belongs; empty: the whole view.
    void set_view_frame(const QRectF& free);
    const QRectF& view_frame() const { return m_frame; }
    // What the home view must show (the apparatus, their labels).
    void set_subject(FramingSubject subject);
    // How far the picture is moved, as fractions of the view: x to the right, y upwards.
    QPointF shift() const;
    double screen_shift() const { return shift().y(); }

    // Follows the goals for dt seconds (at once with reduced motion) and applies the pose.
    void step(double dt);
    // Puts the camera where the pose says, framed for the camera's current viewport.
    void apply_pose();
    bool settled() const { return m_pose == m_goals; }

    // Mouse input in widget pixels (y downwards); `steps` > 0 for the wheel turned up.
    void button_pressed(Qt::MouseButton button, bool shift);
    void button_released(Qt::MouseButton button);
    void moved(const QPointF& delta);
    void wheel(int steps);

    // Touch input by finger index, in widget pixels.
    void touch_pressed(int index, const QPointF& position);
    void touch_released(int index);
    void touch_dragged(int index, const QPointF& position);
    int touch_count() const { return int(m_touches.size()); }

private:
    void orbit(const QPointF& delta);
    void pan(const QPointF& delta);
    double clamp_distance(double d) const;
    // The home from the lab's home, the frame and the subject; a camera still resting at the old
    // home moves to the new one.
    void refit_home();
    QPointF* touch(int index);

    Camera& m_camera;
    CameraPose m_pose;
    CameraPose m_goals;
    CameraPose m_home;
    CameraPose m_lab_home;
    QRectF m_frame;
    FramingSubject m_subject;
    bool m_orbiting = false;
    bool m_panning = false;
    std::vector<std::pair<int, QPointF>> m_touches; // in order of first contact
};
