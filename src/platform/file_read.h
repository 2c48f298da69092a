#pragma once
#include <QByteArray>
#include <QString>

// Reads a user or content file whose size is not known in advance. Only regular files are
// read (a link counts as what it points to), and never more than the caller's limit, so a
// device, a pipe or an endless file can neither block nor fill memory.
namespace FileRead {

struct Result {
    QByteArray bytes;
    QString error;        // empty when the bytes are the whole file
    bool missing = false; // nothing at the path (the error says so too)

    bool ok() const { return error.isEmpty(); }
};

Result read(const QString& path, qint64 max_bytes);

} // namespace FileRead
