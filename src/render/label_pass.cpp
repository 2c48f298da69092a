/*
 * Draws the laid-out labels as textured quads described by uniforms alone, with no vertex buffers.
 * Each frame measures the time since the last one, runs the layout, draws leaders and then labels,
 * and frees the textures that went unused. Label textures are found by the image's cacheKey(), so
 * a repainted label gets a new texture and its old one goes at the end of the same frame.
 * initialize() must have succeeded before anything is drawn, and the GL calls need a current
 * context.
 */
#include "render/label_pass.h"

#include "render/gl_label.h"
#include "render/pass_state.h"
#include "render/shader_sources.h"

#include "platform/frame_loop.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float LEADER_WIDTH = 1.5f;   // widget pixels
constexpr float LEADER_OPACITY = 0.6f; // of the label's colour
constexpr double MAX_FADE_STEP = 0.1;  // s: a stalled frame does not skip a whole fade

} // namespace

bool LabelPass::initialize(QOpenGLExtraFunctions& gl, bool es) {
    if (!m_program.build(gl, es, "label", ShaderSources::LABEL_VERTEX, ShaderSources::LABEL_FRAGMENT))
        return false;
    const auto u = [&](const char* name) { return m_program.uniform(gl, name); };
    // Aggregate initialisation: the names must stay in the order of the fields of Uniforms.
    m_u = {u("u_center"), u("u_axis_x"), u("u_axis_y"), u("u_viewport_pixels"), u("u_tint"), u("u_texture")};
    // A core profile refuses to draw without a bound vertex array, even when no attributes are
    // used.
    gl.glGenVertexArrays(1, &m_empty_vertex_array);
    GlLabel::set(GlLabel::VERTEX_ARRAY, m_empty_vertex_array, "labels");
    // Leaders go through the same shader as labels; sampling a white texel leaves just the tint.
    const quint32 white = 0xffffffffu;
    gl.glGenTextures(1, &m_white.id);
    gl.glBindTexture(GL_TEXTURE_2D, m_white.id);
    GlLabel::set(GlLabel::TEXTURE, m_white.id, "label leader");
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter expects mipmaps, and with one level the texture would count as
    // incomplete.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_white.bytes.set(4);
    return true;
}

void LabelPass::release(QOpenGLExtraFunctions& gl) {
    m_program.release(gl);
    if (m_empty_vertex_array)
        gl.glDeleteVertexArrays(1, &m_empty_vertex_array);
    m_empty_vertex_array = 0;
    free_texture(gl, m_white);
    for (auto& [key, texture] : m_textures)
        free_texture(gl, texture);
    m_textures.clear();
}

void LabelPass::render(QOpenGLExtraFunctions& gl, const Camera& camera, const DrawList& list,
                       const QSize& viewport, float pixel_ratio, FrameStats& stats) {
    const qint64 now = FrameLoop::ticks_usec();
    // Microseconds to seconds. The first frame has no predecessor and counts as 0; later ones are
    // capped at 0.1 s, which is about 0.56 of a 0.18 s fade.
    const double dt =
        m_last_usec < 0 ? 0.0 : std::clamp(double(now - m_last_usec) * 1e-6, 0.0, MAX_FADE_STEP);
    m_last_usec = now;
    // Runs even when nothing will be visible, since the layout has to see each frame to keep its
    // fades going.
    m_layout.update(camera, list.labels(), list.label_area(), dt);

    // Textures are marked unused here, marked used by texture_for() while drawing, and swept at
    // the end. The sweep lies outside the drawing branch so that a frame without labels frees them
    // all.
    for (auto& [key, texture] : m_textures)
        texture.used = false;
    if (!m_layout.quads().empty()) {
        PipelineState::overlay(PipelineState::Blend::Premultiplied).apply(gl);
        gl.glUseProgram(m_program.id());
        gl.glBindVertexArray(m_empty_vertex_array);
        gl.glUniform2f(m_u.viewport_pixels, float(viewport.width()), float(viewport.height()));
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glUniform1i(m_u.texture, 0);
        const qreal ratio = pixel_ratio;
        if (!m_layout.leaders().empty()) {
            gl.glBindTexture(GL_TEXTURE_2D, m_white.id);
            for (const LabelLayout::Leader& leader : m_layout.leaders()) {
                const QPointF from = leader.from * ratio, to = leader.to * ratio;
                const QPointF along = to - from;
                const qreal length = std::hypot(along.x(), along.y());
                // The line's direction turned by 90° and scaled to the line's width. For a line
                // along (30, 40) at a ratio of 2, the length is 50 and the result is (-2.4, 1.8),
                // which is 3 device pixels long. The layout lists only leaders longer than 2
                // widget pixels, so the length isn't 0.
                const QPointF across = QPointF(-along.y(), along.x()) / length * (LEADER_WIDTH * ratio);
                draw_quad(gl, (from + to) * 0.5, along, across, leader.color, leader.alpha * LEADER_OPACITY,
                          stats);
            }
        }
        for (const LabelLayout::Quad& quad : m_layout.quads()) {
            gl.glBindTexture(GL_TEXTURE_2D, texture_for(gl, quad.label->image()));
            // Whole device pixels for the corner keep unscaled text crisp.
            const QSizeF size = quad.rect.size() * ratio;
            // Only the corner is rounded, not the size: a left edge of 10.3 at a ratio of 1.5 goes
            // from 15.45 to 15. The centre is then worked out from the rounded corner.
            const QPointF corner(std::round(quad.rect.left() * ratio), std::round(quad.rect.top() * ratio));
            // A white tint keeps the image's own colours, so only the opacity has an effect.
            draw_quad(gl, corner + QPointF(size.width(), size.height()) * 0.5, QPointF(size.width(), 0.0),
                      QPointF(0.0, size.height()), QColor(255, 255, 255), quad.alpha, stats);
        }
        gl.glBindVertexArray(0);
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.used) {
            ++it;
        } else {
            // Free before erasing: the map entry holds the only copy of the GL id. erase() returns
            // the next iterator, which is why this branch doesn't advance it.
            free_texture(gl, it->second);
            it = m_textures.erase(it);
        }
    }
}

