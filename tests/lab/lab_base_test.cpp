/*
 * Opens whole labs in a scripted screen and checks what a user would meet: beams, labels,
 * selection, hover, keys, camera, photon mode and counting. A test hands a script to the screen,
 * which runs it while the lab opens and then does the first rebuild directly. Later changes mark
 * the lab dirty and take effect when frames are run, so many checks come after a call that
 * advances frames. The same line of apparatus serves most tests, with pointers kept to the parts
 * they act on. Frame counts stand for time as well: 60 frames are one second of counting and of
 * photon flight.
 */
#include "lab/lab_base.h"

#include "lab/acquisition_panel.h"
#include "lab/beam_renderer.h"
#include "lab/inspector.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_hud_panel.h"
#include "lab/optics/beam_dump.h"
#include "lab/optics/coincidence_counter.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/photon_mode.h"
#include "lab/state_panel.h"
#include "lab/state_panel_row.h"
#include "render/label_node.h"
#include "render/scene.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QtMath>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using lab_test::LabScreen;
using lab_test::ScriptedLab;

namespace {

// The polarizer lab's line: a laser, a lens, two polarizers (crossed when both are in) and a
// detector, with a beam dump and a counter on the side.
struct Line {
    Optics::Laser* laser = nullptr;
    Optics::Polarizer* p1 = nullptr;
    Optics::Polarizer* p2 = nullptr;
    Optics::Detector* detector = nullptr;
    Optics::CoincidenceCounter* counter = nullptr;

    // Places the parts in beam order, from x = -0.52 to 0.48, and that is the order in which rows
    // and components are later indexed: laser 0, lens 1, P1 2, P2 3, detector 4. The beam dump and
    // the counter are decor and take no index, so adding more decor leaves those numbers alone
    // while another placed part would shift them.
    void build(ScriptedLab& lab) {
        // Light polarized at 45° meets P1 at 0°, so half of it passes (cos² 45° = 0.5). P2 at 90°
        // then blocks the rest. The brightness and rate checks below rest on this half.
        laser = lab.place(new Optics::Laser(405.0, 45.0), -0.52);
        lab.place(new Optics::Lens, -0.33);
        lab.place_decor(new Optics::BeamDump, -0.33, 0.2);
        p1 = lab.place(new Optics::Polarizer(QStringLiteral("P1"), 0.0), -0.14);
        p2 = lab.place(new Optics::Polarizer(QStringLiteral("P2"), 90.0), 0.05);
        detector = lab.place(new Optics::Detector, 0.48);
        counter = lab.place_decor(new Optics::CoincidenceCounter, 0.5, -0.25);
        // The counter is not part of the beam, so it gets the counts through this pointer. The
        // checks of its summary text depend on it.
        lab.counting().display = counter;
        lab.camera_rig()->set_home(QVector3D(0.0f, 0.1f, 0.0f), 1.45, -24.0, 22.0);
    }
};

// Counts by visibility because the pool can hold hidden nodes too. A lit segment takes two
// cylinders and a dark one shows none, so the crossed line gives 3 × 2 = 6 and a closed shutter
// gives 0.
int visible_cylinders(const LabBase& lab) {
    int n = 0;
    for (const SceneNode* c : lab.world().beams().pool())
        n += c->is_visible() ? 1 : 0;
    return n;
}

// Sends the event synchronously, so its effect can be checked on the very next line without
// running a frame. When asked for, the accepted flag is overwritten on each call and tells whether
// the key was handled or left for someone else.
void press_key(LabBase& lab, int key, bool* accepted = nullptr) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&lab, &event);
    if (accepted)
        *accepted = event.isAccepted();
}

} // namespace

