#pragma once
#include <QVector3D>

// A half-line in world space; `direction` is unit length when it comes from a camera.
struct Ray {
    QVector3D origin;
    QVector3D direction{0.0f, 0.0f, -1.0f};

    QVector3D at(float t) const { return origin + direction * t; }
};
