#pragma once
#include "render/draw_list.h"
#include "render/forward_pass.h"
#include "render/fullscreen_triangle.h"
#include "render/gl_program.h"
#include "render/lazy_program.h"
#include "render/gpu_mesh_cache.h"
#include "render/gpu_texture_cache.h"
#include "render/label_pass.h"
#include "render/post_process.h"
#include "render/render_quality.h"
#include "render/render_target.h"
#include "render/shader_sources.h"
#include "render/shadow_pass.h"

#include <QOpenGLExtraFunctions>

// Draws a scene into a framebuffer with the current GL context: shadow map, forward shading
// into an HDR target (multisampled and resolved when asked), glow, tone mapping with the edge
// filter where there are no samples to smooth edges, labels.
// Not tied to a widget, so an offscreen context can use it too. GPU objects are made on first
// use; release() must run with the same context current before the context goes away.
class Renderer final {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // With the context current; false (with a warning) when the shaders do not build.
    bool initialize();
    void release();
    bool is_initialized() const { return m_gl != nullptr; }

    const RenderQuality& quality() const { return m_quality; }
    void set_quality(const RenderQuality& quality) { m_quality = quality; }
    // Draws the key light's shadow map into a corner of the picture.
    void set_show_shadow_map(bool show) { m_show_shadow_map = show; }

    // `size` is in device pixels; `pixel_ratio` is device pixels per widget pixel. The scene's
    // camera must already know the view's size in widget pixels. `preview` draws with the
    // quality's preview instead.
    void render(const Scene& scene, GLuint target, const QSize& size, float pixel_ratio,
                bool preview = false);

    // The GPU copies of the materials' textures.
    const GpuTextureCache& textures() const { return m_textures; }

private:
    QVector4D background_clear(const Environment& env, bool glow) const;
    void draw_shadow_map(const QSize& size, FrameStats& stats);

    QOpenGLExtraFunctions* m_gl = nullptr;
    bool m_es = false;
    GLenum m_hdr_format = GL_RGBA16F;
    int m_max_samples = 0;
    RenderQuality m_quality;
    bool m_show_shadow_map = false;
    GpuMeshCache m_meshes;
    GpuTextureCache m_textures;
    DrawList m_list;
    ShadowPass m_shadow;
    ForwardPass m_forward;
    PostProcess m_post;
    LabelPass m_labels;
    LazyProgram m_debug{"shadow map view", ShaderSources::FULLSCREEN_VERTEX,
                        ShaderSources::SHADOW_VIEW_FRAGMENT};
    FullscreenTriangle m_debug_triangle;
    RenderTarget m_multisampled{"scene multisampled"};
    RenderTarget m_scene{"scene"};
};
