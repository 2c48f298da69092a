/*
 * Drives the settings sheet as a reader would, clicking child widgets found by object name, then
 * checks the AppState in memory, the JSON on disk and the sheet when opened again. The fixture's
 * open() builds a new host and hub for each sheet, so what a reopened sheet shows has to come from
 * the state and not from an old widget. A closed sheet is hidden at once but freed on a later
 * FrameLoop step, so tests that watch its deletion step the loop themselves. The last test stands
 * outside the fixture because it needs a state whose file cannot be written.
 */
#include "ui/hub/settings_overlay.h"

#include "app/app_state.h"
#include "support/temp_content_root.h"
#include "platform/frame_loop.h"
#include "support/temp_progress.h"
#include "ui/chapter/reader_host.h"
#include "ui/kit/rich_text_label.h"
#include "ui/hub/hub.h"
#include "ui/layout/layout.h"
#include "support/touch_override_guard.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

class SettingsOverlayTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the host, the hub and the state still
    // exist while the loop frees what was closed.
    ~SettingsOverlayTest() override {
        FrameLoop::instance().step(0.0); // release closed overlays
    }

    // The new host is built before the assignment destroys the old one, so treat widget pointers
    // from an earlier call as dead. The default size is a wide desktop window; tests of narrow
    // layouts pass their own.
    SettingsOverlay* open(QSize window = QSize(1600, 900)) {
        m_host = std::make_unique<ReaderHost>(window);
        m_hub = m_host->hold(new Hub);
        return m_hub->open_settings();
    }

    // Reads the file afresh on each call. Text that is not JSON, or that has no settings section,
    // gives an empty object, so a missing key shows up in the caller's comparison.
    QJsonObject saved_settings() const {
        return QJsonDocument::fromJson(m_file.read()).object().value("settings").toObject();
    }

    // Members are built from top to bottom and destroyed in reverse: the state takes its path from
    // m_file, and the host goes before the state does. Keep this order.
    TempContentRoot m_root;
    TempProgress m_file;
    AppState m_state{m_file.path()};
    TouchOverrideGuard m_touch;
    std::unique_ptr<ReaderHost> m_host;
    // Points at the hub handed to the current host; null until open() has run.
    Hub* m_hub = nullptr;
};

} // namespace

TEST_F(SettingsOverlayTest, TickingABoxSavesAtOnceAndShowsOnReopening) {
    // One string serves as the check box's object name and as its key in the saved JSON, and the
    // member pointer picks the matching field. A flag can join this table only if both names agree
    // and it is off by default.
    const std::pair<const char*, bool Settings::*> boxes[] = {{"reduce_motion", &Settings::reduce_motion},
                                                              {"show_latex", &Settings::show_latex}};
    for (const auto& [key, flag] : boxes) {
        SCOPED_TRACE(key);
        SettingsOverlay* overlay = open();
        auto* box = overlay->findChild<QCheckBox*>(key);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(saved_settings().value(key), QJsonValue(true));
        EXPECT_TRUE(m_state.settings.*flag);
        EXPECT_TRUE(open()->findChild<QCheckBox*>(key)->isChecked());
        // This sheet is new again and its box starts ticked, so a single click turns the flag off.
        QTest::mouseClick(open()->findChild<QCheckBox*>(key), Qt::LeftButton);
        // A missing key reads as undefined, which does not equal false, so unticking has to write
        // the key and not drop it.
        EXPECT_EQ(saved_settings().value(key), QJsonValue(false));
        EXPECT_FALSE(m_state.settings.*flag);
    }
    EXPECT_EQ(open()->findChild<QCheckBox*>("reduce_motion")->text(),
              QStringLiteral("Reduce motion (no camera smoothing, no photon animation)"));
}

