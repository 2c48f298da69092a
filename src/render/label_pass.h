#pragma once
#include "render/draw_list.h"
#include "render/gl_program.h"
#include "render/gpu_bytes.h"
#include "render/render_stats.h"

#include <unordered_map>

// Billboard labels over the finished picture: no depth test, premultiplied blending, at the
// output's full resolution so text stays sharp whatever the render scale.
class LabelPass final {
public:
    bool initialize(QOpenGLExtraFunctions& gl, bool es);
    void release(QOpenGLExtraFunctions& gl);

    // Draws into the bound framebuffer. `viewport` is in device pixels, `pixel_ratio` device
    // pixels per widget pixel. Textures of labels not drawn this frame are freed.
    void render(QOpenGLExtraFunctions& gl, const Camera& camera, const DrawList& list, const QSize& viewport,
                float pixel_ratio, FrameStats& stats);

private:
    struct Texture {
        GLuint id = 0;
        GpuBytes bytes;
        bool used = false;
    };
    GLuint texture_for(QOpenGLExtraFunctions& gl, const QImage& image);
    static void free_texture(QOpenGLExtraFunctions& gl, Texture& texture);

    struct Uniforms {
        GLint view_proj, center, right, up, screen_sized, size_pixels, offset_pixels, viewport_pixels,
            texture;
    };
    GlProgram m_program;
    Uniforms m_u{};
    GLuint m_empty_vertex_array = 0;
    std::unordered_map<qint64, Texture> m_textures; // by QImage::cacheKey()
};
