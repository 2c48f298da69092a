#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QWidget;
class RichTextLabel;

// The text controls every screen shares: course text with its notation (kets, bras,
// superscripts, subscripts), plain labels of a theme variation, tables and fixed spaces.
class TextKit final {
public:
    TextKit() = delete;

    // The longest course text shown; a longer one shows a placeholder (its notation would
    // outgrow the rich-text control's own limit anyway).
    static constexpr qsizetype MAX_TEXT = 20000;

    // Course text shown through the rich-text control, after ketify.
    static RichTextLabel* rich_text(const QString& text);
    // The notation rewritten into markup: superscripts, subscripts, coloured kets and bras.
    static QString ketify(const QString& text);
    // A plain-text label of a theme variation; `wrap` breaks it between words.
    static QLabel* label(const QString& text, const QString& variation, bool wrap = true);
    // Empty space of a fixed height, which counts as an item of the stack it is in.
    static QWidget* spacer(double height);
    // Columns: the header's cells, else the first row's, else 1. Cells flow row after row;
    // each is at most 150 px and together they fit `column_width`.
    static QWidget* table(const QStringList& header, const std::vector<QStringList>& rows,
                          double column_width);
};
