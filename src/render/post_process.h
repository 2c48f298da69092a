#pragma once
#include "render/environment.h"
#include "render/fullscreen_triangle.h"
#include "render/gl_program.h"
#include "render/render_stats.h"
#include "render/render_target.h"

// The HDR chain in one place: bright pass, two blur levels (half and quarter size), then the
// composite that adds the glow and tone-maps into the output framebuffer.
class PostProcess final {
public:
    bool initialize(QOpenGLExtraFunctions& gl, bool es);
    void release(QOpenGLExtraFunctions& gl);

    // `scene` is the resolved HDR picture; without glow it is tone-mapped alone.
    void render(QOpenGLExtraFunctions& gl, GLuint scene, const QSize& scene_size, bool glow,
                const Environment& env, GLenum hdr_format, GLuint output, const QSize& output_size,
                FrameStats& stats);

private:
    void release_glow(QOpenGLExtraFunctions& gl);
    void blur(QOpenGLExtraFunctions& gl, GLuint source, const QSize& source_size, RenderTarget& temp,
              RenderTarget& out, FrameStats& stats);

    GlProgram m_bright;
    GlProgram m_blur;
    GlProgram m_composite;
    FullscreenTriangle m_triangle;
    RenderTarget m_bright_target{"glow bright"};
    RenderTarget m_fine_temp{"glow fine blur"};
    RenderTarget m_fine{"glow fine"};
    RenderTarget m_coarse_temp{"glow coarse blur"};
    RenderTarget m_coarse{"glow coarse"};
};