// The axes are the quad's full extents, not half of them. The tint is multiplied by `alpha` to
// suit the premultiplied blending; the colour's own alpha is ignored. Four strip vertices make the
// two triangles counted in the statistics.
void LabelPass::draw_quad(QOpenGLExtraFunctions& gl, QPointF centre, QPointF axis_x, QPointF axis_y,
                          const QColor& tint, float alpha, FrameStats& stats) {
    gl.glUniform2f(m_u.center, float(centre.x()), float(centre.y()));
    gl.glUniform2f(m_u.axis_x, float(axis_x.x()), float(axis_x.y()));
    gl.glUniform2f(m_u.axis_y, float(axis_y.x()), float(axis_y.y()));
    gl.glUniform4f(m_u.tint, float(tint.redF()) * alpha, float(tint.greenF()) * alpha,
                   float(tint.blueF()) * alpha, alpha);
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    stats.objects += 1;
    stats.draw_calls += 1;
    stats.primitives += 2;
}

// Returns the texture for an image, uploading it the first time. The caller binds the result,
// because a texture that already exists isn't bound here.
GLuint LabelPass::texture_for(QOpenGLExtraFunctions& gl, const QImage& image) {
    Texture& texture = m_textures[image.cacheKey()];
    texture.used = true;
    if (texture.id)
        return texture.id;
    gl.glGenTextures(1, &texture.id);
    gl.glBindTexture(GL_TEXTURE_2D, texture.id);
    GlLabel::set(GlLabel::TEXTURE, texture.id, "label");
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // World-sized labels shrink with distance; mipmaps keep them from sparkling. They are halved
    // here rather than by glGenerateMipmap: a software rasteriser compiles a blit shader for that
    // on first use, which cost more than the rest of a lab's first frame.
    const std::vector<QImage> levels = mip_chain(image);
    // GL wants each level to be half the one above, rounded down but at least 1, until 1×1. A
    // missing level would leave the texture incomplete under the mipmapped filter set below.
    for (size_t i = 0; i < levels.size(); ++i)
        gl.glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, levels[i].width(), levels[i].height(), 0, GL_RGBA,
                        GL_UNSIGNED_BYTE, levels[i].constBits());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The levels add up to about 4/3 of the first: an image of 120 × 60 takes 28800 bytes, or
    // 38400 with its mipmaps.
    texture.bytes.set(qint64(image.width()) * image.height() * 4 * 4 / 3);
    return texture.id;
}

// Works on four bytes per texel. An image of 5×3 gives levels of 5×3, 2×1 and 1×1. Averaging
// premultiplied values keeps the colour of transparent texels from bleeding into the edges.
std::vector<QImage> LabelPass::mip_chain(const QImage& image) {
    std::vector<QImage> levels{image};
    while (levels.back().width() > 1 || levels.back().height() > 1) {
        const QImage& above = levels.back();
        const int w = above.width(), h = above.height();
        QImage level(std::max(1, w / 2), std::max(1, h / 2), above.format());
        for (int y = 0; y < level.height(); ++y) {
            // The clamp matters once a side is down to 1: the second row or column would lie
            // outside the image, so the first is counted twice.
            const uchar* row0 = above.constScanLine(std::min(2 * y, h - 1));
            const uchar* row1 = above.constScanLine(std::min(2 * y + 1, h - 1));
            uchar* out = level.scanLine(y);
            for (int x = 0; x < level.width(); ++x) {
                const int x0 = 4 * std::min(2 * x, w - 1), x1 = 4 * std::min(2 * x + 1, w - 1);
                // Adding 2 rounds to nearest: 10, 11, 11 and 11 sum to 43 and give 11, where plain
                // division would give 10.
                for (int c = 0; c < 4; ++c)
                    out[4 * x + c] = uchar((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
            }
        }
        // Comes after all reading, since `above` refers into the vector and push_back may move its
        // elements.
        levels.push_back(std::move(level));
    }
    return levels;
}

void LabelPass::free_texture(QOpenGLExtraFunctions& gl, Texture& texture) {
    if (texture.id)
        gl.glDeleteTextures(1, &texture.id);
    texture.id = 0;
    texture.bytes.set(0);
}
