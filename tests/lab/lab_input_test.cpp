/*
 * Feeds hand-made Qt mouse, wheel, key and touch events to LabInput and checks what comes out on
 * both of its sides. Picks, hovers, runs, resets and homes arrive through callbacks that the Rig
 * fixture records, while orbit and zoom show up as the goals of the LabCamera. Goals are compared
 * with the current pose to prove that an event asked for no camera movement. No window or event
 * loop takes part, since each test calls the handlers directly in the order a real gesture would.
 */
#include "lab/lab_input.h"

#include "lab/lab_camera.h"
#include "render/camera.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the camera must precede the LabCamera that refers to
// it, and the input comes last. Its callbacks capture this, which ties them to one Rig at a fixed
// address.
struct Rig {
    Camera camera;
    LabCamera rig{camera};
    QList<QPointF> picks;
    QList<QPointF> hovers;
    int runs = 0;
    int resets = 0;
    int homes = 0;
    QRect hud{0, 0, 100, 50}; // a control of the HUD in the top left corner
    LabInput input{rig,
                   {[this](const QPointF& p) { picks << p; }, [this] { ++runs; }, [this] { ++resets; },
                    [this] { ++homes; }, [this](const QPoint& p) { return hud.contains(p); },
                    [this](const QPointF& p) { hovers << p; }}};
};

QMouseEvent mouse(QEvent::Type type, QPointF at, Qt::MouseButton button,
                  Qt::MouseEventSource source = Qt::MouseEventNotSynthesized) {
    // Qt reports the buttons still down after the event, so a release leaves none, while a press
    // or a drag names its own button.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    return QMouseEvent(type, at, at, at, button, held, Qt::NoModifier, source);
}

} // namespace

TEST(LabInput, LeftPressPicksAndDragsOrbit) {
    Rig r;
    auto press = mouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
    r.input.mouse_pressed(&press);
    // The pick comes with the press itself, before any movement or release.
    EXPECT_EQ(r.picks, QList<QPointF>{QPointF(300, 200)});
    auto move = mouse(QEvent::MouseMove, {310, 200}, Qt::LeftButton);
    r.input.mouse_moved(&move);
    // Yaw starts at -35 and drops by orbit_speed for each pixel to the right, here 10 pixels.
    EXPECT_DOUBLE_EQ(r.rig.goals().yaw, -35.0 - 10.0 * r.rig.orbit_speed);
    auto release = mouse(QEvent::MouseButtonRelease, {310, 200}, Qt::LeftButton);
    r.input.mouse_released(&release);

    auto right = mouse(QEvent::MouseButtonPress, {0, 0}, Qt::RightButton); // orbits, never picks
    r.input.mouse_pressed(&right);
    EXPECT_EQ(r.picks.size(), 1);
}

TEST(LabInput, MovingWithoutAButtonHoversAndNeverTurnsTheCamera) {
    Rig r;
    auto glide = mouse(QEvent::MouseMove, {120, 80}, Qt::NoButton);
    r.input.mouse_moved(&glide);
    EXPECT_EQ(r.hovers, QList<QPointF>{QPointF(120, 80)});
    // Equal goals and pose mean that no turn is pending.
    EXPECT_EQ(r.rig.goals(), r.rig.pose());
    // A drag orbits and is no hover; a made-up move is neither.
    auto press = mouse(QEvent::MouseButtonPress, {120, 80}, Qt::LeftButton);
    r.input.mouse_pressed(&press);
    auto drag = mouse(QEvent::MouseMove, {140, 80}, Qt::LeftButton);
    r.input.mouse_moved(&drag);
    auto made_up = mouse(QEvent::MouseMove, {150, 90}, Qt::NoButton, Qt::MouseEventSynthesizedBySystem);
    r.input.mouse_moved(&made_up);
    EXPECT_EQ(r.hovers.size(), 1);
}

