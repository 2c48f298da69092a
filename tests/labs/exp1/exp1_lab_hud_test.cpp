// The polarizer lab's HUD at the window sizes of a classroom: nothing overlaps, nothing is cut,
// the selected part's controls show without scrolling, and the home view shows the apparatus.
#include "labs/exp1/exp1_lab.h"

#include "lab/acquisition_panel.h"
#include "lab/inspector.h"
#include "lab/inspector_control.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_hud_panel.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "render/aabb.h"
#include "render/scene_node.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/kit/elided_label.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <gtest/gtest.h>

using lab_test::LabScreen;

namespace {

// Runs the event loop three times, since handling one layout request can post further ones;
// geometry read before those are handled would be out of date.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Shown whole: no part of it is clipped by what holds it, and it is at least as wide as it asks.
void expect_whole(const QWidget* w, const char* what) {
    ASSERT_NE(w, nullptr) << what;
    EXPECT_TRUE(w->isVisible()) << what;
    // Both rectangles are in the widget's own coordinates. An edge cut off by a parent or a scroll
    // viewport makes the visible one smaller, so equality means that all four edges show.
    EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect()) << what;
    EXPECT_GE(w->width(), w->minimumSizeHint().width()) << what;
}

// Positions of widgets with different parents cannot be compared, so they are mapped to the lab's
// coordinates. The lab must be an ancestor of the widget, as mapTo requires.
QRect in_lab(const QWidget* w, const LabBase& lab) { return QRect(w->mapTo(&lab, QPoint(0, 0)), w->size()); }

} // namespace

TEST(Exp1LabHud, NothingOverlapsAndNothingIsCutOnWideWindows) {
    // Each size opens a lab of its own, so that no layout is carried over from the size before.
    // 1000 is the smallest width here, and all five sizes must give the layout that is not
    // compact.
    for (const QSize size :
         {QSize(1000, 800), QSize(1100, 700), QSize(1199, 700), QSize(1280, 720), QSize(1600, 900)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        LabScreen screen;
        Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"), size);
        screen.frames();
        settle();
        LabHud& hud = *lab.hud();
        ASSERT_FALSE(hud.compact());

        // The title in full, beside the buttons of the top bar.
        const auto* title = static_cast<const ElidedLabel*>(hud.title_label());
        // The label keeps the full title apart from the text it shows, and the two are equal only
        // when nothing was shortened. The static_cast checks nothing at run time, so title_label()
        // must really hand out an ElidedLabel.
        EXPECT_EQ(title->text(), title->full_text());
        expect_whole(hud.back_button(), "back");
        expect_whole(hud.photon_button(), "photons");
        for (int i = 0; i < 4; ++i) {
            const auto* preset = lab.findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(i));
            expect_whole(preset, qPrintable(preset->text()));
            // Stricter than expect_whole, which asks only for the minimum width: a preset button
            // must have the width it would prefer.
            EXPECT_GE(preset->width(), preset->sizeHint().width()) << preset->text().toStdString();
        }

        // The panels, the strip and the hint stand apart.
        std::vector<std::pair<QString, QRect>> rects;
        for (const HudPanelInfo& info : hud_panels())
            rects.emplace_back(info.key, in_lab(hud.panel(info.key), lab));
        if (hud.presets_strip()->isVisible())
            rects.emplace_back(QStringLiteral("strip"), in_lab(hud.presets_strip(), lab));
        rects.emplace_back(QStringLiteral("hint"), in_lab(hud.hint_label(), lab));
        // united() gives the smallest rectangle round both widgets, so the stretch between the
        // title and the photon button counts as taken too.
        rects.emplace_back(QStringLiteral("top bar"),
                           in_lab(hud.title_label(), lab).united(in_lab(hud.photon_button(), lab)));
        // Takes each pair once, as j starts after i. Rectangles that only touch do not intersect:
        // one covering columns 0 to 9 and one starting at column 10 pass.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].second.intersects(rects[j].second))
                    << rects[i].first.toStdString() << " and " << rects[j].first.toStdString();
    }
}

