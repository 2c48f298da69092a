/*
 * Checks the camera rig without a lab or a window, by feeding it pointer, wheel and touch input
 * and reading the numbers back. Input changes the goals; the pose follows them in step() and is
 * what the rig writes to the camera it was given. Tests of input therefore compare goals, while
 * tests of the picture project points through the camera after a pose has been applied. The later
 * tests cover framing, where the home moves away or turns until a sample row of apparatus fits the
 * free part of the view.
 */
#include "lab/lab_camera.h"

#include "render/camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class LabCameraTest : public ::testing::Test {
protected:
    // The rig works on this camera, so a test can read the result here. Each test gets a new
    // fixture and with it a fresh camera.
    Camera m_camera;
};

} // namespace

TEST_F(LabCameraTest, CreationAppliesTheDefaultPose) {
    LabCamera rig(m_camera);
    EXPECT_EQ(rig.objectName(), QStringLiteral("CameraRig"));
    EXPECT_EQ(rig.pose(), rig.goals());
    EXPECT_EQ(rig.home(), rig.pose());
    // Yaw −35° puts the camera on the +z side, turned towards −x; pitch 28° raises it.
    const QVector3D eye = m_camera.position() - rig.pose().target;
    EXPECT_NEAR(eye.length(), 1.6, 1e-5);
    EXPECT_LT(eye.x(), 0.0f);
    EXPECT_GT(eye.z(), 0.0f);
    EXPECT_NEAR(std::asin(eye.y() / eye.length()) * 180.0 / M_PI, 28.0, 1e-3);
    EXPECT_LT(QVector3D::dotProduct(m_camera.forward(), eye.normalized()), -0.9999f);
}

TEST_F(LabCameraTest, DragsAndWheelStayWithinTheirClamps) {
    LabCamera rig(m_camera);
    rig.button_pressed(Qt::LeftButton, false);
    // Far more than the pitch range allows, so the goal stops at the limit. The opposite drag is
    // ten times longer, to reach the other limit from there.
    rig.moved({0.0, 10000.0});
    EXPECT_DOUBLE_EQ(rig.goals().pitch, LabCamera::PITCH_MAX);
    rig.moved({0.0, -100000.0});
    EXPECT_DOUBLE_EQ(rig.goals().pitch, LabCamera::PITCH_MIN);
    rig.moved({100.0, 0.0});
    // Yaw has gathered nothing from the two vertical drags, and a drag to the right lowers it from
    // -35.
    EXPECT_DOUBLE_EQ(rig.goals().yaw, -35.0 - 100.0 * rig.orbit_speed);
    rig.button_released(Qt::LeftButton);
    // With the button released, movement no longer turns the camera and the yaw keeps its value.
    rig.moved({100.0, 100.0});
    EXPECT_DOUBLE_EQ(rig.goals().yaw, -35.0 - 100.0 * rig.orbit_speed);

    // One notch divides the distance by 1.12, so 1.6 becomes about 1.43. A hundred notches either
    // way end at the limits, 0.25 and 6.
    rig.wheel(1);
    EXPECT_NEAR(rig.goals().distance, 1.6 / 1.12, 1e-12);
    rig.wheel(100);
    EXPECT_DOUBLE_EQ(rig.goals().distance, 0.25);
    rig.wheel(-100);
    EXPECT_DOUBLE_EQ(rig.goals().distance, 6.0);
}

TEST_F(LabCameraTest, PanningMovesTheTargetAgainstThePointer) {
    struct Case {
        Qt::MouseButton button;
        bool shift;
        bool pans;
    };
    const Case cases[] = {{Qt::LeftButton, true, true},
                          {Qt::RightButton, true, true},
                          {Qt::MiddleButton, false, true},
                          {Qt::LeftButton, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.button) << " shift " << c.shift);
        LabCamera rig(m_camera);
        // Taken before the drag, because panning runs along the axes the camera has at that
        // moment.
        const QVector3D right = m_camera.right();
        const QVector3D up = m_camera.up();
        rig.button_pressed(c.button, c.shift);
        rig.moved({10.0, -4.0});
        // Moving the pointer 10 px right and 4 px up shifts the target left and down, so the
        // picture goes with the pointer. The factor grows with the distance, which keeps a drag in
        // step with the picture when zoomed out.
        const QVector3D expected =
            rig.pose().target - (right * 10.0f - up * -4.0f) * float(rig.pan_speed * rig.pose().distance);
        if (c.pans) {
            EXPECT_LT((rig.goals().target - expected).length(), 1e-6f);
        } else {
            EXPECT_EQ(rig.goals().target, rig.pose().target);
        }
        rig.button_released(c.button);
    }
}

