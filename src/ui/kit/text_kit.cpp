/*
 * Builds the small text widgets that screens put together. Course text, table cells included, goes
 * through rich_text, which limits its length and applies ketify, while label shows its string
 * literally. Apart from table cells, which their grid takes in, the widgets come back without a
 * parent, so the caller must place them.
 */
#include "ui/kit/text_kit.h"

#include "ui/kit/rich_text.h"
#include "ui/kit/rich_text_label.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

RichTextLabel* TextKit::rich_text(const QString& text) {
    // Measured on the raw text, so an overlong one never reaches ketify.
    if (text.size() > MAX_TEXT)
        return new RichTextLabel(RichText::too_long(text.size(), MAX_TEXT));
    return new RichTextLabel(ketify(text));
}

QLabel* TextKit::label(const QString& text, const QString& variation, bool wrap) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    if (!variation.isEmpty())
        ThemeBuilder::set_variation(label, variation);
    return label;
}

QWidget* TextKit::spacer(double height) {
    auto* space = new QWidget;
    space->setObjectName(QStringLiteral("Spacer"));
    space->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded to whole pixels, 7.5 to 8; a negative height gives 0.
    space->setFixedHeight(std::max(0, int(std::lround(height))));
    return space;
}

QWidget* TextKit::table(const QStringList& header, const std::vector<QStringList>& rows,
                        double column_width) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Table"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    const qsizetype columns = !header.isEmpty()
                                  ? header.size()
                                  : (!rows.empty() && !rows.front().isEmpty() ? rows.front().size() : 1);
    // For three columns in 400 px this is (400 − 40) / 3 = 120; in 600 px it would be 186, so the
    // cap of 150 applies.
    const int cell_width = int(std::min(150.0, (column_width - 40.0) / double(columns)));
    qsizetype cell = 0;
    // The running count alone decides the place: with 3 columns, cell 4 lands in row 1, column 1.
    // A row shorter than `columns` therefore lets the next one start in its gap.
    const auto add = [&](RichTextLabel* text) {
        text->setMinimumWidth(cell_width);
        grid->addWidget(text, int(cell / columns), int(cell % columns));
        ++cell;
    };
    for (const QString& title : header) {
        RichTextLabel* text = rich_text(QStringLiteral("[b]") + title + QStringLiteral("[/b]"));
        text->set_default_color(Palette::ACCENT_SOFT);
        add(text);
    }
    for (const QStringList& row : rows)
        for (const QString& value : row)
            add(rich_text(value));
    return panel;
}
