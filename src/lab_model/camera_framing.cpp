/*
 * Stands an orbit camera so that its subject shows inside the free part of the view, as close as
 * that allows. shift_for turns the free rectangle into a picture shift, place applies pose and
 * shift to a camera, and shows_all projects the subject through the placed camera. fit_distance
 * bisects on that test, and fit_home compares the distances it finds for several views. Nothing is
 * kept between calls, but the viewport must be set beforehand because place reads it.
 */
#include "lab_model/camera_framing.h"

#include "render/camera.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace CameraFraming {

namespace {

constexpr int BISECTIONS = 40;
// Other views tried when the lab's own does not fit: turned towards the source, raised.
constexpr double YAW_STEPS[] = {0.0, -10.0, -20.0, -30.0};
constexpr double PITCH_STEPS[] = {0.0, 10.0, 20.0};
// Another view replaces the lab's own only when it comes at least this much closer.
constexpr double BETTER = 0.9;

bool shows_all(Camera& camera, const CameraPose& pose, QPointF shift, const FramingSubject& subject,
               const QRectF& inside) {
    place(camera, pose, shift);
    const auto seen = [&](const QVector3D& p) {
        const QVector3D at = camera.project(p);
        return at.z() > 0.0f && inside.contains(QPointF(at.x(), at.y()));
    };
    if (!std::all_of(subject.points.begin(), subject.points.end(), seen))
        return false;
    // Labels face the camera, so their corners depend on the axes of this pose and can only be
    // worked out after place.
    const QVector3D right = camera.right();
    const QVector3D up = camera.up();
    return std::all_of(subject.labels.begin(), subject.labels.end(), [&](const FramingSubject::Label& l) {
        const QVector3D w = right * float(l.half.width());
        const QVector3D h = up * float(l.half.height());
        return seen(l.at - w - h) && seen(l.at + w - h) && seen(l.at - w + h) && seen(l.at + w + h);
    });
}

} // namespace

QPointF shift_for(QSizeF view, const QRectF& free) {
    if (free.isEmpty() || view.width() <= 0.0 || view.height() <= 0.0)
        return {};
    // Screen y grows downwards and the shift's y upwards, hence the swapped terms. In a 1000 × 800
    // view a free centre at (300, 300) gives (-0.2, 0.125).
    return {(free.center().x() - view.width() / 2.0) / view.width(),
            (view.height() / 2.0 - free.center().y()) / view.height()};
}

void place(Camera& camera, const CameraPose& pose, QPointF shift) {
    const QSizeF view = camera.viewport();
    const bool portrait = view.height() > view.width();
    camera.fov_axis = portrait ? Camera::FovAxis::Horizontal : Camera::FovAxis::Vertical;

    const double yaw = qDegreesToRadians(pose.yaw);
    const double pitch = qDegreesToRadians(pose.pitch);
    const QVector3D offset(float(std::cos(pitch) * std::sin(yaw)), float(std::sin(pitch)),
                           float(std::cos(pitch) * std::cos(yaw)));
    camera.set_position(pose.target + offset * float(pose.distance));
    camera.look_at(pose.target);

    // Half the view's height and width at the target's distance, in metres.
    const double half_height =
        pose.distance * std::tan(qDegreesToRadians(camera.vertical_fov_degrees() * 0.5));
    const double half_width = half_height * camera.aspect();
    const QVector3D move = camera.up() * float(shift.y() * 2.0 * half_height) +
                           camera.right() * float(shift.x() * 2.0 * half_width);
    // Moving the camera against the shift moves the picture with it, without turning. With a half
    // height of 2 m, a y shift of 0.125 lowers the camera by 0.125 · 2 · 2 = 0.5 m.
    camera.set_position(camera.position() - move);
}

double fit_distance(const Camera& camera, CameraPose pose, QPointF shift, const FramingSubject& subject,
                    const QRectF& free, double margin, double lo, double hi) {
    const QRectF inside = free.adjusted(margin, margin, -margin, -margin);
    if (subject.empty() || inside.isEmpty() || lo >= hi)
        return lo;
    Camera lens = camera;
    pose.distance = lo;
    if (shows_all(lens, pose, shift, subject, inside))
        return lo;
    pose.distance = hi;
    if (!shows_all(lens, pose, shift, subject, inside))
        return hi;
    // Both ends have been tested: `lo` fails and `hi` fits, and each step keeps it so, which is
    // why `hi` is returned. From 1 and 5, a fit at 3 leaves 1 to 3.
    for (int i = 0; i < BISECTIONS; ++i) {
        pose.distance = (lo + hi) / 2.0;
        (shows_all(lens, pose, shift, subject, inside) ? hi : lo) = pose.distance;
    }
    return hi;
}

CameraPose fit_home(const Camera& camera, const CameraPose& home, QPointF shift,
                    const FramingSubject& subject, const QRectF& free, double margin, double max_distance) {
    if (subject.empty() || free.isEmpty())
        return home;
    CameraPose own = home;
    own.distance = fit_distance(camera, home, shift, subject, free, margin, home.distance, max_distance);
    if (own.distance <= home.distance)
        return own;
    // Too far off for the lab's own view: find out how close each view could come.
    CameraPose best = own;
    for (const double yaw : YAW_STEPS) {
        for (const double pitch : PITCH_STEPS) {
            if (yaw == 0.0 && pitch == 0.0)
                continue;
            CameraPose tried = home;
            tried.yaw = home.yaw + yaw;
            tried.pitch = std::min(home.pitch + pitch, 80.0);
            // The search starts near zero, not at home.distance, because a turned view may fit
            // from closer than home.
            tried.distance = fit_distance(camera, tried, shift, subject, free, margin, 0.05, max_distance);
            tried.distance = std::max(tried.distance, 0.05);
            // With own.distance at 4 m another view must fit from under 3.6 m; the closest of
            // those wins, the earlier one on a tie.
            if (tried.distance < best.distance && tried.distance < BETTER * own.distance)
                best = tried;
        }
    }
    return best;
}

} // namespace CameraFraming
