#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>

// A kill at any moment of a save leaves either the previous save or the new one, whole, and the
// next start removes whatever temporary file the save had begun.
TEST(ProgressKill, EveryKillLeavesOneWholeSaveAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.json"));
    std::uint32_t seed = 12345;
    int newest = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        seed = seed * 1664525u + 1013904223u;
        const int saves = 1 + int(seed >> 27); // 1 … 32 completed saves before the kill
        QProcess saver;
        saver.start(QStringLiteral(PROGRESS_KILL_DRIVER), {QStringLiteral("save"), path});
        ASSERT_TRUE(saver.waitForStarted(10000));
        int done = 0;
        while (done < saves && saver.waitForReadyRead(10000))
            while (saver.canReadLine() && done < saves)
                done = saver.readLine().trimmed().toInt();
        ASSERT_EQ(done, saves) << saver.readAllStandardError().toStdString();
        saver.kill(); // SIGKILL: no chance to finish or clean up
        ASSERT_TRUE(saver.waitForFinished(10000));
        newest = done + int(saver.readAllStandardOutput().count('\n'));

        QProcess checker;
        checker.start(QStringLiteral(PROGRESS_KILL_DRIVER), {QStringLiteral("check"), path});
        ASSERT_TRUE(checker.waitForFinished(10000));
        const QString said = QString::fromUtf8(checker.readAllStandardOutput()).trimmed();
        ASSERT_EQ(checker.exitCode(), 0) << said.toStdString();
        // The file holds the last save that completed, or the one the kill interrupted.
        const int found = said.toInt();
        EXPECT_GE(found, done);
        EXPECT_LE(found, newest + 1);
    }
}
