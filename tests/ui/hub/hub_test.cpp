/*
 * Opens the hub in a themed host window at various sizes and checks its cards, layout, keyboard
 * and mouse handling, settings overlay and notices. Progress is set on AppState first, then a Hub
 * is built from that state and the content database, and the tests read its child widgets, mostly
 * by object name. Pressing a card shows up as a change of the state's current route. The thumbnail
 * tests need no hub: they compare the bench each chapter declares and sample pixels of a drawn
 * thumbnail. The last test builds its own state from a damaged progress file.
 */
#include "ui/hub/hub.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/experiment_table.h"
#include "support/temp_content_root.h"
#include "support/temp_progress.h"
#include "ui/chapter/reader_host.h"
#include "ui/kit/rich_text_label.h"
#include "ui/hub/chapter_card.h"
#include "ui/hub/chapter_thumbnail.h"
#include "ui/hub/settings_overlay.h"
#include "ui/layout/layout.h"
#include "ui/misfits.h"
#include "ui/theme/palette.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Holds the content root, the progress and the window of one test. A test changes m_state before
// it calls open(), so that the hub is built with that progress.
class HubTest : public ::testing::Test {
protected:
    // Runs before any hub is opened; the footer test looks for these four values in the hub's
    // text.
    HubTest() {
        m_root.write_json(
            "content/course.json",
            {{"name", "Lumen"}, {"url", "https://lumen.example"}, {"years", "2031"}, {"licence", "CC0"}});
    }

    // Each call replaces the host, which deletes the previous window with its hub. Pointers to an
    // earlier hub or its cards are dangling after the next open().
    Hub* open(QSize window = QSize(1600, 900)) {
        m_host = std::make_unique<ReaderHost>(window);
        return m_host->hold(new Hub({m_state, m_content}));
    }

    // Null when no card has this id; most callers use the result unchecked and so must name a
    // chapter of the course.
    static ChapterCard* card(const Hub* hub, const QString& id) {
        for (ChapterCard* c : hub->cards())
            if (c->chapter_id() == id)
                return c;
        return nullptr;
    }
    static QString percent(const ChapterCard* c) { return c->findChild<QLabel*>("CardPercent")->text(); }
    // Gives the filled share whatever range the bar uses: on a bar from 0 to 100, a value of 40
    // gives 0.4.
    static double bar(const ChapterCard* c) {
        const auto* b = c->findChild<QProgressBar*>("CardProgress");
        return double(b->value() - b->minimum()) / (b->maximum() - b->minimum());
    }

    // m_host stands last so that it is destroyed first: the hub goes before the state and the
    // content it was built from.
    TempContentRoot m_root;
    TempProgress m_file;
    AppState m_state{chapter_records(), m_file.path()};
    ContentDB m_content;
    std::unique_ptr<ReaderHost> m_host;
};

} // namespace

