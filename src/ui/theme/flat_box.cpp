/*
 * Turns a box description into Qt style-sheet declarations, with its colours written by
 * css_color().
 */
#include "ui/theme/flat_box.h"

#include <algorithm>

QString css_color(const QColor& color) {
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// The initialisers read the parameters, not the members of the same name, so the border passed in
// decides the width.
FlatBox::FlatBox(const QColor& bg, const QColor& border, int radius, int border_w, int pad)
    : bg(bg), border(border), radius(radius), border_w(border.alpha() == 0 ? 0 : border_w), pad(pad) {}

QString FlatBox::style_sheet() const {
    return QStringLiteral("background-color: %1; border: %2px solid %3; border-radius: %4px; "
                          "padding: %5px;")
        .arg(css_color(bg))
        .arg(border_w)
        .arg(css_color(border))
        .arg(radius)
        .arg(std::max(0, pad - border_w));
}
