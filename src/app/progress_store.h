#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The progress file on disk: read once at start, written whole on every change.
//
// A file that is there but cannot be read is never overwritten: it is moved aside as
// "<name>.broken-<date>" first, so a damaged file costs the reader nothing that could still be
// recovered. A save replaces the file atomically (a link in its place is replaced, never its
// target); temporary files an interrupted save left behind are removed at the next start. A
// failed save is reported once per kind of failure and kept as `save_error` until a save works.
// Another copy of the application may save to the same file: a save holds the file's lock while
// it reads what is there and writes what `compose` makes of it.
class ProgressStore final {
public:
    explicit ProgressStore(const QString& path);

    // The file's bytes; nothing when there is no file or it could not be read (then it is set
    // aside). Removes leftover temporary files first.
    std::optional<QByteArray> load();
    // Moves the file aside because its contents are not progress (`reason` says why).
    void set_aside(const QString& reason);
    // What to write, given the file's bytes now (none when there is no readable file).
    using Compose = std::function<QByteArray(const std::optional<QByteArray>& on_disk)>;
    // True when what `compose` made is the whole file now.
    bool save(const Compose& compose);

    QString path() const { return m_path; }
    // Where an unreadable file was moved at this start; empty when none was.
    QString set_aside_path() const { return m_set_aside_path; }
    // Why the last save failed; empty after a save that worked.
    QString save_error() const { return m_save_error; }

private:
    void remove_leftovers() const;
    bool write(const Compose& compose, QString& error) const;

    QString m_path;
    QString m_save_error;
    QString m_set_aside_path;
    bool m_blocked = false; // an unread file could not be moved aside: never write over it
};