TEST_F(LabCameraTest, FocusKeepsTheDistanceUnlessAPositiveOneIsGiven) {
    LabCamera rig(m_camera);
    const QVector3D point(0.2f, 0.1f, 0.0f);
    // Zero and negative distances all mean keeping the present one. The target moves in every
    // case.
    for (double distance : {-1.0, 0.0, -3.0}) {
        rig.focus_on(point, distance);
        EXPECT_EQ(rig.goals().target, point);
        EXPECT_DOUBLE_EQ(rig.goals().distance, 1.6);
    }
    rig.focus_on(point, 0.45);
    EXPECT_DOUBLE_EQ(rig.goals().distance, 0.45);
    EXPECT_DOUBLE_EQ(rig.goals().yaw, -35.0);
}

TEST_F(LabCameraTest, SmoothingFollowsTheGoalsByAFractionPerFrame) {
    LabCamera rig(m_camera);
    rig.set_home(QVector3D(1.0f, 0.1f, 0.0f), 1.0, 0.0, 10.0);
    // The fraction is 14 times the frame time. One step of 0.01 s takes the distance from 1.6 to
    // 1.516 and the yaw from -35 to -30.1.
    rig.step(0.01); // k = 0.14
    EXPECT_NEAR(rig.pose().target.x(), 0.14, 1e-6);
    EXPECT_NEAR(rig.pose().distance, 1.6 + (1.0 - 1.6) * 0.14, 1e-12);
    EXPECT_NEAR(rig.pose().yaw, -35.0 + 35.0 * 0.14, 1e-12);
    EXPECT_FALSE(rig.settled());
    // The gap shrinks by a fraction and would not close by itself. The loop ends when the rig
    // settles, and the limit of 200 keeps a rig that never does from hanging the test.
    for (int i = 0; i < 200 && !rig.settled(); ++i)
        rig.step(1.0 / 60.0);
    EXPECT_TRUE(rig.settled()); // close enough, it rests exactly at the goals
    rig.set_home(QVector3D(), 2.0, 0.0, 0.0);
    // The raw fraction would be 14 and would overshoot the goals. Clamped to 1, a long frame lands
    // exactly on them.
    rig.step(1.0); // k clamps to 1
    EXPECT_TRUE(rig.settled());
    rig.focus_on(QVector3D(), 2.0);
    rig.go_home();
    EXPECT_EQ(rig.goals(), rig.home());
}

TEST_F(LabCameraTest, ReducedMotionJumpsToTheGoals) {
    LabCamera rig(m_camera);
    rig.reduce_motion = [] { return true; };
    rig.set_home(QVector3D(0.3f, 0.1f, 0.0f), 1.45, -24.0, 22.0);
    // A step of no time would move a gliding camera by nothing, so arriving at home here can come
    // only from the jump.
    rig.step(0.0);
    EXPECT_EQ(rig.pose(), rig.home());
}

TEST_F(LabCameraTest, PictureCentresOnTheFreePartOfTheView) {
    LabCamera rig(m_camera);
    m_camera.set_viewport(QSizeF(900, 1000));
    rig.apply_pose();
    EXPECT_EQ(m_camera.fov_axis, Camera::FovAxis::Horizontal);
    const auto target = [&] { return m_camera.project(rig.pose().target); };
    EXPECT_NEAR(target().y(), 500.0, 0.5);
    // A bottom sheet from 596 px and a strip down to 98 px leave the view between them.
    rig.set_view_frame(QRectF(QPointF(0, 98), QPointF(900, 596)));
    // The free strip runs from 98 to 596, with its middle at 347. That is 153 px above the middle
    // of the view, or 0.153 of its height of 1000.
    EXPECT_NEAR(target().y(), 347.0, 0.5);
    EXPECT_NEAR(target().x(), 450.0, 0.5);
    EXPECT_NEAR(rig.screen_shift(), 0.153, 1e-9);
    // An empty frame means that the whole view is free, and the target returns to the middle.
    rig.set_view_frame({});
    EXPECT_NEAR(target().y(), 500.0, 0.5);

    // A side sheet from 531 px: the picture moves left as well.
    m_camera.set_viewport(QSizeF(999, 700));
    rig.set_view_frame(QRectF(QPointF(0, 98), QPointF(531, 700)));
    // The field of view is tied to the shorter side: to the width at 900 × 1000, and to the height
    // at 999 × 700.
    EXPECT_EQ(m_camera.fov_axis, Camera::FovAxis::Vertical);
    EXPECT_NEAR(target().x(), 265.5, 0.5);
    EXPECT_NEAR(target().y(), 399.0, 0.5);
}