TEST_F(HubTest, OneCardPerChapterWithItsProgressAndLab) {
    m_state.mark_page("exp1", 9, 10); // the last page: complete
    // Pages count from 0, so 0 to 3 are four of ten and give 40 %. For exp1 above, marking the
    // last page alone is enough for 100 %.
    for (int page : {0, 1, 2, 3})
        m_state.mark_page("exp2", page, 10);
    Hub* hub = open();
    // Fatal on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(hub->cards().size(), m_state.CHAPTERS.size());
    for (size_t i = 0; i < hub->cards().size(); ++i) {
        const ChapterRecord& chapter = m_state.CHAPTERS[i];
        EXPECT_EQ(hub->cards()[i]->chapter_id(), chapter.id);
        EXPECT_EQ(hub->cards()[i]->findChild<ChapterThumbnail*>()->bench(), chapter.bench)
            << chapter.id.toStdString();
    }
    EXPECT_EQ(percent(card(hub, "exp1")), QStringLiteral("100 %"));
    EXPECT_DOUBLE_EQ(bar(card(hub, "exp1")), 1.0);
    EXPECT_EQ(percent(card(hub, "exp2")), QStringLiteral("40 %"));
    EXPECT_DOUBLE_EQ(bar(card(hub, "exp2")), 0.4);
    EXPECT_EQ(percent(card(hub, "exp5")), QStringLiteral("0 %"));
    EXPECT_DOUBLE_EQ(bar(card(hub, "exp5")), 0.0);
    EXPECT_FALSE(card(hub, "exp5")->findChild<QProgressBar*>()->isTextVisible());

    EXPECT_EQ(card(hub, "intro")->findChild<QLabel*>("CardLab"), nullptr);
    // A chapter with a lab must have the badge and one without must not have it, so the check
    // follows the records if a lab is added or removed.
    for (const ChapterRecord& chapter : m_state.CHAPTERS) {
        const QLabel* lab = card(hub, chapter.id)->findChild<QLabel*>("CardLab");
        if (chapter.lab.isEmpty()) {
            EXPECT_EQ(lab, nullptr) << chapter.id.toStdString();
            continue;
        }
        ASSERT_NE(lab, nullptr) << chapter.id.toStdString();
        EXPECT_EQ(lab->text(), QStringLiteral("  ◆ 3D lab"));
    }
    const QStringList texts = [&] {
        QStringList out;
        for (const QLabel* l : card(hub, "exp3")->findChildren<QLabel*>())
            out << l->text();
        return out;
    }();
    // QStringList::contains() compares whole entries, so a label must hold exactly this text and
    // no more.
    EXPECT_TRUE(texts.contains(QStringLiteral("EXPERIMENT 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Polarized double slit")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Which-way information and the quantum eraser")));
}

TEST_F(HubTest, ACardCountsTheExercisesSolvedOfItsChapter) {
    // %1 stands for the exercise's id. replace() changes the array in place, so each use below
    // works on a copy.
    const QByteArray exercise = R"({"type": "exercise", "id": "%1", "text": "?", "hint": "h", "solution": "s",
        "answer": {"choices": ["a", "b"], "correct": 0}})";
    m_root.write("content/exp1/pages.json",
                 R"({"sections": [{"id": "s", "title": "S", "pages": [{"title": "P", "blocks": [)" +
                     QByteArray(exercise).replace("%1", "one") + ", " +
                     QByteArray(exercise).replace("%1", "two") + R"(, {"text": "no exercise"}]}]}]})");
    ContentDB content;
    m_state.mark_solved("exp1", "two");
    m_state.mark_solved("exp1", "gone"); // solved once, since taken out of the chapter
    // The narrow window gives compact cards. Both arrangements must show the count, though the
    // text around it may differ, hence the substring.
    for (const bool compact : {false, true}) {
        Hub* hub = open(compact ? QSize(420, 900) : QSize(1600, 900));
        const QLabel* solved = card(hub, "exp1")->findChild<QLabel*>("CardExercises");
        ASSERT_NE(solved, nullptr);
        // Two ids are marked as solved, but "gone" is not among the chapter's exercises "one" and
        // "two": one of two. The plain text block does not add to the total.
        EXPECT_THAT(solved->text().toStdString(), ::testing::HasSubstr("1/2"));
        EXPECT_EQ(solved->accessibleName(), QStringLiteral("1 of 2 exercises solved"));
        EXPECT_EQ(card(hub, "exp2")->findChild<QLabel*>("CardExercises"), nullptr);
    }
}

TEST_F(HubTest, PressingACardOpensItsChapterWhereTheReaderLeftOff) {
    // Page 6 is the page left off at, and the route must carry it; exp6 has no page marked and so
    // opens at 0 further down.
    m_state.mark_page("exp4", 6, 9);
    Hub* hub = open();
    EXPECT_EQ(card(hub, "exp4")->cursor().shape(), Qt::PointingHandCursor);
    // The card opens on the press; each press is released again so that no button stays down for
    // the tests that run after this one in the same process.
    QTest::mousePress(card(hub, "exp4"), Qt::LeftButton, {}, QPoint(300, 60));
    EXPECT_EQ(m_state.current_route, Route::chapter("exp4", 6));
    QTest::mouseRelease(card(hub, "exp4"), Qt::LeftButton, {}, QPoint(300, 60));
    // The route still names exp4 from the press before, so a right press that opened exp6 would
    // show.
    QTest::mousePress(card(hub, "exp6"), Qt::RightButton, {}, QPoint(300, 60));
    EXPECT_EQ(m_state.current_route, Route::chapter("exp4", 6)); // only the left button
    QTest::mouseRelease(card(hub, "exp6"), Qt::RightButton, {}, QPoint(300, 60));
    // A press on the card's text is a press on the card.
    QLabel* text = card(hub, "exp6")->findChildren<QLabel*>().front();
    // The press goes to the label itself, which must let it through to the card beneath.
    QTest::mousePress(text, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(m_state.current_route, Route::chapter("exp6", 0));
    QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(2, 2));
}

