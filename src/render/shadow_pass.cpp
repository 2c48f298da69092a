/*
 * Picks the shadow casters from the opaque items, fits an orthographic light camera around them
 * and draws their depth. render() builds a signature of meshes and world matrices and keeps the
 * old map when that and the light direction match the last drawing. The matrix and texel size
 * change only in fit(), just before a redraw, so they stay in step with the map's contents.
 */
#include "render/shadow_pass.h"

#include "render/pass_state.h"
#include "render/shader_sources.h"

#include <algorithm>

bool ShadowPass::initialize(QOpenGLExtraFunctions&, bool es) {
    m_es = es;
    return true;
}

void ShadowPass::release(QOpenGLExtraFunctions& gl) {
    m_program.release(gl);
    release_map(gl);
}

void ShadowPass::release_map(QOpenGLExtraFunctions& gl) {
    m_target.release(gl);
    m_drawn.clear();
}

bool ShadowPass::render(QOpenGLExtraFunctions& gl, const DrawList& list, const DirectionalLight& light,
                        const QVector3D& camera_position, GpuMeshCache& meshes, FrameStats& stats) {
    std::vector<const DrawItem*> casters;
    std::vector<Caster> signature;
    for (const DrawItem& item : list.opaque()) {
        if (!item.material->cast_shadow || item.material->unshaded)
            continue;
        // Distance is measured from the camera to the centre of the bounds, so a camera move can
        // add or drop a caster, which changes the signature and redraws the map.
        if ((item.world_bounds.center() - camera_position).length() > light.shadow_max_distance)
            continue;
        casters.push_back(&item);
        signature.push_back({item.mesh->get(), item.world});
    }
    GlProgram* program = casters.empty() ? nullptr : m_program.get(gl, m_es);
    if (!program) {
        m_drawn.clear();
        return false;
    }
    const TargetSpec spec{QSize(MAP_SIZE, MAP_SIZE), 0, 0, TargetSpec::Depth::Texture};
    // Must be read before ensure(): a map just created holds no depths yet and may not be reused.
    const bool fresh = m_target.framebuffer() == 0;
    if (!m_target.ensure(gl, spec))
        return false;
    if (!fresh && signature == m_drawn && light.direction == m_drawn_direction)
        return true;
    m_drawn = std::move(signature);
    m_drawn_direction = light.direction;
    fit(casters, light.direction);

    PassDesc{"shadow", m_target.framebuffer(), spec.size, std::nullopt, true}.begin(gl);
    PipelineState state = PipelineState::opaque();
    // Back faces only would leave thin parts without shadow; draw both and bias by slope.
    state.cull = PipelineState::Cull::None;
    state.depth_bias_slope = 2.0f;
    state.depth_bias_constant = 2.0f;
    state.apply(gl);
    gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl.glUseProgram(program->id());
    const GLint mvp_location = program->uniform(gl, "u_model_view_proj");
    for (const DrawItem* item : casters) {
        const GpuMesh& gpu = meshes.get(gl, *item->mesh);
        const QMatrix4x4 mvp = m_light_view_proj * item->world;
        gl.glUniformMatrix4fv(mvp_location, 1, GL_FALSE, mvp.constData());
        gl.glBindVertexArray(gpu.vertex_array);
        gl.glDrawElements(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr);
        stats.draw_calls += 1;
        stats.primitives += gpu.index_count / 3;
    }
    gl.glBindVertexArray(0);
    // The mask is global GL state and also governs clears, so leaving it off would keep later
    // passes from writing colour.
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return true;
}

void ShadowPass::fit(const std::vector<const DrawItem*>& casters, const QVector3D& direction) {
    Aabb world = casters.front()->world_bounds;
    for (const DrawItem* item : casters)
        world = world.merged(item->world_bounds);
    const QVector3D centre = world.center();
    // lookAt() needs an up vector that is not parallel to the view; a light straight down, (0, -1,
    // 0), takes x instead.
    const QVector3D up =
        std::abs(direction.y()) > 0.99f ? QVector3D(1.0f, 0.0f, 0.0f) : QVector3D(0.0f, 1.0f, 0.0f);
    QMatrix4x4 view;
    view.lookAt(centre - direction, centre, up);
    const Aabb box = world.transformed(view);
    // Receivers beyond the casters (a floor below a table) must still fall inside the depth
    // range; nearer than the casters nothing can be shadowed.
    const float margin = 0.02f;
    const float receiver_depth = 5.0f;
    QMatrix4x4 projection;
    // View space looks along -z, so the box's largest z is nearest. For z from -3 to 1, near is
    // -1.02 and far is 8; a negative near is valid in an orthographic projection.
    projection.ortho(box.min.x() - margin, box.max.x() + margin, box.min.y() - margin, box.max.y() + margin,
                     -box.max.z() - margin, -box.min.z() + receiver_depth);
    m_light_view_proj = projection * view;
    m_texel_world = std::max(box.size().x(), box.size().y()) / float(MAP_SIZE);
}
