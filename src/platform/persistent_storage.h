#pragma once
#include <QObject>
#include <QString>

// The per-user data folder outlives the run on its own on the desktop. In a browser it is a
// file system in memory, filled from the browser's IndexedDB before start-up; flush() writes
// it back after each save. The browser answers later (asynchronously) through report(), so a
// refusal reaches the reader like a failed save on the desktop.
class PersistentStorage final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PersistentStorage)

public:
    static PersistentStorage& instance();

    // Hands the saved files to the browser's storage; nothing to do on the desktop.
    void flush();
    // The browser's answer to a flush: stored, or why not. Logged once per kind of refusal.
    void report(bool stored, const QString& why);
    // Why the browser refused the last hand-over; empty while it works (always on the desktop).
    QString error() const { return m_error; }

Q_SIGNALS:
    void error_changed();

private:
    PersistentStorage() = default;
    QString m_error;
};