TEST(LabBase, StartUpBuildsTheWorldAndShowsTheFirstRebuildAtOnce) {
    LabScreen screen;
    Line line;
    // Starting at -1 tells a callback that never ran apart from one that ran and found nothing.
    int rows_seen = -1;
    int beams_seen = -1;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) {
        // The callback has to be set inside the script: the first rebuild happens before
        // open_script returns, so one set afterwards would miss it.
        l.on_rebuild = [&](ScriptedLab& me) {
            rows_seen = int(me.hud()->state_box()->rows().size());
            beams_seen = visible_cylinders(me);
        };
        line.build(l);
    });
    EXPECT_EQ(lab.rebuilds, 1); // direct, before any frame
    EXPECT_EQ(rows_seen, 5);    // the state panel and the beams come before on_rebuilt
    EXPECT_EQ(beams_seen, 6);   // four segments, the last one dark behind the crossed pair
    EXPECT_NE(lab.findChild<LabController*>(QStringLiteral("Controller")), nullptr);
    EXPECT_NE(lab.findChild<LabCamera*>(QStringLiteral("CameraRig")), nullptr);
    const SceneNode& root = lab.view()->scene().root();
    for (const char* name : {"Table", "Apparatus", "Beams", "Floor"})
        EXPECT_NE(root.find(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(lab.view()->scene().directional_lights().size(), 2u);
    EXPECT_EQ(lab.view()->scene().point_lights().size(), 1u);
    // Laser, lens, P1, P2 and detector. The beam dump and the counter stay out of the list.
    EXPECT_EQ(lab.controller()->components().size(), 5);
}

TEST(LabBase, LabelsOfNeighboursAlternateInHeightAndDecorDoesNotCount) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    QList<double> heights;
    for (const Apparatus* app : lab.controller()->components())
        heights << app->billboard()->position().y();
    // Even places get the low label and odd places the high one. The beam dump was placed between
    // the lens and P1. If it took a turn, P1 would come fourth and stand at 0.21 instead of 0.175.
    const QList<double> expected = {0.175, 0.21, 0.175, 0.21, 0.175};
    ASSERT_EQ(heights.size(), expected.size());
    for (qsizetype i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i], expected[i], 1e-6) << "apparatus " << i;
    EXPECT_NEAR(line.counter->billboard()->position().y(), 0.175, 1e-6);
}

TEST(LabBase, PlaceOnStandsMidwayFacingTheEnd) {
    LabScreen screen;
    Apparatus* mid = nullptr;
    Apparatus* up = nullptr;
    Apparatus* same = nullptr;
    screen.open_script([&](ScriptedLab& l) {
        // Halfway from (0.48, 0) to (0.12, 0.2) is (0.30, 0.10). The yaw is atan2(-dz, dx) with dx
        // = -0.36 and dz = 0.2, about -150.95°, so the part faces the second point.
        mid = l.place_on(new Optics::Lens(QStringLiteral("A")), {0.48, 0.0}, {0.12, 0.2}, 0.5);
        up = l.place(new Optics::Lens(QStringLiteral("B")), 0.0, 0.0);
        l.aim(up, {0.0, 0.3});
        same = l.place(new Optics::Lens(QStringLiteral("C")), 0.2, 0.1, 30.0);
        // The target is the part's own position, which gives no direction. The yaw then becomes 0,
        // and the 30 passed at placing does not survive.
        l.aim(same, {0.2, 0.1});
    });
    EXPECT_NEAR(mid->position().x(), 0.30, 1e-6);
    EXPECT_NEAR(mid->position().z(), 0.10, 1e-6);
    EXPECT_NEAR(mid->yaw(), qRadiansToDegrees(std::atan2(-0.2, -0.36)), 1e-4);
    EXPECT_NEAR(up->yaw(), -90.0, 1e-9); // +z of the table is −90° of yaw
    EXPECT_DOUBLE_EQ(same->yaw(), 0.0);
}

