#include "platform/file_lock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

namespace {

// Writing the lock's contents takes microseconds: a lock still empty after this long was left
// by a copy that died between making it and writing it, which QLockFile would wait out in full.
constexpr qint64 EMPTY_STALE_MS = 500;

bool empty_and_old(const QLockFile& lock, const QString& path) {
    qint64 pid = 0;
    QString host, app;
    const QFileInfo info(path);
    return !lock.getLockInfo(&pid, &host, &app) && info.exists() &&
           info.lastModified().msecsTo(QDateTime::currentDateTime()) > EMPTY_STALE_MS;
}

} // namespace

FileLock::FileLock(const QString& lock_path) {
#ifndef Q_OS_WASM
    m_lock = std::make_unique<QLockFile>(lock_path);
    m_lock->setStaleLockTime(STALE_MS);
    bool taken = m_lock->tryLock(WAIT_MS);
    if (!taken && m_lock->error() == QLockFile::LockFailedError && empty_and_old(*m_lock, lock_path) &&
        m_lock->removeStaleLockFile())
        taken = m_lock->tryLock(0);
    // A lock that cannot even be made (a full disk, a folder that refuses it) must not stop the
    // save itself, which then fails or works on its own account.
    m_locked = taken || m_lock->error() != QLockFile::LockFailedError;
#else
    Q_UNUSED(lock_path);
#endif
}

FileLock::~FileLock() = default; // QLockFile unlocks when it goes
