#pragma once
#include <QColor>
#include <QtGlobal>
#include <vector>

// A small RGBA image on the CPU that materials sample at the mesh's texture coordinates. Its
// bytes are sRGB like every colour a designer picks (alpha linear); row 0 is at texture
// coordinate v = 0. Unlike a mesh it may change after it is made: the owner writes pixels and
// calls mark_changed(), and the renderer then updates its GPU copy in place (a change of size
// alone makes it allocate anew).
class Texture final {
public:
    // Every pixel opaque black.
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // width × height × 4 bytes, rows from top to bottom.
    const std::vector<quint8>& bytes() const { return m_bytes; }

    // Pixels outside the image are ignored.
    void set_pixel(int x, int y, const QColor& color);
    QColor pixel(int x, int y) const;
    // Every pixel of column x.
    void set_column(int x, const QColor& color);
    // New size, every pixel opaque black.
    void resize(int width, int height);

    // Counts the changes, so that a GPU copy knows it is stale.
    void mark_changed() { ++m_revision; }
    quint64 revision() const { return m_revision; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<quint8> m_bytes;
    quint64 m_revision = 0;
};
