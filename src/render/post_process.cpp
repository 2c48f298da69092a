#include "render/post_process.h"

#include "render/pass_state.h"
#include "render/shader_sources.h"

#include <algorithm>

namespace {

QSize scaled(const QSize& size, int divisor) {
    return {std::max(size.width() / divisor, 1), std::max(size.height() / divisor, 1)};
}

void bind_texture(QOpenGLExtraFunctions& gl, int unit, GLuint texture, GLint location) {
    gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glUniform1i(location, unit);
}

} // namespace

bool PostProcess::initialize(QOpenGLExtraFunctions& gl, bool es) {
    using namespace ShaderSources;
    m_es = es;
    if (!m_bright.build(gl, es, "glow bright pass", FULLSCREEN_VERTEX, BRIGHT_FRAGMENT) ||
        !m_blur.build(gl, es, "glow blur", FULLSCREEN_VERTEX, BLUR_FRAGMENT))
        return false;
    m_triangle.initialize(gl, "post process");
    return true;
}

QByteArray PostProcess::composite_defines(bool fxaa, bool glow) {
    return QByteArray("#define FXAA ") + (fxaa ? "1" : "0") + "\n#define GLOW " + (glow ? "1" : "0") + "\n";
}

GlProgram* PostProcess::composite(QOpenGLExtraFunctions& gl, bool fxaa, bool glow) {
    GlProgram& program = m_composites[fxaa][glow];
    bool& failed = m_composite_failed[fxaa][glow];
    if (!program.id() && !failed) {
        const QByteArray name = QByteArray("composite") + (fxaa ? " with edge filter" : "") + (glow ? " and glow" : "");
        failed = !program.build(gl, m_es, name.constData(), ShaderSources::FULLSCREEN_VERTEX,
                                ShaderSources::COMPOSITE_FRAGMENT, composite_defines(fxaa, glow));
    }
    return program.id() ? &program : nullptr;
}

void PostProcess::release(QOpenGLExtraFunctions& gl) {
    m_bright.release(gl);
    m_blur.release(gl);
    for (int fxaa = 0; fxaa < 2; ++fxaa)
        for (int glow = 0; glow < 2; ++glow) {
            m_composites[fxaa][glow].release(gl);
            m_composite_failed[fxaa][glow] = false;
        }
    m_triangle.release(gl);
    release_glow(gl);
}

void PostProcess::release_glow(QOpenGLExtraFunctions& gl) {
    for (RenderTarget* t : {&m_bright_target, &m_fine_temp, &m_fine, &m_coarse_temp, &m_coarse})
        t->release(gl);
}

void PostProcess::render(QOpenGLExtraFunctions& gl, GLuint scene, const QSize& scene_size, bool glow,
                         bool fxaa, const Environment& env, GLenum hdr_format, GLuint output,
                         const QSize& output_size, FrameStats& stats) {
    PipelineState::fullscreen().apply(gl);
    const QSize half = scaled(scene_size, 2);
    const QSize quarter = scaled(scene_size, 4);
    const auto colour = [hdr_format](const QSize& size) {
        return TargetSpec{size, hdr_format, 0, TargetSpec::Depth::None};
    };
    const bool glowing = glow && m_bright_target.ensure(gl, colour(half)) &&
                         m_fine_temp.ensure(gl, colour(half)) && m_fine.ensure(gl, colour(half)) &&
                         m_coarse_temp.ensure(gl, colour(quarter)) && m_coarse.ensure(gl, colour(quarter));
    if (!glowing)
        release_glow(gl);
    if (glowing) {
        PassDesc{"glow bright", m_bright_target.framebuffer(), half, std::nullopt, false}.begin(gl);
        gl.glUseProgram(m_bright.id());
        bind_texture(gl, 0, scene, m_bright.uniform(gl, "u_source"));
        gl.glUniform2f(m_bright.uniform(gl, "u_source_texel"), 1.0f / float(scene_size.width()),
                       1.0f / float(scene_size.height()));
        gl.glUniform1f(m_bright.uniform(gl, "u_threshold"), env.glow.hdr_threshold);
        gl.glUniform1f(m_bright.uniform(gl, "u_hdr_scale"), env.glow.hdr_scale);
        gl.glUniform1f(m_bright.uniform(gl, "u_bloom"), env.glow.bloom);
        m_triangle.draw(gl, stats);
        blur(gl, m_bright_target.color_texture(), half, m_fine_temp, m_fine, stats);
        blur(gl, m_fine.color_texture(), half, m_coarse_temp, m_coarse, stats);
    }

    PassDesc{"composite", output, output_size, std::nullopt, false}.begin(gl);
    // A broken edge filter leaves the picture unfiltered rather than black.
    GlProgram* program = composite(gl, fxaa, glowing);
    if (!program && fxaa)
        program = composite(gl, false, glowing);
    if (!program)
        return;
    gl.glUseProgram(program->id());
    bind_texture(gl, 0, scene, program->uniform(gl, "u_scene"));
    if (glowing) {
        bind_texture(gl, 1, m_fine.color_texture(), program->uniform(gl, "u_glow_fine"));
        bind_texture(gl, 2, m_coarse.color_texture(), program->uniform(gl, "u_glow_coarse"));
        gl.glUniform1f(program->uniform(gl, "u_glow_intensity"), env.glow.intensity);
    }
    gl.glUniform1f(program->uniform(gl, "u_exposure"), env.tone_map.exposure);
    gl.glUniform1f(program->uniform(gl, "u_white"), env.tone_map.white);
    // Bilinear taps of the scene, one texel apart in the scene's own size (which a render
    // scale below 1 makes coarser than the output).
    gl.glUniform2f(program->uniform(gl, "u_scene_texel"), 1.0f / float(scene_size.width()),
                   1.0f / float(scene_size.height()));
    m_triangle.draw(gl, stats);
}

void PostProcess::blur(QOpenGLExtraFunctions& gl, GLuint source, const QSize& source_size, RenderTarget& temp,
                       RenderTarget& out, FrameStats& stats) {
    gl.glUseProgram(m_blur.id());
    const GLint source_location = m_blur.uniform(gl, "u_source");
    const GLint step = m_blur.uniform(gl, "u_step");
    // Horizontal into the temporary (resampling to its size), then vertical into the level.
    PassDesc{"glow blur x", temp.framebuffer(), temp.size(), std::nullopt, false}.begin(gl);
    bind_texture(gl, 0, source, source_location);
    gl.glUniform2f(step, 1.0f / float(source_size.width()), 0.0f);
    m_triangle.draw(gl, stats);
    PassDesc{"glow blur y", out.framebuffer(), out.size(), std::nullopt, false}.begin(gl);
    bind_texture(gl, 0, temp.color_texture(), source_location);
    gl.glUniform2f(step, 0.0f, 1.0f / float(temp.size().height()));
    m_triangle.draw(gl, stats);
}
