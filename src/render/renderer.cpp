#include "render/renderer.h"

#include "render/color_math.h"
#include "render/pass_state.h"
#include "render/shader_sources.h"

#include <QOpenGLContext>
#include <algorithm>
#include <cmath>

bool Renderer::initialize() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    release();
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    m_es = context->isOpenGLES();
    // ES 3.0 and WebGL 2 render to float targets only with EXT_color_buffer_float.
    m_hdr_format = !m_es || context->hasExtension(QByteArrayLiteral("GL_EXT_color_buffer_float")) ? GL_RGBA16F
                                                                                                  : GL_RGBA8;
    gl->glGetIntegerv(GL_MAX_SAMPLES, &m_max_samples);
    // Only what a first picture draws with is built here; the programs of shadows and glow
    // follow with the first picture that has them.
    if (!m_shadow.initialize(*gl, m_es) || !m_forward.initialize(*gl, m_es) ||
        !m_post.initialize(*gl, m_es) || !m_labels.initialize(*gl, m_es)) {
        m_gl = gl;
        release();
        return false;
    }
    m_debug_triangle.initialize(*gl, "shadow map view");
    m_gl = gl;
    return true;
}

void Renderer::release() {
    if (!m_gl)
        return;
    QOpenGLExtraFunctions& gl = *m_gl;
    m_meshes.release(gl);
    m_textures.release(gl);
    m_shadow.release(gl);
    m_forward.release(gl);
    m_post.release(gl);
    m_labels.release(gl);
    m_debug.release(gl);
    m_debug_triangle.release(gl);
    m_multisampled.release(gl);
    m_scene.release(gl);
    m_gl = nullptr;
}

QVector4D Renderer::background_clear(const Environment& env, bool glow) const {
    // Chosen so that after glow (a flat background glows by its bloom share at each of the
    // two levels) and tone mapping the background shows exactly its own colour.
    const float gain = glow ? 1.0f + 2.0f * env.glow.bloom * env.glow.intensity : 1.0f;
    const QColor& c = env.background;
    const auto channel = [&](qreal v) {
        return ColorMath::inverse_filmic(ColorMath::srgb_to_linear(float(v)), env.tone_map) / gain;
    };
    return {channel(c.redF()), channel(c.greenF()), channel(c.blueF()), 1.0f};
}

void Renderer::render(const Scene& scene, GLuint target, const QSize& size, float pixel_ratio, bool preview) {
    if (!m_gl || size.isEmpty())
        return;
    QOpenGLExtraFunctions& gl = *m_gl;
    const RenderQuality quality = preview ? m_quality.preview() : m_quality;
    FrameStats stats;
    m_list.collect(scene);

    const float scale = std::clamp(quality.render_scale, 0.1f, 1.0f);
    const QSize scene_size(std::max(1, int(std::lround(size.width() * scale))),
                           std::max(1, int(std::lround(size.height() * scale))));

    ForwardPass::Shadow shadow;
    const auto& lights = scene.directional_lights();
    if (quality.shadows && !lights.empty() && lights.front().shadow &&
        m_shadow.render(gl, m_list, lights.front(), scene.camera().position(), m_meshes, stats)) {
        shadow = {true, m_shadow.depth_texture(), m_shadow.light_view_proj(),
                  1.5f * m_shadow.texel_world_size()};
    } else {
        m_shadow.release_map(gl);
    }

    // A driver may refuse multisampled float targets (WebGL 2 caps their samples): then the
    // view draws without multisampling rather than not at all.
    int samples = std::min(quality.msaa, m_max_samples);
    if (samples > 0 &&
        !(m_multisampled.ensure(gl, {scene_size, m_hdr_format, samples, TargetSpec::Depth::Renderbuffer}) &&
          m_scene.ensure(gl, {scene_size, m_hdr_format, 0, TargetSpec::Depth::None})))
        samples = 0;
    bool ready = true;
    GLuint draw_target = m_multisampled.framebuffer();
    if (samples == 0) {
        m_multisampled.release(gl);
        ready = m_scene.ensure(gl, {scene_size, m_hdr_format, 0, TargetSpec::Depth::Renderbuffer});
        draw_target = m_scene.framebuffer();
    }
    if (!ready) {
        const QColor& bg = scene.environment().background;
        PassDesc{"fallback", target, size,
                 QVector4D(float(bg.redF()), float(bg.greenF()), float(bg.blueF()), 1.0f), false}
            .begin(gl);
        RenderStats::add_frame(stats);
        return;
    }

    const bool glow = quality.glow;
    PassDesc{"scene", draw_target, scene_size, background_clear(scene.environment(), glow), true}.begin(gl);
    m_forward.render(gl, scene, m_list, shadow, m_meshes, m_textures, stats);
    if (samples > 0)
        resolve_blit(gl, m_multisampled.framebuffer(), m_scene.framebuffer(), scene_size);

    // The edge filter stands in for multisampling, and also where a driver refused the samples.
    const bool fxaa = samples == 0 && (quality.fxaa || quality.msaa > 0);
    m_post.render(gl, m_scene.color_texture(), scene_size, glow, fxaa, scene.environment(), m_hdr_format,
                  target, size, stats);
    m_labels.render(gl, scene.camera(), m_list, size, pixel_ratio, stats);
    if (m_show_shadow_map && shadow.enabled)
        draw_shadow_map(size, stats);

    // Leave depth, culling and blending off, as GL starts out.
    PipelineState::fullscreen().apply(gl);
    gl.glUseProgram(0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    m_meshes.sweep(gl);
    m_textures.sweep(gl);
    RenderStats::add_frame(stats);
}

void Renderer::draw_shadow_map(const QSize& size, FrameStats& stats) {
    QOpenGLExtraFunctions& gl = *m_gl;
    GlProgram* debug = m_debug.get(gl, m_es);
    if (!debug)
        return;
    const int side = std::min(size.width(), size.height()) / 3;
    gl.glViewport(0, 0, side, side);
    PipelineState::fullscreen().apply(gl);
    gl.glUseProgram(debug->id());
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, m_shadow.depth_texture());
    // Read raw depths for the view, then give the map back its comparison for shading.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    gl.glUniform1i(debug->uniform(gl, "u_texture"), 0);
    m_debug_triangle.draw(gl, stats);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.glViewport(0, 0, size.width(), size.height());
}
