/*
 * Parses the "_" and "^" notation of a text once, into a list of base, lowered and raised runs,
 * and renders that list in three ways: as HTML, as plain Unicode text and as a text document. The
 * renderers all go through notation_runs, so a change to the reading rules there reaches every
 * output alike. Parsing never fails: a marker that introduces no part is kept as ordinary text.
 */
#include "ui/widget_kit/kit_notation.h"

#include <QHash>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace WidgetKit {
namespace {

constexpr QChar WORD_JOINER(0x2060);

bool part_char(QChar c) { return c.isLetterOrNumber(); }

// Skips word joiners from `i` on.
qsizetype skip_joiners(const QString& s, qsizetype i) {
    while (i < s.size() && s[i] == WORD_JOINER)
        ++i;
    return i;
}

// The part that begins at `i` (just after a marker): its text and the index after it; an empty
// text when there is no part.
std::pair<QString, qsizetype> part_at(const QString& s, qsizetype i) {
    i = skip_joiners(s, i);
    if (i >= s.size())
        return {{}, i};
    QString part;
    if (s[i] == u'{') {
        // The group ends at the first closing brace, so groups do not nest. Without a closing
        // brace, or with nothing between the two, the part is empty and the caller keeps the
        // marker as text.
        const qsizetype close = s.indexOf(u'}', i + 1);
        if (close < 0)
            return {{}, i};
        for (qsizetype k = i + 1; k < close; ++k)
            if (s[k] != WORD_JOINER)
                part += s[k];
        return {part, close + 1};
    }
    qsizetype k = i;
    while (k < s.size()) {
        // Joiners are looked past but not consumed until a character is accepted, so those that
        // follow the part stay in the base text.
        const qsizetype next = skip_joiners(s, k);
        if (next >= s.size())
            break;
        const QChar c = s[next];
        // A point belongs to the part only with a digit on both sides: "Ψ_0.25" yields "0.25",
        // while in "θ_1." the final point ends the sentence and stays in the base text.
        const bool point_between_digits = c == u'.' && !part.isEmpty() && part.back().isDigit() &&
                                          skip_joiners(s, next + 1) < s.size() &&
                                          s[skip_joiners(s, next + 1)].isDigit();
        if (!part_char(c) && !point_between_digits)
            break;
        part += c;
        k = next + 1;
    }
    // k is just after the last accepted character, which is where the caller goes on reading.
    return {part, part.isEmpty() ? i : k};
}

const QHash<QChar, QChar>& subscripts() {
    static const QHash<QChar, QChar> map = [] {
        QHash<QChar, QChar> m;
        // The two strings are paired by position, so they must keep the same length and order. The
        // map holds single QChars, so a letter outside the 16-bit range cannot be added. Letters
        // without an entry, such as "b", make notation_plain keep the marker.
        const QString from = QStringLiteral("0123456789aehijklmnoprstuvx");
        const QString to = QStringLiteral("₀₁₂₃₄₅₆₇₈₉ₐₑₕᵢⱼₖₗₘₙₒₚᵣₛₜᵤᵥₓ");
        for (qsizetype i = 0; i < from.size(); ++i)
            m.insert(from[i], to[i]);
        return m;
    }();
    return map;
}

const QHash<QChar, QChar>& superscripts() {
    static const QHash<QChar, QChar> map = [] {
        QHash<QChar, QChar> m;
        // The same pairing by position as for the subscripts; here "c", "f" and "q" have no entry.
        const QString from = QStringLiteral("0123456789abdeghijklmnoprstuvwxyz");
        const QString to = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹ᵃᵇᵈᵉᵍʰⁱʲᵏˡᵐⁿᵒᵖʳˢᵗᵘᵛʷˣʸᶻ");
        for (qsizetype i = 0; i < from.size(); ++i)
            m.insert(from[i], to[i]);
        return m;
    }();
    return map;
}

} // namespace

