#pragma once
#include "render/draw_list.h"
#include "render/gl_program.h"
#include "render/gpu_bytes.h"
#include "render/gpu_mesh_cache.h"
#include "render/gpu_texture_cache.h"
#include "render/pass_state.h"
#include "render/render_stats.h"

#include <QMatrix4x4>
#include <map>
#include <optional>

// The scene's surfaces shaded with the PBR-lite model: opaque first, then blended ones. The
// shader is specialised by light counts, shadow, unshaded and textured, each variant built on
// first use. A textured material samples its colour map on texture unit 1 and its emission map
// on unit 2 (a white texel stands in for a missing one); the shadow map keeps unit 0.
class ForwardPass final {
public:
    struct Shadow {
        bool enabled = false;
        GLuint depth_texture = 0;
        QMatrix4x4 light_view_proj;
        float normal_offset = 0.0f;
    };

    bool initialize(QOpenGLExtraFunctions& gl, bool es);
    void release(QOpenGLExtraFunctions& gl);

    // Draws into the bound framebuffer, which the caller has cleared.
    void render(QOpenGLExtraFunctions& gl, const Scene& scene, const DrawList& list, const Shadow& shadow,
                GpuMeshCache& meshes, GpuTextureCache& textures, FrameStats& stats);

    // The "#define" lines that specialise the shader into one variant.
    static QByteArray defines(bool unshaded, bool shadows, int directional, int point, bool textured);

private:
    struct Uniforms {
        GLint model, normal_matrix, view_proj, light_view_proj, shadow_normal_offset;
        GLint albedo, metallic, roughness, emission;
        GLint camera_position, ambient;
        GLint directional_direction, directional_radiance;
        GLint point_position, point_radiance, point_range;
        GLint shadow_map, shadow_texel;
        GLint albedo_map, emission_map;
    };
    struct Variant {
        GlProgram program;
        Uniforms u{};
        quint64 frame = 0; // the frame whose lights and camera it holds
    };
    struct Key {
        bool unshaded, shadows, textured;
        int directional, point;
        auto operator<=>(const Key&) const = default;
    };

    Variant* variant(QOpenGLExtraFunctions& gl, const Key& key);
    void set_frame_uniforms(QOpenGLExtraFunctions& gl, const Variant& v, const Scene& scene,
                            const Shadow& shadow) const;
    void draw(QOpenGLExtraFunctions& gl, const Variant& v, const DrawItem& item, GpuMeshCache& meshes,
              GpuTextureCache& textures, FrameStats& stats);
    void bind_maps(QOpenGLExtraFunctions& gl, const Material& m, GpuTextureCache& textures) const;

    bool m_es = false;
    quint64 m_frame = 0;
    GLuint m_white = 0; // 1 × 1, the map of a textured material that lacks one
    GpuBytes m_white_bytes;
    std::map<Key, Variant> m_variants;
    std::optional<PipelineState> m_applied; // skips redundant state changes between draws
};
