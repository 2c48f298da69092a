/*
 * Opens chapters in a test window and checks the reading screen: page building, navigation,
 * contents list, keyboard focus, layout at different widths and what is shown when content is
 * missing. The fixture writes small course files to a temporary root, and open() builds a Chapter
 * for one id, page and window size inside a ReaderHost. Tests then press keys on the host or click
 * buttons found by object name, and read back the page's controls, the route and progress in
 * m_state, and the keys the chapter let through, collected in m_host->reached. Files must be
 * written before open(), since the page is built there.
 */
#include "ui/chapter/chapter.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/experiment_table.h"
#include "support/temp_content_root.h"
#include "support/temp_progress.h"
#include "ui/chapter/reader_host.h"
#include "ui/kit/rich_text_label.h"
#include "ui/chapter/table_of_contents.h"
#include "ui/chapter/toc_overlay.h"
#include "ui/layout/layout.h"
#include "ui/misfits.h"
#include "ui/theme/flat_box.h"
#include "ui/theme/palette.h"
#include "support/touch_override_guard.h"

#include <QApplication>
#include "ui/kit/widget_registry.h"
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// These builders mirror the nesting of pages.json: a chapter has sections, a section has pages, a
// page has blocks, and each block names its kind in "type".
QJsonObject text(const QString& t) { return {{"type", "text"}, {"text", t}}; }

QJsonObject page(const QString& title, const QJsonArray& blocks) {
    return {{"title", title}, {"blocks", blocks}};
}

QJsonObject section(const QString& id, const QString& title, const QJsonArray& pages) {
    return {{"id", id}, {"title", title}, {"pages", pages}};
}

// All pages sit in one section and are numbered from 0, so numbered_pages(10) ends with "Page 9".
QJsonObject numbered_pages(int n) {
    QJsonArray pages;
    for (int i = 0; i < n; ++i)
        pages.append(page(QStringLiteral("Page %1").arg(i), {text(QStringLiteral("body %1").arg(i))}));
    return {{"sections", QJsonArray{section("only", "Only", pages)}}};
}

class ChapterTest : public ::testing::Test {
protected:
    // In exp2 the page indices run on across the sections: 0 and 1 are Alpha, 2 is Beta, 3 is the
    // second "a". exp4 and exp5 are given no file here, which the tests of empty and unreadable
    // chapters build on.
    ChapterTest() {
        // Three sections, two of them sharing an id; a block of an unknown kind; a page without title.
        m_root.write_json(
            "content/exp2/pages.json",
            {{"sections",
              QJsonArray{section("a", "Alpha",
                                 {page("First", {text("one")}),
                                  page("Second", {QJsonObject{{"type", "sparkle"}}, text("after")})}),
                         section("b", "Beta", {page("", {text("untitled")})}),
                         section("a", "Alpha again", {page("Fourth", {text("four")})})}}});
        m_root.write_json("content/exp3/pages.json", numbered_pages(10));
        m_root.write_json(QStringLiteral("content/%1/pages.json").arg(m_last), numbered_pages(2));
        m_root.write_json("content/intro/pages.json", numbered_pages(1));
        m_root.write_json("content/exp1/pages.json", numbered_pages(3));
    }

    // Each call replaces m_host and destroys the host before it, so a Chapter from an earlier
    // open() must not be used afterwards. The route is set first because turning a page updates
    // the page number in it, in place, instead of setting a new route. A window 1600 wide gets the
    // arrangement with the sidebar, one 800 wide the compact one.
    Chapter* open(const QString& id, int page, QSize window = QSize(1600, 900)) {
        m_host = std::make_unique<ReaderHost>(window);
        m_state.current_route = Route::chapter(id, page);
        auto* chapter = new Chapter({m_state, m_db});
        chapter->setup(id, page);
        return m_host->hold(chapter);
    }

    // Whether every control of the page is on screen.
    static bool all_shown(const Chapter* chapter) {
        const QVBoxLayout* column = chapter->findChild<QWidget*>("PageColumn")->findChild<QVBoxLayout*>();
        for (int i = 0; i < column->count(); ++i)
            if (QWidget* w = column->itemAt(i)->widget(); w && !w->isVisible())
                return false;
        // An empty column counts as a failure, or a page that built nothing would pass.
        return column->count() > 0;
    }

