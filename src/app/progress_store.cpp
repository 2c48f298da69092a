/*
 * Loads the progress bytes at start, moves a damaged file out of the way and replaces the file on
 * each save. What the bytes mean is left to the caller, whose `compose` gets the current contents
 * under the lock and returns the new ones. A file that can be neither read nor moved sets
 * m_blocked, and from then on save() refuses to write. write() hands its failure text to save(),
 * which keeps it in m_save_error and uses it to avoid logging the same failure repeatedly.
 */
#include "app/progress_store.h"

#include "app/app_log.h"
#include "app/progress_file.h"
#include "platform/file_lock.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

ProgressStore::ProgressStore(const QString& path) : m_path(path) {}

std::optional<QByteArray> ProgressStore::load() {
    remove_leftovers();
    const FileRead::Result file = FileRead::read(m_path, ProgressFile::MAX_BYTES);
    // No file is the normal first start, not damage: nothing is set aside and saving stays
    // possible.
    if (file.missing)
        return std::nullopt;
    if (!file.ok()) {
        set_aside(file.error);
        return std::nullopt;
    }
    return file.bytes;
}

void ProgressStore::set_aside(const QString& reason) {
    const QString aside = m_path + QStringLiteral(".broken-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // QFile::rename() does not overwrite an existing file. Should the name, exact to the second,
    // be taken already, the move fails and saving is blocked instead of an earlier copy being
    // lost.
    if (QFile::rename(m_path, aside)) {
        m_set_aside_path = aside;
        Log::warning(
            app_log(),
            QStringLiteral("AppState: the progress file %1 could not be read (%2); it is kept as %3 and "
                           "reading starts afresh")
                .arg(m_path, reason, aside));
        return;
    }
    // Nothing in this class clears the flag again, so it holds for the life of the store.
    m_blocked = true;
    Log::warning(
        app_log(),
        QStringLiteral("AppState: the progress file %1 could not be read (%2) nor moved aside; progress "
                       "will not be saved over it")
            .arg(m_path, reason));
}

bool ProgressStore::save(const Compose& compose) {
    QString error;
    // While blocked, `compose` is not even called.
    const bool saved = !m_blocked ? write(compose, error) : false;
    if (m_blocked)
        error = QStringLiteral("an unreadable progress file is in the way");
    // A failure with the same text as the last one is not logged again. A save that works empties
    // m_save_error, so the same failure is logged anew if it returns later.
    if (!saved && error != m_save_error)
        Log::warning(app_log(),
                     QStringLiteral("AppState: progress cannot be saved to %1: %2").arg(m_path, error));
    m_save_error = saved ? QString() : error;
    return saved;
}

bool ProgressStore::write(const Compose& compose, QString& error) const {
    const QFileInfo info(m_path);
    // Comes before the lock, because the lock file lies in the same folder.
    if (!QDir().mkpath(info.absolutePath())) {
        error = QStringLiteral("the folder %1 cannot be made").arg(info.absolutePath());
        return false;
    }
    const FileLock lock(m_path + QStringLiteral(".lock"));
    if (!lock.locked()) {
        error = QStringLiteral("another window of the course holds the file's lock");
        return false;
    }
    // Read under the lock, so that no other window holding to it can save between this read and
    // the write. It must also precede the removal of a link below, after which the path leads
    // nowhere.
    const FileRead::Result now = FileRead::read(m_path, ProgressFile::MAX_BYTES);
    const QByteArray bytes = compose(now.ok() ? std::optional<QByteArray>(now.bytes) : std::nullopt);
    // The save file writes through a link to its target; the link itself is what is replaced.
    if (info.isSymLink() && !QFile::remove(m_path)) {
        error = QStringLiteral("the link in the file's place cannot be replaced");
        return false;
    }
    // Through a temporary file: a crash or a full disk never leaves a half-written file behind.
    error = FileWrite::write(m_path, bytes);
    return error.isEmpty();
}

void ProgressStore::remove_leftovers() const {
    // QSaveFile's temporary files are the file's name and a dot followed by six characters.
    const QFileInfo info(m_path);
    // The glob below also finds the lock file and the files set aside; this pattern keeps them
    // from being deleted. For "p.json" it accepts "p.json.aB3xY9" but not "p.json.lock", whose
    // ending has four characters. The name is escaped because its own dot would otherwise match
    // any character.
    const QRegularExpression temporary(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(info.fileName())));
    const QDir folder = info.absoluteDir();
    for (const QString& name :
         folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}
