#pragma once
#include "render/draw_list.h"
#include "render/gl_program.h"
#include "render/gpu_bytes.h"
#include "render/label_layout.h"
#include "render/render_stats.h"

#include <QImage>
#include <unordered_map>
#include <vector>

// Billboard labels over the finished picture: no depth test, premultiplied blending, at the
// output's full resolution so text stays sharp whatever the render scale. Where each goes, how
// large and how opaque is the label layout's matter; this draws leader lines, then labels.
class LabelPass final {
public:
    bool initialize(QOpenGLExtraFunctions& gl, bool es);
    void release(QOpenGLExtraFunctions& gl);

    // Draws into the bound framebuffer. `viewport` is in device pixels, `pixel_ratio` device
    // pixels per widget pixel. Textures of labels not drawn this frame are freed.
    void render(QOpenGLExtraFunctions& gl, const Camera& camera, const DrawList& list, const QSize& viewport,
                float pixel_ratio, FrameStats& stats);

    // The mipmap levels of a premultiplied RGBA8888 label image, from itself down to 1×1: each
    // texel of a level the rounded mean of the two by two texels it covers in the level above
    // (a last odd row or column is left out, as a box filter of halved sizes does).
    static std::vector<QImage> mip_chain(const QImage& image);

private:
    struct Texture {
        GLuint id = 0;
        GpuBytes bytes;
        bool used = false;
    };
    GLuint texture_for(QOpenGLExtraFunctions& gl, const QImage& image);
    void draw_quad(QOpenGLExtraFunctions& gl, QPointF centre, QPointF axis_x, QPointF axis_y,
                   const QColor& tint, float alpha, FrameStats& stats);
    static void free_texture(QOpenGLExtraFunctions& gl, Texture& texture);

    struct Uniforms {
        GLint center, axis_x, axis_y, viewport_pixels, tint, texture;
    };
    GlProgram m_program;
    Uniforms m_u{};
    GLuint m_empty_vertex_array = 0;
    Texture m_white; // 1×1, for leader lines
    LabelLayout m_layout;
    qint64 m_last_usec = -1;
    std::unordered_map<qint64, Texture> m_textures; // by QImage::cacheKey()
};
