/*
 * Mouse, wheel and touch handlers change only the goals, and step() moves the visible pose towards
 * them and writes it to the camera. The home view is derived from the lab's own home, the view
 * frame and the subject, so a change to any of these goes through refit_home(). Nothing glides
 * unless step() is called for each frame; set_view_frame() and place() show their effect at once.
 */
#include "lab/lab_camera.h"

#include "render/camera.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Closer than this to its goals the pose takes them, so that a resting camera costs nothing.
constexpr double SETTLE = 1e-5;

// The separation of two fingers never drops below a pixel, so a pinch never divides by zero.
constexpr double MIN_SEPARATION = 1.0;

double separation(const QPointF& a, const QPointF& b) {
    return std::max(MIN_SEPARATION, std::hypot(a.x() - b.x(), a.y() - b.y()));
}

double lerp(double a, double b, double k) { return a + (b - a) * k; }

} // namespace

LabCamera::LabCamera(Camera& camera, QObject* parent) : QObject(parent), m_camera(camera) {
    setObjectName(QStringLiteral("CameraRig"));
    m_camera.fov_degrees = float(FOV_DEGREES);
    m_camera.near_plane = 0.01f;
    m_camera.far_plane = 50.0f;
    m_goals = m_pose;
    m_home = m_pose;
    m_lab_home = m_pose;
    apply_pose();
}

void LabCamera::set_home(const QVector3D& target, double distance, double yaw, double pitch) {
    m_lab_home = {target, distance, yaw, pitch};
    m_home = m_lab_home;
    // The goals must equal the home here, or refit_home() would take the camera for one moved by
    // the user and leave it behind.
    m_goals = m_home;
    refit_home();
}

void LabCamera::set_view_frame(const QRectF& free) {
    if (free == m_frame)
        return;
    m_frame = free;
    refit_home();
    // The shift depends on the frame, so even an unchanged pose has to be written again.
    apply_pose();
}

void LabCamera::set_subject(FramingSubject subject) {
    m_subject = std::move(subject);
    refit_home();
}

QPointF LabCamera::shift() const { return CameraFraming::shift_for(m_camera.viewport(), m_frame); }

void LabCamera::refit_home() {
    // The fit starts from the lab's home and not from the last fitted one, so repeated refits
    // don't add up and a larger frame brings the camera closer again.
    CameraPose home = CameraFraming::fit_home(m_camera, m_lab_home, shift(), m_subject, m_frame, FRAME_MARGIN,
                                              max_distance);
    home.distance = clamp_distance(home.distance);
    // Compared before m_home is overwritten; a view the user has moved away from home keeps its
    // goals.
    const bool resting = m_goals == m_home;
    m_home = home;
    if (resting)
        m_goals = m_home;
}

void LabCamera::go_home() { m_goals = m_home; }

void LabCamera::place(const CameraPose& pose) {
    // With the pose alone set, the next step() would glide back to the old goals.
    m_goals = pose;
    m_pose = pose;
    apply_pose();
}

void LabCamera::focus_on(const QVector3D& point, double distance) {
    m_goals.target = point;
    if (distance > 0.0)
        m_goals.distance = distance;
}

void LabCamera::step(double dt) {
    // The share of the remaining way covered in this step: 14 per second at 1/60 s gives about
    // 0.23. From 1/14 s upwards it is 1, so a slow frame lands on the goals and never overshoots.
    const double k = reduce_motion && reduce_motion() ? 1.0 : std::clamp(smoothing * dt, 0.0, 1.0);
    const bool close = (m_goals.target - m_pose.target).length() < SETTLE &&
                       std::abs(m_goals.distance - m_pose.distance) < SETTLE &&
                       std::abs(m_goals.yaw - m_pose.yaw) < SETTLE &&
                       std::abs(m_goals.pitch - m_pose.pitch) < SETTLE;
    if (k >= 1.0 || close) {
        // Assigning the goals makes the two poses exactly equal, which settled() tests for.
        m_pose = m_goals;
    } else {
        m_pose.target += (m_goals.target - m_pose.target) * float(k);
        m_pose.distance = lerp(m_pose.distance, m_goals.distance, k);
        m_pose.yaw = lerp(m_pose.yaw, m_goals.yaw, k);
        m_pose.pitch = lerp(m_pose.pitch, m_goals.pitch, k);
    }
    apply_pose();
}