TEST(LabBase, PresetSettingThreeParametersSilentlyRebuildsOnce) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) {
        line.build(l);
        l.add_preset(
            QStringLiteral("All out"),
            [&] {
                // Silent changes leave the rebuild to the preset itself. The three of them
                // together must cost one rebuild, however many parameters a preset sets.
                line.p1->set_param(QStringLiteral("enabled"), false, Apparatus::Notify::Silently);
                line.p2->set_param(QStringLiteral("enabled"), false, Apparatus::Notify::Silently);
                line.laser->set_param(QStringLiteral("polarization"), 0.0, Apparatus::Notify::Silently);
            },
            QStringLiteral("tip"));
    });
    auto* button = lab.findChild<QPushButton*>(QStringLiteral("Preset_0"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("All out"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("tip"));
    EXPECT_EQ(button->property("variation").toString(), QStringLiteral("GhostButton"));
    // The click applies the parameters at once but leaves the rebuild to the next frame, so the
    // count is still 1 right after it.
    button->click();
    EXPECT_EQ(lab.rebuilds, 1);
    screen.frames();
    EXPECT_EQ(lab.rebuilds, 2);
    // With both polarizers out nothing absorbs the beam, so the detector's probability is 1
    // whatever the laser's polarization.
    EXPECT_NEAR(line.detector->last_probability, 1.0, 1e-12);
    // More frames without a change must not rebuild again, which shows that the rebuild cleared
    // the dirty mark.
    screen.frames(3);
    EXPECT_EQ(lab.rebuilds, 2);
}

TEST(LabBase, QualityTierSetsTheViewAndTheKeyLight) {
    struct Case {
        int quality;
        RenderQuality expected;
    };
    const Case cases[] = {{0, {0, false, false, 0.75f, true}},
                          {1, {0, true, true, 1.0f, true}},
                          {2, {4, true, true, 1.0f, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        // The tier comes in through the settings text the screen starts with, so each case needs a
        // new screen.
        LabScreen screen(QStringLiteral("{\"quality\":%1}").arg(c.quality).toUtf8());
        ScriptedLab& lab = screen.open_script({});
        EXPECT_EQ(lab.view()->quality(), c.expected);
        // The first directional light must cast a shadow exactly when the view's quality has
        // shadows. The other directional light is not tied to the tier here.
        EXPECT_EQ(lab.view()->scene().directional_lights().front().shadow, c.expected.shadows);
    }
}

TEST(LabBase, ALabThatPlacesNothingStillOpens) {
    LabScreen screen;
    ScriptedLab& lab = screen.open_script({});
    EXPECT_EQ(lab.rebuilds, 1);
    EXPECT_TRUE(lab.controller()->snapshots().isEmpty());
    EXPECT_EQ(visible_cylinders(lab), 0);
    // Photon mode can be switched on with no laser to send anything. It stays on over 30 frames
    // and the tally stays at zero.
    lab.toggle_photons();
    screen.frames(30);
    EXPECT_TRUE(lab.photons().is_on());
    EXPECT_EQ(lab.photons().tally().sent, 0);
    EXPECT_TRUE(lab.acquisition_channels().isEmpty());
}

TEST(LabBase, ClickPicksByRayAndEmptySpaceClearsTheSelection) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    // The clicks below are aimed at projected positions, which shift while the camera glides home.
    // One second of frames lets it come to rest first.
    screen.frames(60);
    auto* title = lab.findChild<QLabel*>(QStringLiteral("InspectorTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Click a component on the table"));

    screen.click(screen.on_screen(line.p1));
    EXPECT_EQ(lab.selection().selected(), line.p1);
    EXPECT_TRUE(line.p1->is_selected());
    EXPECT_EQ(title->text(), QStringLiteral("P1  ·  Linear polarizer P1"));
    EXPECT_NE(lab.findChild<QWidget*>(QStringLiteral("Param_angle")), nullptr);
    screen.frames();
    // Rows follow the order of placing, so index 2 is the row of P1.
    const auto rows = lab.hud()->state_box()->rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[2]->head()->styleSheet().contains(QStringLiteral("#ec4899"))); // pink: selected

    screen.click(screen.on_screen(line.detector));
    EXPECT_EQ(lab.selection().selected(), line.detector);
    EXPECT_FALSE(line.p1->is_selected());

    // A point high above and behind the table, where the ray meets no apparatus.
    screen.click(screen.on_screen(QVector3D(0.0f, 1.5f, -3.0f))); // the dark room
    EXPECT_EQ(lab.selection().selected(), nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Click a component on the table"));

    // A press on a panel stays there: the selection neither changes nor clears.
    screen.click(screen.on_screen(line.p1));
    screen.click(lab.hud()->panel(QStringLiteral("state"))->geometry().center());
    // Twenty pixels in from the corner, so that the press lands on the panel and not on its edge.
    screen.click(lab.hud()->panel(QStringLiteral("apparatus"))->geometry().bottomLeft() + QPoint(20, -20));
    EXPECT_EQ(lab.selection().selected(), line.p1);
}

TEST(LabBase, HoveringAnApparatusPutsItsLabelFirstUntilThePointerLeaves) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    screen.frames(60);
    // No button is held in this event, so the lab takes it as hovering and not as a camera drag.
    const auto move_to = [&](const QPointF& at) {
        QMouseEvent move(QEvent::MouseMove, at, lab.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&lab, &move);
    };
    // Read before the pointer arrives, so that the later check proves a return to the same
    // priority and not just to some lower one.
    const int resting = line.p1->billboard()->priority();
    move_to(screen.on_screen(line.p1));
    EXPECT_TRUE(line.p1->is_hovered());
    EXPECT_EQ(line.p1->billboard()->priority(), Apparatus::LABEL_PRIORITY_FOCUS);
    // Moving straight to another part must release the first, with no leave event in between. The
    // leave event further down covers the case where the pointer goes out of the lab altogether.
    move_to(screen.on_screen(line.detector));
    EXPECT_FALSE(line.p1->is_hovered());
    EXPECT_EQ(line.p1->billboard()->priority(), resting);
    EXPECT_TRUE(line.detector->is_hovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&lab, &leave);
    EXPECT_FALSE(line.detector->is_hovered());
    EXPECT_FALSE(lab.selection().selected()); // hovering never selects
}

TEST(LabBase, KeysRunPhotonsRecomputeAndResetTheView) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    bool accepted = false;
    press_key(lab, Qt::Key_Space, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(lab.photons().is_on());
    // The line appears with the key press itself, before any frame. Two frames later one photon
    // has left, which also checks the singular wording.
    auto* photon_line = lab.hud()->counting()->photon_line();
    EXPECT_FALSE(photon_line->isHidden());
    EXPECT_EQ(photon_line->text(), QStringLiteral("photon mode: 0 photons sent"));
    screen.frames(2);
    EXPECT_EQ(photon_line->text(), QStringLiteral("photon mode: 1 photon sent"));

    press_key(lab, Qt::Key_R, &accepted);
    EXPECT_TRUE(accepted);
    // R only marks the lab dirty. The recompute comes with the next frame and raises the count
    // from 1 to 2.
    EXPECT_TRUE(lab.controller()->is_dirty());
    screen.frames();
    EXPECT_EQ(lab.rebuilds, 2);

    lab.camera_rig()->focus_on(QVector3D(0.3f, 0.1f, 0.0f), 0.5);
    press_key(lab, Qt::Key_F, &accepted);
    // The goals are compared and not the pose, because F sets where the camera is heading and the
    // pose glides there over later frames.
    EXPECT_EQ(lab.camera_rig()->goals(), lab.camera_rig()->home());

    press_key(lab, Qt::Key_Escape, &accepted);
    EXPECT_FALSE(accepted); // the main screen's

    press_key(lab, Qt::Key_Space);
    EXPECT_FALSE(lab.photons().is_on());
    EXPECT_TRUE(photon_line->isHidden());
}

TEST(LabBase, ReducedMotionKeepsPhotonModeOffSaysWhyAndKeepsTheCameraAtHome) {
    LabScreen screen("{\"reduce_motion\":true}");
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    LabHudChip* chip = lab.hud()->chip();
    EXPECT_FALSE(chip->isVisible());
    EXPECT_EQ(lab.hud()->photon_button()->toolTip(), QString::fromUtf8(LabBase::PHOTONS_OFF));
    // Both ways of asking, the key and the button, must be refused with the same explanation. A
    // refusal without the chip would look like a dead control.
    for (const auto& ask : std::vector<std::function<void()>>{[&] { press_key(lab, Qt::Key_Space); },
                                                              [&] { lab.hud()->photon_button()->click(); }}) {
        ask();
        EXPECT_FALSE(lab.photons().is_on());
        EXPECT_TRUE(chip->isVisible());
        EXPECT_EQ(chip->text_label()->text(), QStringLiteral("photons are off while Reduce motion is on"));
    }
    screen.frames();
    EXPECT_EQ(lab.camera_rig()->pose(), lab.camera_rig()->home()); // no glide on the first frame
}

TEST(LabBase, FollowingAStageDimsWhatLiesBeyondAndASecondClickStops) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    StatePanel* panel = lab.hud()->state_box();
    // The signal is raised directly, so the test does not depend on where the row lies on screen.
    panel->rows()[2]->pressed(line.p1); // as a left press on the row of P1 does
    screen.frames();
    EXPECT_EQ(lab.selection().focus(), line.p1);
    EXPECT_EQ(lab.selection().selected(), line.p1);
    // Kept for the second half of the test: stopping must leave the camera heading for the same
    // point and not send it home.
    const QVector3D focus_goal = lab.camera_rig()->goals().target;
    EXPECT_NEAR(focus_goal.x(), -0.14f, 1e-6f);
    EXPECT_DOUBLE_EQ(lab.camera_rig()->goals().distance, LabSelection::STAGE_DISTANCE);
    QList<bool> dimmed;
    for (const StatePanelRow* row : panel->rows())
        dimmed << row->dimmed();
    // The followed stage keeps its own row bright. P2 and the detector, which come after it, are
    // dimmed.
    EXPECT_EQ(dimmed, (QList<bool>{false, false, false, true, true}));
    EXPECT_TRUE(lab.selection().beyond_focus(line.p2));
    EXPECT_FALSE(lab.selection().beyond_focus(line.laser));
    // The segment from P1 to P2 ends beyond the focus: its core is 8 % as bright.
    const SceneNode* core = lab.world().beams().pool()[4];
    EXPECT_NEAR(core->material()->albedo.alphaF(), 0.04 + 0.9 * 0.5 * 0.08, 0.01);

    // The view says that a stage is followed, and how to stop.
    LabHudChip* chip = lab.hud()->chip();
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(chip->text_label()->text(),
              QStringLiteral("Following the beam up to P1: the light beyond it is dimmed"));
    EXPECT_EQ(chip->button()->text(), QStringLiteral("✕  Stop following  (F)"));
    // The hint and the chip take turns: the hint hides while a stage is followed and comes back
    // when that ends.
    EXPECT_FALSE(lab.hud()->hint_label()->isVisible());

    panel->rows()[2]->pressed(line.p1);
    screen.frames();
    EXPECT_EQ(lab.selection().focus(), nullptr);
    EXPECT_EQ(lab.camera_rig()->goals().target, focus_goal);
    for (const StatePanelRow* row : panel->rows())
        EXPECT_FALSE(row->dimmed());
    EXPECT_FALSE(chip->isVisible());
    EXPECT_TRUE(lab.hud()->hint_label()->isVisible());
}

