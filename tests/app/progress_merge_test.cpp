#include "app/app_state.h"
#include "labs/experiment_table.h"
#include "support/temp_progress.h"

#include <QJsonDocument>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What a fresh start would read from the file.
ProgressFile::Contents on_disk(const TempProgress& file) {
    return ProgressFile::parse(file.read()).value_or(ProgressFile::Contents{});
}

int pages_seen(const ProgressFile::Contents& contents, const char* id) {
    const auto it = contents.progress.find(QLatin1String(id));
    return it == contents.progress.end() ? -1 : it->second.pages_seen;
}

} // namespace

// Two windows opened on one data folder: each save merges what the other saved since, by the
// rules of a reader's progress (it only grows, except for an explicit reset) and of settings
// (the newer write of each key wins).
TEST(ProgressMerge, TwoWindowsOnOneFileKeepWhatEachRecorded) {
    TempProgress file;
    AppState first(chapter_records(), file.path());
    AppState second(chapter_records(), file.path());
    for (int page = 0; page < 6; ++page)
        first.mark_page(QStringLiteral("exp1"), page, 9);
    second.mark_page(QStringLiteral("exp2"), 0, 4);
    EXPECT_EQ(pages_seen(on_disk(file), "exp1"), 6); // not erased by the window that knew nothing of it
    EXPECT_EQ(pages_seen(on_disk(file), "exp2"), 1);

    // The same chapter read in both: the furthest page either reached; the page shown last is
    // the one of the window that showed it.
    second.mark_page(QStringLiteral("exp1"), 2, 9);
    const ProgressRecord exp1 = on_disk(file).progress.at(QStringLiteral("exp1"));
    EXPECT_EQ(exp1.pages_seen, 6);
    EXPECT_EQ(exp1.page, 2);
    second.mark_lab_visited(QStringLiteral("exp3"));
    first.mark_page(QStringLiteral("exp3"), 1, 5);
    EXPECT_TRUE(on_disk(file).progress.at(QStringLiteral("exp3")).lab_visited);

    // Settings: each key as the window that last changed it left it.
    first.settings.reduce_motion = true;
    first.save_progress();
    second.settings.show_latex = true;
    second.save_progress();
    second.settings.reduce_motion = false;
    second.save_progress();
    first.mark_page(QStringLiteral("exp1"), 7, 9); // saves settings it did not change
    const QJsonObject settings = on_disk(file).settings;
    EXPECT_EQ(settings.value(QStringLiteral("show_latex")), QJsonValue(true));
    EXPECT_EQ(settings.value(QStringLiteral("reduce_motion")), QJsonValue(false));
    EXPECT_EQ(pages_seen(on_disk(file), "exp1"), 8);
}

// A reset is the reader's explicit wish: the other window's older records do not come back,
// and only what it shows after the reset counts.
TEST(ProgressMerge, AResetWinsOverEverythingRecordedBeforeIt) {
    TempProgress file;
    AppState first(chapter_records(), file.path());
    AppState second(chapter_records(), file.path());
    for (int page = 0; page < 5; ++page)
        second.mark_page(QStringLiteral("exp2"), page, 8);
    second.mark_page(QStringLiteral("exp1"), 3, 9);
    first.mark_page(QStringLiteral("intro"), 0, 4);
    first.reset_progress();
    EXPECT_TRUE(on_disk(file).progress.empty());

    second.mark_page(QStringLiteral("exp2"), 1, 8);
    ProgressFile::Contents after = on_disk(file);
    EXPECT_EQ(pages_seen(after, "exp1"), -1);
    EXPECT_EQ(pages_seen(after, "intro"), -1);
    EXPECT_EQ(pages_seen(after, "exp2"), 2); // page 1 shown after the reset, not the five before
    EXPECT_EQ(second.progress.count(QStringLiteral("exp1")), 0u);

    // Resets in both windows, one after the other, still read as newer to each.
    second.reset_progress();
    first.mark_page(QStringLiteral("exp4"), 0, 3);
    after = on_disk(file);
    EXPECT_EQ(after.progress.size(), 1u);
    EXPECT_EQ(pages_seen(after, "exp4"), 1);
    EXPECT_EQ(AppState(chapter_records(), file.path()).progress.size(), 1u);
}

// Two processes reading at once, each saving at every page: the lock keeps one save's re-read
// and write from interleaving with the other's, so neither chapter loses a page.
TEST(ProgressMerge, TwoProcessesSavingAtOnceLoseNothing) {
    TempProgress file;
    constexpr int PAGES = 150;
    QProcess windows[2];
    const char* chapters[2] = {"exp1", "exp2"};
    for (int i = 0; i < 2; ++i)
        windows[i].start(QStringLiteral(PROGRESS_WINDOW_DRIVER),
                         {file.path(), QLatin1String(chapters[i]), QString::number(PAGES)});
    for (QProcess& window : windows) {
        ASSERT_TRUE(window.waitForFinished(60000));
        EXPECT_EQ(window.exitCode(), 0) << window.readAllStandardOutput().toStdString();
    }
    const ProgressFile::Contents contents = on_disk(file);
    for (const char* chapter : chapters) {
        SCOPED_TRACE(chapter);
        EXPECT_EQ(pages_seen(contents, chapter), PAGES);
    }
    EXPECT_FALSE(QFileInfo::exists(file.path() + QStringLiteral(".lock")));
}
