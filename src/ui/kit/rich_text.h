#pragma once
#include <QColor>
#include <QString>

class QUrl;

// The course's inline markup in Qt rich text, in one place. The tags are [b], [i], [center],
// [url=target], [color=colour], [font_size=n] and [font=file], each closed by [/name]; a tag
// that is none of these, or has an unusable value, stays in the text as written.
namespace RichText {

// Qt rich text of `markup` in the theme's rich-text faces, in `color` (the theme's text colour
// when invalid). Runs of spaces and line breaks are kept.
QString to_html(const QString& markup, const QColor& color = {});

// Only web addresses and mail links are handed to the system.
bool link_allowed(const QUrl& url);

// Opens an allowed link with the system's handler; refuses any other with a warning.
// True when the link was handed over.
bool open_link(const QString& link);

} // namespace RichText
