/*
 * Keeps the markup as the source and rebuilds the label's HTML from it whenever the markup or the
 * default colour changes. An equal value returns early, so unchanged text is not converted and
 * laid out again.
 */
#include "ui/kit/rich_text_label.h"

#include "ui/kit/rich_text.h"
#include "ui/layout/layout.h"

RichTextLabel::RichTextLabel(const QString& markup, QWidget* parent) : QLabel(parent), m_markup(markup) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    // With this off QLabel emits linkActivated instead of opening the link itself, so the scheme
    // check in open_link comes first.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Layout::touch() ? Qt::LinksAccessibleByMouse
                                            : Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this, [](const QString& link) { RichText::open_link(link); });
    refresh();
}

void RichTextLabel::set_markup(const QString& markup) {
    if (markup == m_markup)
        return;
    m_markup = markup;
    refresh();
}

void RichTextLabel::set_default_color(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    refresh();
}

void RichTextLabel::refresh() { setText(RichText::to_html(m_markup, m_color)); }
