#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// The small images that the style sheet refers to. They are generated, not loaded, and
// written once per run into a folder that the sheet can name.
namespace ThemeIcons {

struct Files {
    QString grabber;           // slider grabber
    QString grabber_highlight; // hovered or dragged
    QString grabber_disabled;
    QString tick;    // check-box mark
    QString chevron; // drop-down arrow
    QString chevron_disabled;
};

// An n x n disc of `color` centred at (n/2, n/2) with radius n/2 - 0.5 and an edge one pixel
// soft: alpha = clamp(radius - d + 0.5, 0, 1), d measured from the pixel's centre.
QImage grabber_disc(int n, const QColor& color);

// Writes every image into `folder`; a name is empty when its image could not be written.
Files write(const QString& folder);

} // namespace ThemeIcons
