#include "platform/resource_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString& override_root() {
    static QString folder;
    return folder;
}

QString discover() {
    const QString env = qEnvironmentVariable("ORLAMUND_ROOT");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    if (QCoreApplication::instance()) {
        QDir dir(QCoreApplication::applicationDirPath());
        for (int up = 0; up < 4; ++up) {
            if (dir.exists(QStringLiteral("content")))
                return dir.absolutePath();
            if (!dir.cdUp())
                break;
        }
    }
    return QStringLiteral(ORLAMUND_SOURCE_ROOT);
}

} // namespace

namespace ResourceRoot {

QString root() {
    if (override_root().isEmpty())
        override_root() = discover();
    return override_root();
}

void set_root(const QString& folder) { override_root() = QDir(folder).absolutePath(); }

QString path(const QString& relative) {
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(u'/') ||
        relative.startsWith(u'\\'))
        return {};
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QStringLiteral("..") || cleaned.startsWith(QStringLiteral("../")))
        return {};
    return QDir(root()).filePath(cleaned);
}

} // namespace ResourceRoot