// From the keyboard alone: Tab walks from the settings button through the cards in course order,
// each brought into view, and Enter, Return or Space opens the card's chapter where the reader
// left off.
TEST_F(HubTest, TabReachesEveryCardInOrderAndEnterOpensIt) {
    m_state.mark_page("exp3", 2, 8);
    Hub* hub = open(QSize(1280, 720));
    // Focus moves between widgets only in an active window; without the wait, focusWidget() could
    // still be null when the first Tab is sent.
    QApplication::setActiveWindow(m_host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    const auto* viewport = hub->findChild<QScrollArea*>("HubScroll")->viewport();

    QStringList reached;
    // One step more than there are chapters, because the first Tab lands on the settings button.
    for (size_t i = 0; i <= m_state.CHAPTERS.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const auto* card = qobject_cast<ChapterCard*>(focus);
        // Anything that is not a card is noted by its object name, so an extra stop in the tab
        // order shows up in the comparison below.
        reached << (card ? card->chapter_id() : focus->objectName());
        if (card) {
            // The card's rectangle in the viewport's coordinates. It must lie wholly inside, so a
            // card scrolled halfway into view fails.
            const QRect shown(card->mapTo(viewport, QPoint(0, 0)), card->size());
            EXPECT_TRUE(viewport->rect().contains(shown)) << card->chapter_id().toStdString();
        }
    }
    QStringList expected{QStringLiteral("SettingsButton")};
    for (const ChapterRecord& chapter : m_state.CHAPTERS)
        expected << chapter.id;
    EXPECT_EQ(reached, expected);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Back to the hub before each key, or the route left by the key before would satisfy the
        // check.
        m_state.go_hub();
        QTest::keyClick(card(hub, "exp3"), key);
        EXPECT_EQ(m_state.current_route, Route::chapter("exp3", 2)) << key;
    }
    m_state.go_hub();
    QTest::keyClick(card(hub, "exp3"), Qt::Key_A);
    EXPECT_EQ(m_state.current_route, Route::hub()); // other keys do nothing
}

TEST_F(HubTest, HoverRaisesTheCard) {
    Hub* hub = open();
    ChapterCard* c = card(hub, "exp2");
    EXPECT_EQ(c->property("variation").toString(), QStringLiteral("Card"));
    // The events are sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(c, &enter);
    EXPECT_EQ(c->property("variation").toString(), QStringLiteral("CardHover"));
    // Has the style applied if that is still to come, so that the palette read next is the styled
    // one.
    c->ensurePolished();
    EXPECT_EQ(c->palette().color(QPalette::Window), Palette::BG_PANEL_RAISED);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(c, &leave);
    EXPECT_EQ(c->property("variation").toString(), QStringLiteral("Card"));
}