TEST_F(SettingsOverlayTest, QualityItemsSelectionAndChoice) {
    SettingsOverlay* overlay = open();
    auto* quality = overlay->findChild<QComboBox*>("Quality");
    ASSERT_EQ(quality->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quality->itemText(i), SettingsOverlay::quality_items(false).at(i));
    EXPECT_EQ(quality->currentIndex(), 1); // a desktop's first run: medium
    // The box shows medium although nobody chose it; opening the sheet must not turn that default
    // into a saved choice.
    EXPECT_FALSE(saved_settings().contains("quality"));
    // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user, so
    // the next line emits it by hand.
    quality->setCurrentIndex(2);
    Q_EMIT quality->activated(2);
    EXPECT_EQ(m_state.settings.quality, 2);
    EXPECT_EQ(saved_settings().value("quality"), QJsonValue(2));

    m_state.settings.quality = Settings::LOW_QUALITY; // as the start-up sets it on a touch device
    // At 800 pixels wide the first item has a shorter wording, without the list of what low
    // quality gives up; at 1600 the items matched quality_items(false).
    auto* compact = open(QSize(800, 900))->findChild<QComboBox*>("Quality");
    EXPECT_EQ(compact->currentIndex(), 0);
    EXPECT_EQ(compact->itemText(0), QStringLiteral("Low — phones, integrated graphics"));
    EXPECT_EQ(SettingsOverlay::quality_items(false).at(0),
              QStringLiteral("Low — integrated graphics: no shadows or glow, 75 % render scale"));
    EXPECT_EQ(SettingsOverlay::quality_items(true).at(2), QStringLiteral("High — 4× MSAA"));
}

TEST_F(SettingsOverlayTest, SoftwareRenderingNoteShowsOnlyWhileItHoldsTheQualityLow) {
    struct Case {
        const char* name;
        bool software;
        // Empty while the reader has made no choice.
        std::optional<int> chosen;
        bool note;
        // The index the quality box should show: 0 is low, 1 is medium.
        int shown;
    };
    // Only the middle case lowers the quality: with software rendering and no choice, index 1
    // becomes 0 and the note appears. An explicit medium stays at 1 even under software rendering.
    const Case cases[] = {{"graphics processor", false, std::nullopt, false, 1},
                          {"software, nothing chosen", true, std::nullopt, true, 0},
                          {"software, medium chosen", true, 1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state outlives each turn of the loop, so both inputs are set every time, and before
        // open() builds the sheet that reads them.
        m_state.set_software_rendering(c.software);
        m_state.settings.quality = c.chosen;
        SettingsOverlay* overlay = open();
        auto* note = overlay->findChild<QLabel*>("QualityNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QStringLiteral("software rendering detected: quality set to Low"));
        // isHidden() asks about the note itself, while isVisible() would also depend on whether
        // its parents are shown.
        EXPECT_EQ(!note->isHidden(), c.note);
        EXPECT_EQ(overlay->findChild<QComboBox*>("Quality")->currentIndex(), c.shown);
    }
    // Choosing, even low itself, makes it the reader's quality: the note goes, the choice is saved.
    m_state.settings.quality.reset();
    // The last case left software rendering on, so with the choice cleared this sheet starts with
    // the note showing and the box at 0.
    SettingsOverlay* overlay = open();
    auto* quality = overlay->findChild<QComboBox*>("Quality");
    // The box is already at index 0, so the index does not change; picking the item shown can be
    // noticed only through activated.
    Q_EMIT quality->activated(0);
    EXPECT_TRUE(overlay->findChild<QLabel*>("QualityNote")->isHidden());
    EXPECT_EQ(saved_settings().value("quality"), QJsonValue(0));
    EXPECT_FALSE(m_state.quality_lowered());
}

// The list that drops down shows every item whole, however narrow the closed box, and stays in
// the window.
TEST_F(SettingsOverlayTest, QualityListShowsItsItemsWhole) {
    for (const QSize window : {QSize(1600, 900), QSize(420, 900)}) {
        SCOPED_TRACE(window.width());
        auto* quality = open(window)->findChild<QComboBox*>("Quality");
        quality->showPopup();
        QAbstractItemView* list = quality->view();
        // Stops here if the list did not open, as the rectangles below would then say nothing
        // about what a reader sees.
        ASSERT_TRUE(list->isVisible());
        const QFontMetrics metrics(list->font());
        for (int i = 0; i < quality->count(); ++i) {
            const QRect item = list->visualRect(list->model()->index(i, 0));
            // Asks for 16 pixels beyond the text's own width, so an item that barely fits its
            // letters still fails.
            EXPECT_GE(item.width(), metrics.horizontalAdvance(quality->itemText(i)) + 16)
                << quality->itemText(i).toStdString();
            EXPECT_LE(item.right(), list->viewport()->width());
        }
        const QRect popup = list->window()->geometry();
        // The list drops down in a window of its own, whose geometry is in screen coordinates, so
        // the host's rectangle is mapped to the screen before the two are compared.
        const QRect host(m_host->mapToGlobal(QPoint(0, 0)), m_host->size());
        EXPECT_GE(popup.left(), host.left());
        EXPECT_LE(popup.right(), host.right());
        // Closed before the next turn, where open() destroys the host this box belongs to.
        quality->hidePopup();
    }
}

TEST_F(SettingsOverlayTest, PanelFitsSmallWindows) {
    SettingsOverlay* overlay = open(QSize(500, 400));
    // 476 is the window's 500 less 24. The scroll area below is 40 narrower than that, 436, and
    // its 320 leaves 80 of the window's height of 400.
    EXPECT_GE(overlay->findChild<QWidget*>("SettingsPanel")->minimumWidth(), 476);
    const QSize scroll = overlay->findChild<QScrollArea*>("SettingsScroll")->minimumSize();
    EXPECT_EQ(scroll, QSize(436, 320));
    const QSize big = open(QSize(1600, 900))->findChild<QScrollArea*>("SettingsScroll")->minimumSize();
    // The same sums would give 1536 × 820 for this window, so here the sheet is held to a largest
    // size instead of following the window.
    EXPECT_EQ(big, QSize(720, 640));
}

TEST_F(SettingsOverlayTest, TouchTableOnlyInTouchModeKeyTableAlways) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        // Set before open(), so that the sheet is built in the mode under test.
        m_touch.set(touch);
        SettingsOverlay* overlay = open();
        // Outside touch mode the table must not exist at all; one that was built and merely hidden
        // would still be found and fail.
        EXPECT_EQ(overlay->findChild<QWidget*>("TouchTable") != nullptr, touch);
        QWidget* keys = overlay->findChild<QWidget*>("KeyTable");
        ASSERT_NE(keys, nullptr);
        // The header, seven keys of reading and the lab, and the desktop's full screen, back and quit.
        EXPECT_EQ(keys->findChild<QGridLayout*>()->rowCount(), 11);
        QString texts;
        for (const QLabel* label : keys->findChildren<QLabel*>())
            texts += label->text();
        // The angle brackets match F11 as the whole content of a markup tag, so a mention of the
        // key inside a sentence would not count.
        EXPECT_TRUE(texts.contains(QStringLiteral(">F11<")));
    }
}

