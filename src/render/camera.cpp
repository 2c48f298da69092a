/*
 * Turns a position, a unit orientation and a lens into matrices, pick rays and pixel positions.
 * Picking and projecting share one aspect and one vertical angle, so they agree with each other.
 * Both use the viewport, which stays 1 × 1 until it is set.
 */
#include "render/camera.h"

#include <QtMath>
#include <algorithm>

void Camera::look_at(const QVector3D& target, const QVector3D& up) {
    const QVector3D direction = target - m_position;
    // A target at the eye gives no direction, so the old orientation stays.
    if (direction.lengthSquared() <= 0.0f)
        return;
    // fromDirection() turns +z towards its argument while the camera looks along −z, hence the
    // minus sign.
    m_orientation = QQuaternion::fromDirection(-direction.normalized(), up).normalized();
}

float Camera::aspect() const {
    return float(std::max(m_viewport.width(), 1.0) / std::max(m_viewport.height(), 1.0));
}

float Camera::vertical_fov_degrees() const {
    if (fov_axis == FovAxis::Vertical)
        return fov_degrees;
    const float half = qDegreesToRadians(fov_degrees) * 0.5f;
    // A horizontal 90° at aspect 2 gives tan 45° / 2 = 0.5, so about 53.1° vertically.
    return 2.0f * qRadiansToDegrees(std::atan(std::tan(half) / aspect()));
}

QMatrix4x4 Camera::view_matrix() const {
    QMatrix4x4 m;
    // Points are translated first and then rotated; the conjugate is the inverse only because the
    // quaternion has unit length.
    m.rotate(m_orientation.conjugated());
    m.translate(-m_position);
    return m;
}

QMatrix4x4 Camera::projection_matrix() const {
    QMatrix4x4 m;
    m.perspective(vertical_fov_degrees(), aspect(), near_plane, far_plane);
    return m;
}

Ray Camera::screen_ray(const QPointF& pixel) const {
    const float w = float(std::max(m_viewport.width(), 1.0));
    const float h = float(std::max(m_viewport.height(), 1.0));
    const float ndc_x = 2.0f * float(pixel.x()) / w - 1.0f;
    const float ndc_y = 1.0f - 2.0f * float(pixel.y()) / h;
    const float tan_half = std::tan(qDegreesToRadians(vertical_fov_degrees()) * 0.5f);
    const QVector3D local(ndc_x * tan_half * aspect(), ndc_y * tan_half, -1.0f);
    return {m_position, m_orientation.rotatedVector(local).normalized()};
}

QVector3D Camera::project(const QVector3D& world) const {
    const QVector4D clip = projection_matrix() * view_matrix() * QVector4D(world, 1.0f);
    // Keeps the division finite for points in the eye's plane; a point behind the eye returns a
    // negative z.
    const float w = std::abs(clip.w()) > 1e-9f ? clip.w() : 1e-9f;
    const float x = (clip.x() / w * 0.5f + 0.5f) * float(m_viewport.width());
    const float y = (0.5f - clip.y() / w * 0.5f) * float(m_viewport.height());
    return {x, y, clip.w()};
}
