/*
 * Keeps a label's text and style and paints them into an image only when that image is asked for.
 * Setters that affect the pixels mark the image stale if the value really changed; the size,
 * offset and priority setters don't, as they matter only to layout. Painting first takes the
 * glyphs' coverage, then widens it for the outline, and finally mixes the two colours per pixel
 * into premultiplied RGBA.
 */
#include "render/label_node.h"

#include "render/outline_mask.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

LabelNode::LabelNode(QString name) : SceneNode(std::move(name)) { m_font.setPixelSize(36); }

// Setting an equal value keeps the image and its cacheKey(), so the label pass can go on using the
// texture it has uploaded.
void LabelNode::set_text(const QString& text) {
    if (text != m_text) {
        m_text = text;
        invalidate();
    }
}

void LabelNode::set_font(const QFont& font) {
    if (font != m_font) {
        m_font = font;
        invalidate();
    }
}

void LabelNode::set_color(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        invalidate();
    }
}

void LabelNode::set_outline_color(const QColor& color) {
    if (color != m_outline_color) {
        m_outline_color = color;
        invalidate();
    }
}

void LabelNode::set_outline_size(int pixels) {
    // Clamped before the comparison, so a negative size on a label that has no outline changes
    // nothing.
    pixels = std::max(pixels, 0);
    if (pixels != m_outline_size) {
        m_outline_size = pixels;
        invalidate();
    }
}

// A QFont sized in points reports a pixelSize() of -1; the height from its metrics stands in then.
float LabelNode::font_pixels() const {
    if (m_font.pixelSize() > 0)
        return float(m_font.pixelSize());
    return float(QFontMetricsF(m_font).height());
}

// Const for callers, with the image and the flag mutable. The flag is cleared for empty text too,
// so the null image isn't worked out again on each call.
const QImage& LabelNode::image() const {
    if (m_dirty) {
        render_image();
        m_dirty = false;
    }
    return m_image;
}

void LabelNode::render_image() const {
    m_image = QImage();
    if (m_text.isEmpty())
        return;
    const QFontMetricsF metrics(m_font);
    const QStringList lines = m_text.split(u'\n');
    qreal width = 0.0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Room for the outline plus two pixels for antialiased edges. With an outline of 8 the pad is
    // 10 on each side, so text 100 wide gets an image 120 wide.
    const qreal pad = m_outline_size + 2.0;
    const qreal height = metrics.lineSpacing() * qreal(lines.size());
    m_image = QImage(int(std::ceil(width + 2.0 * pad)), int(std::ceil(height + 2.0 * pad)),
                     QImage::Format_RGBA8888_Premultiplied);

    QPainterPath path;
    for (int i = 0; i < lines.size(); ++i) {
        // Centres each line within the widest: a line of 60 in a width of 100, with a pad of 10,
        // starts at 30.
        const qreal x = pad + (width - metrics.horizontalAdvance(lines[i])) * 0.5;
        const qreal baseline = pad + metrics.ascent() + metrics.lineSpacing() * qreal(i);
        path.addText(QPointF(x, baseline), m_font, lines[i]);
    }
    // The glyphs' coverage, then everything within the outline's width of it. Stroking the path
    // with a pen twice that wide draws the same, at several times the cost: too much for a
    // label whose reading changes while it counts.
    QImage glyphs(m_image.size(), QImage::Format_Alpha8);
    // A new QImage holds uninitialised memory. m_image needs no such fill, because the loop below
    // writes every channel of every pixel.
    glyphs.fill(0);
    {
        // The painter lives in its own scope so that it has finished with the image before the
        // outline and the loop read it.
        QPainter painter(&glyphs);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::black);
    }
    const QImage outline = m_outline_size > 0 ? OutlineMask::around(glyphs, m_outline_size) : QImage();
    const auto premultiplied = [](const QColor& c) {
        const float a = float(c.alphaF());
        return std::array<float, 4>{float(c.redF()) * a, float(c.greenF()) * a, float(c.blueF()) * a, a};
    };
    const std::array<float, 4> fill = premultiplied(m_color), rim = premultiplied(m_outline_color);
    for (int y = 0; y < m_image.height(); ++y) {
        const uchar* g = glyphs.constScanLine(y);
        const uchar* o = outline.isNull() ? nullptr : outline.constScanLine(y);
        uchar* out = m_image.scanLine(y);
        for (int x = 0; x < m_image.width(); ++x) {
            // The text over its outline, as source-over paints it.
            const float text = float(g[x]) / 255.0f;
            // The outline shows only through what the text leaves uncovered: with an opaque fill,
            // text coverage of 0.5 over a full outline gives half fill and half rim. A translucent
            // fill lets the outline through even at full coverage.
            const float under = o ? float(o[x]) / 255.0f * (1.0f - fill[3] * text) : 0.0f;
            for (int c = 0; c < 4; ++c)
                out[4 * x + c] = uchar(std::lround(std::clamp(fill[c] * text + rim[c] * under, 0.0f, 1.0f) * 255.0f));
        }
    }
}

// The image and its flag aren't copied: the copy starts out stale and paints its own on first use.
// A new field that affects the label has to be added here, or clones will fall back to its
// default.
std::unique_ptr<SceneNode> LabelNode::clone_self() const {
    auto copy = std::make_unique<LabelNode>();
    copy_state_to(*copy);
    copy->m_text = m_text;
    copy->m_font = m_font;
    copy->m_color = m_color;
    copy->m_outline_color = m_outline_color;
    copy->m_outline_size = m_outline_size;
    copy->m_size_mode = m_size_mode;
    copy->m_pixel_size = m_pixel_size;
    copy->m_screen_offset = m_screen_offset;
    copy->m_min_text_pixels = m_min_text_pixels;
    copy->m_priority = m_priority;
    copy->m_leader_anchor = m_leader_anchor;
    return copy;
}
