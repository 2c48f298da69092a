/*
 * Turns a chapter's pages into a column of buttons, one per section, and recolours them to mark
 * the current one. entries_of() reduces the pages to sections, the constructor builds a button for
 * each and files it by section id, and highlight() and entry() work from that map. The map sorts
 * by id; the order on screen comes from the layout. A press is only reported, as a page index
 * through page_chosen.
 */
#include "ui/chapter/table_of_contents.h"

#include "ui/theme/flat_box.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A flat entry: text only, cut with an ellipsis when the title is too long for the list.
class FlatEntry final : public QPushButton {
public:
    // The full title is kept apart from the button's text, since a shortened text could not grow
    // back when the list widens.
    explicit FlatEntry(const QString& title) : m_title(title) {
        setObjectName(QStringLiteral("TocEntry"));
        ThemeBuilder::set_variation(this, QStringLiteral("GhostButton"));
        // Ignoring the width hint keeps a long title from widening the list, and a text change in
        // resizeEvent() from altering the width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setText(title);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        constexpr int padding = 24; // the horizontal padding of the flat look, with some air
        // At a width of 300 the title gets 276; the tooltip is set only when something was cut.
        const QString shown = fontMetrics().elidedText(m_title, Qt::ElideRight, width() - padding);
        setText(shown);
        setToolTip(shown == m_title ? QString() : m_title);
    }

private:
    QString m_title;
};

// Text only; the keyboard's focus ring takes the place of the padding it covers, so the title
// stays put when the focus arrives.
QString flat_look(const QColor& color) {
    // On focus, 2px of border plus 4px and 6px of padding add up to the usual 6px and 8px.
    return QStringLiteral("QPushButton { background: transparent; border: 0px; padding: 6px 8px; "
                          "text-align: left; color: %1; } "
                          "QPushButton:hover { color: %2; } "
                          "QPushButton:focus { border: 2px solid %3; border-radius: 6px; padding: 4px 6px; }")
        .arg(css_color(color), css_color(Palette::TEXT), css_color(Palette::ACCENT_SOFT));
}

} // namespace

std::vector<TableOfContents::Entry> TableOfContents::entries_of(const std::vector<PageRecord>& pages) {
    std::vector<Entry> entries;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageRecord& page = pages[i];
        // Pages in sections A, A, B, A give A at page 0 and B at page 2: a section that comes back
        // adds no second entry, and the title is that of its first page.
        const bool seen = std::any_of(entries.begin(), entries.end(),
                                      [&page](const Entry& e) { return e.section_id == page.section_id; });
        if (!seen)
            entries.push_back({page.section_id, page.section_title, int(i)});
    }
    return entries;
}

TableOfContents::TableOfContents(const std::vector<PageRecord>& pages, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TableOfContents"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const Entry& entry : entries_of(pages)) {
        // Made without a parent; adding it to the layout gives it to this widget.
        auto* button = new FlatEntry(entry.title);
        button->setStyleSheet(flat_look(Palette::TEXT_DIM));
        const int page = entry.first_page;
        connect(button, &QPushButton::clicked, this, [this, page] { Q_EMIT page_chosen(page); });
        layout->addWidget(button);
        m_entries.emplace(entry.section_id, button);
    }
}

void TableOfContents::highlight(const QString& section_id) {
    // An id that is not in the map leaves every entry dimmed.
    for (const auto& [id, button] : m_entries)
        button->setStyleSheet(flat_look(id == section_id ? Palette::ACCENT_SOFT : Palette::TEXT_DIM));
}

QPushButton* TableOfContents::entry(const QString& section_id) const {
    const auto it = m_entries.find(section_id);
    return it == m_entries.end() ? nullptr : it->second;
}
