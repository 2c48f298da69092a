/*
 * Reads and writes the temporary progress file whole; a failed open gives empty bytes or leaves
 * nothing written.
 */
#include "support/temp_progress.h"

#include <QFile>

TempProgress::TempProgress(const QByteArray& contents) { write(contents); }

QByteArray TempProgress::read() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TempProgress::write(const QByteArray& contents) const {
    QFile file(path());
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}