TEST_F(SettingsOverlayTest, AboutCreditsTheCourseWithALink) {
    // Written after the fixture has built its AppState but before open(), so the credit has to be
    // read from the content folder no earlier than this.
    m_root.write_json("content/course.json", {{"name", "Orlamund"}, {"url", "https://orlamund.example"}});
    const QString about = open()->findChild<RichTextLabel*>("About")->markup();
    EXPECT_TRUE(about.contains(QStringLiteral("[url=https://orlamund.example]Orlamund[/url]")));
    EXPECT_TRUE(about.endsWith(QStringLiteral("Progress is saved in your user folder.")));
}

TEST_F(SettingsOverlayTest, ResetProgressKeepsTheSettingsAndRebuildsTheHub) {
    m_state.mark_page("exp1", 3, 5);
    // Leaves the hub's route, so that the reset has a real change of route to make.
    m_state.go_lab("exp2");
    m_state.settings.reduce_motion = true;
    m_state.settings.quality = Settings::HIGH_QUALITY;
    SettingsOverlay* overlay = open();
    QPointer<SettingsOverlay> watched = overlay;
    // Both spies start after the set-up calls above, so they count only what the reset itself
    // emits.
    QSignalSpy progress(&m_state, &AppState::progress_changed);
    QSignalSpy routes(&m_state, &AppState::route_changed);
    // The first click only brings up the question; the second one erases.
    QTest::mouseClick(overlay->findChild<QPushButton*>("ResetProgress"), Qt::LeftButton);
    QTest::mouseClick(overlay->findChild<QPushButton*>("ConfirmReset"), Qt::LeftButton);
    EXPECT_TRUE(m_state.progress.empty());
    EXPECT_EQ(progress.count(), 1);
    ASSERT_EQ(routes.count(), 1);
    EXPECT_EQ(m_state.current_route, Route::hub());
    const QJsonObject saved = QJsonDocument::fromJson(m_file.read()).object();
    EXPECT_TRUE(saved.value("progress").toObject().isEmpty());
    EXPECT_EQ(saved.value("settings").toObject().value("reduce_motion"), QJsonValue(true));
    EXPECT_EQ(saved.value("settings").toObject().value("quality").toInt(), 2);
    // The sheet is still used here, so closing must hide it without deleting it. The confirm
    // button is its child and is still handling its click when the sheet closes; the deletion
    // waits for the step below.
    EXPECT_FALSE(overlay->isVisible());
    FrameLoop::instance().step(0.0);
    EXPECT_TRUE(watched.isNull());
}

