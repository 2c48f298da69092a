#pragma once
#include "app/chapters.h"
#include "app/content_db.h"
#include "ui/kit/screen.h"

#include <QJsonArray>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TableOfContents;
class TocOverlay;

// The reader: one chapter, one page at a time, with its table of contents, a page counter and
// previous / next buttons that run on into the next chapter. Wide windows get a sidebar;
// compact ones a top bar and a table of contents laid over the page. Every page shown is
// recorded in the reading progress.
class Chapter final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Chapter)
public:
    static constexpr int SIDEBAR_WIDTH = 300;

    explicit Chapter(QWidget* parent = nullptr);

    // The chapter and page to open; the screen is built when it is first shown, in the
    // arrangement that the window's width asks for then.
    void setup(const QString& id, int page) override;
    void on_resized() override;

    QString chapter_id() const { return m_chapter_id; }
    int page() const { return m_page_index; }
    int page_count() const { return int(m_pages.size()); }
    bool compact() const { return m_compact; }
    bool has_lab() const { return !m_record.lab.isEmpty(); }

    // Builds page i (clamped) afresh and records it.
    void show_page(int i);
    // The next page; after the last one the next chapter's first page, or the hub.
    void next();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab into the page brings the control it reaches into view.
    bool focusNextPrevChild(bool next) override;

private:
    void build();
    QWidget* build_sidebar();
    QWidget* build_top_bar();
    QWidget* build_main_column();
    void build_page(const QJsonArray& blocks);
    void order_tabs();
    bool handle_key(const QKeyEvent* event);
    QString next_label() const;
    static QString looked_in();
    void go_lab() const;
    int page_width() const;

    QString m_chapter_id = QStringLiteral("intro");
    int m_page_index = 0;
    std::vector<PageRecord> m_pages;
    ChapterRecord m_record;
    bool m_compact = false;
    bool m_built = false;
    QObject* m_key_source = nullptr;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    QVBoxLayout* m_column_layout = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_counter = nullptr;
    TableOfContents* m_contents = nullptr;
    TocOverlay* m_overlay = nullptr;
};
