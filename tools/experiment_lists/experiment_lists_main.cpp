// Writes the experiment table's 3D models and measured-data files as the lists the model and
// sample-data generators read, one name a line, each name once. A list is rewritten only when
// it changes, so the generators run again only then.
#include "labs/experiment_table.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

bool write_if_changed(const QString& path, const QStringList& names) {
    const QByteArray bytes = names.join(u'\n').toUtf8() + '\n';
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: experiment_lists OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QStringList models;
    QStringList data;
    for (const ChapterRecord& chapter : chapter_records()) {
        models += chapter.models;
        data += chapter.data;
    }
    models.removeDuplicates();
    data.removeDuplicates();
    if (!folder.mkpath(QStringLiteral(".")) ||
        !write_if_changed(folder.filePath(QStringLiteral("models.txt")), models) ||
        !write_if_changed(folder.filePath(QStringLiteral("data.txt")), data)) {
        std::fprintf(stderr, "experiment_lists: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
