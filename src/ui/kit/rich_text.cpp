#include "ui/kit/rich_text.h"

#include "platform/log.h"
#include "ui/kit/interface_log.h"
#include "ui/theme/flat_box.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QDesktopServices>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Tag {
    QString name;
    QString open;
    QString close;
    bool notation = false; // a run in the symbol face: kets and bras
};

// Unicode lets a line break after "|"; inside a ket that would leave "↔⟩" alone on the next line.
constexpr char16_t WORD_JOINER = u'\u2060';

// The faces of a font file without its size, so that [font] changes only the typeface.
QString face_css(const QString& file) {
    const QFont font = ThemeBuilder::font_for_file(file);
    QFont face;
    face.setFamilies(font.families());
    if (font.resolveMask() & QFont::WeightResolved)
        face.setWeight(font.weight());
    if (font.italic())
        face.setItalic(true);
    return ThemeBuilder::css_font(face);
}

// [center] is not an inline tag: it starts a centred paragraph (see Paragraphs).
std::optional<Tag> opening(const QString& tag) {
    const qsizetype equals = tag.indexOf(u'=');
    const QString name = equals < 0 ? tag : tag.left(equals);
    const QString value = equals < 0 ? QString() : tag.mid(equals + 1);
    const QString span_end = QStringLiteral("</span>");
    if (equals < 0) {
        if (name == QLatin1String("b"))
            return Tag{name, QStringLiteral("<b>"), QStringLiteral("</b>")};
        if (name == QLatin1String("i"))
            return Tag{name, QStringLiteral("<i>"), QStringLiteral("</i>")};
        return std::nullopt;
    }
    if (value.isEmpty())
        return std::nullopt;
    // A bracket in an address would let the shown markup and the opened address disagree.
    if (name == QLatin1String("url") && (value.contains(u'[') || value.contains(u']')))
        return std::nullopt;
    if (name == QLatin1String("url"))
        return Tag{name, QStringLiteral("<a href=\"%1\">").arg(value.toHtmlEscaped()),
                   QStringLiteral("</a>")};
    if (name == QLatin1String("color")) {
        const QColor color = QColor::fromString(value);
        if (!color.isValid())
            return std::nullopt;
        return Tag{name, QStringLiteral("<span style=\"color: %1;\">").arg(css_color(color)), span_end};
    }
    if (name == QLatin1String("font_size")) {
        bool ok = false;
        const int size = value.toInt(&ok);
        if (!ok || size <= 0)
            return std::nullopt;
        return Tag{name, QStringLiteral("<span style=\"font-size: %1px;\">").arg(size), span_end};
    }
    if (name == QLatin1String("font"))
        return Tag{name, QStringLiteral("<span style='%1'>").arg(face_css(value)), span_end,
                   value == QLatin1String(ThemeBuilder::FONT_SYMBOL)};
    return std::nullopt;
}

// The translated text as Qt paragraphs. Qt styles only real <p> blocks with the theme's line
// spacing, so [center] ends the paragraph and starts a centred one instead of nesting a block,
// with the open inline tags closed before and reopened after the break.
const QString BREAK = QStringLiteral("<br>");

class Paragraphs {
public:
    explicit Paragraphs(const QColor& color) : m_color(color) { m_current.emplace_back(); }

    void text(QChar c) {
        const bool skip = c == u'\n' && m_after_break;
        m_after_break = false;
        if (skip)
            return;
        switch (c.unicode()) {
        case '&':
            html() += QStringLiteral("&amp;");
            break;
        case '<':
            html() += QStringLiteral("&lt;");
            break;
        case '>':
            html() += QStringLiteral("&gt;");
            break;
        case '"':
            html() += QStringLiteral("&quot;");
            break;
        case '\n':
            html() += BREAK;
            break;
        case '\r':
            break;
        // The second space of a run is a fixed one, so that runs of spaces survive.
        case ' ':
            html() += m_previous == u' ' ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            break;
        case '|':
            html() += c;
            if (in_notation())
                html() += QChar(WORD_JOINER);
            break;
        default:
            html() += c;
        }
        if (!c.isSpace())
            m_current.back().has_text = true;
        m_previous = c;
    }

    // False when the tag would nest deeper than MAX_DEPTH: it then stays in the text as written.
    bool open(const Tag& tag) {
        if (m_open.size() >= RichText::MAX_DEPTH) {
            m_too_deep = true;
            return false;
        }
        emit_open(tag);
        m_open.push_back(tag);
        count(tag, +1);
        m_previous = QChar();
        return true;
    }
    bool too_deep() const { return m_too_deep; }

    // Closes the innermost open tag named `name` and every tag inside it, then reopens those.
    bool close(const QString& name) {
        const auto found =
            std::find_if(m_open.rbegin(), m_open.rend(), [&name](const Tag& t) { return t.name == name; });
        if (found == m_open.rend())
            return false;
        const auto match = found.base() - 1;
        const std::vector<Tag> inner(match + 1, m_open.end());
        while (m_open.end() != match) {
            html() += m_open.back().close;
            count(m_open.back(), -1);
            m_open.pop_back();
        }
        for (const Tag& tag : inner)
            open(tag);
        m_previous = QChar();
        return true;
    }