namespace {

// The polarizer lab's row: boxes from the laser to the detector, and a label over each.
FramingSubject bench() {
    FramingSubject s;
    for (double x : {-0.55, -0.33, -0.14, 0.05, 0.24, 0.5}) {
        for (float dx : {-0.03f, 0.03f})
            for (float y : {0.0f, 0.15f})
                for (float dz : {-0.03f, 0.03f})
                    s.points.emplace_back(float(x) + dx, y, dz);
        s.labels.push_back({QVector3D(float(x), 0.19f, 0.0f), QSizeF(0.05, 0.012)});
    }
    return s;
}

// Tells whether every box point and label corner projects into the frame, in pixels. Labels face
// the viewer, so their corners are laid out along the camera's own right and up axes. The camera
// must therefore be placed before the call, and the answer holds for that pose alone.
bool all_inside(Camera& camera, const FramingSubject& subject, const QRectF& frame) {
    std::vector<QVector3D> points = subject.points;
    for (const FramingSubject::Label& l : subject.labels)
        for (float side : {-1.0f, 1.0f})
            for (float up : {-1.0f, 1.0f})
                points.push_back(l.at + camera.right() * float(side * l.half.width()) +
                                 camera.up() * float(up * l.half.height()));
    for (const QVector3D& p : points) {
        const QVector3D at = camera.project(p);
        if (!frame.contains(QPointF(at.x(), at.y())))
            return false;
    }
    return true;
}

} // namespace

TEST_F(LabCameraTest, HomeBacksOffOnlyAsFarAsTheApparatusNeeds) {
    LabCamera rig(m_camera);
    m_camera.set_viewport(QSizeF(1600, 900));
    rig.set_subject(bench());
    rig.set_view_frame(QRectF(0, 0, 1600, 900));
    rig.set_home(QVector3D(0.0f, 0.1f, 0.0f), 1.45, -24.0, 22.0);
    EXPECT_EQ(rig.home(), rig.lab_home()); // room enough: the lab's own view
    // A full step brings the camera to rest at home. The next part needs that, since a resting
    // camera follows when the home moves.
    rig.step(1.0);

    // Half the width free: the home backs off until everything shows inside that half, and a
    // camera resting at home follows.
    const QRectF half(0, 0, 800, 900);
    rig.set_view_frame(half);
    EXPECT_GT(rig.home().distance, 1.45);
    EXPECT_EQ(rig.home().yaw, -24.0);
    EXPECT_EQ(rig.goals(), rig.home());
    rig.step(1.0);
    EXPECT_TRUE(all_inside(m_camera, bench(), half));
    // Five percent nearer must already cut something off. Together with the check before it, this
    // pins the home to the smallest distance that fits.
    CameraPose closer = rig.home();
    closer.distance *= 0.95;
    CameraFraming::place(m_camera, closer, rig.shift());
    EXPECT_FALSE(all_inside(m_camera, bench(), half)); // and no farther than needed

    // A reader who has turned the camera keeps the view; F finds the new home.
    rig.button_pressed(Qt::LeftButton, false);
    rig.moved({40.0, 0.0});
    // The free width changes again, but the goals keep the reader's turn and no longer match the
    // home.
    rig.set_view_frame(QRectF(0, 0, 1000, 900));
    EXPECT_NE(rig.goals(), rig.home());
    rig.go_home();
    EXPECT_EQ(rig.goals(), rig.home());
}