std::vector<NotationRun> notation_runs(const QString& s) {
    std::vector<NotationRun> runs;
    QString base;
    // Closes the base text gathered so far. It has to run before a shifted run is added, to keep
    // the runs in reading order, and once more after the loop for the tail.
    const auto flush = [&] {
        if (!base.isEmpty())
            runs.push_back({base, NotationRun::Shift::Base});
        base.clear();
    };
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        const bool marker = c == u'_' || c == u'^';
        // Looks back past joiners for the character the marker is attached to, so that a joiner
        // put before "_" does not hide it. At the start of the text `before` ends at −1.
        qsizetype before = i - 1;
        while (before >= 0 && s[before] == WORD_JOINER)
            --before;
        if (marker && before >= 0 && !s[before].isSpace()) {
            const auto [part, after] = part_at(s, i + 1);
            // With an empty part the code falls through, and the marker joins the base text like
            // any other character.
            if (!part.isEmpty()) {
                flush();
                runs.push_back({part, c == u'_' ? NotationRun::Shift::Sub : NotationRun::Shift::Super});
                i = after;
                continue;
            }
        }
        base += c;
        ++i;
    }
    flush();
    // Callers can count on at least one run, even for an empty text.
    if (runs.empty())
        runs.push_back({QString(), NotationRun::Shift::Base});
    return runs;
}

bool has_notation(const QString& s) {
    // A cheap way out for the common text without markers. A marker alone proves nothing, as in
    // "snake_", so the runs decide the rest.
    if (!s.contains(u'_') && !s.contains(u'^'))
        return false;
    for (const NotationRun& run : notation_runs(s))
        if (run.shift != NotationRun::Shift::Base)
            return true;
    return false;
}

QString notation_html(const QString& s) {
    QString out;
    for (const NotationRun& run : notation_runs(s)) {
        // Escaping comes before any tag is added: a "<" in the text shows as itself, while the
        // <br>, <sub> and <sup> put in afterwards remain markup.
        QString text = run.text.toHtmlEscaped();
        text.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
        switch (run.shift) {
        case NotationRun::Shift::Base:
            out += text;
            break;
        case NotationRun::Shift::Sub:
            out += QStringLiteral("<sub>") + text + QStringLiteral("</sub>");
            break;
        case NotationRun::Shift::Super:
            out += QStringLiteral("<sup>") + text + QStringLiteral("</sup>");
            break;
        }
    }
    return QStringLiteral("<span style=\"white-space: pre-wrap\">") + out + QStringLiteral("</span>");
}

QString notation_plain(const QString& s) {
    QString out;
    for (const NotationRun& run : notation_runs(s)) {
        if (run.shift == NotationRun::Shift::Base) {
            out += run.text;
            continue;
        }
        const auto& map = run.shift == NotationRun::Shift::Sub ? subscripts() : superscripts();
        QString mapped;
        bool whole = true;
        for (const QChar c : run.text) {
            const auto it = map.constFind(c);
            whole = whole && it != map.constEnd();
            // `whole` turns false at the first character without a counterpart and stays so, which
            // also keeps the end iterator from being dereferenced.
            mapped += whole ? *it : c;
        }
        const QString marker =
            run.shift == NotationRun::Shift::Sub ? QStringLiteral("_") : QStringLiteral("^");
        const bool simple = std::all_of(run.text.cbegin(), run.text.cend(),
                                        [](QChar c) { return part_char(c) || c == u'.'; });
        // A part is converted completely or not at all: "θ_in" becomes "θᵢₙ", but "θ_P" stays as
        // written. Braces come back only around a part with other characters than letters, digits
        // and points, as in "x^{a+b}", since without them only the "a" would be read as raised.
        out += whole ? mapped
                     : marker + (simple ? run.text : QStringLiteral("{") + run.text + QStringLiteral("}"));
    }
    return out;
}

void notation_document(QTextDocument& doc, const QString& s) {
    doc.clear();
    // Lines break where the text allows only: a term too wide for its line stays whole.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    QTextCursor cursor(&doc);
    for (const NotationRun& run : notation_runs(s)) {
        QTextCharFormat format;
        // The alignment is set for base runs too, so that text after a subscript returns to the
        // normal line.
        format.setVerticalAlignment(run.shift == NotationRun::Shift::Sub ? QTextCharFormat::AlignSubScript
                                    : run.shift == NotationRun::Shift::Super
                                        ? QTextCharFormat::AlignSuperScript
                                        : QTextCharFormat::AlignNormal);
        cursor.insertText(run.text, format);
    }
}

} // namespace WidgetKit