// Erasing a whole course's reading is not undone, so the first press only asks; the question
// can be declined, and Esc or closing the sheet declines it too.
TEST_F(SettingsOverlayTest, ResetProgressAsksFirst) {
    m_state.mark_page("exp1", 3, 5);
    // Looks at the state anew on each call, so the same check serves after every way of declining.
    const auto progress_kept = [this] { return m_state.progress.count("exp1") == 1; };
    SettingsOverlay* overlay = open();
    auto* reset = overlay->findChild<QPushButton*>("ResetProgress");
    auto* question = overlay->findChild<QWidget*>("ResetQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->isVisible());

    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_TRUE(progress_kept());
    EXPECT_TRUE(question->isVisible());
    // The question takes the place of the button that raised it, and declining swaps them back.
    EXPECT_FALSE(reset->isVisible());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(
        question->findChild<QLabel*>("ResetWarning")->text().contains(QStringLiteral("every chapter")));

    QTest::mouseClick(overlay->findChild<QPushButton*>("CancelReset"), Qt::LeftButton);
    EXPECT_TRUE(progress_kept());
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(reset->isVisible());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(m_state.current_route, Route::hub());

    QTest::mouseClick(reset, Qt::LeftButton);
    // With the question up, Esc closes the whole sheet and not just the question, and nothing is
    // erased.
    m_host->press(Qt::Key_Escape);
    EXPECT_TRUE(progress_kept());
    EXPECT_FALSE(overlay->isVisible());

    // A new host comes with this sheet, so the earlier reset and question pointers are no longer
    // used and the buttons are looked up again.
    overlay = open();
    QTest::mouseClick(overlay->findChild<QPushButton*>("ResetProgress"), Qt::LeftButton);
    QTest::mouseClick(overlay->findChild<QPushButton*>("ConfirmReset"), Qt::LeftButton);
    EXPECT_TRUE(m_state.progress.empty());
}

// On a phone nothing of the sheet may be cut: every control lies within the scroll area's width
// (only the height scrolls), the long check-box texts wrap, and Close stays on screen.
TEST_F(SettingsOverlayTest, EverythingFitsAPhoneWidth) {
    // Holds for the whole test, so the 1600-wide window is laid out in touch mode as well.
    const TouchOverrideGuard touch(true);
    for (const QSize window : {QSize(420, 900), QSize(360, 640), QSize(1600, 900)}) {
        SCOPED_TRACE(window.width());
        SettingsOverlay* overlay = open(window);
        // Sizes are final only once the layout has run and its pending events are handled;
        // measuring sooner could read old geometry.
        overlay->layout()->activate();
        QApplication::processEvents();
        auto* scroll = overlay->findChild<QScrollArea*>("SettingsScroll");
        const QWidget* viewport = scroll->viewport();
        ASSERT_GT(viewport->width(), 0);
        EXPECT_LE(scroll->widget()->width(), viewport->width());
        for (const QWidget* child : scroll->widget()->findChildren<QWidget*>()) {
            // Hidden children, such as the reset question, may never have been laid out, so their
            // rectangles mean nothing.
            if (!child->isVisible())
                continue;
            const QRect place(child->mapTo(viewport, QPoint(0, 0)), child->size());
            // QRect::right() is left + width − 1: a child filling a viewport 400 wide ends at 399,
            // hence the limit of width − 1.
            EXPECT_LE(place.right(), viewport->width() - 1)
                << child->metaObject()->className() << " " << child->objectName().toStdString();
        }
        auto* box = overlay->findChild<QCheckBox*>("reduce_motion");
        const bool narrow = window.width() < 1000;
        // With a font 20 pixels high the limit is 38: two lines need at least 40, while one line
        // with modest padding stays below. The comparison with narrow also fails if the text wraps
        // on the wide window.
        EXPECT_EQ(box->height() > 1.5 * box->fontMetrics().height() + 8, narrow); // wrapped on a phone only
        const auto* close = overlay->findChild<QPushButton*>("Close");
        const QRect on_screen(close->mapTo(m_hub, QPoint(0, 0)), close->size());
        // On a short window Close may lie below the edge, which is accepted as long as the sheet
        // has height left to scroll.
        EXPECT_TRUE(m_hub->rect().contains(on_screen) || scroll->verticalScrollBar()->maximum() > 0);
        const QRect in_view(close->mapTo(viewport, QPoint(0, 0)), close->size());
        EXPECT_GE(in_view.left(), 0);
        EXPECT_LE(in_view.right(), viewport->width() - 1);
    }
}

TEST_F(SettingsOverlayTest, EscTheVeilAndCloseDismissItAndNothingElse) {
    // Opens a fresh sheet, closes it by the given action and returns whether it was freed. The
    // QPointer is needed because the plain pointer is dead after the step.
    const auto closes = [this](const std::function<void(SettingsOverlay*)>& act) {
        SettingsOverlay* overlay = open();
        QPointer<SettingsOverlay> watched = overlay;
        act(overlay);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_TRUE(m_hub->isVisible());
        FrameLoop::instance().step(0.0);
        return watched.isNull();
    };
    EXPECT_TRUE(closes(
        [](SettingsOverlay* o) { QTest::mouseClick(o->findChild<QPushButton*>("Close"), Qt::LeftButton); }));
    // Clicks the overlay itself near its corner, outside the panel, which is the veil.
    EXPECT_TRUE(closes([](SettingsOverlay* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, 5)); }));
    EXPECT_TRUE(closes([this](SettingsOverlay*) { m_host->press(Qt::Key_Escape); }));
    // Each call of closes() brings a new host, so this list covers the latest call alone and is
    // checked again after the next one.
    EXPECT_TRUE(m_host->reached.empty()); // the main screen never saw the Esc
    // Esc from a focused control inside the sheet closes it too.
    EXPECT_TRUE(closes([](SettingsOverlay* o) {
        auto* quality = o->findChild<QComboBox*>("Quality");
        quality->setFocus();
        // Sent straight to the combo box and not through the host, so the key has to find its way
        // up from the focused control to the sheet.
        QTest::keyClick(quality, Qt::Key_Escape);
    }));
    EXPECT_TRUE(m_host->reached.empty());
    EXPECT_EQ(m_state.current_route, Route::hub());

    SettingsOverlay* overlay = open();
    // Qt passes a mouse press that a widget ignores on to its parent, so a click near the panel's
    // corner could reach the veil's handler; it must not close the sheet.
    QTest::mouseClick(overlay->findChild<QWidget*>("SettingsPanel"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(overlay->isVisible()); // the panel is not the veil
}

// While progress cannot be saved the sheet says so, calmly, and the notice goes once a save works.
TEST(SettingsOverlaySaveNotice, ShownWhileSavingFailsAndGoneAfterASaveThatWorks) {
    TempProgress dir;
    const QString blocker = dir.path() + QStringLiteral(".notice-blocker");
    // Clears anything an interrupted run left at this path.
    QFile(blocker).remove();
    {
        // The inner scope closes the file before anything else uses its path.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // a file where the folder should be
    }
    // The folder part of this path is an ordinary file, so nothing can be created beneath it and
    // each save fails until the blocker is removed.
    AppState state(blocker + QStringLiteral("/progress.json"));
    // The failed save is expected, so what it prints is caught and thrown away. It happens before
    // the sheet opens, which must therefore show the notice from the start.
    testing::internal::CaptureStderr();
    state.mark_page(QStringLiteral("exp1"), 0, 4);
    testing::internal::GetCapturedStderr();
    ReaderHost host(QSize(1600, 900));
    Hub* hub = host.hold(new Hub);
    SettingsOverlay* overlay = hub->open_settings();
    auto* notice = overlay->findChild<QLabel*>(QStringLiteral("SaveNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Progress cannot be saved: ")))
        << notice->text().toStdString();

    // With the file gone the folder can be made, and the next marked page saves. The sheet stays
    // open, so the notice has to vanish by itself.
    QFile::remove(blocker);
    state.mark_page(QStringLiteral("exp1"), 1, 4);
    EXPECT_FALSE(notice->isVisible());
    // The path is now a folder holding the saved file, so it needs a recursive removal.
    QDir(blocker).removeRecursively();
    FrameLoop::instance().step(0.0); // release the closed overlay
}
