#include "platform/file_read.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace FileRead {

namespace {
constexpr qint64 READ_PIECE = 1 << 20;
} // namespace

Result read(const QString& path, qint64 max_bytes) {
    Result result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        result.missing = true;
        result.error = QStringLiteral("no such file");
        return result;
    }
    // exists() and isFile() follow links: a link to a device or a folder is refused here.
    if (!info.isFile()) {
        result.error = QStringLiteral("not a regular file");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // Read in pieces sized by the file as it stands (it may still grow): a small file under a
    // large limit costs its own size, not the limit's.
    qint64 piece = std::min(file.size(), max_bytes) + 1;
    while (result.bytes.size() <= max_bytes) {
        const QByteArray part = file.read(std::min(piece, max_bytes + 1 - result.bytes.size()));
        if (part.isEmpty())
            break;
        result.bytes += part;
        piece = READ_PIECE;
    }
    if (result.bytes.size() > max_bytes) {
        result.bytes.clear();
        result.error = QStringLiteral("larger than %1 bytes").arg(max_bytes);
    } else if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = file.errorString();
    }
    return result;
}

} // namespace FileRead
