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
        !m_blur.build(gl, es, "glow blur", FULLSCREEN_VERTEX, BLUR_FRAGMENT, blur_defines(false)) ||
        !m_blur_add.build(gl, es, "glow blur and add", FULLSCREEN_VERTEX, BLUR_FRAGMENT, blur_defines(true)))
        return false;
    m_triangle.initialize(gl, "post process");
    return true;
}

QByteArray PostProcess::blur_defines(bool add) {
    return QByteArray("#define ADD ") + (add ? "1" : "0") + "\n";
}

QByteArray PostProcess::composite_defines(bool fxaa, bool glow) {
    return QByteArray("#define FXAA ") + (fxaa ? "1" : "0") + "\n#define GLOW " + (glow ? "1" : "0") + "\n";
}

GlProgram* PostProcess::composite(QOpenGLExtraFunctions& gl, bool fxaa, bool glow) {
    GlProgram& program = m_composites[fxaa][glow];
    bool& failed = m_composite_failed[fxaa][glow];
    if (!program.id() && !failed) {
        const QByteArray name =
            QByteArray("composite") + (fxaa ? " with edge filter" : "") + (glow ? " and glow" : "");
        failed = !program.build(gl, m_es, name.constData(), ShaderSources::FULLSCREEN_VERTEX,
                                ShaderSources::COMPOSITE_FRAGMENT, composite_defines(fxaa, glow));
    }
    return program.id() ? &program : nullptr;
}

void PostProcess::release(QOpenGLExtraFunctions& gl) {
    m_bright.release(gl);
    m_blur.release(gl);
    m_blur_add.release(gl);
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
    const QSize fine = scaled(scene_size, 4);
    const QSize coarse = scaled(scene_size, 8);
    const auto colour = [hdr_format](const QSize& size) {
        return TargetSpec{size, hdr_format, 0, TargetSpec::Depth::None};
    };
    const bool glowing = glow && m_bright_target.ensure(gl, colour(fine)) &&
                         m_fine_temp.ensure(gl, colour(fine)) && m_fine.ensure(gl, colour(fine)) &&
                         m_coarse_temp.ensure(gl, colour(coarse)) && m_coarse.ensure(gl, colour(coarse));
    if (!glowing)
        release_glow(gl);
    if (glowing) {
        PassDesc{"glow bright", m_bright_target.framebuffer(), fine, std::nullopt, false}.begin(gl);
        gl.glUseProgram(m_bright.id());
        bind_texture(gl, 0, scene, m_bright.uniform(gl, "u_source"));
        gl.glUniform2f(m_bright.uniform(gl, "u_source_texel"), 1.0f / float(scene_size.width()),
                       1.0f / float(scene_size.height()));
        gl.glUniform1f(m_bright.uniform(gl, "u_threshold"), env.glow.hdr_threshold);
        gl.glUniform1f(m_bright.uniform(gl, "u_hdr_scale"), env.glow.hdr_scale);
        gl.glUniform1f(m_bright.uniform(gl, "u_bloom"), env.glow.bloom);
        m_triangle.draw(gl, stats);
        blur(gl, m_bright_target.color_texture(), fine, m_coarse_temp, m_coarse, 0, stats);
        blur(gl, m_bright_target.color_texture(), fine, m_fine_temp, m_fine, m_coarse.color_texture(), stats);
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
        bind_texture(gl, 1, m_fine.color_texture(), program->uniform(gl, "u_glow"));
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
                       RenderTarget& out, GLuint add, FrameStats& stats) {
    // Horizontal into the temporary (resampling to its size), then vertical into the level.
    gl.glUseProgram(m_blur.id());
    PassDesc{"glow blur x", temp.framebuffer(), temp.size(), std::nullopt, false}.begin(gl);
    bind_texture(gl, 0, source, m_blur.uniform(gl, "u_source"));
    gl.glUniform2f(m_blur.uniform(gl, "u_step"), 1.0f / float(source_size.width()), 0.0f);
    m_triangle.draw(gl, stats);
    GlProgram& second = add != 0 ? m_blur_add : m_blur;
    gl.glUseProgram(second.id());
    PassDesc{"glow blur y", out.framebuffer(), out.size(), std::nullopt, false}.begin(gl);
    bind_texture(gl, 0, temp.color_texture(), second.uniform(gl, "u_source"));
    if (add != 0)
        bind_texture(gl, 1, add, second.uniform(gl, "u_add"));
    gl.glUniform2f(second.uniform(gl, "u_step"), 0.0f, 1.0f / float(temp.size().height()));
    m_triangle.draw(gl, stats);
}