    // The texts of the page's controls from top to bottom: spacers as their height.
    std::vector<QString> page_items(const Chapter* chapter) const {
        // Widgets that are neither spacers nor labels leave no entry, so a matching list does not
        // prove that nothing else is on the page.
        std::vector<QString> items;
        const QVBoxLayout* column = chapter->findChild<QWidget*>("PageColumn")->findChild<QVBoxLayout*>();
        for (int i = 0; i < column->count(); ++i) {
            QWidget* w = column->itemAt(i)->widget();
            if (!w)
                continue;
            // A spacer that has not been laid out may still have height 0, in which case its
            // minimum height is used.
            if (w->objectName() == QLatin1String("Spacer"))
                items.push_back(QString::number(w->height() > 0 ? w->height() : w->minimumHeight()));
            else if (auto* rich = qobject_cast<RichTextLabel*>(w))
                items.push_back(rich->markup());
            else if (auto* label = qobject_cast<QLabel*>(w))
                items.push_back(label->text());
        }
        return items;
    }

    QString counter(const Chapter* c) const { return c->findChild<QLabel*>("PageCounter")->text(); }
    // Null when the chapter has no such button; the check for a missing lab button relies on that.
    QPushButton* button(const Chapter* c, const char* name) const { return c->findChild<QPushButton*>(name); }

    // The course's last chapter, whose last page leads back to the experiments.
    const QString m_last = chapter_records().back().id;
    // The order matters: the content root comes before the database, m_file before the m_state
    // that takes its path, and m_host last, so that the host goes first while the state and
    // database given to its chapter still exist.
    TempContentRoot m_root;
    ContentDB m_db;
    TempProgress m_file;
    AppState m_state{chapter_records(), m_file.path()};
    std::unique_ptr<ReaderHost> m_host;
};

} // namespace

TEST_F(ChapterTest, OpeningAPageRecordsItAndSavesAtOnce) {
    Chapter* chapter = open("exp3", 3);
    EXPECT_EQ(chapter->page(), 3);
    EXPECT_EQ(counter(chapter), QStringLiteral("4 / 10"));
    const ProgressRecord& record = m_state.progress.at("exp3");
    EXPECT_EQ(record.page, 3);
    // Page indices start at 0, so index 3 is the fourth page. Opening it directly counts the three
    // before it as seen too.
    EXPECT_EQ(record.pages_seen, 4);
    EXPECT_EQ(record.total, 10);
    // Checked before any button is pressed: opening alone has to write the file.
    EXPECT_TRUE(m_file.read().contains("\"exp3\""));
    EXPECT_EQ(m_state.current_route, Route::chapter("exp3", 3));

    button(chapter, "NextButton")->click();
    EXPECT_EQ(counter(chapter), QStringLiteral("5 / 10"));
    EXPECT_EQ(m_state.current_route.page, 4); // written in place, without a route change
    EXPECT_EQ(m_state.progress.at("exp3").pages_seen, 5);
}

TEST_F(ChapterTest, PageIndexIsClampedToThePages) {
    // The ten pages have indices 0 to 9, so 25 becomes 9 and -4 becomes 0. The progress record has
    // to hold the clamped index as well, not the one asked for.
    for (const auto& [asked, shown] : {std::pair{25, 9}, std::pair{-4, 0}}) {
        SCOPED_TRACE(asked);
        Chapter* chapter = open("exp3", asked);
        EXPECT_EQ(chapter->page(), shown);
        EXPECT_EQ(m_state.progress.at("exp3").page, shown);
    }
}

TEST_F(ChapterTest, PageIsBuiltFromItsTitleAndBlocks) {
    Chapter* chapter = open("exp2", 0);
    using Items = std::vector<QString>;
    // 28 and 40 are the heights of the spacers above and below the content. The section title, in
    // capitals, stands over the page title.
    EXPECT_EQ(page_items(chapter), (Items{"28", "ALPHA", "First", "one", "40"}));
    EXPECT_TRUE(all_shown(chapter));
    // The unknown block is reported when its page is built, so the capture surrounds show_page()
    // alone.
    testing::internal::CaptureStderr();
    chapter->show_page(1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("BlockFactory: unknown block type sparkle"), std::string::npos) << log;
    EXPECT_EQ(page_items(chapter), (Items{"28", "ALPHA", "Second", "after", "40"}));
    EXPECT_TRUE(all_shown(chapter)); // a page built afresh is on screen at once
    chapter->show_page(2);           // no title: no kicker, no heading
    EXPECT_EQ(page_items(chapter), (Items{"28", "untitled", "40"}));
    EXPECT_EQ(chapter->findChild<QWidget*>("PageColumn")->findChild<QVBoxLayout*>()->spacing(), 18);
}