TEST(LabBase, ResetViewAndTheChipButtonStopFollowingAStage) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    LabHudChip* chip = lab.hud()->chip();
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"F", [&] { press_key(lab, Qt::Key_F); }}, {"chip button", [&] { chip->button()->click(); }}};
    for (const auto& [way, stop] : ways) {
        SCOPED_TRACE(way);
        // Following starts afresh in each pass, since the way tried before has ended it. The
        // assertion after the next frame makes sure there is something to stop.
        lab.selection().focus_stage(line.p1);
        screen.frames();
        ASSERT_TRUE(lab.selection().beyond_focus(line.p2));
        stop();
        screen.frames();
        EXPECT_EQ(lab.selection().focus(), nullptr);
        EXPECT_FALSE(lab.selection().beyond_focus(line.p2));
        EXPECT_EQ(lab.selection().selected(), line.p1); // the selection stays
        EXPECT_FALSE(chip->isVisible());
        for (const StatePanelRow* row : lab.hud()->state_box()->rows())
            EXPECT_FALSE(row->dimmed());
        const SceneNode* core = lab.world().beams().pool()[4]; // P1 to P2 at its full half
        EXPECT_NEAR(core->material()->albedo.alphaF(), 0.04 + 0.9 * 0.5, 0.02);
    }
}

