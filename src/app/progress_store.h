#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The progress file on disk: read once at start, written whole on every change.
//
// A file that is there but cannot be read is never overwritten: it is moved aside as
// "<name>.broken-<date>" first, so a damaged file costs the reader nothing that could still be
// recovered. A save replaces the file atomically (a link in its place is replaced, never its
// target); temporary files an interrupted save left behind are removed at the next start. A
// failed save is reported once per kind of failure and kept as `save_error` until a save works.
class ProgressStore final {
public:
    explicit ProgressStore(const QString& path);

    // The file's bytes; nothing when there is no file or it could not be read (then it is set
    // aside). Removes leftover temporary files first.
    std::optional<QByteArray> load();
    // Moves the file aside because its contents are not progress (`reason` says why).
    void set_aside(const QString& reason);
    // True when the bytes are the whole file now.
    bool save(const QByteArray& bytes);

    QString path() const { return m_path; }
    // Why the last save failed; empty after a save that worked.
    QString save_error() const { return m_save_error; }

private:
    void remove_leftovers() const;
    bool write(const QByteArray& bytes, QString& error) const;

    QString m_path;
    QString m_save_error;
    bool m_blocked = false; // an unread file could not be moved aside: never write over it
};
