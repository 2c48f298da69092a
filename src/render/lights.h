#pragma once
#include <QColor>
#include <QVector3D>

// Sunlight from one direction; the key light of a scene may cast shadows.
struct DirectionalLight {
    // Where the light travels (from the light towards the scene), unit length.
    QVector3D direction{0.0f, -1.0f, 0.0f};
    QColor color{255, 255, 255};
    float energy = 1.0f;
    bool shadow = false;
    // Only casters within this distance of the camera go into the shadow map.
    float shadow_max_distance = 4.0f;

    // The direction of a light that shines along −z, turned `x_degrees` about x and then
    // `y_degrees` about the vertical (−90° about x shines straight down).
    static QVector3D direction_from_degrees(float x_degrees, float y_degrees);
};

// A bulb: light falls off with distance and ends smoothly at `range`.
struct PointLight {
    QVector3D position;
    QColor color{255, 255, 255};
    float energy = 1.0f;
    float range = 5.0f;
};
