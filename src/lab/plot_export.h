#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class PatternPlot;

// The plots of a lab as pictures for a worksheet: each plot drawn afresh with the theme at print
// size (not the size it has on screen), one under the other, as PNG (twice the pixels, for
// print) and as SVG (Qt's SVG generator, so the curves stay lines).
namespace PlotExport {

inline constexpr QSize PRINT_SIZE{960, 540}; // one plot, in drawing units
inline constexpr int PNG_SCALE = 2;
inline constexpr int CAPTION_HEIGHT = 30; // the line under the plots, when there is a caption

// `caption`: one line under the plots (what the data points are: measured or simulated).
QSize picture_size(qsizetype plots, bool caption = false);
QImage png_image(const QList<const PatternPlot*>& plots, const QString& caption = {});
QByteArray png(const QList<const PatternPlot*>& plots, const QString& caption = {});
// `title` and `description` go into the SVG's own title and desc elements. Empty where the
// build has no SVG generator (the browser edition).
QByteArray svg(const QList<const PatternPlot*>& plots, const QString& title, const QString& description,
               const QString& caption = {});

} // namespace PlotExport