TEST_F(HubTest, WideAndCompactArrangements) {
    struct Case {
        QSize window;
        bool compact;
        int columns;
        int column_width;
        const char* settings;
        QSize thumbnail;
        int card_height;
    };
    // The arrangement changes between 999 and 1000. The column is 32 narrower than the window at
    // 1000 (968) and at 700 (668); at 999 that would give 967, but the compact column stops at
    // 860.
    const Case cases[] = {
        {{1600, 900}, false, 2, Hub::WIDE_COLUMN, "⚙  Settings & keys", {150, 110}, 150},
        {{1000, 900}, false, 2, 968, "⚙  Settings & keys", {150, 110}, 150},
        {{999, 900}, true, 1, 860, "⚙", {96, 72}, 120},
        {{700, 900}, true, 1, 668, "⚙", {96, 72}, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        Hub* hub = open(c.window);
        EXPECT_EQ(hub->compact(), c.compact);
        EXPECT_EQ(hub->findChild<QWidget*>("HubColumn")->minimumWidth(), c.column_width);
        auto* grid = hub->cards().front()->parentWidget()->findChild<QGridLayout*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columnCount(), c.columns);
        EXPECT_EQ(grid->spacing(), 18);
        auto* settings = hub->findChild<QPushButton*>("SettingsButton");
        // A button's text writes a visible ampersand as "&&", since a single one marks a shortcut
        // letter.
        EXPECT_EQ(settings->text().replace("&&", "&"), QString::fromUtf8(c.settings));
        EXPECT_EQ(settings->toolTip(), QStringLiteral("Settings"));
        EXPECT_EQ(hub->cards().front()->findChild<ChapterThumbnail*>()->minimumSize(), c.thumbnail);
        EXPECT_EQ(hub->cards().front()->minimumHeight(), c.card_height);
    }
}

TEST_F(HubTest, TheColumnAndItsCardsFitEveryWindowWidth) {
    // Includes both sides of the compact limit, 1000 and 999, besides wide and very narrow
    // windows.
    for (const int width : {1920, 1600, 1212, 1100, 1000, 999, 800, 420}) {
        SCOPED_TRACE(width);
        Hub* hub = open(QSize(width, 900));
        // Lets pending layout work finish; the geometry read below could otherwise be from before
        // it.
        QApplication::processEvents();
        const QWidget* view = hub->findChild<QScrollArea*>("HubScroll")->viewport();
        const QWidget* column = hub->findChild<QWidget*>("HubColumn");

        // Centred, keeping the window's two gutters less what the scroll bar takes of them.
        const int left = column->mapTo(view, QPoint(0, 0)).x();
        const int right = view->width() - left - column->width();
        // An odd number of spare pixels cannot be split evenly, so the sides may differ by one.
        EXPECT_LE(std::abs(left - right), 1);
        EXPECT_GE(2 * left, 2 * int(Layout::GUTTER) - (hub->width() - view->width()));
        EXPECT_THAT(misfits(column), testing::IsEmpty());

        const std::vector<ChapterCard*>& cards = hub->cards();
        const size_t columns = hub->compact() ? 1 : 2;
        for (size_t i = 0; i < cards.size(); ++i) {
            SCOPED_TRACE(cards[i]->chapter_id().toStdString());
            const QRect card = cards[i]->geometry();
            // True for a card with a neighbour to its right. With two columns, i = 0 gives 1 < 2
            // and i = 1 gives 2 < 2, the end of the row; with one column it is false throughout.
            // The second half leaves out a last card that stands alone in its row.
            if (i % columns + 1 < columns && i + 1 < cards.size()) {
                const QRect beside = cards[i + 1]->geometry();
                // QRect::right() is the last column inside the rectangle, hence the extra 1: a
                // card at 0 with width 100 ends at 99, and a neighbour at 118 leaves 118 - 99 - 1
                // = 18. bottom() works the same way below.
                EXPECT_EQ(beside.left() - card.right() - 1, Hub::GRID_SPACING);
                EXPECT_EQ(beside.width(), card.width());
            }
            if (i + columns < cards.size()) {
                // Measured from the card itself and not from its row, so it also requires a card
                // to be as tall as the one beside it.
                EXPECT_EQ(cards[i + columns]->geometry().top() - card.bottom() - 1, Hub::GRID_SPACING);
            }
            // The full wide card wherever the column has room for two.
            if (!hub->compact() &&
                column->width() >= 2 * ChapterCard::WIDE_SIZE.width() + Hub::GRID_SPACING) {
                EXPECT_GE(card.width(), ChapterCard::WIDE_SIZE.width());
                EXPECT_EQ(cards[i]->findChild<QProgressBar*>()->width(), 160);
            }
            // Holds in both arrangements: however narrow the card, its progress bar keeps at least
            // this width.
            EXPECT_GE(cards[i]->findChild<QProgressBar*>()->width(), 90);
        }
    }
}