TEST(LabInput, MouseMadeUpFromTouchIsIgnored) {
    Rig r;
    auto press =
        mouse(QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton, Qt::MouseEventSynthesizedBySystem);
    r.input.mouse_pressed(&press);
    auto move = mouse(QEvent::MouseMove, {400, 300}, Qt::LeftButton, Qt::MouseEventSynthesizedBySystem);
    r.input.mouse_moved(&move);
    EXPECT_TRUE(r.picks.isEmpty());
    EXPECT_EQ(r.rig.goals(), r.rig.pose());
}

TEST(LabInput, WheelStepsAddUpFromSmallTurns) {
    Rig r;
    // Qt counts wheel angles in eighths of a degree, and 120 of them make one usual notch.
    const auto turn = [&r](int eighths) {
        QWheelEvent e({10, 10}, {10, 10}, {}, {0, eighths}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        r.input.wheel_turned(&e);
    };
    turn(60);
    // Half a notch is kept but moves nothing yet.
    EXPECT_DOUBLE_EQ(r.rig.goals().distance, 1.6);
    turn(60);
    EXPECT_NEAR(r.rig.goals().distance, 1.6 / 1.12, 1e-12);
    // Two notches back multiply by 1.12 twice: 1.6 / 1.12 * 1.12 * 1.12 = 1.6 * 1.12.
    turn(-240);
    EXPECT_NEAR(r.rig.goals().distance, 1.6 * 1.12, 1e-12);
}

TEST(LabInput, KeysOfTheLabWithoutRepeats) {
    Rig r;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // The last argument marks an auto-repeat. It still counts as handled, yet the run count below
    // stays at 1.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QKeyEvent recompute(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(r.input.key_pressed(&space));
    EXPECT_TRUE(r.input.key_pressed(&held));
    EXPECT_TRUE(r.input.key_pressed(&recompute));
    EXPECT_FALSE(r.input.key_pressed(&escape));
    EXPECT_EQ(r.runs, 1);
    EXPECT_EQ(r.resets, 1);
    // Moves the goals away from home first, otherwise the comparison after the F key would prove
    // nothing.
    r.rig.focus_on({1.0f, 0.0f, 0.0f}, 3.0);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier);
    EXPECT_TRUE(r.input.key_pressed(&home));
    EXPECT_EQ(r.rig.goals(), r.rig.home());
    EXPECT_EQ(r.homes, 1);
}

TEST(LabInput, FirstFingerPicksAndTheHudKeepsItsTouches) {
    Rig r;
    EXPECT_FALSE(r.input.touched(QEvent::TouchBegin, {{1, QEventPoint::Pressed, {20, 20}}})); // a HUD control
    EXPECT_TRUE(r.picks.isEmpty());
    EXPECT_EQ(r.rig.touch_count(), 0);

    EXPECT_TRUE(r.input.touched(QEvent::TouchBegin, {{1, QEventPoint::Pressed, {300, 300}}}));
    r.input.touched(QEvent::TouchUpdate,
                    {{1, QEventPoint::Stationary, {300, 300}}, {2, QEventPoint::Pressed, {400, 300}}});
    EXPECT_EQ(r.picks, QList<QPointF>{QPointF(300, 300)}); // the second finger does not pick
    EXPECT_EQ(r.rig.touch_count(), 2);
    // Only the finger that moved is reported, so the distance relies on the remembered place of
    // finger 1 at x = 300: 1.6 * 100 / 200 = 0.8.
    r.input.touched(QEvent::TouchUpdate, {{2, QEventPoint::Updated, {500, 300}}});
    EXPECT_NEAR(r.rig.goals().distance, 0.8, 1e-9); // spread from 100 to 200 px
    r.input.touched(QEvent::TouchCancel, {{1, QEventPoint::Released, {}}, {2, QEventPoint::Released, {}}});
    EXPECT_EQ(r.rig.touch_count(), 0);
}
