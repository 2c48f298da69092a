/*
 * Draws the style sheet's small images in memory and saves them as PNG files, handing back the
 * path of each. write() drives it: the slider discs are computed pixel by pixel, while the tick
 * and the chevrons are antialiased strokes on a transparent image. Each result goes through
 * save(), so a failed file leaves its own name empty and the others are still written.
 */
#include "ui/theme/theme_icons.h"

#include "platform/log.h"
#include "ui/kit/interface_log.h"
#include "ui/theme/palette.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int GRABBER_SIZE = 18;
constexpr int GRABBER_HIGHLIGHT_SIZE = 20;

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill the strokes would lie on
    // random pixels.
    image.fill(Qt::transparent);
    return image;
}

QImage stroke(int w, int h, const QPainterPath& path, const QColor& color, double width) {
    QImage image = blank(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return image;
}

QImage tick(const QColor& color) {
    QPainterPath path;
    path.moveTo(3.5, 7.5);
    path.lineTo(6.2, 10.2);
    path.lineTo(11.0, 4.2);
    return stroke(14, 14, path, color, 2.0);
}

QImage chevron(const QColor& color) {
    QPainterPath path;
    path.moveTo(1.5, 2.0);
    path.lineTo(6.0, 6.5);
    path.lineTo(10.5, 2.0);
    return stroke(12, 8, path, color, 1.6);
}

// Returns the full path, or an empty string after logging a warning. The folder must already
// exist, as it is not created here.
QString save(const QImage& image, const QDir& folder, const QString& name) {
    const QString file = folder.filePath(name);
    if (image.save(file, "PNG"))
        return file;
    Log::warning(interface_log(), QStringLiteral("ThemeBuilder: cannot write %1").arg(file));
    return {};
}

} // namespace

namespace ThemeIcons {

QImage grabber_disc(int n, const QColor& color) {
    QImage image(n, n, QImage::Format_RGBA8888);
    const double centre = n / 2.0;
    const double radius = n / 2.0 - 0.5;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // For n = 18 the centre is 9 and the radius 8.5: pixel (17, 9) has d of about 8.51 and
            // so alpha of about 0.49, while the corner (0, 0) has d of about 12.02 and is clamped
            // to 0.
            const double alpha = std::clamp(radius - d + 0.5, 0.0, 1.0);
            QColor pixel = color;
            pixel.setAlphaF(float(alpha));
            image.setPixelColor(x, y, pixel);
        }
    }
    return image;
}

Files write(const QString& folder) {
    const QDir dir(folder);
    Files files;
    files.grabber = save(grabber_disc(GRABBER_SIZE, Palette::PINK), dir, "grabber.png");
    files.grabber_highlight =
        save(grabber_disc(GRABBER_HIGHLIGHT_SIZE, Palette::ACCENT_SOFT), dir, "grabber_highlight.png");
    files.grabber_disabled =
        save(grabber_disc(GRABBER_SIZE, Palette::TEXT_MUTED), dir, "grabber_disabled.png");
    files.tick = save(tick(Palette::WHITE), dir, "tick.png");
    files.chevron = save(chevron(Palette::TEXT_DIM), dir, "chevron.png");
    files.chevron_disabled = save(chevron(Palette::TEXT_MUTED), dir, "chevron_disabled.png");
    return files;
}

} // namespace ThemeIcons
