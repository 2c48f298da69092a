#pragma once
#include "render/draw_list.h"
#include "render/lazy_program.h"
#include "render/gpu_mesh_cache.h"
#include "render/lights.h"
#include "render/render_stats.h"
#include "render/render_target.h"
#include "render/shader_sources.h"

#include <QMatrix4x4>
#include <vector>

// The key light's orthographic shadow map, fitted around the shadow casters. The map is
// drawn again only when a caster or the light has changed, so a moving camera costs nothing.
class ShadowPass final {
public:
    static constexpr int MAP_SIZE = 2048;

    bool initialize(QOpenGLExtraFunctions& gl, bool es);
    void release(QOpenGLExtraFunctions& gl);
    // Frees the map while shadows are off (the quality tier or the light says so).
    void release_map(QOpenGLExtraFunctions& gl);

    // False when nothing casts a shadow (the map is then not to be sampled).
    bool render(QOpenGLExtraFunctions& gl, const DrawList& list, const DirectionalLight& light,
                const QVector3D& camera_position, GpuMeshCache& meshes, FrameStats& stats);

    const QMatrix4x4& light_view_proj() const { return m_light_view_proj; }
    GLuint depth_texture() const { return m_target.depth_texture(); }
    // World size of one texel, for the normal offset of receivers.
    float texel_world_size() const { return m_texel_world; }

private:
    struct Caster {
        const Mesh* mesh;
        QMatrix4x4 world;
        bool operator==(const Caster&) const = default;
    };
    void fit(const std::vector<const DrawItem*>& casters, const QVector3D& direction);

    // Built when a picture first has shadows.
    LazyProgram m_program{"shadow depth", ShaderSources::DEPTH_VERTEX, ShaderSources::DEPTH_FRAGMENT};
    bool m_es = false;
    RenderTarget m_target{"shadow map"};
    QMatrix4x4 m_light_view_proj;
    float m_texel_world = 0.0f;
    std::vector<Caster> m_drawn;
    QVector3D m_drawn_direction;
};
