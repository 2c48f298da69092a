/*
 * Renders plots as one stacked picture, in PNG or SVG. Both formats go through paint(), which
 * draws a print-size copy of each plot below the last and then the caption strip, on a canvas
 * sized by picture_size(); the two must agree on the heights, or the caption falls outside the
 * picture. The caller's plots are only read, and png() encodes what png_image() returns.
 */
#include "lab/plot_export.h"

#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QBuffer>
#include <QPainter>
// The browser edition is built without Qt Svg: it exports the PNG alone.
#if __has_include(<QSvgGenerator>)
#include <QSvgGenerator>
#define ORLAMUND_HAVE_SVG_EXPORT 1
#else
#define ORLAMUND_HAVE_SVG_EXPORT 0
#endif
#include <algorithm>
#include <memory>

namespace PlotExport {

namespace {

// A plot with the same content as `from`, at print size, never shown.
std::unique_ptr<PatternPlot> print_copy(const PatternPlot& from) {
    auto copy = std::make_unique<PatternPlot>();
    copy->setAttribute(Qt::WA_DontShowOnScreen);
    copy->title = from.title;
    copy->x_label = from.x_label;
    copy->y_label = from.y_label;
    copy->series = from.series;
    copy->points = from.points;
    copy->x_range = from.x_range;
    copy->y_range = from.y_range;
    // Automatic ranges are switched off so that the ranges copied above stay in force.
    copy->auto_x = false;
    copy->auto_y = false;
    copy->show_legend = from.show_legend;
    copy->padding = from.padding;
    copy->x_steps = from.x_steps;
    copy->y_steps = from.y_steps;
    copy->resize(PRINT_SIZE);
    return copy;
}

void paint(QPainter& painter, const QList<const PatternPlot*>& plots, const QString& caption) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (qsizetype i = 0; i < plots.size(); ++i) {
        const std::unique_ptr<PatternPlot> copy = print_copy(*plots[i]);
        painter.save();
        // The second plot starts at y = 540; restore() undoes the shift so that the next one is
        // again measured from the top.
        painter.translate(0, double(i * PRINT_SIZE.height()));
        copy->draw(painter);
        painter.restore();
    }
    if (caption.isEmpty())
        return;
    const QRectF line(0.0, double(plots.size() * PRINT_SIZE.height()), PRINT_SIZE.width(), CAPTION_HEIGHT);
    painter.fillRect(line, Palette::BG_INSET);
    painter.setPen(Palette::TEXT_DIM);
    painter.setFont(ThemeBuilder::body(400, 13));
    painter.drawText(line.adjusted(12.0, 0.0, -12.0, 0.0), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

} // namespace

// Two plots with a caption need 960 × (2 × 540 + 30) = 960 × 1110. An empty list still gets the
// height of one plot, so the picture is never zero in size.
QSize picture_size(qsizetype plots, bool caption) {
    return QSize(PRINT_SIZE.width(),
                 PRINT_SIZE.height() * int(std::max<qsizetype>(plots, 1)) + (caption ? CAPTION_HEIGHT : 0));
}

QImage png_image(const QList<const PatternPlot*>& plots, const QString& caption) {
    QImage image(picture_size(plots.size(), !caption.isEmpty()) * PNG_SCALE,
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, paint() keeps working in drawing units while the image has twice the
    // pixels each way: 1920 × 2220 for two plots with a caption.
    image.setDevicePixelRatio(PNG_SCALE);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, plots, caption);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

QByteArray png(const QList<const PatternPlot*>& plots, const QString& caption) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png_image(plots, caption).save(&buffer, "PNG");
    return bytes;
}

QByteArray svg(const QList<const PatternPlot*>& plots, const QString& title, const QString& description,
               const QString& caption) {
#if ORLAMUND_HAVE_SVG_EXPORT
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size = picture_size(plots.size(), !caption.isEmpty());
    generator.setSize(size);
    // The view box equals the size, so paint() can use the same drawing units here without
    // scaling.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    generator.setDescription(description);
    QPainter painter(&generator);
    paint(painter, plots, caption);
    // Ending the painter makes the generator finish the document, so bytes is complete only after
    // this.
    painter.end();
    return bytes;
#else
    Q_UNUSED(plots);
    Q_UNUSED(title);
    Q_UNUSED(description);
    Q_UNUSED(caption);
    return {};
#endif
}

} // namespace PlotExport
