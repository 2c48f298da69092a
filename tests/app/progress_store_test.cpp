#include "app/app_state.h"
#include "labs/experiment_table.h"
#include "platform/persistent_storage.h"
#include "support/small_disk.h"
#include "support/temp_progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList entries_of(const TempProgress& file) {
    return QFileInfo(file.path())
        .absoluteDir()
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString set_aside_name(const TempProgress& file) {
    for (const QString& name : entries_of(file))
        if (name.startsWith(QStringLiteral("progress.json.broken-")))
            return QFileInfo(file.path()).absoluteDir().filePath(name);
    return {};
}

} // namespace

// A file that cannot be read must not be overwritten by the first page view: the reader's whole
// history would be gone. It is moved aside and reading starts afresh.
TEST(ProgressStore, AnUnreadableFileIsKeptAsideNeverOverwritten) {
    const QByteArray cut = R"({"progress":{"exp1":{"page":3,"pages_seen":4}},"settings":{"quality":2})";
    struct Case {
        const char* name;
        QByteArray contents;
    };
    const Case cases[] = {
        {"missing last brace", cut}, {"not an object", "[1,2,3]"}, {"binary", "\x01\x02\xff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgress file(c.contents);
        testing::internal::CaptureStderr();
        AppState state(chapter_records(), file.path());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("could not be read"), std::string::npos) << log;
        EXPECT_TRUE(state.progress.empty());
        const QString aside = set_aside_name(file);
        ASSERT_FALSE(aside.isEmpty()) << entries_of(file).join(',').toStdString();
        EXPECT_NE(log.find(aside.toStdString()), std::string::npos) << log;
        // The reader is told once, with where the old file is.
        const QString notice = state.take_load_notice();
        EXPECT_TRUE(notice.contains(QStringLiteral("could not be read"))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(aside))) << notice.toStdString();
        EXPECT_TRUE(state.take_load_notice().isEmpty());

        state.mark_page(QStringLiteral("exp2"), 0, 5);
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.contents);
        EXPECT_TRUE(QJsonDocument::fromJson(file.read()).isObject());
    }
}

TEST(ProgressStore, AFolderInTheFilesPlaceIsMovedAsideToo) {
    TempProgress file;
    ASSERT_TRUE(QDir().mkpath(file.path()));
    testing::internal::CaptureStderr();
    AppState state(chapter_records(), file.path());
    testing::internal::GetCapturedStderr();
    state.mark_page(QStringLiteral("exp1"), 1, 5);
    EXPECT_TRUE(QFileInfo(file.path()).isFile());
    EXPECT_TRUE(QFileInfo(set_aside_name(file)).isDir());
    EXPECT_TRUE(state.save_error().isEmpty());
}