TEST_F(HubTest, TitleIntroductionAndFooter) {
    Hub* hub = open();
    QStringList texts;
    for (const QLabel* l : hub->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("ORLAMUND")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Quantum Experiments")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Experiments")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("From simple polarizers to the double-slit quantum eraser: a pedagogical "
                       "journey through the heart of quantum mystery.")));
    // The values come from the course.json that the fixture writes, so the footer must take them
    // from there and not from fixed text.
    const QString footer = hub->findChild<QLabel*>("Footer")->text();
    for (const char* part : {"Lumen", "https://lumen.example", "2031", "CC0"})
        EXPECT_TRUE(footer.contains(QLatin1String(part))) << part;
    // The introduction asks its question in italics.
    bool asked = false;
    // Looks at the markup and not at the shown text, since the italics are visible only in the
    // tags.
    for (const RichTextLabel* rich : hub->findChildren<RichTextLabel*>())
        asked = asked || rich->markup().contains(QStringLiteral("[i]But is that really how it works?[/i]"));
    EXPECT_TRUE(asked);
}

// The course in place says nothing; without it the hub names where it looked, first thing.
TEST_F(HubTest, AMissingCourseIsNamedAboveTheCards) {
    EXPECT_EQ(open()->findChild<QLabel*>("CourseMissing"), nullptr);
    QTemporaryDir empty;
    // Made before the second hub is opened, since the notice must name this directory. It is
    // declared after empty and so ends before the directory is removed.
    ResourceRootGuard nowhere(empty.path());
    const QLabel* notice = open()->findChild<QLabel*>("CourseMissing");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Course files not found: looked in %1").arg(empty.path()));
}

TEST_F(HubTest, SettingsButtonOpensTheOverlayOverTheHub) {
    Hub* hub = open();
    QTest::mouseClick(hub->findChild<QPushButton*>("SettingsButton"), Qt::LeftButton);
    auto* overlay = hub->findChild<SettingsOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    // A child's geometry is in its parent's coordinates, so equality with rect() means that the
    // overlay covers the hub entirely.
    EXPECT_EQ(overlay->geometry(), hub->rect());
}

// The benches the course's chapters draw; the introduction draws none.
std::optional<BenchSketch> bench_of(const char* id) {
    for (const ChapterRecord& chapter : chapter_records())
        if (chapter.id == QLatin1String(id))
            return chapter.bench;
    // A chapter without a bench also gives nullopt; the recorded failure tells a mistyped id apart
    // from it. The test goes on afterwards.
    ADD_FAILURE() << "no chapter " << id;
    return std::nullopt;
}

