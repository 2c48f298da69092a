#include "shell/main_screen.h"
#include "shell/no_gl_screen.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/experiment_table.h"
#include "support/temp_content_root.h"
#include "platform/frame_loop.h"
#include "support/temp_progress.h"
#include "ui/chapter/chapter.h"
#include "ui/hub/hub.h"
#include "ui/layout/layout.h"
#include "ui/kit/screen.h"
#include "ui/kit/screen_registry.h"
#include "support/registry_entry_guard.h"
#include "support/touch_override_guard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A lab screen that counts how the router treats it.
class CountingLab final : public Screen {
public:
    bool offers_relayout() const override { return true; }
    void relayout() override { ++relayouts; }
    void on_resized() override { ++resizes; }
    // Makes the main screen hide its own Background widget while this lab is shown.
    bool draws_own_background() const override { return true; }
    int relayouts = 0;
    int resizes = 0;
};

// Swaps the lab of experiment 1 for a CountingLab during one test.
class MainScreenTest : public ::testing::Test {
protected:
    // Pages count from 0: four empty pages make 3 the last page of exp2, and three make 2 the last
    // of exp3, the very pages the tests open.
    void SetUp() override {
        // Chapters long enough for the pages the routes ask for.
        m_content.write("content/exp2/pages.json", R"({"sections":[{"pages":[{},{},{},{}]}]})");
        m_content.write("content/exp3/pages.json", R"({"sections":[{"pages":[{},{},{}]}]})");
    }
    void TearDown() override {
        // The window goes first, while the state and content it was built with still exist.
        m_main.reset();
        FrameLoop::instance().step(0.0); // release what the last route change replaced
    }

    MainScreen& open(std::initializer_list<const char*> arguments, QSize size = {1600, 900}) {
        QStringList list;
        for (const char* a : arguments)
            list << QString::fromUtf8(a);
        m_main = std::make_unique<MainScreen>(ScreenContext{m_state, m_db}, StartupOptions::parse(list));
        // Must come before start(), which opens the first route and with it perhaps a lab.
        m_main->set_gl_available(m_gl_available);
        m_main->resize(size);
        m_main->show();
        // Lets the window settle at its size before start() builds the first screen, so a lab does
        // not count this first resize.
        QCoreApplication::processEvents();
        m_main->start();
        return *m_main;
    }

    void resize_to(int width, int height) {
        m_main->resize(width, height);
        QCoreApplication::processEvents();
    }

    template <class T>
    T* shown() const {
        // Null when the current screen is of another type, so the tests use it both to check the
        // type and to reach the screen.
        return dynamic_cast<T*>(m_main->current_screen());
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // Delivered at once and to the main screen itself, whichever widget has the focus; the
        // route has changed by the time this returns.
        QApplication::sendEvent(m_main.get(), &event);
    }

    TempContentRoot m_content;
    ContentDB m_db;
    TempProgress m_file;
    // Takes its path from m_file, which therefore has to be declared before it.
    AppState m_state{chapter_records(), m_file.path()};
    TouchOverrideGuard m_touch; // "--touch" forces touch mode for the rest of the run
    // While this guard stands, the route to experiment 1's lab builds a CountingLab, so no real 3D
    // lab is needed.
    RegistryEntryGuard<ScreenRegistry::Factory> m_lab{ScreenRegistry::add, ScreenRegistry::factory,
                                                      QStringLiteral("exp1_lab"),
                                                      [](const ScreenContext&) { return new CountingLab; }};
    // Declared after the state, content and guards, so it would be destroyed before them even
    // without TearDown.
    std::unique_ptr<MainScreen> m_main;
    // A test that wants a machine without OpenGL clears this before open(), which hands it on.
    bool m_gl_available = true; // what the start-up probe found
};

} // namespace

