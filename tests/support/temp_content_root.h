#pragma once
#include "support/resource_root_guard.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// A resource root in a fresh temporary folder for the lifetime of a test: files are written
// into it by relative path, and the previous root comes back afterwards.
class TempContentRoot {
public:
    TempContentRoot() = default;
    TempContentRoot(const TempContentRoot&) = delete;
    TempContentRoot& operator=(const TempContentRoot&) = delete;

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    void write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    void write_json(const QString& relative, const QJsonObject& object) const {
        write(relative, QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    // A w x h picture in one colour.
    void write_png(const QString& relative, int w, int h, const QColor& color = Qt::red) const {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        image.save(path(relative), "PNG");
    }
    // A w x h drawing: the left half black, the right half white.
    void write_svg(const QString& relative, int w, int h) const {
        write(relative, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                                       "<rect width=\"%3\" height=\"%2\" fill=\"#000000\"/>"
                                       "<rect x=\"%3\" width=\"%3\" height=\"%2\" fill=\"#ffffff\"/></svg>")
                            .arg(w)
                            .arg(h)
                            .arg(w / 2.0)
                            .toUtf8());
    }

private:
    QTemporaryDir m_dir; // declared first: the root points into it while the guard lives
    ResourceRootGuard m_root{m_dir.path()};
};