// The reader learns that nothing is being kept; the log says it once, not at every page.
TEST(ProgressStore, FailedSavesAreReportedOnceAndClearedByASaveThatWorks) {
    TempProgress dir;
    const QString blocker = dir.path() + QStringLiteral(".blocker");
    QFile(blocker).remove();
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // a file where the folder should be
    }
    const QString path = blocker + QStringLiteral("/progress.json");
    AppState state(chapter_records(), path);
    QSignalSpy status(&state, &AppState::save_status_changed);
    testing::internal::CaptureStderr();
    state.mark_page(QStringLiteral("exp1"), 0, 5);
    state.mark_page(QStringLiteral("exp1"), 1, 5);
    state.mark_lab_visited(QStringLiteral("exp1"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(state.save_error().isEmpty());
    EXPECT_EQ(status.count(), 1);
    size_t warnings = 0;
    for (size_t at = log.find("progress cannot be saved"); at != std::string::npos;
         at = log.find("progress cannot be saved", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << log;

    QFile::remove(blocker);
    state.mark_page(QStringLiteral("exp1"), 2, 5);
    EXPECT_TRUE(state.save_error().isEmpty());
    EXPECT_EQ(status.count(), 2);
    EXPECT_TRUE(QFileInfo(path).isFile());
    QDir(blocker).removeRecursively();
}

// In a browser the file is written, then the browser's storage answers later: a refusal is a
// failed save for the reader (and the log, once per kind), a file error still comes first, and
// the next stored save clears it.
TEST(ProgressStore, ABrowserThatRefusesTheSavedFileIsAFailedSave) {
    TempProgress file;
    PersistentStorage& storage = PersistentStorage::instance();
    AppState state(chapter_records(), file.path());
    QSignalSpy status(&state, &AppState::save_status_changed);
    state.mark_page(QStringLiteral("exp2"), 0, 4);
    EXPECT_TRUE(state.save_error().isEmpty());

    testing::internal::CaptureStderr();
    storage.report(false, QStringLiteral("quota exceeded"));
    storage.report(false, QStringLiteral("quota exceeded"));
    state.mark_page(QStringLiteral("exp2"), 1, 4);
    storage.report(false, QString()); // a refusal without a reason is still one
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state.save_error(), QStringLiteral("refused"));
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(log.find("quota exceeded"), log.rfind("quota exceeded")) << log;
    EXPECT_NE(log.find("could not be stored in this browser (quota exceeded)"), std::string::npos) << log;

    storage.report(true, QString());
    EXPECT_TRUE(state.save_error().isEmpty());
    EXPECT_EQ(status.count(), 3);
    EXPECT_TRUE(QFileInfo(file.path()).isFile()); // the file itself was written all along
}

// A save over a link replaces the link; the file it pointed to is left as it was.
TEST(ProgressStore, ALinkInTheFilesPlaceIsReplacedNotItsTarget) {
    TempProgress file;
    TempProgress elsewhere(R"({"progress":{},"settings":{"quality":0}})");
    ASSERT_TRUE(QFile::link(elsewhere.path(), file.path()));
    AppState state(chapter_records(), file.path());
    EXPECT_EQ(state.quality(), 0); // read through the link
    state.mark_page(QStringLiteral("exp3"), 0, 4);
    EXPECT_FALSE(QFileInfo(file.path()).isSymLink());
    EXPECT_EQ(elsewhere.read(), QByteArray(R"({"progress":{},"settings":{"quality":0}})"));
    EXPECT_TRUE(QJsonDocument::fromJson(file.read()).object().value("progress").toObject().contains("exp3"));
}

TEST(ProgressStore, LeftoversOfAnInterruptedSaveGoAtTheNextStart) {
    TempProgress file(R"({"progress":{}})");
    const QDir folder = QFileInfo(file.path()).absoluteDir();
    for (const char* name :
         {"progress.json.Ab12Cd", "progress.json.broken-20261230-101010", "other.Ab12Cd"}) {
        QFile leftover(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    AppState state(chapter_records(), file.path());
    EXPECT_EQ(entries_of(file),
              (QStringList{"other.Ab12Cd", "progress.json", "progress.json.broken-20261230-101010"}));
}

// A full disk fails the save where it shows, at the flush: the reader is told and the last
// progress that was saved stays whole.
TEST(ProgressStore, AFullDiskKeepsTheLastSaveAndIsAFailedSave) {
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "needs the right to mount a small file system (root)";
    const QString path = disk.path(QStringLiteral("progress.json"));
    AppState state(chapter_records(), path);
    state.mark_page(QStringLiteral("exp1"), 5, 9);
    const QByteArray saved = file_bytes(path);
    ASSERT_TRUE(QJsonDocument::fromJson(saved).isObject());
    disk.fill();
    testing::internal::CaptureStderr();
    state.mark_page(QStringLiteral("exp2"), 0, 4);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(state.save_error().indexOf(QStringLiteral("No space left")), -1) << log;
    EXPECT_NE(log.find("progress cannot be saved"), std::string::npos) << log;
    EXPECT_EQ(file_bytes(path), saved);
}