TEST_F(MainScreenTest, NoArgumentsShowsTheHubAndWritesNoQuality) {
    open({});
    EXPECT_NE(shown<Hub>(), nullptr);
    EXPECT_FALSE(m_state.settings.quality.has_value());
    EXPECT_TRUE(m_main->findChild<QWidget*>(QStringLiteral("Background"))->isVisible());
}

TEST_F(MainScreenTest, GoOptionOpensChapterAtPage) {
    open({"--go=chapter:exp2:3"});
    ASSERT_NE(shown<Chapter>(), nullptr);
    EXPECT_EQ(shown<Chapter>()->chapter_id(), QStringLiteral("exp2"));
    EXPECT_EQ(shown<Chapter>()->page(), 3);
}

TEST_F(MainScreenTest, LabRouteWithoutLabFallsBackToPageZero) {
    // The capture has to start before open(), since the message is written while the first route
    // opens.
    testing::internal::CaptureStderr();
    open({"--go=lab:intro"});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No lab scene for chapter intro"), std::string::npos) << log;
    ASSERT_NE(shown<Chapter>(), nullptr);
    EXPECT_EQ(shown<Chapter>()->chapter_id(), QStringLiteral("intro"));
    EXPECT_EQ(shown<Chapter>()->page(), 0);
    EXPECT_EQ(m_state.current_route, Route::lab(QStringLiteral("intro"))); // the route stays a lab route
}

TEST_F(MainScreenTest, LabOptionOpensLabWithoutMarkingAVisit) {
    open({"--go=lab:exp1"});
    EXPECT_NE(shown<CountingLab>(), nullptr);
    // Progress is kept by chapter id; opening the lab must not even create an entry.
    EXPECT_EQ(m_state.progress.count(QStringLiteral("exp1")), 0u);
    EXPECT_FALSE(m_main->findChild<QWidget*>(QStringLiteral("Background"))->isVisible());
}

TEST_F(MainScreenTest, EveryRouteChangeCreatesAFreshScreen) {
    open({});
    // A QPointer turns null when its object is deleted, which is how the test sees the moment of
    // release.
    QPointer<Screen> first = m_main->current_screen();
    m_state.go_hub();
    EXPECT_NE(m_main->current_screen(), first.data());
    EXPECT_FALSE(first.isNull()); // the replaced screen lives until the end of the frame
    FrameLoop::instance().step(0.016);
    EXPECT_TRUE(first.isNull());
}

TEST_F(MainScreenTest, CancelKeyAndBackRequest) {
    // Records page 4 as the reader's place, so that going back from the lab leads there and not to
    // page 0.
    m_state.mark_page(QStringLiteral("exp1"), 4, 9);
    open({"--go=lab:exp1"});
    press(Qt::Key_Escape);
    EXPECT_EQ(m_state.current_route, Route::chapter(QStringLiteral("exp1"), 4));
    press(Qt::Key_Escape);
    EXPECT_EQ(m_state.current_route, Route::hub());
    press(Qt::Key_Escape); // nothing happens on the hub
    EXPECT_EQ(m_state.current_route, Route::hub());
    EXPECT_NE(shown<Hub>(), nullptr);
    m_state.go_lab(QStringLiteral("exp1"));
    // Takes the same step up as Esc did from the lab.
    m_main->back_request();
    EXPECT_EQ(m_state.current_route, Route::chapter(QStringLiteral("exp1"), 4));
}

// For a projector: F11 goes full screen and back; Esc leaves full screen before it goes back
// a level; Alt+Left goes back a level as Esc does.
TEST_F(MainScreenTest, FullScreenKeyAndEscapeLeavingItFirstAndAltLeftGoingBack) {
    m_state.mark_page(QStringLiteral("exp1"), 4, 9);
    open({"--go=lab:exp1"});
    press(Qt::Key_F11);
    EXPECT_TRUE(m_main->isFullScreen());
    press(Qt::Key_F11);
    EXPECT_FALSE(m_main->isFullScreen());
    // Full screen again, so that the next Esc has something to leave; the route must still be the
    // lab afterwards.
    press(Qt::Key_F11);
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_main->isFullScreen());
    EXPECT_EQ(m_state.current_route, Route::lab(QStringLiteral("exp1")));
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(m_state.current_route, Route::chapter(QStringLiteral("exp1"), 4));
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(m_state.current_route, Route::hub());
    press(Qt::Key_Left, Qt::AltModifier); // the hub stays: only the platform's back request quits
    EXPECT_EQ(m_state.current_route, Route::hub());
}

