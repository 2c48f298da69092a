#pragma once
#include "render/scene_node.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QVector3D>
#include <algorithm>

// Text that floats in the scene: centred on the node, always facing the camera and drawn over
// everything (depth is ignored, so it stays readable behind other objects). Rendered once per
// change into an image with an outline around the glyphs; lines are centred.
//
// Size: in World mode one image pixel covers `pixel_size` metres, so the label shrinks with
// distance like an object, but its text never shrinks below `min_text_pixels` widget pixels and
// the image is never magnified; in Screen mode one image pixel is one widget pixel at any
// distance. `screen_offset` moves it on the screen in widget pixels (+y down).
//
// Labels of a frame never cover one another: the higher `priority` keeps its place, the other
// moves up or down a few steps (with a thin line to `leader_anchor` once moved far) or fades
// out while no place is free.
class LabelNode final : public SceneNode {
public:
    enum class SizeMode { World, Screen };

    explicit LabelNode(QString name = {});

    const QString& text() const { return m_text; }
    void set_text(const QString& text);
    const QFont& font() const { return m_font; }
    void set_font(const QFont& font);
    const QColor& color() const { return m_color; }
    void set_color(const QColor& color);
    const QColor& outline_color() const { return m_outline_color; }
    void set_outline_color(const QColor& color);
    // Width of the outline in image pixels around every glyph; 0 for none.
    int outline_size() const { return m_outline_size; }
    void set_outline_size(int pixels);

    SizeMode size_mode() const { return m_size_mode; }
    void set_size_mode(SizeMode mode) { m_size_mode = mode; }
    float pixel_size() const { return m_pixel_size; }
    void set_pixel_size(float metres) { m_pixel_size = metres; }
    const QPointF& screen_offset() const { return m_screen_offset; }
    void set_screen_offset(const QPointF& offset) { m_screen_offset = offset; }
    float min_text_pixels() const { return m_min_text_pixels; }
    void set_min_text_pixels(float pixels) { m_min_text_pixels = std::max(pixels, 0.0f); }
    // The font's height in image pixels, which min_text_pixels is compared with.
    float font_pixels() const;

    int priority() const { return m_priority; }
    void set_priority(int priority) { m_priority = priority; }
    // What a moved label points back at, in its parent's frame (the apparatus it names).
    const QVector3D& leader_anchor() const { return m_leader_anchor; }
    void set_leader_anchor(const QVector3D& point) { m_leader_anchor = point; }

    // The rendered text, premultiplied RGBA; a null image for empty text. Its cacheKey()
    // changes whenever it is rendered anew.
    const QImage& image() const;

protected:
    std::unique_ptr<SceneNode> clone_self() const override;

private:
    void invalidate() { m_dirty = true; }
    void render_image() const;

    QString m_text;
    QFont m_font;
    QColor m_color{255, 255, 255};
    QColor m_outline_color{0, 0, 0};
    int m_outline_size = 8;
    SizeMode m_size_mode = SizeMode::World;
    float m_pixel_size = 0.00055f;
    QPointF m_screen_offset;
    float m_min_text_pixels = 0.0f;
    int m_priority = 0;
    QVector3D m_leader_anchor;
    mutable QImage m_image;
    mutable bool m_dirty = true;
};
