#include "platform/resource_root.h"

#include "platform/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ORLAMUND_GENERATED_ROOT
#define ORLAMUND_GENERATED_ROOT ""
#endif

namespace {

struct Roots {
    QString root;
    QString generated;
    bool known = false;
};

Roots& roots() {
    static Roots folders;
    return folders;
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
    return QDir(QStringLiteral(ORLAMUND_SOURCE_ROOT)).absolutePath();
}

QString build_generated_root() {
    const QString folder = QStringLiteral(ORLAMUND_GENERATED_ROOT);
    return folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

const Roots& current() {
    Roots& folders = roots();
    if (!folders.known) {
        folders = {discover(), build_generated_root(), true};
    }
    return folders;
}

// The text of a path says nothing of the links on its way: a linked folder inside the root can
// lead anywhere. An existing file counts as inside only when its real place is.
bool inside(const QString& file, const QString& folder) {
    const QString real = QFileInfo(file).canonicalFilePath();
    if (real.isEmpty())
        return true; // nothing there to serve
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (real == base || real.startsWith(base + u'/'))
        return true;
    Log::warning(platform_log(),
                 QStringLiteral("ResourceRoot: %1 leads outside %2; refused").arg(file, folder));
    return false;
}

} // namespace

namespace ResourceRoot {

QString root() { return current().root; }

void set_root(const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    const QString discovered = discover();
    roots() = {absolute, absolute == discovered ? build_generated_root() : QString(), true};
}

QString generated_root() { return current().generated; }

void set_generated_root(const QString& folder) {
    current();
    roots().generated = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString path(const QString& relative) {
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(u'/') ||
        relative.startsWith(u'\\'))
        return {};
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QStringLiteral("..") || cleaned.startsWith(QStringLiteral("../")))
        return {};
    const Roots& folders = current();
    const QString primary = QDir(folders.root).filePath(cleaned);
    if (folders.generated.isEmpty() || QFileInfo::exists(primary))
        return inside(primary, folders.root) ? primary : QString();
    const QString generated = QDir(folders.generated).filePath(cleaned);
    if (!QFileInfo::exists(generated))
        return primary;
    return inside(generated, folders.generated) ? generated : QString();
}

} // namespace ResourceRoot
