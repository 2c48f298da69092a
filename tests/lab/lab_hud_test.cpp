/*
 * Opens a scripted lab on a test screen and checks the HUD as built from real widgets: where
 * panels sit, what buttons and labels say, and which touches it keeps. Most tests build the same
 * short line of apparatus, then resize, click or select and read the widgets back, often against
 * layout_applied(), the layout the HUD last used. After a resize the tests call relayout() before
 * they look. The state rows are tested alone, each made from a hand-filled Snapshot.
 */
#include "lab/lab_hud.h"

#include "lab/inspector.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud_panel.h"
#include "lab/lab_hud_sheet.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "lab/state_panel_row.h"
#include "support/touch_override_guard.h"
#include "ui/kit/elided_label.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using lab_test::LabScreen;
using lab_test::ScriptedLab;

namespace {

// Places laser, P1 and detector from left to right and returns P1 for the tests that select it.
// The preset does nothing when chosen; it is there so that the lab has one to offer.
Optics::Polarizer* build_line(ScriptedLab& lab) {
    lab.place(new Optics::Laser(405.0, 45.0), -0.5);
    auto* p1 = lab.place(new Optics::Polarizer(QStringLiteral("P1"), 0.0), 0.0);
    lab.place(new Optics::Detector, 0.5);
    lab.add_preset(QStringLiteral("Preset"), [] {});
    return p1;
}

// Reads the full text, as the label may show a shortened one when space is tight. The static_cast
// is unchecked, so it relies on the title label being an ElidedLabel.
QString title_of(const LabHud& hud) { return static_cast<ElidedLabel*>(hud.title_label())->full_text(); }

// Tests the direct parent only; a panel nested deeper inside the sheet would not count.
bool in_sheet(const LabHud& hud, const QString& key) { return hud.panel(key)->parentWidget() == hud.sheet(); }

} // namespace

TEST(LabHud, WideWindowsPlacePanelsAroundTheView) {
    LabScreen screen;
    ScriptedLab& lab = screen.open_script([](ScriptedLab& l) { build_line(l); });
    LabHud& hud = *lab.hud();
    EXPECT_FALSE(hud.compact());
    EXPECT_EQ(hud.back_button()->text(), QStringLiteral("‹  Back to reading   (Esc)"));
    EXPECT_EQ(hud.photon_button()->text(), QStringLiteral("▶  Photons  (Space)"));
    EXPECT_EQ(title_of(hud), QStringLiteral("Experiment 1 — Polarizers"));
    EXPECT_EQ(hud.title_label()->property("variation").toString(), QStringLiteral("H3"));
    EXPECT_TRUE(hud.hint_label()->isVisible());
    EXPECT_EQ(hud.hint_label()->text(), QString::fromUtf8(LabHud::HINT));
    EXPECT_FALSE(hud.presets_strip()->isVisible());
    EXPECT_FALSE(hud.sheet()->isVisible());
    for (const HudPanelInfo& info : hud_panels()) {
        SCOPED_TRACE(info.key.toStdString());
        HudPanel* panel = hud.panel(info.key);
        EXPECT_EQ(panel->property("variation").toString(), QStringLiteral("Hud"));
        EXPECT_TRUE(panel->isVisible());
        // Widget geometry is in whole pixels, so this equality also needs the layout to give whole
        // numbers at this window size.
        EXPECT_EQ(QRectF(panel->geometry()), hud.layout_applied().panel(info.key));
    }
    EXPECT_EQ(hud.panel(QStringLiteral("state"))->heading()->text(), hud_panels()[0].heading);
    // The camera frames the part of the view that the panels leave.
    EXPECT_EQ(lab.camera_rig()->view_frame(), hud.layout_applied().free_view);
    // Rules out that the two rectangles above agree merely because both are empty.
    EXPECT_FALSE(hud.layout_applied().free_view.isEmpty());
}

