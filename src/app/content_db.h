#pragma once
#include "app/content_image.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

// One pre-rendered equation of a chapter, as its index file describes it.
struct EquationEntry {
    QString file;                // image file, relative to assets/math/<chapter>/
    QString png;                 // raster image used when `file` is not there
    std::optional<double> width; // layout size before scaling; the image's own when missing
    std::optional<double> height;
    QString tex; // LaTeX source, the image's tooltip

    bool empty() const { return file.isEmpty(); }
};

// One page of a chapter as the reader shows it: a copy of the page object of the content file
// and the section it belongs to.
struct PageRecord {
    QString title;
    QJsonArray blocks;
    QString section_id;
    QString section_title;
};

// The course text: each chapter's content/<id>/pages.json and its equation index
// assets/math/<id>/index.json, each read on first use and kept for the whole run.
class ContentDB final {
    Q_DISABLE_COPY_MOVE(ContentDB)
public:
    ContentDB();
    ~ContentDB();

    // The chapter object; {"sections": []} for a missing or broken file (warned about once).
    QJsonObject chapter(const QString& id);
    // The chapter's file exists but could not be read as a chapter (not a regular file, too
    // large, not JSON); a missing file is not unreadable.
    bool unreadable(const QString& id);
    // Every page of every section in reading order; the index in this list is the page number.
    std::vector<PageRecord> pages(const QString& id);
    // The entry of one equation; an empty entry when the index or the entry is missing.
    EquationEntry equation(const QString& id, const QString& eq_id);
    // The equation's image (its `file`, else its `png`); null when neither is there.
    ContentImage equation_texture(const QString& id, const QString& eq_id);

private:
    const std::map<QString, EquationEntry>& equations(const QString& id);

    std::map<QString, QJsonObject> m_chapters;
    std::set<QString> m_unreadable;
    std::map<QString, std::map<QString, EquationEntry>> m_equations;
};
