// The course notation: x^2, a_1, |ψ⟩ and ⟨φ| become markup for the rich-text control.
#include "ui/kit/text_kit.h"

#include "ui/kit/rich_text.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Used for subscripts, and for exponents that have no raised characters of their own.
const QString SMALL_OPEN = QStringLiteral("[font_size=12]");
const QString SMALL_CLOSE = QStringLiteral("[/font_size]");
const QString KET_OPEN = QStringLiteral("[font=assets/fonts/DejaVuSans.ttf][color=#c4b5fd]");
const QString KET_CLOSE = QStringLiteral("[/color][/font]");
// A subscript takes at most four characters: in "a_12345" the 5 stays at normal size.
// superscript() has the same limit written into its pattern.
constexpr int MAX_SCRIPT = 4;

// The hyphen and the true minus sign U+2212 share one raised form. A character missing here sends
// its whole exponent to the small font.
const QHash<QChar, QChar>& superscripts() {
    static const QHash<QChar, QChar> forms = {
        {u'0', QChar(0x2070)},          {u'1', QChar(0x00B9)}, {u'2', QChar(0x00B2)}, {u'3', QChar(0x00B3)},
        {u'4', QChar(0x2074)},          {u'5', QChar(0x2075)}, {u'6', QChar(0x2076)}, {u'7', QChar(0x2077)},
        {u'8', QChar(0x2078)},          {u'9', QChar(0x2079)}, {u'+', QChar(0x207A)}, {u'-', QChar(0x207B)},
        {QChar(0x2212), QChar(0x207B)}, {u'i', QChar(0x2071)}, {u'n', QChar(0x207F)}, {u'a', QChar(0x1D43)},
        {u'b', QChar(0x1D47)},          {u'd', QChar(0x1D48)}, {u'e', QChar(0x1D49)}, {u'k', QChar(0x1D4F)},
        {u'm', QChar(0x1D50)},          {u't', QChar(0x1D57)}, {u'l', QChar(0x02E1)}, {u's', QChar(0x02E2)},
        {u'x', QChar(0x02E3)},
    };
    return forms;
}

bool is_ascii_letter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_ascii_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Besides letters, a subscript may follow Ψ, ψ, Φ, φ and the closing ⟩ of a ket. Digits are no
// base, so "1_2" stays as written.
bool is_subscript_base(QChar c) {
    return is_ascii_letter(c) || c == QChar(0x03A8) || c == QChar(0x03C8) || c == QChar(0x03A6) ||
           c == QChar(0x03C6) || c == QChar(0x27E9);
}

bool is_subscript_char(QChar c) {
    static const QString others = QStringLiteral("↔↕↗↙↘↖±⁺⁻");
    return is_ascii_letter(c) || is_ascii_digit(c) || others.contains(c);
}

// "x^2" becomes "x²". In "x^2c" the c has no raised form, so the ² gathered so far is replaced by
// the whole "2c" in small type, and one exponent never mixes the two styles.
QString superscript(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("([A-Za-z0-9)⟩])\\^\\{?([A-Za-z0-9+\\-−]{1,4})\\}?"));
    QString out;
    qsizetype done = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(done, match.capturedStart() - done);
        const QString body = match.captured(2);
        QString raised;
        for (QChar c : body) {
            const auto form = superscripts().constFind(c);
            if (form == superscripts().constEnd()) {
                raised = SMALL_OPEN + body + SMALL_CLOSE;
                break;
            }
            raised += *form;
        }
        out += match.captured(1) + raised;
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

QString subscript(const QString& text) {
    QString out;
    out.reserve(text.size());
    RichText::NextClose next_close(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Tags are copied untouched. Without this the "t_s" inside a "[font_size=12]" that
        // superscript() has just written would itself be taken for a subscript. A bracket that is
        // never closed counts as ordinary text.
        if (c == u'[') {
            const qsizetype end = next_close.after(i);
            if (end > i) {
                out += QStringView(text).mid(i, end - i + 1);
                i = end;
                continue;
            }
        }
        qsizetype n = 0;
        if (is_subscript_base(c) && i + 1 < text.size() && text.at(i + 1) == u'_')
            while (n < MAX_SCRIPT && i + 2 + n < text.size() && is_subscript_char(text.at(i + 2 + n)))
                ++n;
        out += c;
        if (n > 0) {
            out += SMALL_OPEN + text.mid(i + 2, n) + SMALL_CLOSE;
            // Skips the underscore and the n characters; the loop's own step then leaves the base
            // letter.
            i += 1 + n;
        }
    }
    return out;
}

// Brackets are excluded from the match, so the colour never opens or closes in the middle of a
// tag. The length limits keep a lone bar from pairing with a distant ⟩.
QString kets_and_bras(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\|[^|\\[\\]⟩]{1,40}⟩|⟨[^|\\[\\]⟨]{1,24}\\|"));
    QString out;
    qsizetype done = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(done, match.capturedStart() - done);
        out += KET_OPEN + match.captured() + KET_CLOSE;
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

// The order matters. In "x_1^2" the exponent must go first, as a subscript would put a tag between
// the 1 and the caret. Kets come last, because their closing tags would part ⟩ from a following
// "^" or "_".
QString rewrite(const QString& text) { return kets_and_bras(subscript(superscript(text))); }

} // namespace

QString TextKit::ketify(const QString& text) {
    // Links, from "[url=" to the first "[/url]" after the tag's "]", are copied as they are; the
    // text around them is rewritten piece by piece. Each search starts where the last ended, so
    // the pass stays linear however many unclosed links a text holds.
    const QString open = QStringLiteral("[url=");
    const QString close = QStringLiteral("[/url]");
    QString out;
    qsizetype done = 0;
    for (qsizetype start = text.indexOf(open); start >= 0; start = text.indexOf(open, done)) {
        const qsizetype bracket = text.indexOf(u']', start + open.size());
        const qsizetype end = bracket < 0 ? -1 : text.indexOf(close, bracket + 1);
        // No later link can be closed either, so the loop ends and the rest is rewritten as
        // ordinary text.
        if (end < 0)
            break;
        out += rewrite(text.mid(done, start - done));
        out += QStringView(text).mid(start, end + close.size() - start);
        done = end + close.size();
    }
    return out + rewrite(text.mid(done));
}
