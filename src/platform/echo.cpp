/*
 * Replaces characters that could disturb a line of text with their visible codes, and returns text
 * without such characters as it is.
 */
#include "platform/echo.h"

#include <algorithm>

namespace Echo {

namespace {

bool bidi_control(char16_t c) {
    // Unicode classes these as format characters, not controls, so the category test in
    // needs_escape() would miss them.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool needs_escape(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || bidi_control(c.unicode());
}

} // namespace

QString escaped(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), needs_escape))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    // A line feed becomes "<U+000A>": four digits, zero-padded, with toUpper() raising the hex
    // letters.
    for (const QChar c : text)
        out += needs_escape(c) ? QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                               : QString(c);
    return out;
}

} // namespace Echo
