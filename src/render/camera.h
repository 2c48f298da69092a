#pragma once
#include "render/ray.h"

#include <QMatrix4x4>
#include <QPointF>
#include <QQuaternion>
#include <QSizeF>
#include <QVector3D>

// A perspective camera looking along its own −z with +y up. The view it draws into tells it
// its size in widget pixels, which sets the aspect and maps pixels to rays.
class Camera final {
public:
    // Which extent of the view the field of view spans.
    enum class FovAxis { Vertical, Horizontal };

    float fov_degrees = 45.0f;
    FovAxis fov_axis = FovAxis::Vertical;
    float near_plane = 0.01f;
    float far_plane = 50.0f;

    const QVector3D& position() const { return m_position; }
    void set_position(const QVector3D& position) { m_position = position; }
    const QQuaternion& orientation() const { return m_orientation; }
    void set_orientation(const QQuaternion& q) { m_orientation = q.normalized(); }
    // Turns the camera to face `target`; `up` must not be parallel to the view direction.
    void look_at(const QVector3D& target, const QVector3D& up = {0.0f, 1.0f, 0.0f});

    QVector3D forward() const { return m_orientation.rotatedVector({0.0f, 0.0f, -1.0f}); }
    QVector3D right() const { return m_orientation.rotatedVector({1.0f, 0.0f, 0.0f}); }
    QVector3D up() const { return m_orientation.rotatedVector({0.0f, 1.0f, 0.0f}); }

    const QSizeF& viewport() const { return m_viewport; }
    void set_viewport(const QSizeF& size) { m_viewport = size; }
    // Width over height, the height taken as at least one pixel.
    float aspect() const;
    // Vertical field of view in degrees after applying `fov_axis` to the aspect.
    float vertical_fov_degrees() const;

    QMatrix4x4 view_matrix() const;
    QMatrix4x4 projection_matrix() const;

    // The ray from the eye through a point of the view, in widget pixels (y downwards).
    Ray screen_ray(const QPointF& pixel) const;
    // Where a world point lands in the view, in widget pixels; z is the depth in front of the eye.
    QVector3D project(const QVector3D& world) const;

private:
    QVector3D m_position{0.0f, 0.0f, 1.0f};
    QQuaternion m_orientation;
    QSizeF m_viewport{1.0, 1.0};
};
