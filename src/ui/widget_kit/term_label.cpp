/*
 * Shows plain text whose terms stay whole at line ends, with notation laid out by a QTextDocument.
 * Where the label wraps or holds notation, measuring and painting both use the output of
 * unbreakable_terms, so their line breaks agree; the remaining labels are left to QLabel.
 * wrapped() does the measuring behind the size hints and heightForWidth. Documents are built anew
 * through lay_out for each use, so none can go stale when text or font changes.
 */
#include "ui/widget_kit/term_label.h"

#include "ui/widget_kit/kit_notation.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace WidgetKit {
namespace {

constexpr QChar WORD_JOINER(0x2060);
constexpr QChar NO_BREAK_SPACE(0x00A0);
constexpr int WIDEST_HINT_CHARS = 80; // as QLabel guesses a wrapping label's width

} // namespace

QString unbreakable_terms(const QString& s) {
    static const QRegularExpression KET(QStringLiteral("\\|[^|⟩\\n]*⟩"));
    static const QRegularExpression PERCENT(QStringLiteral("(?<=\\d) (?=%)"));
    QString glued = s;
    for (auto it = KET.globalMatch(s); it.hasNext();) {
        // Positions found in `s` hold in `glued`, because one character replaces one character.
        const QRegularExpressionMatch ket = it.next();
        for (qsizetype i = ket.capturedStart(); i < ket.capturedEnd(); ++i)
            if (glued[i] == u' ')
                glued[i] = NO_BREAK_SPACE;
    }
    glued.replace(PERCENT, QString(NO_BREAK_SPACE));

    // Joiners go between characters only (never inside one, nor into a surrogate pair).
    QString out;
    out.reserve(glued.size() * 2);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, glued);
    qsizetype start = 0;
    // A joiner goes between two neighbours that are not spaces, so "a-b c" can break only at its
    // space. No-break spaces count as spaces here and need no joiner. toNextBoundary returns -1 at
    // the end, which stops the loop, also for empty text.
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        if (start > 0 && !glued[start - 1].isSpace() && !glued[start].isSpace())
            out += WORD_JOINER;
        out += QStringView(glued).mid(start, end - start);
        start = end;
    }
    return out;
}

TermLabel::TermLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Markup characters such as "<" are shown as typed.
    setTextFormat(Qt::PlainText);
}

void TermLabel::lay_out(QTextDocument& doc, int width) const {
    doc.setDefaultFont(font());
    // The document's own margin would otherwise add to the label's and shift the text.
    doc.setDocumentMargin(0);
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    // Only the horizontal part is passed on; paintEvent handles the vertical part by moving the
    // painter.
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    notation_document(doc, unbreakable_terms(text()));
    doc.setDefaultTextOption(option);
    // A negative width means no limit.
    doc.setTextWidth(wordWrap() ? width : -1);
}

QSize TermLabel::wrapped(int width) const {
    const QMargins m = contentsMargins();
    // Taken off the width before layout and added to the result, matching the area paintEvent
    // leaves for the text.
    const QSize extra(m.left() + m.right() + 2 * margin(), m.top() + m.bottom() + 2 * margin());
    if (has_notation(text())) {
        QTextDocument doc;
        lay_out(doc, std::max(0, width - extra.width()));
        // As narrow as the widest unbreakable piece when asked for no width at all.
        const double w = width - extra.width() <= 0 ? doc.idealWidth() : doc.size().width();
        // Shrinks to the width the text really uses; rounding up keeps a fraction of a pixel from
        // forcing another wrap.
        return QSize(int(std::ceil(std::min(w, doc.idealWidth()))), int(std::ceil(doc.size().height()))) +
               extra;
    }
    const QRect box =
        fontMetrics().boundingRect(QRect(0, 0, std::max(0, width - extra.width()), QWIDGETSIZE_MAX),
                                   Qt::TextWordWrap, unbreakable_terms(text()));
    return box.size() + extra;
}

QSize TermLabel::sizeHint() const {
    if (!wordWrap() && has_notation(text()))
        return wrapped(QWIDGETSIZE_MAX).expandedTo(minimumSize());
    if (!wordWrap())
        return QLabel::sizeHint();
    // With an average character of 7 px the text is measured at 560 px, or at the maximum width if
    // that is less.
    return wrapped(std::min(fontMetrics().averageCharWidth() * WIDEST_HINT_CHARS, maximumWidth()))
        .expandedTo(minimumSize());
}

QSize TermLabel::minimumSizeHint() const {
    if (!wordWrap())
        return QLabel::minimumSizeHint();
    // As narrow as the widest term, as high as one line.
    return {wrapped(0).width(), wrapped(QWIDGETSIZE_MAX).height()};
}

int TermLabel::heightForWidth(int width) const {
    return wordWrap() ? wrapped(width).height() : QLabel::heightForWidth(width);
}

void TermLabel::paintEvent(QPaintEvent* event) {
    if (has_notation(text())) {
        // Draws the frame only; QLabel::paintEvent would paint the text a second time.
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
        QTextDocument doc;
        lay_out(doc, area.width());
        const double h = doc.size().height();
        const Qt::Alignment v = alignment() & Qt::AlignVertical_Mask;
        // QRect::bottom() is the last pixel row, hence the + 1. For an area 40 px high at 0 and a
        // text of 16 px, bottom alignment gives 24 and centring 12.
        const double top = v & Qt::AlignTop      ? area.top()
                           : v & Qt::AlignBottom ? area.bottom() + 1 - h
                                                 : area.top() + (area.height() - h) / 2.0;
        painter.translate(area.left(), top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        // The document draws in the Text colour, so the label's own foreground colour is copied
        // there, dimmed state included.
        context.palette.setColor(
            QPalette::Text,
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        doc.documentLayout()->draw(&painter, context);
        return;
    }
    if (!wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    // Uses the same text and wrap flag as wrapped(), so the lines fit the height reported there.
    style()->drawItemText(&painter, area,
                          QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextWordWrap,
                          palette(), isEnabled(), unbreakable_terms(text()), foregroundRole());
}

} // namespace WidgetKit
