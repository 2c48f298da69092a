/*
 * Turns two angles into a unit light direction by rotating the −z axis with a quaternion.
 */
#include "render/lights.h"

#include <QQuaternion>

QVector3D DirectionalLight::direction_from_degrees(float x_degrees, float y_degrees) {
    return QQuaternion::fromEulerAngles(x_degrees, y_degrees, 0.0f)
        .rotatedVector({0.0f, 0.0f, -1.0f})
        .normalized();
}