    // The break between paragraphs stands for a line break written next to the tag.
    void centre(bool on) {
        const int depth = m_centred + (on ? 1 : -1);
        if ((depth > 0) != (m_centred > 0)) {
            if (m_current.back().has_text) {
                if (html().endsWith(BREAK))
                    html().chop(BREAK.size());
                close_all();
                m_current.emplace_back();
                // Reopened from the outside in, so each sees the same tags around it as before.
                const std::vector<Tag> reopened = std::move(m_open);
                m_open.clear();
                m_bold = m_notation = 0;
                for (const Tag& tag : reopened) {
                    emit_open(tag);
                    m_open.push_back(tag);
                    count(tag, +1);
                }
            }
            m_current.back().centred = depth > 0;
            m_after_break = true;
        }
        m_centred = depth;
        m_previous = QChar();
    }
    bool centred() const { return m_centred > 0; }

    QString finish() {
        close_all();
        QString out;
        for (const Paragraph& p : m_current) {
            if (!p.has_text)
                continue;
            out += QStringLiteral("<p%1 style=\"margin-top: 0px; margin-bottom: 0px; color: %2;\">%3</p>")
                       .arg(p.centred ? QStringLiteral(" align=\"center\"") : QString(), css_color(m_color),
                            p.html);
        }
        return out;
    }

private:
    struct Paragraph {
        QString html;
        bool centred = false;
        bool has_text = false;
    };

    QString& html() { return m_current.back().html; }
    bool in_notation() const { return m_notation > 0; }
    // Counts instead of scans keep the translation linear in the length of the text.
    void count(const Tag& tag, int step) {
        if (tag.name == QLatin1String("b"))
            m_bold += step;
        if (tag.notation)
            m_notation += step;
    }

    // The theme's italic face sets its own weight, so italics inside bold say bold themselves.
    // The tags open at this moment are the ones around `tag`.
    void emit_open(const Tag& tag) {
        if (tag.name == QLatin1String("i") && m_bold > 0)
            html() +=
                QStringLiteral("<i style=\"font-weight: %1;\">").arg(ThemeBuilder::RICH_TEXT_BOLD_WEIGHT);
        else
            html() += tag.open;
    }
    void close_all() {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            html() += it->close;
    }

    QColor m_color;
    std::vector<Paragraph> m_current;
    std::vector<Tag> m_open;
    int m_centred = 0;
    int m_bold = 0;
    int m_notation = 0;
    bool m_too_deep = false;
    bool m_after_break = false;
    QChar m_previous;
};

} // namespace

namespace RichText {

QString too_long(qsizetype length, qsizetype limit) {
    Log::warning(interface_log(),
                 QStringLiteral("RichText: a text of %1 characters is longer than %2; shown as a placeholder")
                     .arg(length)
                     .arg(limit));
    return QStringLiteral("[text too long: %1 characters]").arg(length);
}

qsizetype NextClose::after(qsizetype i) {
    if (m_at != -1 && m_at <= i)
        m_at = m_text.indexOf(u']', i + 1);
    return m_at;
}

QString to_html(const QString& markup, const QColor& color) {
    if (markup.size() > MAX_LENGTH) {
        Log::warning(
            interface_log(),
            QStringLiteral("RichText: a text of %1 characters is longer than %2; shown as a placeholder")
                .arg(markup.size())
                .arg(MAX_LENGTH));
        return to_html(QStringLiteral("[text too long: %1 characters]").arg(markup.size()), color);
    }
    Paragraphs out(color.isValid() ? color : Palette::TEXT);
    NextClose next_close(markup);
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar c = markup.at(i);
        const qsizetype end = c == u'[' ? next_close.after(i) : -1;
        if (end > i) {
            const QString tag = markup.mid(i + 1, end - i - 1);
            bool taken = true;
            if (tag == QLatin1String("center"))
                out.centre(true);
            else if (tag == QLatin1String("/center") && out.centred())
                out.centre(false);
            else if (tag.startsWith(u'/'))
                taken = out.close(tag.mid(1));
            else if (const std::optional<Tag> opened = opening(tag))
                taken = out.open(*opened);
            else
                taken = false;
            if (taken) {
                i = end;
                continue;
            }
        }
        out.text(c);
    }
    if (out.too_deep())
        Log::warning(
            interface_log(),
            QStringLiteral("RichText: tags nested deeper than %1 are shown as written").arg(MAX_DEPTH));
    return ThemeBuilder::rich_text_css() + QStringLiteral("<body>") + out.finish() +
           QStringLiteral("</body>");
}

bool link_allowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

bool open_link(const QString& link) {
    const QUrl url(link);
    if (!link_allowed(url)) {
        Log::warning(interface_log(), QStringLiteral("RichText: refused to open link %1").arg(link));
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}

} // namespace RichText