// Goes from compact to wide and back. The chosen tab and the fold have no visible effect in the
// wide layout, but must be remembered for the return.
TEST(LabHud, CrossingTheCompactWidthKeepsTheTabAndTheFold) {
    LabScreen screen;
    ScriptedLab& lab = screen.open_script([](ScriptedLab& l) { build_line(l); }, {999, 700});
    LabHud& hud = *lab.hud();
    ASSERT_TRUE(hud.compact());
    EXPECT_EQ(hud.back_button()->text(), QStringLiteral("‹"));
    EXPECT_EQ(hud.photon_button()->text(), QStringLiteral("▶"));
    EXPECT_EQ(title_of(hud), QStringLiteral("Experiment 1"));
    EXPECT_FALSE(hud.hint_label()->isVisible());
    EXPECT_TRUE(hud.presets_strip()->isVisible());
    EXPECT_TRUE(hud.presets_strip()->isAncestorOf(hud.presets_box()));
    for (const HudPanelInfo& info : hud_panels()) {
        EXPECT_TRUE(in_sheet(hud, info.key)) << info.key.toStdString();
        // Of the panels in the sheet, only that of the active tab is shown, and a fresh HUD starts
        // on the state tab.
        EXPECT_EQ(hud.panel(info.key)->isVisible(), info.key == QStringLiteral("state"));
        EXPECT_EQ(hud.sheet()->tab(info.key)->isChecked(), info.key == QStringLiteral("state"));
        EXPECT_EQ(hud.sheet()->tab(info.key)->focusPolicy(), Qt::NoFocus);
    }

    // Picks a tab other than the first and then folds, so that both settings differ from their
    // starting values and a reset would be noticed.
    hud.sheet()->tab(QStringLiteral("results"))->click();
    hud.sheet()->fold_button()->click();
    EXPECT_TRUE(hud.collapsed());
    EXPECT_EQ(hud.sheet()->fold_button()->text(), QStringLiteral("▴"));
    EXPECT_FALSE(hud.panel(QStringLiteral("results"))->isVisible());

    screen.resize({1000, 700});
    lab.relayout();
    EXPECT_FALSE(hud.compact());
    // Panels change parent between the layouts: here they leave the sheet, and the fold no longer
    // hides them.
    EXPECT_FALSE(in_sheet(hud, QStringLiteral("results")));
    EXPECT_TRUE(hud.panel(QStringLiteral("results"))->isVisible());
    EXPECT_FALSE(hud.presets_strip()->isAncestorOf(hud.presets_box()));
    EXPECT_EQ(title_of(hud), QStringLiteral("Experiment 1 — Polarizers"));

    screen.resize({999, 700});
    lab.relayout();
    // Back below the limit, the sheet comes up as it was left: results chosen, still folded, its
    // panel hidden.
    EXPECT_EQ(hud.active_tab(), QStringLiteral("results"));
    EXPECT_TRUE(hud.collapsed());
    EXPECT_FALSE(hud.panel(QStringLiteral("results"))->isVisible());
    hud.sheet()->fold_button()->click();
    EXPECT_EQ(hud.sheet()->fold_button()->text(), QStringLiteral("▾"));
    EXPECT_TRUE(hud.panel(QStringLiteral("results"))->isVisible());
}

// Follows the lift through open, folded and open again. The camera must give up exactly the part
// of the view that the sheet covers.
TEST(LabHud, PortraitSheetLiftsThePictureWhileOpen) {
    LabScreen screen;
    ScriptedLab& lab = screen.open_script([](ScriptedLab& l) { build_line(l); }, {900, 1000});
    LabHud& hud = *lab.hud();
    const double open = lab.camera_rig()->screen_shift();
    EXPECT_GT(open, 0.1);
    // Compares edges of two different types: the frame's lower edge must meet the sheet's top edge
    // with neither gap nor overlap.
    EXPECT_EQ(lab.camera_rig()->view_frame().bottom(), hud.sheet()->geometry().top());
    EXPECT_EQ(QRectF(hud.sheet()->geometry()), hud.layout_applied().sheet);
    hud.sheet()->fold_button()->click();
    EXPECT_LT(lab.camera_rig()->screen_shift(), open);
    // Only the tab row is left.
    EXPECT_EQ(hud.sheet()->height(), 36);
    hud.sheet()->tab(QStringLiteral("counting"))->click(); // a tab unfolds the sheet
    EXPECT_FALSE(hud.collapsed());
    // Unfolding through a tab must restore the very same shift, not merely a similar one.
    EXPECT_DOUBLE_EQ(lab.camera_rig()->screen_shift(), open);
}

