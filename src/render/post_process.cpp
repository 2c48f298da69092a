/*
 * Turns the rendered scene texture into the final picture. With glow on, a bright pass at a
 * quarter of the scene size is blurred into an eighth-size level, then into a quarter-size level
 * that adds the first. The composite pass combines scene and glow with exposure and white point,
 * either straight into the output or into an intermediate picture that the edge filter then reads.
 * Glow and filter each drop out on their own when a program or target is unavailable. Initialize
 * has to run before render, which uses its shader dialect flag and triangle.
 */
#include "render/post_process.h"

#include "render/pass_state.h"
#include "render/shader_sources.h"

#include <algorithm>

namespace {

// Integer division rounds down, so 1920×1080 by 8 gives 240×135; a side of 5 would give 0 and is
// raised to 1, since a target needs at least one pixel.
QSize scaled(const QSize& size, int divisor) {
    return {std::max(size.width() / divisor, 1), std::max(size.height() / divisor, 1)};
}

// glUniform1i writes to the program in use, so glUseProgram must come before this call.
void bind_texture(QOpenGLExtraFunctions& gl, int unit, GLuint texture, GLint location) {
    gl.glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glUniform1i(location, unit);
}

} // namespace

// Compiles none of the effect programs; each is built when render first asks for it.
bool PostProcess::initialize(QOpenGLExtraFunctions& gl, bool es) {
    m_es = es;
    m_triangle.initialize(gl, "post process");
    return true;
}

QByteArray PostProcess::blur_defines(bool add) {
    return QByteArray("#define ADD ") + (add ? "1" : "0") + "\n";
}

QByteArray PostProcess::composite_defines(bool fxaa, bool glow) {
    return QByteArray("#define FXAA ") + (fxaa ? "1" : "0") + "\n#define GLOW " + (glow ? "1" : "0") + "\n";
}

// The local name may go out of scope on return because LazyProgram copies it into a QByteArray of
// its own; the shader sources are kept as bare pointers.
LazyProgram PostProcess::composite_program(bool fxaa, bool glow) {
    const QByteArray name =
        QByteArray("composite") + (fxaa ? " for the edge filter" : "") + (glow ? " and glow" : "");
    return {name.constData(), ShaderSources::FULLSCREEN_VERTEX, ShaderSources::COMPOSITE_FRAGMENT,
            composite_defines(fxaa, glow)};
}

// Releasing the programs also clears their failure flags, so a later render tries to build them
// again.
void PostProcess::release(QOpenGLExtraFunctions& gl) {
    for (LazyProgram* program : {&m_bright, &m_blur, &m_blur_add, &m_edges})
        program->release(gl);
    m_picture.release(gl);
    for (auto& row : m_composites)
        for (LazyProgram& program : row)
            program.release(gl);
    m_triangle.release(gl);
    release_glow(gl);
}

// Render calls this on every frame that has no glow, so it often meets targets that were released
// already.
void PostProcess::release_glow(QOpenGLExtraFunctions& gl) {
    for (RenderTarget* t : {&m_bright_target, &m_fine_temp, &m_fine, &m_coarse_temp, &m_coarse})
        t->release(gl);
}