TEST(Exp1LabHud, AProjectorShowsEveryControlOfTheSelectedPartWithoutScrolling) {
    LabScreen screen;
    Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"), {1280, 720});
    screen.frames();
    for (Apparatus* app :
         std::initializer_list<Apparatus*>{lab.p1(), lab.laser(), lab.p3(), lab.detector()}) {
        SCOPED_TRACE(app->label.toStdString());
        lab.selection().select(app);
        settle();
        Inspector* inspector = lab.hud()->inspector();
        auto* scroll = inspector->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // The bar's maximum is the height of the content beyond the viewport, so 0 means that
        // there is nothing to scroll.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        for (auto* control : inspector->findChildren<InspectorControl*>()) {
            SCOPED_TRACE(control->objectName().toStdString());
            // The accessors give null for a part the control does not have, so slider and check
            // box are tested first; the value label is demanded of every control.
            if (control->slider())
                expect_whole(control->slider(), "slider");
            if (control->check())
                expect_whole(control->check(), "check box");
            expect_whole(control->value_label(), "value");
        }
        expect_whole(inspector->findChild<QPushButton*>(QStringLiteral("LookAtIt")), "Look at it");
    }
    // What explains folds before what acts: the laser's long description waits behind a button.
    lab.selection().select(lab.laser());
    settle();
    Inspector* inspector = lab.hud()->inspector();
    EXPECT_TRUE(inspector->description_folded());
    expect_whole(inspector->about_button(), "What it does");
    inspector->about_button()->click();
    settle();
    EXPECT_FALSE(inspector->description_folded());
    // P1's own description and help lines fit as they are.
    lab.selection().select(lab.p1());
    settle();
    EXPECT_FALSE(inspector->description_folded());
    EXPECT_FALSE(inspector->help_folded());
}

TEST(Exp1LabHud, CountingPanelHoldsItsWidestTexts) {
    for (const QSize size : {QSize(1000, 800), QSize(1600, 900)}) {
        SCOPED_TRACE(size.width());
        LabScreen screen;
        Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"), size);
        screen.frames();
        AcquisitionPanel* counting = lab.hud()->counting();
        counting->run_button()->click();
        lab.counting().advance(521.7);
        settle();
        EXPECT_EQ(counting->time_label()->text(), QStringLiteral("t = 521.7 s"));
        EXPECT_EQ(counting->run_button()->text(), QStringLiteral("❚❚  Pause"));
        expect_whole(counting->run_button(), "run");
        expect_whole(counting->reset_button(), "reset");
        expect_whole(counting->time_label(), "time");
        const QLabel* expect = counting->expect_line(QStringLiteral("D1"));
        // Light at 45° meets P1 at 0°, so half of the 1159 photons per second are expected: 579.5,
        // written as 580.
        EXPECT_EQ(expect->text(), QStringLiteral("expect 580 /s"));
        expect_whole(expect, "expect");
        expect_whole(counting->value_line(QStringLiteral("D1")), "value");
        // The run button keeps one width whatever it says.
        const int paused = counting->run_button()->width();
        // The constant paused holds the width measured while the button reads Pause, that is while
        // counting runs. This second click gives the button its other text, and the width must not
        // change with it.
        counting->run_button()->click();
        settle();
        EXPECT_EQ(counting->run_button()->width(), paused);
    }
}