TEST(LabHud, SelectingInCompactLayoutOpensThePartsTabEvenWhenFolded) {
    LabScreen screen;
    Optics::Polarizer* p1 = nullptr;
    // The script assigns p1 while the screen opens, so the pointer is null until this call
    // returns. The capture is by reference for that reason.
    ScriptedLab& lab = screen.open_script([&](ScriptedLab& l) { p1 = build_line(l); }, {900, 1000});
    // Folds first, so that selecting has to do two things: switch from the state tab to the
    // apparatus tab, and unfold the sheet.
    lab.hud()->sheet()->fold_button()->click();
    lab.selection().select(p1);
    EXPECT_EQ(lab.hud()->active_tab(), QStringLiteral("apparatus"));
    EXPECT_FALSE(lab.hud()->collapsed());
    EXPECT_TRUE(lab.hud()->panel(QStringLiteral("apparatus"))->isVisible());
    EXPECT_EQ(lab.hud()->inspector()->title()->text(), QStringLiteral("P1  ·  Linear polarizer P1"));
}

TEST(LabHud, TouchOnAControlStaysWithTheHud) {
    LabScreen screen;
    ScriptedLab& lab = screen.open_script([](ScriptedLab& l) { build_line(l); });
    LabHud& hud = *lab.hud();
    // consumes() expects points in the HUD's own coordinates, so a widget's centre is mapped
    // through its parents.
    const auto centre_of = [&](QWidget* w) { return w->mapTo(&hud, w->rect().center()); };
    EXPECT_TRUE(hud.consumes(centre_of(hud.photon_button())));
    EXPECT_TRUE(hud.consumes(centre_of(hud.panel(QStringLiteral("results")))));
    EXPECT_FALSE(hud.consumes(QPoint(800, 400)));            // the table
    EXPECT_FALSE(hud.consumes(centre_of(hud.hint_label()))); // the hints let it through
}

TEST(LabHud, TheHintNamesOnlyTheGesturesOfTheInputAtHand) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        // Must come before the screen is built, since the hint text is read straight after
        // opening. Being local to the loop body, the guard covers one case at a time.
        const TouchOverrideGuard forced(touch);
        LabScreen screen;
        ScriptedLab& lab = screen.open_script([](ScriptedLab& l) { build_line(l); });
        const QString hint = lab.hud()->hint_label()->text();
        // Each word must be present for its own input and absent for the other, so a hint that
        // lists both fails.
        EXPECT_EQ(hint.contains(QStringLiteral("wheel")), !touch) << hint.toStdString();
        EXPECT_EQ(hint.contains(QStringLiteral("pinch")), touch) << hint.toStdString();
    }
}

TEST(LabHud, KetLinesOfSeventyCharactersAreSetSmaller) {
    // The limit counts the whole line with its prefix, and 69 and 70 lie on either side of it.
    for (int length : {68, 69, 70, 90}) {
        Snapshot s;
        s.stage = QStringLiteral("Ψ1");
        s.label = QStringLiteral("P1");
        // For length 70 the ket is 63 characters, which the prefix brings up to 70.
        s.ket = QString(length - 7, QLatin1Char('x')); // "|Ψ1⟩ = " is 7 characters
        StatePanelRow row(s, false, false);
        const int size = length < 70 ? StatePanelRow::KET_SIZE : StatePanelRow::LONG_KET_SIZE;
        EXPECT_TRUE(row.ket()->styleSheet().contains(QStringLiteral("font-size: %1px").arg(size))) << length;
        // Confirms the prefix length assumed above; if the prefix changed, the size check would be
        // testing the wrong side of the limit.
        EXPECT_EQ(row.ket()->text().size(), length);
    }
}

TEST(LabHud, StateRowsShareTheResultsDigits) {
    struct Case {
        double alive;
        const char* share;
    };
    // Whole where the results' one-decimal percentage is whole, else that decimal: a stage
    // that passes 12.5 % never reads 13 %.
    const Case cases[] = {{1.0, "100 % of photons"},    {0.5, "50 % of photons"},
                          {0.125, "12.5 % of photons"}, {0.37499999999999994, "37.5 % of photons"},
                          {0.0, "0 % of photons"},      {1.0 / 3.0, "33.3 % of photons"}};
    for (const Case& c : cases) {
        Snapshot s;
        s.stage = QStringLiteral("Ψ2");
        s.label = QStringLiteral("P1");
        s.alive = c.alive;
        StatePanelRow row(s, false, false);
        EXPECT_EQ(row.share()->text(), QString::fromUtf8(c.share)) << c.alive;
    }
}