TEST(LabBase, CountingAndTheTallyRestartWhenARebuildChangesAPrediction) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) {
        line.build(l);
        line.p2->set_param(QStringLiteral("enabled"), false, Apparatus::Notify::Silently);
    });
    struct Case {
        const char* change;
        std::function<void()> make;
        bool restarts;
    };
    // The cases run in order on one lab and their changes add up. P1 goes from 0° to 30°, which
    // lifts its share from 0.5 to cos² 15°, about 0.93. P2 was turned to 10° while out of the
    // beam, so putting it in last passes cos² 20°, about 0.88, and the prediction changes again.
    // Reordering the cases can alter which of them restart.
    const Case cases[] = {
        {"recompute", [&] { lab.controller()->mark_dirty(); }, false},
        {"an angle of a polarizer out of the beam",
         [&] { line.p2->set_param(QStringLiteral("angle"), 10.0); }, false},
        {"the axis of P1", [&] { line.p1->set_param(QStringLiteral("angle"), 30.0); }, true},
        {"the laser's power", [&] { line.laser->set_param(QStringLiteral("power"), 2000.0); }, true},
        {"P2 into the beam", [&] { line.p2->set_param(QStringLiteral("enabled"), true); }, true},
    };
    lab.counting().toggle();
    lab.toggle_photons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // One second of counting, so that a restart has something to clear and a time of zero
        // afterwards cannot come from a count that had hardly begun.
        screen.frames(60);
        ASSERT_GT(lab.counting().acquisition().time(), 0.9);
        ASSERT_GT(lab.photons().tally().sent, 0);
        const double time = lab.counting().acquisition().time();
        c.make();
        screen.frames(); // counts a frame, then rebuilds at its end
        if (c.restarts) {
            EXPECT_EQ(lab.counting().acquisition().time(), 0.0);
            EXPECT_TRUE(lab.counting().acquisition().counts().isEmpty());
            EXPECT_EQ(lab.photons().tally().sent, 0);
            EXPECT_TRUE(lab.photons().tally().detected.isEmpty());
        } else {
            EXPECT_GT(lab.counting().acquisition().time(), time);
        }
        // A restart clears the numbers but does not switch anything off: counting and photon mode
        // go on from zero.
        EXPECT_TRUE(lab.counting().acquisition().running());
        EXPECT_TRUE(lab.photons().is_on());
    }
    // Photons that left before the change finish their flight without counting: in the next
    // 0.3 s many of them reach the detector, none of the new ones can (a metre at 1.2 m/s).
    ASSERT_FALSE(lab.photons().photons().empty());
    // 18 frames take 0.3 s, in which a photon covers 0.36 of the 1.0 m from laser to detector. A
    // detection in this span could therefore come only from a photon sent before the change.
    screen.frames(18);
    EXPECT_TRUE(lab.photons().tally().detected.isEmpty());
    EXPECT_GT(lab.photons().tally().sent, 0);
}

