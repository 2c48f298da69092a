// Saves progress over and over through the application's own save code, so that a test can
// kill it at any moment; then checks what a kill left behind.
//
//   progress_kill_driver save <file>   saves records that all carry the save's number, printing
//                                      each number once the save is complete, until killed
//   progress_kill_driver check <file>  starts as the application does and exits 0 when the file
//                                      is whole, of one save, and no temporary file is left
#include "app/progress_file.h"
#include "app/progress_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QString>
#include <cstdio>

namespace {

constexpr int CHAPTERS = 8;

QByteArray save_number(int n) {
    ProgressMap progress;
    for (int c = 0; c < CHAPTERS; ++c)
        progress[QStringLiteral("chapter%1").arg(c)] = ProgressRecord{n, n, n % 2 == 1, n};
    Settings settings;
    settings.carried = QJsonObject{{QStringLiteral("save"), n}};
    return ProgressFile::serialize({.progress = progress, .settings = settings.to_json()});
}

int save(const QString& path) {
    ProgressStore store(path);
    for (int n = 1;; ++n) {
        if (!store.save([n](const std::optional<QByteArray>&) { return save_number(n); }))
            return 3;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

int check(const QString& path) {
    ProgressStore store(path);
    const std::optional<QByteArray> bytes = store.load();
    if (!bytes) {
        std::printf("no readable file\n");
        return 1;
    }
    const std::optional<ProgressFile::Contents> contents = ProgressFile::parse(*bytes);
    if (!contents) {
        std::printf("not a progress file\n");
        return 1;
    }
    const int n = ProgressFile::to_int(contents->settings.value(QStringLiteral("save")), -1);
    if (n < 1 || *bytes != save_number(n)) {
        std::printf("mixed or damaged contents (save %d)\n", n);
        return 1;
    }
    const QFileInfo info(path);
    QStringList left = info.absoluteDir().entryList(QDir::Files | QDir::Hidden);
    // A kill during a save leaves its lock behind; the next save takes it over as stale.
    left.removeOne(info.fileName() + QStringLiteral(".lock"));
    if (left != QStringList{info.fileName()}) {
        std::printf("left behind: %s\n", qPrintable(left.join(QLatin1Char(' '))));
        return 1;
    }
    std::printf("%d\n", n);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // As in the application: the lock file names the program, which tells a stale lock.
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("save"))
        return save(path);
    if (mode == QLatin1String("check"))
        return check(path);
    return 2;
}
