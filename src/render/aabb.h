#pragma once
#include "render/ray.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <optional>

// Axis-aligned box. Transformed by a matrix it stays axis-aligned (it grows to hold the turned
// box).
struct Aabb {
    QVector3D min;
    QVector3D max;

    static Aabb around(const QVector3D& center, const QVector3D& size);

    QVector3D size() const { return max - min; }
    QVector3D center() const { return (min + max) * 0.5f; }
    bool operator==(const Aabb&) const = default;

    Aabb merged(const Aabb& other) const;
    Aabb transformed(const QMatrix4x4& m) const;

    // Distance along the ray to the first point inside the box (0 when the origin is inside),
    // nothing when the ray misses. The ray's direction need not be unit length.
    std::optional<float> intersect(const Ray& ray) const;
};
