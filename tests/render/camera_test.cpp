/*
 * Checks the camera's directions, its pixel rays and its matrices against geometry that can be
 * worked out by hand. Most tests place a camera with camera_at() and compare directions through
 * angle_degrees(), which ignores their lengths. Projection is tested as the way back from a screen
 * ray.
 */
#include "render/camera.h"

#include <QtMath>
#include <gtest/gtest.h>

namespace {

Camera camera_at(const QVector3D& eye, const QVector3D& target, const QSizeF& viewport) {
    Camera c;
    c.set_position(eye);
    c.look_at(target);
    c.set_viewport(viewport);
    return c;
}

float angle_degrees(const QVector3D& a, const QVector3D& b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    return qRadiansToDegrees(
        std::acos(std::clamp(QVector3D::dotProduct(a.normalized(), b.normalized()), -1.0f, 1.0f)));
}

} // namespace

TEST(Camera, LookAtPointsForwardAtTheTargetWithYUp) {
    const Camera c = camera_at({0, 1, 2}, {0, 0, 0}, {800, 600});
    EXPECT_LT(angle_degrees(c.forward(), QVector3D(0, -1, -2)), 0.05f);
    // A level right vector means the view has no roll.
    EXPECT_NEAR(c.right().y(), 0.0f, 1e-5f);
    EXPECT_GT(c.up().y(), 0.0f);
}

TEST(Camera, RaysThroughTheViewEdgesSpanTheFieldOfView) {
    struct Case {
        const char* what;
        Camera::FovAxis axis;
        QSizeF viewport;
        QPointF a, b;  // two pixels
        float degrees; // angle between their rays
    };
    // The angle itself is left at the camera's default, so these cases also fix it at 45 degrees:
    // edge to edge gives 45, centre to edge half of that.
    const Case cases[] = {
        {"vertical fov spans the height", Camera::FovAxis::Vertical, {800, 400}, {400, 0}, {400, 400}, 45.0f},
        {"horizontal fov spans the width",
         Camera::FovAxis::Horizontal,
         {400, 800},
         {0, 400},
         {400, 400},
         45.0f},
        {"centre to top edge is half", Camera::FovAxis::Vertical, {640, 480}, {320, 240}, {320, 0}, 22.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Camera c = camera_at({0, 0, 3}, {0, 0, 0}, k.viewport);
        c.fov_axis = k.axis;
        EXPECT_NEAR(angle_degrees(c.screen_ray(k.a).direction, c.screen_ray(k.b).direction), k.degrees,
                    1e-3f);
    }
}

TEST(Camera, ProjectIsTheInverseOfScreenRay) {
    const Camera c = camera_at({0.8f, 0.9f, 1.3f}, {0, 0.1f, 0}, {1280, 720});
    for (const QPointF pixel : {QPointF(0, 0), QPointF(640, 360), QPointF(1279, 719), QPointF(100, 600)}) {
        const Ray ray = c.screen_ray(pixel);
        EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5f);
        const QVector3D back = c.project(ray.at(2.0f));
        EXPECT_NEAR(back.x(), pixel.x(), 1e-2);
        EXPECT_NEAR(back.y(), pixel.y(), 1e-2);
        EXPECT_GT(back.z(), 0.0f); // in front of the eye
    }
}

TEST(Camera, ProjectionMapsNearAndFarPlanesToTheDepthRange) {
    Camera c = camera_at({0, 0, 0}, {0, 0, -1}, {100, 100});
    const QMatrix4x4 vp = c.projection_matrix() * c.view_matrix();
    // From the origin, looking down -z, a point on the near plane is simply (0, 0, -near_plane).
    const QVector3D near_point = vp.map(QVector3D(0, 0, -c.near_plane));
    const QVector3D far_point = vp.map(QVector3D(0, 0, -c.far_plane));
    EXPECT_NEAR(near_point.z(), -1.0f, 1e-4f);
    EXPECT_NEAR(far_point.z(), 1.0f, 1e-4f);
}
