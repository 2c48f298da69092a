#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class QLabel;
class QWidget;
class RichTextLabel;

// Turns one content block of a page into one control, and gives every piece of course text
// its look: rich text with the course notation (kets, bras, superscripts, subscripts).
class BlockFactory final {
public:
    BlockFactory() = delete;

    static constexpr double WIDGET_DEFAULT_HEIGHT = 360.0;
    static constexpr double FIGURE_MAX_HEIGHT = 720.0;
    // Width available to a block. The chapter screen sets it before it builds a page.
    static double column_width;

    // The control of one block; nullptr (after a warning) for a kind that does not exist.
    static QWidget* make(const QJsonObject& block, const QString& chapter_id);

    static RichTextLabel* rich_text(const QString& text);
    // The notation rewritten into markup: superscripts, subscripts, coloured kets and bras.
    static QString ketify(const QString& text);

    static QWidget* equation(const QString& chapter_id, const QString& eq_id,
                             const QString& caption = QString());
    static QWidget* figure(const QString& src, const QString& caption);
    // Columns: the header's cells, else the first row's, else 1. Cells flow row after row.
    static QWidget* table(const QStringList& header, const std::vector<QStringList>& rows);
    static QWidget* callout(const QString& kind, const QString& title, const QString& text);
    static QWidget* widget(const QString& scene_path, const QVariantMap& params, double height);

    // Empty space of a fixed height, which counts as an item of the stack it is in.
    static QWidget* spacer(double height);
    // A plain-text label of a theme variation; `wrap` breaks it between words.
    static QLabel* label(const QString& text, const QString& variation, bool wrap = true);
};
