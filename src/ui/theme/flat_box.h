#pragma once
#include <QColor>
#include <QString>

// Style-sheet notation of a colour: #rrggbb when opaque, rgba() otherwise.
QString css_color(const QColor& color);

// The one shape of panel, button and field backgrounds: a fill, a border on all four sides,
// rounded corners and an inner margin. A fully transparent border has width 0.
struct FlatBox {
    FlatBox(const QColor& bg, const QColor& border = Qt::transparent, int radius = 10, int border_w = 1,
            int pad = 12);

    QColor bg;
    QColor border;
    int radius;
    int border_w;
    int pad;

    // Declarations for one style-sheet rule. The margin counts from the outer edge of the box,
    // so content does not move when a state changes the border width.
    QString style_sheet() const;
};
