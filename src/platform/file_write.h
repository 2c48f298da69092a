#pragma once
#include <QByteArray>
#include <QString>

// Replaces a file whole or not at all: the bytes go to a temporary file beside it that is
// renamed over the old one only when every byte reached the disk. Only a regular file (a link
// counts as what it points to) or a new path is written, never a device, a pipe or a folder.
namespace FileWrite {

// Why the file could not be written; empty when it holds the bytes now. On failure the old
// file is left as it was.
QString write(const QString& path, const QByteArray& bytes);

} // namespace FileWrite
