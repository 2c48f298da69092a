/*
 * Finds resource files in an ordered list of folders kept in one process-wide Lookup. The list is
 * discovered on first use or given by set_folders(); the course root is searched for separately,
 * on the first call of root(), and remembered until the folders are set again. path() first checks
 * the relative path as text, then takes the first folder where the file exists and checks where
 * its links lead.
 */
#include "platform/resource_root.h"

#include "platform/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace {

const QString COURSE_FOLDER = QStringLiteral("content");

struct Lookup {
    QStringList folders;
    // Unset means not searched yet; an empty string means searched without finding a course, so a
    // failed search is not repeated.
    std::optional<QString> root; // found on first use
    bool known = false;
};

Lookup& lookup() {
    static Lookup state;
    return state;
}

// Only a development build knows where its sources and generated files are; an installed
// binary carries no path of the machine it was built on.
QStringList development_folders() {
#ifdef ORLAMUND_SOURCE_ROOT
    return {QStringLiteral(ORLAMUND_SOURCE_ROOT), QStringLiteral(ORLAMUND_GENERATED_ROOT)};
#else
    return {};
#endif
}

QStringList discover_folders() {
    QStringList found;
    const auto add = [&found](const QString& folder) {
        const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
        // QDir takes an empty path as the current directory, so without the first test an unset
        // ORLAMUND_ROOT would add that directory to the list.
        if (!folder.isEmpty() && !found.contains(absolute))
            found << absolute;
    };
    add(qEnvironmentVariable("ORLAMUND_ROOT"));
    // The writable location comes first in the list: the user's own files win.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        add(folder);
    // applicationDirPath() needs the application object. Create it before the first lookup,
    // because the list is stored then and would lack this folder.
    if (QCoreApplication::instance())
        add(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orlamund"));
    for (const QString& folder : development_folders())
        add(folder);
    return found;
}

Lookup& current() {
    Lookup& state = lookup();
    if (!state.known)
        state = {discover_folders(), std::nullopt, true};
    return state;
}

// The text of a path says nothing of the links on its way: a linked folder inside a root can
// lead anywhere. An existing file counts as inside only when its real place is.
bool inside(const QString& file, const QString& folder) {
    const QString real = QFileInfo(file).canonicalFilePath();
    const QString base = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps a sibling out: /srv/data2 does not count as inside /srv/data.
    if (real == base || real.startsWith(base + u'/'))
        return true;
    Log::warning(platform_log(),
                 QStringLiteral("ResourceRoot: %1 leads outside %2; refused").arg(file, folder));
    return false;
}

std::optional<QString> confined(const QString& relative) {
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(u'/') ||
        relative.startsWith(u'\\'))
        return std::nullopt;
    // Inner steps are folded before the test: "a/../../b" becomes "../b" and is refused, while
    // "a/../b" becomes "b" and passes.
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QStringLiteral("..") || cleaned.startsWith(QStringLiteral("../")))
        return std::nullopt;
    return cleaned;
}

} // namespace

namespace ResourceRoot {

QStringList folders() { return current().folders; }

QStringList default_folders() { return discover_folders(); }

void set_folders(const QStringList& list) {
    QStringList absolute;
    for (const QString& folder : list)
        absolute << QDir::cleanPath(QDir(folder).absolutePath());
    // The remembered root goes with the old list, since the new one may not hold that folder.
    lookup() = {absolute, std::nullopt, true};
}

void set_root(const QString& folder) { set_folders({folder}); }

QString root() {
    Lookup& state = current();
    if (!state.root) {
        state.root = QString();
        for (const QString& folder : state.folders) {
            if (QFileInfo(QDir(folder).filePath(COURSE_FOLDER)).isDir()) {
                state.root = folder;
                break;
            }
        }
    }
    return *state.root;
}

QString generated_root() {
#ifdef ORLAMUND_GENERATED_ROOT
    const QString folder = QDir::cleanPath(QStringLiteral(ORLAMUND_GENERATED_ROOT));
    // The folder counts only while it is in the list: after set_folders() without it the answer is
    // empty.
    return current().folders.contains(folder) ? folder : QString();
#else
    return {};
#endif
}

QString path(const QString& relative) {
    const std::optional<QString> cleaned = confined(relative);
    if (!cleaned)
        return {};
    const QStringList& list = current().folders;
    for (const QString& folder : list) {
        const QString candidate = QDir(folder).filePath(*cleaned);
        // The first match decides: if it is refused, the result is empty and later folders are not
        // tried.
        if (QFileInfo::exists(candidate))
            return inside(candidate, folder) ? candidate : QString();
    }
    const QString named = root().isEmpty() ? (list.isEmpty() ? QString() : list.first()) : root();
    return named.isEmpty() ? QString() : QDir(named).filePath(*cleaned);
}

QString missing_message() {
    if (!root().isEmpty())
        return {};
    return QCoreApplication::translate("ResourceRoot", "Course files not found: looked in %1")
        .arg(folders().join(QStringLiteral(", ")));
}

} // namespace ResourceRoot