TEST_F(LabCameraTest, APhoneLooksAlongTheBeamWhenThatBringsTheApparatusCloser) {
    m_camera.set_viewport(QSizeF(420, 900));
    const QRectF free(QPointF(0, 110), QPointF(420, 532));
    const CameraPose lab{QVector3D(0.0f, 0.1f, 0.0f), 1.45, -24.0, 22.0};
    const QPointF shift = CameraFraming::shift_for({420, 900}, free);
    const CameraPose home = CameraFraming::fit_home(m_camera, lab, shift, bench(), free, 12.0, 6.0);
    // The distance needed when the lab's own angles are kept. The fitted home has to beat it by
    // more than a tenth, or turning the view would not be worth it.
    const double own =
        CameraFraming::fit_distance(m_camera, lab, shift, bench(), free, 12.0, lab.distance, 6.0);
    EXPECT_LT(home.distance, 0.9 * own);
    EXPECT_LT(home.yaw, lab.yaw); // turned towards the source
    EXPECT_GE(home.pitch, lab.pitch);
    CameraFraming::place(m_camera, home, shift);
    EXPECT_TRUE(all_inside(m_camera, bench(), free));

    // Where the lab's own view fits, it stays, whatever else might come closer.
    m_camera.set_viewport(QSizeF(1600, 900));
    const QRectF wide(0, 0, 1600, 900);
    EXPECT_EQ(CameraFraming::fit_home(m_camera, lab, {}, bench(), wide, 12.0, 6.0), lab);
    // Nothing to show, or nowhere to show it: the lab's view.
    EXPECT_EQ(CameraFraming::fit_home(m_camera, lab, {}, {}, wide, 12.0, 6.0), lab);
    EXPECT_EQ(CameraFraming::fit_home(m_camera, lab, {}, bench(), {}, 12.0, 6.0), lab);
}

TEST_F(LabCameraTest, OneFingerOrbitsLikeTheMouse) {
    LabCamera rig(m_camera);
    // A finger the rig has not seen has no earlier position to measure from. Its first drag just
    // stores the point, and the second moves by the difference of 20 and 10 px.
    rig.touch_dragged(7, {100.0, 100.0}); // not recorded yet: only recorded
    EXPECT_EQ(rig.goals(), rig.pose());
    rig.touch_dragged(7, {120.0, 110.0});
    EXPECT_DOUBLE_EQ(rig.goals().yaw, -35.0 - 20.0 * rig.orbit_speed);
    EXPECT_DOUBLE_EQ(rig.goals().pitch, 28.0 + 10.0 * rig.orbit_speed);
    rig.touch_released(7);
    EXPECT_EQ(rig.touch_count(), 0);
}

TEST_F(LabCameraTest, PinchZoomsByTheRatioOfSeparations) {
    LabCamera rig(m_camera);
    rig.touch_pressed(0, {100.0, 100.0});
    rig.touch_pressed(1, {200.0, 100.0});
    rig.touch_pressed(2, {300.0, 300.0});
    // The separation doubles, so the distance halves: 1.6 × 100 / 200 = 0.8.
    rig.touch_dragged(1, {300.0, 100.0}); // spread from 100 to 200 px
    EXPECT_NEAR(rig.goals().distance, 0.8, 1e-12);
    const CameraPose before = rig.goals();
    rig.touch_dragged(2, {10.0, 10.0}); // a third finger changes nothing
    EXPECT_EQ(rig.goals(), before);
}

TEST_F(LabCameraTest, PinchFromOnePointDoesNotDivideByZero) {
    LabCamera rig(m_camera);
    rig.touch_pressed(0, {50.0, 50.0});
    rig.touch_pressed(1, {50.0, 50.0});
    // The fingers start 0 px apart and end 0.4 px apart. Counting both as 1 px gives a ratio of 1,
    // and the distance stays at 1.6.
    rig.touch_dragged(1, {50.4, 50.0}); // both separations count as 1 px
    EXPECT_DOUBLE_EQ(rig.goals().distance, 1.6);
    // 1.6 × 1 / 100 is 0.016, below the nearest distance. The way back asks for 0.25 × 100 = 25,
    // beyond the farthest.
    rig.touch_dragged(1, {150.0, 50.0}); // spread from 1 px to 100 px: clamped at the nearest
    EXPECT_DOUBLE_EQ(rig.goals().distance, rig.min_distance);
    rig.touch_dragged(1, {50.0, 50.0}); // back onto the other finger: clamped at the farthest
    EXPECT_DOUBLE_EQ(rig.goals().distance, rig.max_distance);
    EXPECT_TRUE(std::isfinite(rig.goals().target.x()) && std::isfinite(rig.goals().target.z()));
}