TEST_F(MainScreenTest, CrossingTheCompactWidthRecreatesReaderScreens) {
    open({"--go=chapter:exp3:2"}, {1400, 900});
    // Should the old screen be deleted during the resize, this turns null, so a new screen at the
    // same address could not pass for the old one.
    QPointer<Screen> wide = m_main->current_screen();
    resize_to(800, 900);
    EXPECT_TRUE(m_main->compact_flag());
    ASSERT_NE(shown<Chapter>(), nullptr);
    EXPECT_NE(m_main->current_screen(), wide.data());
    EXPECT_EQ(shown<Chapter>()->page(), 2);
}

TEST_F(MainScreenTest, LabsRelayoutOnCrossingAndResizeOtherwise) {
    open({"--go=lab:exp1"}, {1400, 900});
    CountingLab* lab = shown<CountingLab>();
    ASSERT_NE(lab, nullptr);
    // One of the two steps crosses the compact width and the other does not. Each has to reach the
    // lab through one call only: a crossing that also reported a resize would make resizes 2.
    resize_to(1300, 800);
    resize_to(900, 800);
    // The same object, unlike a chapter, because CountingLab offers to lay itself out anew; a
    // fresh lab would lose its state.
    EXPECT_EQ(shown<CountingLab>(), lab);
    EXPECT_EQ(lab->relayouts, 1);
    EXPECT_EQ(lab->resizes, 1);
}

TEST_F(MainScreenTest, TouchOptionForcesTouchAndSetsLowQualityInMemoryOnly) {
    open({"--touch"});
    EXPECT_TRUE(Layout::touch());
    EXPECT_EQ(m_state.settings.quality, Settings::LOW_QUALITY);
    EXPECT_TRUE(m_file.read().isEmpty()); // reaches the file only with the next save
}

TEST_F(MainScreenTest, TouchModeKeepsAQualityAlreadyChosen) {
    // Set before open(), so that the touch option finds a choice already made and leaves it alone.
    m_state.settings.quality = Settings::HIGH_QUALITY;
    open({"--touch"});
    EXPECT_EQ(m_state.quality(), Settings::HIGH_QUALITY);
}

// Without OpenGL a lab would crash at its first frame: the lab route says why instead, and
// the way back leads to the chapter, which works without 3D.
TEST_F(MainScreenTest, WithoutOpenGlALabRouteSaysSoAndLeadsBackToTheChapter) {
    m_gl_available = false;
    m_state.mark_page(QStringLiteral("exp1"), 2, 9);
    testing::internal::CaptureStderr();
    open({"--go=lab:exp1"});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No OpenGL: the lab of chapter exp1 cannot open"), std::string::npos) << log;
    EXPECT_EQ(shown<CountingLab>(), nullptr);
    ASSERT_NE(shown<NoGlScreen>(), nullptr);
    const auto* message = m_main->findChild<QLabel*>(QStringLiteral("NoGlMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().startsWith(
        QStringLiteral("The 3D lab needs OpenGL 3.3 or OpenGL ES 3.0; this computer offers none")));
    // Found by type alone, so a second button on this screen could be picked in its place.
    auto* back = shown<NoGlScreen>()->findChild<QPushButton*>();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->accessibleName().isEmpty());
    // The click replaces the screen that owns this button. That screen lives on until the next
    // frame step, so the button still exists when click() returns.
    back->click();
    EXPECT_EQ(m_state.current_route, Route::chapter(QStringLiteral("exp1"), 2));
    EXPECT_NE(shown<Chapter>(), nullptr);
}
