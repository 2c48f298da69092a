#include "platform/file_read.h"

#include <QFile>
#include <QFileInfo>

namespace FileRead {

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
    result.bytes = file.read(max_bytes + 1);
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