TEST(LabBase, ClosedShutterBannerAndStillEveryStage) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { line.build(l); });
    // The banner does not exist while the shutter is open, so a null result here is expected and
    // not a lookup that failed.
    EXPECT_EQ(lab.findChild<QLabel*>(QStringLiteral("ShutterBanner")), nullptr);
    line.laser->set_param(QStringLiteral("on"), false);
    screen.frames();
    auto* banner = lab.findChild<QLabel*>(QStringLiteral("ShutterBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), QStringLiteral("SHUTTER CLOSED — no photons in the beam. The states below "
                                             "describe a photon once it opens."));
    // The states are still worked out for every stage with the shutter closed. Only the light
    // disappears.
    EXPECT_EQ(lab.hud()->state_box()->rows().size(), 5);
    EXPECT_EQ(visible_cylinders(lab), 0);
}

TEST(LabBase, CountingRunsInFramesAndShowsOnTheCounter) {
    LabScreen screen;
    Line line;
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) {
        line.build(l);
        // With P2 at 90° in the beam nothing would reach the detector. Taking it out leaves P1's
        // half, which gives the 580 clicks per second expected below.
        line.p2->set_param(QStringLiteral("enabled"), false, Apparatus::Notify::Silently);
    });
    AcquisitionPanel* counting = lab.hud()->counting();
    EXPECT_EQ(counting->row_names(), QStringList{QStringLiteral("D1")});
    EXPECT_EQ(counting->value_line(QStringLiteral("D1"))->text(), QStringLiteral("—"));
    EXPECT_EQ(counting->expect_line(QStringLiteral("D1"))->text(), QStringLiteral("expect 580 /s"));
    EXPECT_EQ(line.counter->summary(), QStringLiteral("CC · idle"));

    counting->run_button()->click();
    EXPECT_EQ(counting->run_button()->text(), QStringLiteral("❚❚  Pause"));
    screen.frames(60, 1.0 / 60.0);
    EXPECT_EQ(counting->time_label()->text(), QStringLiteral("t = 1.0 s"));
    const qint64 n = lab.counting().acquisition().count(QStringLiteral("D1"));
    // Clicks scatter like a Poisson count, with a standard deviation of √580, about 24. Five of
    // those allow roughly 460 to 700, wide enough that chance should hardly ever fail the test.
    EXPECT_NEAR(double(n), 580.0, 5.0 * std::sqrt(580.0));
    EXPECT_TRUE(counting->value_line(QStringLiteral("D1"))->text().startsWith(QString::number(n) + "   ("));
    EXPECT_EQ(line.counter->summary(), QStringLiteral("CC\nD1 %1").arg(n));

    // Closing the shutter changes what is expected: the count starts again from nothing, and
    // the time counted since then runs on while no click comes.
    line.laser->set_param(QStringLiteral("on"), false);
    screen.frames();
    EXPECT_EQ(lab.counting().acquisition().count(QStringLiteral("D1")), 0);
    EXPECT_TRUE(lab.counting().acquisition().running());
    // The frame before this one ended with the restart, so the time shown is made of these 30
    // frames alone: 30 / 60 = 0.5 s.
    screen.frames(30);
    EXPECT_EQ(lab.counting().acquisition().count(QStringLiteral("D1")), 0);
    EXPECT_EQ(counting->time_label()->text(), QStringLiteral("t = 0.5 s"));
    EXPECT_EQ(counting->expect_line(QStringLiteral("D1"))->text(), QStringLiteral("expect 0 /s"));
    EXPECT_TRUE(counting->since_label()->isVisible());
    EXPECT_EQ(counting->since_label()->text(), QStringLiteral("counting since the last change"));

    // Reset also stops the run, unlike the restart after a change, and brings back the dash and
    // the idle text.
    counting->reset_button()->click();
    EXPECT_EQ(counting->run_button()->text(), QStringLiteral("●  Run"));
    EXPECT_EQ(counting->value_line(QStringLiteral("D1"))->text(), QStringLiteral("—"));
    EXPECT_EQ(line.counter->summary(), QStringLiteral("CC · idle"));
}