TEST_F(ChapterTest, PreviousOnTheFirstPageShowsItAgainFromTheTop) {
    Chapter* chapter = open("exp3", 0);
    EXPECT_FALSE(button(chapter, "PreviousButton")->isEnabled());
    QScrollBar* scroll = chapter->findChild<QScrollArea*>("PageArea")->verticalScrollBar();
    // The range is set by hand so that there is a position to return from, however short the page
    // is.
    scroll->setRange(0, 500);
    scroll->setValue(300);
    // A QPointer becomes null when its object is destroyed, which tells a rebuilt page from one
    // merely scrolled back.
    QPointer<QWidget> old_block = chapter->findChild<RichTextLabel*>();
    m_host->press(Qt::Key_Left);
    EXPECT_EQ(chapter->page(), 0);
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_TRUE(old_block.isNull()); // built afresh
    m_host->press(Qt::Key_PageDown);
    EXPECT_TRUE(button(chapter, "PreviousButton")->isEnabled());
}

TEST_F(ChapterTest, NextAndPreviousLabelsFollowThePageAndTheArrangement) {
    struct Case {
        QString chapter;
        int page;
        QSize window;
        const char* next;
        const char* previous;
    };
    const QSize wide(1600, 900);
    const QSize compact(800, 900);
    // Page 3 is the last of exp2's four and page 1 the last of two in the final chapter, so those
    // rows get the labels for leaving a chapter; exp3 at page 0 is the ordinary case.
    const Case cases[] = {
        {"exp3", 0, wide, "Next  →", "←  Previous"},
        {"exp2", 3, wide, "Next chapter  →", "←  Previous"},
        {m_last, 1, wide, "Back to experiments", "←  Previous"},
        {"exp3", 0, compact, "Next  ›", "‹  Prev"},
        {"exp2", 3, compact, "Next chapter  ›", "‹  Prev"},
        {m_last, 1, compact, "Experiments  ›", "‹  Prev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter.toStdString() + (c.window == compact ? " compact" : " wide"));
        Chapter* chapter = open(c.chapter, c.page, c.window);
        EXPECT_EQ(chapter->compact(), c.window == compact);
        EXPECT_EQ(button(chapter, "NextButton")->text(), QString::fromUtf8(c.next));
        EXPECT_EQ(button(chapter, "PreviousButton")->text(), QString::fromUtf8(c.previous));
    }
}

TEST_F(ChapterTest, NextRunsOnIntoTheNextChapterOrTheHub) {
    m_state.mark_page("exp3", 5, 10);
    open("exp2", 3);
    m_host->press(Qt::Key_Right);
    EXPECT_EQ(m_state.current_route, Route::chapter("exp3", 0)); // its first page, not its saved one
    open(m_last, 1);
    m_host->press(Qt::Key_Right);
    EXPECT_EQ(m_state.current_route, Route::hub());
}

TEST_F(ChapterTest, PageKeysAreConsumedAndTheOthersGoOn) {
    Chapter* chapter = open("exp3", 4);
    for (const auto& [key, page] : {std::pair{Qt::Key_Right, 5}, std::pair{Qt::Key_PageDown, 6},
                                    std::pair{Qt::Key_Left, 5}, std::pair{Qt::Key_PageUp, 4}}) {
        m_host->press(key);
        EXPECT_EQ(chapter->page(), page);
    }
    m_host->press(Qt::Key_Right, Qt::ControlModifier); // not a page key
    m_host->press(Qt::Key_Escape);
    m_host->press(Qt::Key_L); // exp3 has a lab
    EXPECT_EQ(chapter->page(), 4);
    // The Control key arrives as a press of its own before Right. L and the plain page keys are
    // absent because the chapter consumed them.
    EXPECT_EQ(m_host->reached, (std::vector<int>{Qt::Key_Control, Qt::Key_Right, Qt::Key_Escape}));
    EXPECT_EQ(m_state.current_route, Route::lab("exp3"));
    EXPECT_TRUE(m_state.progress.at("exp3").lab_visited);
}

TEST_F(ChapterTest, KeysReachTheChapterFromAFocusedControlInside) {
    Chapter* chapter = open("exp3", 0);
    RichTextLabel* text = chapter->findChild<RichTextLabel*>();
    // Sent to the label, not the host: the label must leave the key unhandled for Qt to pass it up
    // to the chapter.
    QTest::keyClick(text, Qt::Key_Right);
    EXPECT_EQ(chapter->page(), 1);
    // Clicking a button of the screen leaves the arrow keys to the pages.
    QPushButton* next = button(chapter, "NextButton");
    // A simulated mouse press can move the focus to the button, which click() would not do, so
    // this is the way to find out whether the arrow keys still reach the pages.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(chapter->page(), 2);
    // focusWidget() is null when nothing in the application has the focus, and keyClick() needs a
    // widget, hence the host.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_host.get(), Qt::Key_Right);
    EXPECT_EQ(chapter->page(), 3);
}

TEST_F(ChapterTest, ChapterWithoutLabHasNoLabButtonAndIgnoresL) {
    Chapter* chapter = open("intro", 0);
    EXPECT_EQ(button(chapter, "LabButton"), nullptr);
    m_host->press(Qt::Key_L);
    // Without a lab the key is not swallowed but goes on to the host.
    EXPECT_EQ(m_host->reached, std::vector<int>{Qt::Key_L});
    EXPECT_EQ(m_state.current_route, Route::chapter("intro", 0));

    Chapter* lab_chapter = open("exp1", 0);
    ASSERT_NE(button(lab_chapter, "LabButton"), nullptr);
    EXPECT_EQ(button(lab_chapter, "LabButton")->text(), QStringLiteral("◆  Enter the lab   (L)"));
    button(lab_chapter, "LabButton")->click();
    EXPECT_EQ(m_state.current_route, Route::lab("exp1"));
}

TEST_F(ChapterTest, TableOfContentsHasOneEntryPerSectionIdAndHighlightsTheCurrentOne) {
    Chapter* chapter = open("exp2", 3);
    auto* contents = chapter->findChild<TableOfContents*>();
    ASSERT_NE(contents, nullptr);
    // Three sections give two entries, because the two with id "a" share one. It carries the title
    // of the first, and is lit on page 3, which belongs to the second.
    EXPECT_EQ(contents->findChildren<QPushButton*>().size(), 2);
    QPushButton* alpha = contents->entry("a");
    QPushButton* beta = contents->entry("b");
    EXPECT_EQ(alpha->text(), QStringLiteral("Alpha"));
    const auto colour = [](QPushButton* entry) {
        // Qt may put off applying the style until a widget is shown; polishing now makes sure that
        // the palette read next is the styled one.
        entry->ensurePolished();
        return entry->palette().color(QPalette::ButtonText);
    };
    EXPECT_EQ(colour(alpha), Palette::ACCENT_SOFT);
    EXPECT_EQ(colour(beta), Palette::TEXT_DIM);
    QTest::mouseClick(beta, Qt::LeftButton);
    EXPECT_EQ(chapter->page(), 2);
    EXPECT_EQ(colour(beta), Palette::ACCENT_SOFT);
    EXPECT_EQ(colour(alpha), Palette::TEXT_DIM);
    alpha->click();
    EXPECT_EQ(chapter->page(), 0); // the first page of the first section with that id
}

// The entries are flat, so the focus ring is their only frame: it shows on the entry that Tab
// reached and on no other, and Enter opens the entry's section.
TEST_F(ChapterTest, TableOfContentsShowsWhereTheKeyboardFocusIs) {
    Chapter* chapter = open("exp2", 0);
    // A widget gets the keyboard focus only in an active window, so without this wait the ring
    // could stay away and the result would depend on timing.
    QApplication::setActiveWindow(m_host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    auto* contents = chapter->findChild<TableOfContents*>();
    QPushButton* alpha = contents->entry("a");
    QPushButton* beta = contents->entry("b");
    // Samples the middle of the top edge, where the frame runs. The tolerance of 8 per channel
    // allows for small differences in the drawn colour.
    const auto ring = [](QPushButton* entry) {
        const QColor edge = entry->grab().toImage().pixelColor(entry->width() / 2, 0);
        return std::abs(edge.red() - Palette::ACCENT_SOFT.red()) < 8 &&
               std::abs(edge.green() - Palette::ACCENT_SOFT.green()) < 8 &&
               std::abs(edge.blue() - Palette::ACCENT_SOFT.blue()) < 8;
    };
    EXPECT_FALSE(ring(alpha));
    EXPECT_FALSE(ring(beta));
    beta->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ring(beta));
    EXPECT_FALSE(ring(alpha));
    QTest::keyClick(beta, Qt::Key_Return);
    EXPECT_EQ(chapter->page(), 2);
}

// A widget that builds its button when it is first shown, as the course's widgets build their
// controls.
class LateButtonWidget final : public QWidget {
protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // showEvent() comes with every showing, but a widget can have just one layout, so the
        // controls are built the first time only.
        if (m_built)
            return;
        m_built = true;
        auto* layout = new QVBoxLayout(this);
        auto* button = new QPushButton(QStringLiteral("late"));
        button->setObjectName(QStringLiteral("LateButton"));
        layout->addWidget(button);
    }

private:
    bool m_built = false;
};

