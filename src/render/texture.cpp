/*
 * Keeps an image as packed RGBA bytes, the pixel at (x, y) starting at byte (y * width + x) * 4;
 * resize() bumps the revision itself, while pixel and column writes leave that to the caller.
 */
#include "render/texture.h"

#include <algorithm>

Texture::Texture(int width, int height) { resize(width, height); }

void Texture::resize(int width, int height) {
    // A negative size counts as 0, which leaves no bytes and puts every coordinate out of bounds.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_bytes.assign(size_t(m_width) * size_t(m_height) * 4, 0);
    for (size_t i = 3; i < m_bytes.size(); i += 4)
        m_bytes[i] = 255;
    mark_changed();
}

void Texture::set_pixel(int x, int y, const QColor& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const QRgb rgba = color.rgba();
    quint8* p = m_bytes.data() + (size_t(y) * size_t(m_width) + size_t(x)) * 4;
    p[0] = quint8(qRed(rgba));
    p[1] = quint8(qGreen(rgba));
    p[2] = quint8(qBlue(rgba));
    p[3] = quint8(qAlpha(rgba));
}

QColor Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    const quint8* p = m_bytes.data() + (size_t(y) * size_t(m_width) + size_t(x)) * 4;
    return QColor(p[0], p[1], p[2], p[3]);
}

void Texture::set_column(int x, const QColor& color) {
    for (int y = 0; y < m_height; ++y)
        set_pixel(x, y, color);
}