TEST(ChapterThumbnail, EachBenchHoldsItsExperimentsParts) {
    struct Case {
        const char* id;
        int polarizers;
        bool slit;
        bool second_beam;
    };
    const Case cases[] = {{"exp1", 3, false, false}, {"exp2", 0, true, false}, {"exp3", 3, true, false},
                          {"exp4", 2, false, true},  {"exp5", 3, true, true},  {"exp6", 4, true, true},
                          {"exp7", 4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The initializer follows the order polarizers, slit, second beam. A chapter without a
        // bench compares unequal and fails here instead of being dereferenced.
        EXPECT_EQ(bench_of(c.id), (BenchSketch{c.polarizers, c.slit, c.second_beam}));
    }
    EXPECT_FALSE(bench_of("intro").has_value());
}

TEST(ChapterThumbnail, DrawsWhatTheBenchHolds) {
    // Pixels of a 300 x 110 drawing: beam at y = 55, x0 = 14, x1 = 286.
    const auto draw = [](const char* id) {
        // grab() renders the widget into an image without a window being shown; the fixed size
        // makes the pixel positions below hold.
        ChapterThumbnail thumbnail;
        thumbnail.set_bench(bench_of(id));
        thumbnail.resize(300, 110);
        return thumbnail.grab().toImage();
    };
    const QColor background(0x0b, 0x0c, 0x1a);
    const auto is_background = [&](const QImage& image, int x, int y) {
        // An exact match: a pixel even slightly tinted by an antialiased edge counts as drawn.
        return image.pixelColor(x, y) == background;
    };
    // 14 + 0.42 * 272 = 128.24, sampled at x = 128. The first of four polarizers is at 14 + 36 +
    // 196 * 0.5 / 4 = 74.5, sampled at x = 74.
    const double slit_x = 14 + 0.42 * 272;
    const double first_polarizer = 14 + 36 + (272 - 76) * 0.5 / 4; // of four

    // exp6 has four polarizers, a slit and a second beam, so every sampled point must be drawn.
    // The same points are then expected empty for benches that lack the part.
    const QImage exp6 = draw("exp6");
    EXPECT_FALSE(is_background(exp6, int(slit_x), 55 - 14));         // the slit's upper bar
    EXPECT_FALSE(is_background(exp6, int(first_polarizer), 55 - 5)); // inside a polarizer disc
    EXPECT_FALSE(is_background(exp6, 286 - 8, 55 - 30));             // the second detector
    EXPECT_EQ(exp6.pixelColor(20, 55), QColor(Palette::LASER_RED));  // the laser

    const QImage exp2 = draw("exp2");
    EXPECT_FALSE(is_background(exp2, int(slit_x), 55 - 14));
    // The four places come to x = 74, 123, 172 and 221, at y = 50, just above the beam.
    for (int i = 0; i < 4; ++i) // no polarizer anywhere along the beam, off the beam line
        EXPECT_TRUE(is_background(exp2, int(14 + 36 + (272 - 76) * (i + 0.5) / 4), 55 - 5));
    EXPECT_TRUE(is_background(exp2, 286 - 8, 55 - 30));

    const QImage exp1 = draw("exp1");
    EXPECT_TRUE(is_background(exp1, int(slit_x), 55 - 14));
    // With three polarizers the first one moves to 50 + 196 * 0.5 / 3 = 82.67, sampled at x = 82.
    EXPECT_FALSE(is_background(exp1, int(14 + 36 + (272 - 76) * 0.5 / 3), 55 - 5));

    const QImage intro = draw("intro");
    EXPECT_TRUE(is_background(intro, 20, 55));                  // no laser: a coordinate system instead
    // 0.3 * 300 = 90 and 0.78 * 110 = 85.8, rounded to 86.
    EXPECT_EQ(intro.pixelColor(90, 86), QColor(Palette::TEXT)); // the dot at (0.3 w, 0.78 h)
}

// A damaged progress file costs the reader the progress shown so far: the hub says so, once,
// with where the old file is kept.
TEST(HubNotice, AnUnreadableProgressFileIsToldOnceOnTheHub) {
    TempContentRoot root;
    // JSON cut off in the middle of an object, so it cannot be parsed.
    TempProgress file("{\"progress\": {\"exp1\"");
    // Keeps what loading the broken file writes to stderr out of the test output; the captured
    // text is dropped unchecked.
    testing::internal::CaptureStderr();
    AppState state(chapter_records(), file.path());
    testing::internal::GetCapturedStderr();
    ContentDB content;
    auto host = std::make_unique<ReaderHost>(QSize(1600, 900));
    const Hub* hub = host->hold(new Hub({state, content}));
    const auto* notice = hub->findChild<QLabel*>(QStringLiteral("ProgressNotice"));
    ASSERT_NE(notice, nullptr);
    // Checks just the fixed beginning of the kept file's name and leaves the rest of it open.
    EXPECT_TRUE(notice->text().contains(QStringLiteral("progress.json.broken-")))
        << notice->text().toStdString();
    EXPECT_TRUE(notice->isVisible());
    // A second hub on the same state, as when the reader comes back to it. The notice must be
    // gone, so having been told is remembered outside the hub, which is new here.
    host = std::make_unique<ReaderHost>(QSize(1600, 900));
    EXPECT_EQ(host->hold(new Hub({state, content}))->findChild<QLabel*>(QStringLiteral("ProgressNotice")),
              nullptr);
}