// Tab goes through the page from top to bottom, into what the widgets built when shown as well,
// and each control it reaches is scrolled into view.
TEST_F(ChapterTest, TabWalksThePageInOrderAndBringsEachControlIntoView) {
    // The name has to match the block's "scene" and be registered before open(), which builds the
    // page.
    WidgetRegistry::add("late_button_widget", [] { return new LateButtonWidget; });
    const QJsonObject question{{"type", "question"}, {"text", "Why?"}, {"answer", "So."}};
    // Overwrites the exp3 pages of the fixture. Each spacer of 1500 is taller than the 720 window,
    // so the two controls cannot be in view together and the page has to scroll between them.
    m_root.write_json(
        "content/exp3/pages.json",
        {{"sections", QJsonArray{section(
                          "s", "S",
                          {page("Long", {QJsonObject{{"type", "spacer"}, {"height", 1500}},
                                         QJsonObject{{"type", "widget"}, {"scene", "late_button_widget"}},
                                         QJsonObject{{"type", "spacer"}, {"height", 1500}}, question})})}}});
    Chapter* chapter = open("exp3", 0, QSize(1280, 720));
    QApplication::setActiveWindow(m_host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    const QWidget* viewport = chapter->findChild<QScrollArea*>("PageArea")->viewport();
    button(chapter, "NextButton")->setFocus(Qt::TabFocusReason);
    for (const char* name : {"LateButton", "RevealButton"}) {
        SCOPED_TRACE(name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QLatin1String(name));
        // In viewport coordinates a control that is scrolled out has a negative or too large y, so
        // contains() demands that the whole of it is visible.
        const QRect shown(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
        EXPECT_TRUE(viewport->rect().contains(shown));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(chapter->findChild<QWidget*>("Answer")->isVisible());
}

TEST_F(ChapterTest, WideArrangementHasTheSidebar) {
    Chapter* chapter = open("exp1", 0);
    QWidget* sidebar = chapter->findChild<QWidget*>("Sidebar");
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->width(), Chapter::SIDEBAR_WIDTH);
    EXPECT_EQ(chapter->findChild<QWidget*>("TopBar"), nullptr);
    EXPECT_EQ(chapter->findChild<TocOverlay*>(), nullptr);
    EXPECT_EQ(chapter->findChild<QLabel*>("ChapterTitle")->text(), QStringLiteral("Polarizers"));
    const QStringList texts = [&] {
        QStringList out;
        for (const QLabel* l : sidebar->findChildren<QLabel*>())
            out << l->text();
        return out;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("EXPERIMENT 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("TABLE OF CONTENTS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("← →  pages   ·   Esc  back")));
    button(chapter, "HubButton")->click();
    EXPECT_EQ(m_state.current_route, Route::hub());
}

TEST_F(ChapterTest, CompactArrangementOpensTheContentsOverThePage) {
    Chapter* chapter = open("exp2", 0, QSize(800, 900));
    EXPECT_EQ(chapter->findChild<QWidget*>("Sidebar"), nullptr);
    ASSERT_NE(chapter->findChild<QWidget*>("TopBar"), nullptr);
    auto* overlay = chapter->findChild<TocOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), chapter->rect());
    EXPECT_EQ(button(chapter, "ContentsButton")->toolTip(), QStringLiteral("Table of contents"));
    EXPECT_NE(chapter->findChild<QPushButton*>("OverlayLabButton"), nullptr);

    QTest::mouseClick(button(chapter, "ContentsButton"), Qt::LeftButton);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_GT(chapter->findChild<QWidget*>("TocPanel")->geometry().top(),
              chapter->findChild<QWidget*>("TopBar")->geometry().bottom());
    m_host->press(Qt::Key_Escape); // closes the overlay and goes no further
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(m_host->reached.empty());
    m_host->press(Qt::Key_Escape); // now it reaches the main screen
    EXPECT_EQ(m_host->reached, std::vector<int>{Qt::Key_Escape});

    overlay->show();
    // The overlay covers the whole chapter, so y = 880 in a window 900 high falls below the panel,
    // on the part that closes it.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(400, 880)); // on the veil
    EXPECT_FALSE(overlay->isVisible());
    overlay->show();
    QTest::mouseClick(chapter->findChild<QWidget*>("TocPanel"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(overlay->isVisible()); // the panel is not the veil
    QTest::mouseClick(overlay->findChild<TableOfContents*>()->entry("b"), Qt::LeftButton);
    EXPECT_EQ(chapter->page(), 2);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ChapterTest, ContentsPanelStartsBelowTheTopBarAndNeverAbove64) {
    struct Case {
        const char* name;
        int bar_height; // 0 keeps the bar as built
        bool set_while_open;
    };
    const Case cases[] = {
        {"bar as built", 0, false}, {"short bar", 40, false}, {"bar grown while open", 120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chapter* chapter = open("exp2", 0, QSize(800, 1000));
        QWidget* bar = chapter->findChild<QWidget*>("TopBar");
        // Processing events lets the pending layout run, so that the geometry of the bar and the
        // panel is up to date before they are compared.
        const auto set_height = [&] {
            if (c.bar_height > 0)
                bar->setFixedHeight(c.bar_height);
            QApplication::processEvents();
        };
        if (!c.set_while_open)
            set_height();
        QTest::mouseClick(button(chapter, "ContentsButton"), Qt::LeftButton);
        if (c.set_while_open)
            set_height();
        const QRect panel = chapter->findChild<QWidget*>("TocPanel")->geometry();
        // QRect::bottom() is the last row inside the bar, hence + 1 for the first free row. A bar
        // of 40 leaves the panel at TOP; one that grows to 120 pushes it down, even when the panel
        // is already open.
        EXPECT_EQ(panel.top(), std::max(TocOverlay::TOP, bar->geometry().bottom() + 1));
        EXPECT_EQ(panel.width(), chapter->width());
    }
}

TEST_F(ChapterTest, ThePageColumnFitsBesideTheSidebarOrUnderTheTopBar) {
    for (const int width : {1920, 1600, 1192, 1100, 1000, 999, 800, 420}) {
        SCOPED_TRACE(width);
        Chapter* chapter = open("exp3", 2, QSize(width, 900));
        QApplication::processEvents();
        const QWidget* view = chapter->findChild<QScrollArea*>("PageArea")->viewport();
        const QWidget* column = chapter->findChild<QWidget*>("PageColumn");
        const int left = column->mapTo(view, QPoint(0, 0)).x();
        const int right = view->width() - left - column->width();
        EXPECT_LE(std::abs(left - right), 1);
        // The gutters of the window, less what the scroll bar takes of them.
        const int scroll_bar = chapter->findChild<QScrollArea*>("PageArea")->width() - view->width();
        // Centring in the viewport lets the scroll bar take half its width from each gutter: a bar
        // of 10 costs 5 on either side. Both sides of the comparison are doubled to stay in whole
        // numbers.
        EXPECT_GE(2 * left, 2 * int(Layout::GUTTER) - scroll_bar);
        EXPECT_LE(column->width(), int(Layout::PAGE_WIDTH));
        EXPECT_THAT(misfits(column), testing::IsEmpty());
    }
}

TEST_F(ChapterTest, UnreadableChapterSaysSoInsteadOfComingSoon) {
    // The text stops inside the array, so the file exists but does not parse, which is a different
    // case from having no file.
    m_root.write("content/exp5/pages.json", "{\"sections\": [");
    testing::internal::CaptureStderr();
    Chapter* chapter = open("exp5", 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("the file could not be read"), std::string::npos) << log;
    const std::vector<QString> items = page_items(chapter);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1], QStringLiteral("This chapter could not be read"));
    EXPECT_EQ(m_state.progress.count("exp5"), 0u);
}

TEST_F(ChapterTest, EmptyChapterShowsThePlaceholderAndRecordsNothing) {
    testing::internal::CaptureStderr();
    Chapter* chapter = open("exp4", 2);
    // The result is not needed, but the call must be made: it ends the capture, and GoogleTest
    // allows only one at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(chapter->page(), 0);
    EXPECT_EQ(page_items(chapter), (std::vector<QString>{"28", "Content coming soon",
                                                         "This chapter has not been written yet.", "40"}));
    EXPECT_EQ(counter(chapter), QString());
    EXPECT_FALSE(button(chapter, "PreviousButton")->isEnabled());
    EXPECT_EQ(button(chapter, "NextButton")->text(), QStringLiteral("Next  →"));
    EXPECT_EQ(m_state.progress.count("exp4"), 0u);
    // An empty chapter still leads on: exp5 follows even though there was no page to turn.
    m_host->press(Qt::Key_Right);
    EXPECT_EQ(m_state.current_route, Route::chapter("exp5", 0));
}

TEST_F(ChapterTest, UnknownChapterShowsItsIdWithoutKickerOrLab) {
    testing::internal::CaptureStderr();
    Chapter* chapter = open("nowhere", 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(chapter->findChild<QLabel*>("ChapterTitle")->text(), QStringLiteral("nowhere"));
    EXPECT_EQ(button(chapter, "LabButton"), nullptr);
    m_host->press(Qt::Key_Right);
    EXPECT_EQ(m_state.current_route, Route::hub()); // no next chapter after an unknown one
}

// The id of an unknown chapter comes from a link or the command line: a right-to-left override
// in it must not turn the heading round.
TEST_F(ChapterTest, AnUnknownIdIsShownWithItsControlCharactersByTheirCode) {
    testing::internal::CaptureStderr();
    Chapter* chapter = open(QStringLiteral("abc") + QChar(0x202E) + QStringLiteral("fed"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(chapter->findChild<QLabel*>("ChapterTitle")->text(), QStringLiteral("abc<U+202E>fed"));
}

TEST_F(ChapterTest, ResizingKeepsTheBlocksAndThePageColumn) {
    Chapter* chapter = open("exp3", 2, QSize(1200, 900));
    QWidget* column = chapter->findChild<QWidget*>("PageColumn");
    // A window 1200 wide already has room for the full column, so growing to 1500 changes nothing.
    // At 700, below, the column gets 700 - 32 = 668.
    EXPECT_EQ(column->minimumWidth(), 860);
    QPointer<RichTextLabel> block = chapter->findChild<RichTextLabel*>();
    m_host->resize(1500, 900);
    // Called directly so that the adjustment has run by the time it is checked.
    chapter->on_resized();
    EXPECT_EQ(column->minimumWidth(), 860);
    EXPECT_FALSE(block.isNull());

    Chapter* narrow = open("exp3", 2, QSize(900, 900));
    m_host->resize(700, 900);
    narrow->on_resized();
    EXPECT_EQ(narrow->findChild<QWidget*>("PageColumn")->minimumWidth(), 668);
}

// An installation without its course files says where it looked, not that the chapter is to come.
TEST_F(ChapterTest, WithoutCourseFilesTheFoldersLookedInAreNamed) {
    QTemporaryDir empty;
    // filePath() only joins the names; the folder is not created, so there is nothing for the
    // chapter to find.
    const QString folder = QDir(empty.path()).filePath(QStringLiteral("no_course"));
    ResourceRootGuard nowhere(folder);
    testing::internal::CaptureStderr();
    Chapter* chapter = open("exp1", 0);
    testing::internal::GetCapturedStderr();
    const std::vector<QString> items = page_items(chapter);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1], QStringLiteral("Course files not found"));
    QString shown = items[2];
    // U+2060 is an invisible word joiner. Removing it lets the shown path be compared with the
    // plain one.
    shown.remove(QChar(0x2060));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Looked in %1.").arg(folder))) << shown.toStdString();
    EXPECT_EQ(m_state.progress.count("exp1"), 0u);
}
