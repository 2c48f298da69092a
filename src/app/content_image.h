#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QSvgRenderer;

// A picture shipped with the content: an SVG drawing, rendered afresh for every size so that it
// stays crisp, or a raster image. Cheap to copy; a null picture stands for a missing one.
class ContentImage final {
public:
    static constexpr int MAX_ASPECT = 100; // longest side ÷ shortest side of a usable picture
    static constexpr qint64 MAX_FILE_BYTES = 32 * 1024 * 1024;

    ContentImage() = default;

    // The picture at `relative` under the resource root; null when the path leaves the root,
    // the file is missing, it is not a picture or it claims a size no page can show (that one
    // with a warning). Loaded pictures are kept for the run.
    static ContentImage load(const QString& relative);

    bool is_null() const { return !m_svg && m_raster.isNull(); }
    bool is_svg() const { return bool(m_svg); }
    // The picture's own size in pixels (an SVG's width and height, or its view box).
    QSize size() const { return m_size; }

    // Where a build without an SVG renderer finds a drawing rendered beforehand at
    // PRERENDER_SCALE times its own size (the browser edition's packaging writes them).
    static constexpr int PRERENDER_SCALE = 2;
    static QString prerendered_path(const QString& svg_path);
    // Writes that PNG for the drawing at `relative` (a build with an SVG renderer does this
    // for one without); false when it is no drawing or cannot be written.
    static bool write_prerendered(const QString& relative);

    // The picture scaled to fit `logical` with its aspect kept, in device pixels of `dpr`.
    QImage render(const QSize& logical, qreal dpr) const;

private:
    std::shared_ptr<QSvgRenderer> m_svg;
    QImage m_raster;
    QSize m_size;
};