void PostProcess::render(QOpenGLExtraFunctions& gl, GLuint scene, const QSize& scene_size, bool glow,
                         bool fxaa, const Environment& env, GLenum hdr_format, GLuint output,
                         const QSize& output_size, FrameStats& stats) {
    // Once is enough for all passes here: none of them blends or tests depth, and as none clears,
    // begin leaves this state alone.
    PipelineState::fullscreen().apply(gl);
    const QSize fine = scaled(scene_size, 4);
    const QSize coarse = scaled(scene_size, 8);
    const auto colour = [hdr_format](const QSize& size) {
        return TargetSpec{size, hdr_format, 0, TargetSpec::Depth::None};
    };
    GlProgram* bright = glow ? m_bright.get(gl, m_es) : nullptr;
    GlProgram* blur_x = glow ? m_blur.get(gl, m_es) : nullptr;
    GlProgram* blur_add = glow ? m_blur_add.get(gl, m_es) : nullptr;
    // The chain stops at the first failure, which may leave some targets allocated; the release
    // below frees those.
    const bool glowing = bright && blur_x && blur_add && m_bright_target.ensure(gl, colour(fine)) &&
                         m_fine_temp.ensure(gl, colour(fine)) && m_fine.ensure(gl, colour(fine)) &&
                         m_coarse_temp.ensure(gl, colour(coarse)) && m_coarse.ensure(gl, colour(coarse));
    if (!glowing)
        release_glow(gl);
    if (glowing) {
        PassDesc{"glow bright", m_bright_target.framebuffer(), fine, std::nullopt, false}.begin(gl);
        gl.glUseProgram(bright->id());
        bind_texture(gl, 0, scene, bright->uniform(gl, "u_source"));
        gl.glUniform2f(bright->uniform(gl, "u_source_texel"), 1.0f / float(scene_size.width()),
                       1.0f / float(scene_size.height()));
        gl.glUniform1f(bright->uniform(gl, "u_threshold"), env.glow.hdr_threshold);
        gl.glUniform1f(bright->uniform(gl, "u_hdr_scale"), env.glow.hdr_scale);
        gl.glUniform1f(bright->uniform(gl, "u_bloom"), env.glow.bloom);
        m_triangle.draw(gl, stats);
        // The coarse level must be finished first, as the fine blur adds it in. Both start from
        // the bright target: for a 1920×1080 scene that is 480×270, blurred to 240×135 and then
        // again at 480×270.
        blur(gl, m_bright_target.color_texture(), fine, m_coarse_temp, m_coarse, *blur_x, 0, stats);
        blur(gl, m_bright_target.color_texture(), fine, m_fine_temp, m_fine, *blur_add,
             m_coarse.color_texture(), stats);
    }

    // The edge filter runs on the tone-mapped picture in a pass of its own: a broken one, or a
    // target refused, leaves the picture unfiltered rather than black.
    GlProgram* edges = fxaa ? m_edges.get(gl, m_es) : nullptr;
    // The intermediate picture is allocated only once both programs it depends on exist. The
    // glowing flag serves as an index, 0 or 1, to pick the matching composite variant.
    const bool filtering = edges && m_composites[true][glowing].get(gl, m_es) &&
                           m_picture.ensure(gl, {output_size, GL_RGBA8, 0, TargetSpec::Depth::None});
    if (!filtering)
        m_picture.release(gl);
    // When filtering, this returns the program already built above; otherwise it may build the
    // unfiltered variant. If that fails, the output is left untouched.
    GlProgram* program = m_composites[filtering][glowing].get(gl, m_es);
    if (!program)
        return;
    PassDesc{"composite", filtering ? m_picture.framebuffer() : output, output_size, std::nullopt, false}
        .begin(gl);
    gl.glUseProgram(program->id());
    bind_texture(gl, 0, scene, program->uniform(gl, "u_scene"));
    if (glowing) {
        bind_texture(gl, 1, m_fine.color_texture(), program->uniform(gl, "u_glow"));
        gl.glUniform1f(program->uniform(gl, "u_glow_intensity"), env.glow.intensity);
    }
    gl.glUniform1f(program->uniform(gl, "u_exposure"), env.tone_map.exposure);
    gl.glUniform1f(program->uniform(gl, "u_white"), env.tone_map.white);
    m_triangle.draw(gl, stats);
    if (!filtering)
        return;
    PassDesc{"edge filter", output, output_size, std::nullopt, false}.begin(gl);
    gl.glUseProgram(edges->id());
    bind_texture(gl, 0, m_picture.color_texture(), edges->uniform(gl, "u_picture"));
    // The intermediate picture has the output's size, so one texel is taken from that and not from
    // the scene.
    gl.glUniform2f(edges->uniform(gl, "u_texel"), 1.0f / float(output_size.width()),
                   1.0f / float(output_size.height()));
    m_triangle.draw(gl, stats);
}

// The first program is dereferenced unchecked, so the caller must have got m_blur successfully
// beforehand, as render does. `second` may be that same program or the adding variant; an `add` of
// 0, which names no texture, means there is nothing to add.
void PostProcess::blur(QOpenGLExtraFunctions& gl, GLuint source, const QSize& source_size, RenderTarget& temp,
                       RenderTarget& out, GlProgram& second, GLuint add, FrameStats& stats) {
    // Horizontal into the temporary (resampling to its size), then vertical into the level.
    GlProgram& first = *m_blur.get(gl, m_es);
    gl.glUseProgram(first.id());
    PassDesc{"glow blur x", temp.framebuffer(), temp.size(), std::nullopt, false}.begin(gl);
    bind_texture(gl, 0, source, first.uniform(gl, "u_source"));
    // The step is one texel of the texture being read, not of the target: 1/480 when a
    // 480-pixel-wide source goes into a 240-pixel-wide level.
    gl.glUniform2f(first.uniform(gl, "u_step"), 1.0f / float(source_size.width()), 0.0f);
    m_triangle.draw(gl, stats);
    gl.glUseProgram(second.id());
    PassDesc{"glow blur y", out.framebuffer(), out.size(), std::nullopt, false}.begin(gl);
    bind_texture(gl, 0, temp.color_texture(), second.uniform(gl, "u_source"));
    if (add != 0)
        bind_texture(gl, 1, add, second.uniform(gl, "u_add"));
    // This pass reads the temporary, so the step now comes from its height, 1/135 for a 240×135
    // level.
    gl.glUniform2f(second.uniform(gl, "u_step"), 0.0f, 1.0f / float(temp.size().height()));
    m_triangle.draw(gl, stats);
}