void LabCamera::apply_pose() { CameraFraming::place(m_camera, m_pose, shift()); }

void LabCamera::button_pressed(Qt::MouseButton button, bool shift) {
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        // Shift counts at the press only; letting it go during the drag doesn't change the mode.
        m_panning = shift;
        m_orbiting = !shift;
    } else if (button == Qt::MiddleButton) {
        m_panning = true;
    }
}

void LabCamera::button_released(Qt::MouseButton button) {
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        m_orbiting = false;
        m_panning = false;
    } else if (button == Qt::MiddleButton) {
        m_panning = false;
    }
}

void LabCamera::moved(const QPointF& delta) {
    // Panning wins when both flags are set: the middle button pressed during an orbit pans, and
    // its release resumes the orbit.
    if (m_panning)
        pan(delta);
    else if (m_orbiting)
        orbit(delta);
}

void LabCamera::wheel(int steps) {
    if (steps == 0)
        return;
    // Two steps give 1.12 squared, about 1.254, so a distance of 2 becomes about 1.59 or 2.51
    // before clamping.
    const double factor = std::pow(zoom_factor, double(std::abs(steps)));
    m_goals.distance = clamp_distance(steps > 0 ? m_goals.distance / factor : m_goals.distance * factor);
}

void LabCamera::touch_pressed(int index, const QPointF& position) {
    if (QPointF* known = touch(index))
        *known = position;
    else
        m_touches.emplace_back(index, position);
}

void LabCamera::touch_released(int index) {
    std::erase_if(m_touches, [index](const auto& t) { return t.first == index; });
}

void LabCamera::touch_dragged(int index, const QPointF& position) {
    QPointF* known = touch(index);
    if (!known) {
        // A finger first seen in a drag has no earlier position, so it is only recorded and the
        // view doesn't jump.
        m_touches.emplace_back(index, position);
        return;
    }
    if (m_touches.size() == 1) {
        orbit(position - *known);
    } else {
        // The two earliest fingers steer; dragging a third leaves both points as they were and
        // moves nothing. Fingers spreading from 100 to 200 px halve the distance goal.
        const QPointF a = m_touches[0].second;
        const QPointF b = m_touches[1].second;
        const QPointF new_a = m_touches[0].first == index ? position : a;
        const QPointF new_b = m_touches[1].first == index ? position : b;
        pan((new_a + new_b) / 2.0 - (a + b) / 2.0);
        m_goals.distance = clamp_distance(m_goals.distance * separation(a, b) / separation(new_a, new_b));
    }
    *known = position;
}

void LabCamera::orbit(const QPointF& delta) {
    // Yaw is not wrapped at 360 degrees, so the pose follows the way dragged instead of turning
    // back the long way.
    m_goals.yaw -= delta.x() * orbit_speed;
    m_goals.pitch = std::clamp(m_goals.pitch + delta.y() * orbit_speed, PITCH_MIN, PITCH_MAX);
}

void LabCamera::pan(const QPointF& delta) {
    const QVector3D move = m_camera.right() * float(delta.x()) - m_camera.up() * float(delta.y());
    // Scaled by the visible distance: at distance 2, a drag of 100 px to the right moves the
    // target by 0.32 times the camera's right vector, to the left.
    m_goals.target -= move * float(pan_speed * m_pose.distance);
}

double LabCamera::clamp_distance(double d) const { return std::clamp(d, min_distance, max_distance); }

// The pointer goes into m_touches and is valid only until an entry is added or erased.
QPointF* LabCamera::touch(int index) {
    for (auto& [id, position] : m_touches)
        if (id == index)
            return &position;
    return nullptr;
}
