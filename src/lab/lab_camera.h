#pragma once
#include <QObject>
#include <QPointF>
#include <QVector3D>
#include <utility>
#include <vector>

class Camera;

// Where an orbit camera stands: the point it looks at, how far away, and from which side.
struct CameraPose {
    QVector3D target{0.0f, 0.1f, 0.0f};
    double distance = 1.6; // m
    double yaw = -35.0;    // degrees about the vertical; 0 on the +z side, positive towards +x
    double pitch = 28.0;   // degrees above the horizontal

    bool operator==(const CameraPose&) const = default;
};

// The camera rig of a lab: a perspective camera orbiting a target on the table. Input sets
// goals; step() lets the visible pose follow them smoothly. It also lifts the picture while a
// bottom sheet covers the lower part of a portrait window (screen_shift).
class LabCamera final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabCamera)
public:
    static constexpr double FOV_DEGREES = 45.0;
    static constexpr double PITCH_MIN = -5.0;
    static constexpr double PITCH_MAX = 85.0;

    // Named "CameraRig". Drives `camera` (field of view, planes and pose) from now on.
    explicit LabCamera(Camera& camera, QObject* parent = nullptr);

    double min_distance = 0.25;
    double max_distance = 6.0;
    double orbit_speed = 0.35; // degrees per pixel
    double pan_speed = 0.0016; // per pixel, times the distance
    double zoom_factor = 1.12; // per wheel step
    double smoothing = 14.0;   // per second

    Camera& camera() { return m_camera; }
    const CameraPose& pose() const { return m_pose; }
    const CameraPose& goals() const { return m_goals; }
    const CameraPose& home() const { return m_home; }

    void set_home(const QVector3D& target, double distance, double yaw, double pitch);
    void go_home();
    // Sets the target goal and, when `distance` is positive, the distance goal.
    void focus_on(const QVector3D& point, double distance = -1.0);

    double screen_shift() const { return m_screen_shift; }
    // Fraction of the view height by which the picture is moved up.
    void set_screen_shift(double shift);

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
    QPointF* touch(int index);

    Camera& m_camera;
    CameraPose m_pose;
    CameraPose m_goals;
    CameraPose m_home;
    double m_screen_shift = 0.0;
    bool m_orbiting = false;
    bool m_panning = false;
    std::vector<std::pair<int, QPointF>> m_touches; // in order of first contact
};