TEST(Exp1LabHud, NarrowWindowsShowTheWholeApparatusAtHome) {
    for (const QSize size : {QSize(420, 900), QSize(800, 1000), QSize(900, 900), QSize(999, 700),
                             QSize(1000, 800), QSize(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        LabScreen screen;
        Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"), size);
        screen.frames(120);
        // The comparison with home() is exact and would fail while the camera still moves, so 120
        // frames are run before it. The projections below hold for the home view only.
        ASSERT_EQ(lab.camera_rig()->pose(), lab.camera_rig()->home());
        const QRectF free = lab.hud()->layout_applied().free_view;
        // free_view is the part of the window that the HUD leaves to the scene; the camera must
        // frame the apparatus in just that rectangle, not in the whole window.
        EXPECT_EQ(lab.camera_rig()->view_frame(), free);
        for (const Apparatus* app : lab.controller()->components()) {
            const SceneNode* body = app->pick_body();
            // The pick box is given in the body's own coordinates and has to be brought to world
            // coordinates before it can be projected. Two opposite corners are tested for each
            // part.
            const Aabb box = body->pick_box()->transformed(body->world_transform());
            for (const QVector3D& corner : {box.min, box.max}) {
                const QPointF at = screen.on_screen(corner);
                EXPECT_TRUE(free.contains(at))
                    << app->label.toStdString() << " at " << at.x() << ", " << at.y();
            }
        }
        // The strip's scroll bar lies under the preset buttons, not over them.
        if (lab.hud()->presets_strip()->isVisible()) {
            const QScrollBar* bar = lab.hud()->presets_strip()->horizontalScrollBar();
            const auto* first = lab.findChild<QPushButton*>(QStringLiteral("Preset_0"));
            if (bar->isVisible()) {
                EXPECT_GE(in_lab(bar, lab).top(), in_lab(first, lab).bottom());
            }
            // Only the height is compared, because the strip scrolls sideways and may cut a
            // button's width.
            EXPECT_EQ(first->visibleRegion().boundingRect().height(), first->height());
        }
    }
}

TEST(Exp1LabHud, PickingAndTheHighlightFollowAPolarizerOutOfTheBeam) {
    LabScreen screen;
    Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"));
    screen.frames(120);
    ASSERT_FALSE(lab.p2()->param_bool(QStringLiteral("enabled")));
    // position() lies BEAM_HEIGHT below the point where the beam passes, so the clicks aim at a
    // point raised by that much.
    const QVector3D beam = lab.p2()->position() + QVector3D(0.0f, float(LabBase::BEAM_HEIGHT), 0.0f);
    // While P2 is out, its body stands out_offset along z from the beam, though position() still
    // gives its place in the beam.
    const QVector3D aside = beam + QVector3D(0.0f, 0.0f, float(lab.p2()->out_offset));
    screen.click(screen.on_screen(aside));
    EXPECT_EQ(lab.selection().selected(), lab.p2());
    const QVector3D lit = lab.p2()->highlight()->world_position();
    EXPECT_NEAR(lit.z(), aside.z(), 0.03);
    // The empty place in the beam must not pick P2; whether the click selects another part or
    // nothing is left open.
    screen.click(screen.on_screen(beam));
    EXPECT_NE(lab.selection().selected(), lab.p2());

    // Put in by a preset, it is found in the beam again.
    lab.findChild<QPushButton*>(QStringLiteral("Preset_3"))->click();
    screen.frames();
    screen.click(screen.on_screen(beam));
    EXPECT_EQ(lab.selection().selected(), lab.p2());
}

TEST(Exp1LabHud, TheOpenInspectorFollowsPresetsAndEveryOtherChange) {
    LabScreen screen;
    Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"));
    screen.frames();
    lab.selection().select(lab.p2());
    Inspector* inspector = lab.hud()->inspector();
    const auto control = [&](const char* name) {
        return inspector->findChild<InspectorControl*>(
            QStringLiteral("Param_%1").arg(QString::fromUtf8(name)));
    };
    EXPECT_FALSE(control("enabled")->check()->isChecked());
    EXPECT_EQ(control("enabled")->check()->text(), QStringLiteral("no"));

    lab.findChild<QPushButton*>(QStringLiteral("Preset_3"))->click(); // three polarizers, P2 at 45°
    screen.frames();
    EXPECT_TRUE(control("enabled")->check()->isChecked());
    EXPECT_EQ(control("enabled")->check()->text(), QStringLiteral("yes"));
    EXPECT_EQ(control("angle")->value_label()->text(), QStringLiteral("45°"));

    lab.p2()->set_param(QStringLiteral("angle"), -22.5,
                        Apparatus::Notify::Silently); // a silent change, then a rebuild
    // After the silent call the rebuild has to be asked for here, so the inspector must take the
    // new angle from the rebuild and not from a notice of the parameter itself.
    lab.controller()->mark_dirty();
    screen.frames();
    EXPECT_EQ(control("angle")->value_label()->text(), QStringLiteral("-22.5°"));
    EXPECT_DOUBLE_EQ(control("angle")->slider()->value(), -22.5);
    // Showing the value does not set it again: one rebuild for one change.
    EXPECT_FALSE(lab.controller()->is_dirty());
}

TEST(Exp1LabHud, TheChipSaysAllItHasToSayAtEveryWidth) {
    for (const QSize size : {QSize(420, 900), QSize(800, 1000), QSize(1000, 800), QSize(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        LabScreen screen;
        Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"), size);
        screen.frames();
        lab.selection().focus_stage(lab.p1());
        settle();
        const LabHudChip* chip = lab.hud()->chip();
        ASSERT_TRUE(chip->isVisible());
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(in_lab(chip, lab)));
        const QLabel* text = chip->text_label();
        // heightForWidth gives the height the wrapped text needs at the label's present width. A
        // narrower label wraps it into more lines and has to be taller for them.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())); // every line shows
        expect_whole(chip->button(), "stop following");
        // Over the view, not over a panel or the sheet.
        for (const HudPanelInfo& info : hud_panels()) {
            const HudPanel* panel = lab.hud()->panel(info.key);
            // Hidden panels keep a rectangle too, which the chip may cover, so only visible ones
            // are compared.
            if (panel->isVisible()) {
                EXPECT_FALSE(in_lab(panel, lab).intersects(in_lab(chip, lab))) << info.key.toStdString();
            }
        }
    }
}
