#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A progress file in a fresh temporary folder, optionally with given contents.
class TempProgress {
public:
    TempProgress() = default;
    explicit TempProgress(const QByteArray& contents);
    QString path() const { return m_dir.filePath(QStringLiteral("progress.json")); }
    QByteArray read() const;
    void write(const QByteArray& contents) const;

private:
    QTemporaryDir m_dir;
};
