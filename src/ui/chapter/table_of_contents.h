#pragma once
#include "app/content_db.h"

#include <QWidget>
#include <map>
#include <vector>

class QPushButton;

// The sections of a chapter as a list of flat buttons, one per distinct section id in the
// order the sections first occur among the pages. Pressing one chooses its first page.
class TableOfContents final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableOfContents)
public:
    struct Entry {
        QString section_id;
        QString title;
        int first_page = 0;
    };

    static std::vector<Entry> entries_of(const std::vector<PageRecord>& pages);

    explicit TableOfContents(const std::vector<PageRecord>& pages, QWidget* parent = nullptr);

    // The entry of `section_id` in the accent colour, every other one dimmed.
    void highlight(const QString& section_id);
    QPushButton* entry(const QString& section_id) const;

Q_SIGNALS:
    void page_chosen(int page);

private:
    std::map<QString, QPushButton*> m_entries;
};
