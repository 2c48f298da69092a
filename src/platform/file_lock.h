#pragma once
#include <QString>
#include <memory>

class QLockFile;

// Holds a lock file beside a file that several running copies of the application write, for
// as long as the object lives. In a browser each tab has a file system of its own: nothing to
// lock there.
//
// The lock is a file of its own (QLockFile), not an advisory lock, because school home folders
// on NFS or SMB often do not pass those on. Such a lock is held for a few milliseconds; one
// older than STALE_MS is taken as left by a crash elsewhere (on the same computer a dead
// process is seen at once), which keeps a crashed copy from blocking saves for long, while the
// margin covers clocks of file server and computer that differ by several seconds.
class FileLock final {
public:
    static constexpr int STALE_MS = 30000;
    static constexpr int WAIT_MS = 1000; // a save of the other copy takes milliseconds

    explicit FileLock(const QString& lock_path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False only when another copy holds the lock; true too when no lock file could be made.
    bool locked() const { return m_locked; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = true;
};