// With the seeds fixed, counting and photons click exactly alike in two runs of the same lab,
// and differently from a run with other seeds.
TEST(LabBase, FixedSeedsRepeatEveryClickOfCountingAndPhotons) {
    struct Run {
        qint64 counted = 0;
        QList<std::pair<QString, int>> photons;
        int sent = 0;
    };
    const auto run = [](std::uint64_t seed) {
        // The seeds are fixed before the screen exists, so whatever draws from them while the lab
        // opens is covered as well. They are released again before returning, to keep later tests
        // from inheriting them.
        FrameLoop::fix_seeds(seed);
        LabScreen screen;
        Line line;
        ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) {
            line.build(l);
            // At 45° to P1 the second polarizer passes half of what reaches it, so single photons
            // have an open outcome and the comparison tests real random draws.
            line.p2->set_param(Optics::Polarizer::ANGLE, 45.0, Apparatus::Notify::Silently);
        });
        lab.counting().toggle();
        lab.toggle_photons();
        screen.frames(120, 1.0 / 60.0);
        FrameLoop::unfix_seeds();
        // The results are copied out here because the screen and its lab are destroyed on return.
        return Run{lab.counting().acquisition().count(QStringLiteral("D1")), lab.photons().tally().detected,
                   lab.photons().tally().sent};
    };
    const Run first = run(7);
    const Run again = run(7);
    // Two runs in which nothing happened would also be equal, so the first must have counted and
    // sent something.
    ASSERT_GT(first.counted, 0);
    ASSERT_GT(first.sent, 5);
    EXPECT_EQ(again.counted, first.counted);
    EXPECT_EQ(again.sent, first.sent);
    EXPECT_EQ(again.photons, first.photons);
    EXPECT_NE(run(8).counted, first.counted);
}
