#include "render/label_node.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <cmath>

LabelNode::LabelNode(QString name) : SceneNode(std::move(name)) { m_font.setPixelSize(36); }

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
    pixels = std::max(pixels, 0);
    if (pixels != m_outline_size) {
        m_outline_size = pixels;
        invalidate();
    }
}

float LabelNode::font_pixels() const {
    if (m_font.pixelSize() > 0)
        return float(m_font.pixelSize());
    return float(QFontMetricsF(m_font).height());
}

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
    const qreal pad = m_outline_size + 2.0;
    const qreal height = metrics.lineSpacing() * qreal(lines.size());
    m_image = QImage(int(std::ceil(width + 2.0 * pad)), int(std::ceil(height + 2.0 * pad)),
                     QImage::Format_RGBA8888_Premultiplied);
    m_image.fill(Qt::transparent);

    QPainterPath path;
    for (int i = 0; i < lines.size(); ++i) {
        const qreal x = pad + (width - metrics.horizontalAdvance(lines[i])) * 0.5;
        const qreal baseline = pad + metrics.ascent() + metrics.lineSpacing() * qreal(i);
        path.addText(QPointF(x, baseline), m_font, lines[i]);
    }
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_outline_size > 0) {
        // A stroke twice the outline's width, centred on the glyph edge, reaches out by one width.
        painter.strokePath(
            path, QPen(m_outline_color, 2.0 * m_outline_size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.fillPath(path, m_color);
}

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
