#pragma once
#include <QColor>
#include <QString>
#include <cstddef>

class QUrl;

// The course's inline markup in Qt rich text, in one place. The tags are [b], [i], [center],
// [url=target], [color=colour], [font_size=n] and [font=file], each closed by [/name]; a tag
// that is none of these, or has an unusable value, stays in the text as written.
namespace RichText {

// What one text may hold: longer markup shows a placeholder, deeper tags stay as written.
// Course paragraphs are a few hundred characters; Qt needs seconds to lay out a few hundred
// thousand.
constexpr qsizetype MAX_LENGTH = 100000;
constexpr std::size_t MAX_DEPTH = 32;

// Reports a text of `length` characters as too long and gives the markup shown in its place.
QString too_long(qsizetype length, qsizetype limit);

// The next "]" after a position, found in one pass over the text however many "[" it holds.
class NextClose {
public:
    explicit NextClose(const QString& text) : m_text(text) {}
    qsizetype after(qsizetype i);

private:
    const QString& m_text;
    qsizetype m_at = 0; // the last "]" found; -1 once none is left
};

// Qt rich text of `markup` in the theme's rich-text faces, in `color` (the theme's text colour
// when invalid). Runs of spaces and line breaks are kept.
QString to_html(const QString& markup, const QColor& color = {});

// Only web addresses and mail links are handed to the system.
bool link_allowed(const QUrl& url);

// Opens an allowed link with the system's handler; refuses any other with a warning.
// True when the link was handed over.
bool open_link(const QString& link);

} // namespace RichText
