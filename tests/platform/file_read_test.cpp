/*
 * Builds one temporary folder holding a regular file, a pipe, links and a subfolder, then reads
 * each path through a table of expected outcomes. The table separates success, refusal and a path
 * where nothing exists.
 */
#include "platform/file_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    // The file closes when the helper returns, which flushes the bytes before the test reads them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Devices, pipes and folders are refused before they are opened: a pipe would block the start
// for ever and /dev/zero would fill the memory.
TEST(FileRead, OnlyRegularFilesWithinTheLimitAreRead) {
    QTemporaryDir dir;
    const QString regular = dir.filePath("a.json");
    write(regular, "{\"x\": 1}");
    const QString fifo = dir.filePath("pipe.json");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Links are judged by their target: this one is refused, while the one to the regular file is
    // read.
    const QString to_zero = dir.filePath("zero.json");
    ASSERT_TRUE(QFile::link("/dev/zero", to_zero));
    const QString to_regular = dir.filePath("link.json");
    ASSERT_TRUE(QFile::link(regular, to_regular));
    QDir(dir.path()).mkdir("folder.json");

    // The content is 8 bytes long, so limit 8 succeeds and limit 7 fails with empty bytes, not a
    // cut-off prefix. Only the absent file and the empty path count as missing.
    struct Case {
        QString path;
        qint64 limit;
        bool ok;
        bool missing;
        QByteArray bytes;
    };
    const Case cases[] = {
        {regular, 100, true, false, "{\"x\": 1}"},
        {regular, 8, true, false, "{\"x\": 1}"}, // exactly the limit
        {regular, 7, false, false, {}},
        {to_regular, 100, true, false, "{\"x\": 1}"},
        {fifo, 100, false, false, {}},
        {to_zero, 100, false, false, {}},
        {dir.filePath("folder.json"), 100, false, false, {}},
        {dir.filePath("none.json"), 100, false, true, {}},
        {QString(), 100, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " limit " + std::to_string(c.limit));
        const FileRead::Result result = FileRead::read(c.path, c.limit);
        EXPECT_EQ(result.ok(), c.ok) << result.error.toStdString();
        EXPECT_EQ(result.missing, c.missing);
        EXPECT_EQ(result.bytes, c.bytes);
    }
}
