#include "platform/file_write.h"

#include <QFileInfo>
#include <QSaveFile>

namespace FileWrite {

QString write(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    // Writing "into" a device or a pipe would replace it with a file (as root even /dev/null).
    if (info.exists() && !info.isFile())
        return info.isDir() ? QStringLiteral("a folder stands in the file's place")
                            : QStringLiteral("not a regular file");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The write is buffered and a full disk shows only at the flush, which commit() would
    // not report: the rename would put an empty file in the old one's place.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace FileWrite
