#include "platform/file_write.h"

#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(FileWrite, ReplacesRegularFilesAndMakesNewOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    EXPECT_EQ(FileWrite::write(path, "first"), QString());
    EXPECT_EQ(FileWrite::write(path, "second"), QString());
    EXPECT_EQ(contents(path), "second");
    // A link is written through: its target gets the bytes and the link stays.
    const QString link = dir.filePath("link.csv");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(FileWrite::write(link, "third"), QString());
    EXPECT_EQ(contents(path), "third");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no leftover
}

// A pipe or a device in the file's place must stay what it is.
TEST(FileWrite, RefusesPipesDevicesAndFolders) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.csv");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString to_null = dir.filePath("null.csv");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), to_null));
    const QString folder = dir.filePath("folder.csv");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString path;
        const char* error;
    } cases[] = {{fifo, "not a regular file"},
                 {to_null, "not a regular file"},
                 {folder, "a folder stands in the file's place"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FileWrite::write(c.path, "bytes").toStdString(), c.error);
    }
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_TRUE(QFileInfo(to_null).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// With the write buffered, a full disk shows only when the buffer is flushed; the old file
// must stay whole and the failure must be said, not an empty file put in its place.
TEST(FileWrite, AFullDiskKeepsTheOldFileAndSaysWhy) {
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "needs the right to mount a small file system (root)";
    const QString path = disk.path(QStringLiteral("progress.json"));
    ASSERT_EQ(FileWrite::write(path, "old and whole"), QString());
    disk.fill();
    const QString error = FileWrite::write(path, QByteArray(2000, 'n'));
    EXPECT_NE(error.indexOf(QStringLiteral("No space left")), -1) << error.toStdString();
    EXPECT_EQ(contents(path), "old and whole");
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
