#pragma once
#include "render/environment.h"
#include "render/fullscreen_triangle.h"
#include "render/gl_program.h"
#include "render/lazy_program.h"
#include "render/render_stats.h"
#include "render/render_target.h"
#include "render/shader_sources.h"

// The HDR chain in one place: bright pass, two blur levels (a quarter and an eighth of the
// scene's size, the coarse one added into the fine one), then the composite that adds the
// glow and tone-maps into the output framebuffer, or, when edges are smoothed, into a picture
// the edge filter then draws into the output. On a software
// rasteriser the glow's cost is its pixels and taps: the small levels keep it a few
// milliseconds, and the composite reads it in one tap.
class PostProcess final {
public:
    bool initialize(QOpenGLExtraFunctions& gl, bool es);
    void release(QOpenGLExtraFunctions& gl);

    // `scene` is the resolved HDR picture; without glow it is tone-mapped alone. `fxaa` runs the
    // edge filter over it on the way.
    void render(QOpenGLExtraFunctions& gl, GLuint scene, const QSize& scene_size, bool glow, bool fxaa,
                const Environment& env, GLenum hdr_format, GLuint output, const QSize& output_size,
                FrameStats& stats);

    // The defines of the composite with or without the brightness the edge filter reads and the
    // glow tap.
    static QByteArray composite_defines(bool fxaa, bool glow);
    // The defines of the glow blur, with or without a texture added to its result.
    static QByteArray blur_defines(bool add);

private:
    static LazyProgram composite_program(bool fxaa, bool glow);
    void release_glow(QOpenGLExtraFunctions& gl);
    // `add` (when not 0) is a texture added to the result of the second pass.
    void blur(QOpenGLExtraFunctions& gl, GLuint source, const QSize& source_size, RenderTarget& temp,
              RenderTarget& out, GlProgram& second, GLuint add, FrameStats& stats);

    // The glow's programs, built when a picture first glows.
    LazyProgram m_bright{"glow bright pass", ShaderSources::FULLSCREEN_VERTEX,
                         ShaderSources::BRIGHT_FRAGMENT};
    LazyProgram m_blur{"glow blur", ShaderSources::FULLSCREEN_VERTEX, ShaderSources::BLUR_FRAGMENT,
                       blur_defines(false)};
    LazyProgram m_blur_add{"glow blur and add", ShaderSources::FULLSCREEN_VERTEX,
                           ShaderSources::BLUR_FRAGMENT, blur_defines(true)};
    LazyProgram m_edges{"edge filter", ShaderSources::FULLSCREEN_VERTEX, ShaderSources::EDGE_FRAGMENT};
    bool m_es = false;
    // By [edge filter][glow]: a software rasteriser pays for every tap, even at zero weight.
    LazyProgram m_composites[2][2] = {{composite_program(false, false), composite_program(false, true)},
                                      {composite_program(true, false), composite_program(true, true)}};
    FullscreenTriangle m_triangle;
    RenderTarget m_bright_target{"glow bright"};
    RenderTarget m_fine_temp{"glow fine blur"};
    RenderTarget m_fine{"glow fine"};
    RenderTarget m_coarse_temp{"glow coarse blur"};
    RenderTarget m_coarse{"glow coarse"};
    RenderTarget m_picture{"tone-mapped picture"}; // the edge filter's input
};