TEST(LabHud, StateRowKetsBreakBetweenTermsOnly) {
    Snapshot s;
    s.stage = QStringLiteral("Ψ2");
    s.label = QStringLiteral("P1");
    s.ket = QStringLiteral("0.354|↔⟩ + 0.354|↕⟩ + 0.707|lost P1⟩");
    StatePanelRow row(s, false, false);
    // Polishing applies the style sheet, and with it the font size. Metrics taken before that
    // would measure another font than the one drawn.
    row.ensurePolished();
    QLabel* ket = row.ket();
    ket->ensurePolished();
    const QFontMetrics metrics(ket->font());
    const int term = metrics.horizontalAdvance(QStringLiteral("0.707|lost P1⟩"));
    // Never narrower than its widest term, so no ket is split; it still wraps between terms.
    EXPECT_GE(ket->minimumSizeHint().width(), term);
    // The width leaves room for one term and 4 pixels, so the three terms need at least two lines.
    // A label that had stopped wrapping would report only one.
    EXPECT_GE(ket->heightForWidth(term + 4), 2 * metrics.height());
}

// The share menu: one button at the end of the top bar, "Share ▾" or "⋯", reachable from the
// keyboard, its menu holding the five entries and opening without a loop of its own.
TEST(LabHud, TheShareMenuSitsInTheTopBarInBothLayouts) {
    // 1000 and 999 lie on either side of the compact limit, and 420 is a narrow phone-like width
    // where the bar has least room.
    const struct {
        QSize window;
        const char* text;
    } cases[] = {{{1600, 900}, "Share  ▾"},
                 {{1280, 720}, "Share  ▾"},
                 {{1000, 720}, "Share  ▾"},
                 {{999, 700}, "⋯"},
                 {{420, 800}, "⋯"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        LabScreen screen;
        ScriptedLab& lab = screen.open_script([](ScriptedLab& l) { build_line(l); }, c.window);
        LabHud& hud = *lab.hud();
        QPushButton* share = hud.share_button();
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(share->isVisible());
        EXPECT_EQ(share->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(share->property("variation").toString(), QStringLiteral("GhostButton"));
        // Whole, inside the top bar, after the photon button, and no wider than it asks.
        const QRect bar = hud.layout_applied().top_bar.toRect();
        // geometry() would be relative to the button's own parent, so the rectangle is rebuilt in
        // HUD coordinates to compare it with the bar.
        const QRect at(share->mapTo(&hud, QPoint(0, 0)), share->size());
        EXPECT_TRUE(bar.contains(at)) << at.x() << "," << at.width();
        // Maps the photon button's right edge, its width at x, into the HUD: the share button may
        // touch it but not overlap it.
        EXPECT_GE(at.left(), hud.photon_button()->mapTo(&hud, QPoint(hud.photon_button()->width(), 0)).x());
        EXPECT_GE(share->width(), share->sizeHint().width());
        EXPECT_TRUE(hud.consumes(at.center()));
        // The width the HUD reports for its layout must be the one the button asks for, or the
        // space kept for it would be wrong.
        EXPECT_DOUBLE_EQ(hud.measure(hud.compact()).share, share->sizeHint().width());

        QStringList entries;
        // Separators are actions too, with no entry of their own, so they are left out before the
        // texts are compared in order.
        for (const QAction* action : hud.share_menu()->actions())
            if (!action->isSeparator())
                entries << action->text();
        EXPECT_EQ(entries,
                  (QStringList{"Save set-up…", "Open set-up…", "Copy link", "Export data…", "Export plot…"}));
        for (const char* key : {"save", "open", "link", "data", "plot"})
            EXPECT_NE(hud.share_action(QLatin1String(key)), nullptr) << key;

        // The keyboard: focus on the button, Space opens the menu with its first entry active.
        share->setFocus();
        // keyClick returns only once the press has been handled, so reaching the next line with
        // the menu open shows that opening it does not block.
        QTest::keyClick(share, Qt::Key_Space);
        EXPECT_TRUE(hud.share_menu()->isVisible());
        EXPECT_EQ(hud.share_menu()->activeAction(), hud.share_action(QStringLiteral("save")));
        // Closes the popup before the screen goes out of scope, so that it is not left open into
        // the next case.
        hud.share_menu()->hide();
    }
}
