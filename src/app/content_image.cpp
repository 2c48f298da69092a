#include "app/content_image.h"

#include "app/app_log.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/resource_root.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>

// The browser edition is built without Qt Svg; its packaging pre-renders every drawing.
#if __has_include(<QSvgRenderer>)
#include <QSvgRenderer>
#define ORLAMUND_HAVE_SVG 1
#else
#define ORLAMUND_HAVE_SVG 0
#endif

namespace {

QHash<QString, ContentImage>& cache() {
    static QHash<QString, ContentImage> loaded;
    return loaded;
}

} // namespace

QString ContentImage::prerendered_path(const QString& svg_path) { return svg_path + QStringLiteral(".png"); }

bool ContentImage::write_prerendered(const QString& relative) {
    const ContentImage image = load(relative);
    if (!image.is_svg())
        return false;
    // The same rendering the desktop shows, at PRERENDER_SCALE device pixels per unit.
    const QImage pixels = image.render(image.size(), PRERENDER_SCALE);
    return !pixels.isNull() && pixels.save(prerendered_path(ResourceRoot::path(relative)), "PNG");
}

ContentImage ContentImage::load(const QString& relative) {
    const QString path = ResourceRoot::path(relative);
    if (path.isEmpty())
        return {};
    const auto it = cache().constFind(path);
    if (it != cache().constEnd())
        return *it;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool svg = suffix == QLatin1String("svg") || suffix == QLatin1String("svgz");
    // Without Qt Svg only the pre-rendered drawing ships, not its source.
    const FileRead::Result file =
        FileRead::read(svg && !ORLAMUND_HAVE_SVG ? prerendered_path(path) : path, MAX_FILE_BYTES);
    if (!file.ok()) {
        if (!file.missing)
            Log::warning(app_log(),
                         QStringLiteral("ContentImage: cannot read %1 (%2)").arg(relative, file.error));
        return {};
    }
    ContentImage image;
    if (svg) {
#if ORLAMUND_HAVE_SVG
        // The renderer inflates gzip without a limit: a small file could unpack to gigabytes.
        if (file.bytes.startsWith("\x1f\x8b")) {
            Log::warning(app_log(),
                         QStringLiteral("ContentImage: %1 is a compressed drawing; only plain SVG is read")
                             .arg(relative));
            return {};
        }
        auto renderer = std::make_shared<QSvgRenderer>(file.bytes);
        if (renderer->isValid() && !renderer->defaultSize().isEmpty()) {
            image.m_svg = std::move(renderer);
            image.m_size = image.m_svg->defaultSize();
        }
#else
        QBuffer buffer;
        buffer.setData(file.bytes);
        QImageReader reader(&buffer);
        image.m_raster = reader.read();
        image.m_size = image.m_raster.size() / PRERENDER_SCALE;
#endif
    } else {
        QBuffer buffer;
        buffer.setData(file.bytes);
        QImageReader reader(&buffer);
        image.m_raster = reader.read();
        image.m_size = image.m_raster.size();
    }
    // A picture many times wider than tall (or the reverse) would be laid out a few pixels
    // thin, which looks like no picture at all; it is treated as unusable instead.
    const QSize size = image.m_size;
    const qint64 width = size.width();
    const qint64 height = size.height();
    if (!image.is_null() && (width > MAX_ASPECT * height || height > MAX_ASPECT * width)) {
        Log::warning(app_log(), QStringLiteral("ContentImage: %1 claims an unusable size %2×%3")
                                    .arg(relative)
                                    .arg(size.width())
                                    .arg(size.height()));
        return {};
    }
    if (!image.is_null())
        cache().insert(path, image);
    return image;
}

QImage ContentImage::render(const QSize& logical, qreal dpr) const {
    if (is_null() || logical.isEmpty())
        return {};
    const QSize fitted = m_size.scaled(logical, Qt::KeepAspectRatio);
    const QSize pixels = (QSizeF(fitted) * dpr).toSize().expandedTo(QSize(1, 1));
    QImage out;
    if (m_svg) {
#if ORLAMUND_HAVE_SVG
        out = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
#endif
    } else {
        out = m_raster.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    out.setDevicePixelRatio(dpr);
    return out;
}
