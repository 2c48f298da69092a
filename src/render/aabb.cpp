/*
 * Builds, joins and transforms axis-aligned boxes, and tests rays against them one axis at a time.
 */
#include "render/aabb.h"

#include <algorithm>
#include <cmath>
#include <limits>

Aabb Aabb::around(const QVector3D& center, const QVector3D& size) {
    return {center - size * 0.5f, center + size * 0.5f};
}

Aabb Aabb::merged(const Aabb& other) const {
    return {QVector3D(std::min(min.x(), other.min.x()), std::min(min.y(), other.min.y()),
                      std::min(min.z(), other.min.z())),
            QVector3D(std::max(max.x(), other.max.x()), std::max(max.y(), other.max.y()),
                      std::max(max.z(), other.max.z()))};
}

Aabb Aabb::transformed(const QMatrix4x4& m) const {
    // Arvo's method: each output extent is the sum of the absolute column contributions.
    const QVector3D c = m.map(center());
    const QVector3D h = size() * 0.5f;
    QVector3D extent;
    for (int row = 0; row < 3; ++row) {
        // Half size (1, 2, 0) turned 90 degrees about z gives extent (2, 1, 0); without abs() the
        // matrix entry -1 would make the first -2.
        extent[row] = std::abs(m(row, 0)) * h.x() + std::abs(m(row, 1)) * h.y() + std::abs(m(row, 2)) * h.z();
    }
    return {c - extent, c + extent};
}

std::optional<float> Aabb::intersect(const Ray& ray) const {
    float t_near = 0.0f;
    float t_far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // Treated as parallel to this pair of faces: the ray misses unless it starts between them,
        // and the division below is avoided.
        if (std::abs(d) < 1e-12f) {
            if (o < min[axis] || o > max[axis])
                return std::nullopt;
            continue;
        }
        float t0 = (min[axis] - o) / d;
        float t1 = (max[axis] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        // The ray is inside the box where the intervals of the axes overlap: x from 1 to 3 and y
        // from 2 to 5 leave 2 to 3, so the hit is at 2.
        t_near = std::max(t_near, t0);
        t_far = std::min(t_far, t1);
        if (t_near > t_far)
            return std::nullopt;
    }
    return t_near;
}
