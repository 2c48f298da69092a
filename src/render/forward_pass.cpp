/*
 * Draws the opaque and then the blended items of a draw list, picking a shader variant for each
 * material. render() builds a key from the material, the light counts and the shadow, and
 * variant() finds or builds the program for it. Camera and light uniforms are sent once per
 * variant and frame, material and transform uniforms with each draw. A GL context must be current
 * throughout, and initialize() must come before render() because materials that lack a map use its
 * white texel.
 */
#include "render/forward_pass.h"

#include "render/color_math.h"
#include "render/gl_label.h"
#include "render/pass_state.h"
#include "render/shader_sources.h"
#include "render/shadow_pass.h"

#include <algorithm>
#include <array>

namespace {

// The colour is linearised before scaling, so the energy multiplies light rather than encoded
// values: white at energy 2 gives 2 in each channel.
QVector3D radiance(const QColor& color, float energy) { return ColorMath::linear_rgb(color) * energy; }

constexpr GLenum ALBEDO_UNIT = GL_TEXTURE1;
constexpr GLenum EMISSION_UNIT = GL_TEXTURE2;

// Selects the shader variant in render() and the map binding in draw(); both must use this same
// test, or a textured shader would run with maps left from an earlier draw.
bool textured(const Material& m) { return m.albedo_texture || m.emission_texture; }

PipelineState state_for(const Material& m) {
    PipelineState s = PipelineState::opaque();
    s.cull = m.double_sided ? PipelineState::Cull::None : PipelineState::Cull::Back;
    if (m.blend != BlendMode::Opaque) {
        // Blended surfaces are tested against the opaque scene but hide nothing themselves.
        s.depth_write = false;
        // A blend mode other than Opaque and Alpha is drawn as additive.
        s.blend = m.blend == BlendMode::Alpha ? PipelineState::Blend::Alpha : PipelineState::Blend::Additive;
    }
    return s;
}

} // namespace

bool ForwardPass::initialize(QOpenGLExtraFunctions& gl, bool es) {
    m_es = es;
    const quint8 white[4] = {255, 255, 255, 255};
    gl.glGenTextures(1, &m_white);
    gl.glBindTexture(GL_TEXTURE_2D, m_white);
    GlLabel::set(GlLabel::TEXTURE, m_white, "white texel");
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_white_bytes.set(4);
    // The common variants up front, so that a broken shader shows at start-up.
    return variant(gl, {false, false, false, 1, 0}) && variant(gl, {true, false, false, 0, 0}) &&
           variant(gl, {true, false, true, 0, 0});
}

void ForwardPass::release(QOpenGLExtraFunctions& gl) {
    // Programs are released explicitly while the context is current, before the map entries are
    // destroyed.
    for (auto& [key, v] : m_variants)
        v.program.release(gl);
    m_variants.clear();
    if (m_white)
        gl.glDeleteTextures(1, &m_white);
    m_white = 0;
    m_white_bytes.set(0);
}

// The placeholders are replaced by number, not by position, so %5 may stand on the third line.
// Flags become 0 or 1: a lit, shadowed, untextured variant with two directional lights and one
// point light gets UNSHADED 0, SHADOWS 1, TEXTURED 0, DIRECTIONAL_COUNT 2 and POINT_COUNT 1.
QByteArray ForwardPass::defines(bool unshaded, bool shadows, int directional, int point, bool textured) {
    return QByteArrayLiteral("#define UNSHADED %1\n#define SHADOWS %2\n#define TEXTURED %5\n"
                             "#define DIRECTIONAL_COUNT %3\n#define POINT_COUNT %4\n")
        .replace("%1", QByteArray::number(unshaded))
        .replace("%2", QByteArray::number(shadows))
        .replace("%3", QByteArray::number(directional))
        .replace("%4", QByteArray::number(point))
        .replace("%5", QByteArray::number(textured));
}

ForwardPass::Variant* ForwardPass::variant(QOpenGLExtraFunctions& gl, const Key& key) {
    // A failed build leaves its entry in the map with program id 0, so later calls return null at
    // once instead of compiling the broken shader again for each item.
    if (const auto it = m_variants.find(key); it != m_variants.end())
        return it->second.program.id() ? &it->second : nullptr;
    // References into a std::map survive later insertions, so the returned pointer stays good
    // until release() clears the map.
    Variant& v = m_variants[key];
    if (!v.program.build(gl, m_es, "forward", ShaderSources::FORWARD_VERTEX, ShaderSources::FORWARD_FRAGMENT,
                         defines(key.unshaded, key.shadows, key.directional, key.point, key.textured)))
        return nullptr;
    const auto u = [&](const char* name) { return v.program.uniform(gl, name); };
    // This is aggregate initialisation: the names must follow the declaration order of Uniforms
    // exactly, as a swapped pair would still compile. A uniform that the variant lacks gets
    // location −1, which the glUniform calls ignore, so the callers need not test for it.
    v.u = {u("u_model"),
           u("u_normal_matrix"),
           u("u_view_proj"),
           u("u_light_view_proj"),
           u("u_shadow_normal_offset"),
           u("u_albedo"),
           u("u_metallic"),
           u("u_roughness"),
           u("u_emission"),
           u("u_camera_position"),
           u("u_ambient"),
           u("u_directional_direction"),
           u("u_directional_radiance"),
           u("u_point_position"),
           u("u_point_radiance"),
           u("u_point_range"),
           u("u_shadow_map"),
           u("u_shadow_texel"),
           u("u_albedo_map"),
           u("u_emission_map")};
    return &v;
}

void ForwardPass::render(QOpenGLExtraFunctions& gl, const Scene& scene, const DrawList& list,
                         const Shadow& shadow, GpuMeshCache& meshes, GpuTextureCache& textures,
                         FrameStats& stats) {
    // The counter is raised before use, so the first frame is 1 and a new variant, which starts at
    // 0, is sure to receive its uniforms.
    ++m_frame;
    // Other code may have changed the GL state since the last call, so the first draw must apply
    // its state in full.
    m_applied.reset();
    // The counts are capped as in set_frame_uniforms(), so the array sizes compiled into the
    // shader match the number of elements uploaded. Lights beyond the maximum are ignored in list
    // order.
    const Key lit{false, shadow.enabled, false,
                  std::min(int(scene.directional_lights().size()), Scene::MAX_DIRECTIONAL_LIGHTS),
                  std::min(int(scene.point_lights().size()), Scene::MAX_POINT_LIGHTS)};
    const Key unlit{true, false, false, 0, 0};
    GLuint current = 0;
    // Opaque items must come first: blended ones are tested against their depth and mixed with
    // their colour.
    for (const auto* items : {&list.opaque(), &list.blended()}) {
        for (const DrawItem& item : *items) {
            Key key = item.material->unshaded ? unlit : lit;
            key.textured = textured(*item.material);
            Variant* v = variant(gl, key);
            // An item whose shader does not build is left out, and the rest of the frame is still
            // drawn.
            if (!v)
                continue;
            if (v->program.id() != current) {
                current = v->program.id();
                gl.glUseProgram(current);
            }
            // Uniform values belong to the program and survive a switch to another, so one upload
            // per frame is enough. It must follow glUseProgram, since glUniform writes to the
            // program in use.
            if (v->frame != m_frame) {
                set_frame_uniforms(gl, *v, scene, shadow);
                v->frame = m_frame;
            }
            draw(gl, *v, item, meshes, textures, stats);
        }
    }
    // The index buffer binding is part of the vertex array, so a later bind elsewhere could
    // otherwise change a cached mesh. The last program and pipeline state stay in place.
    gl.glBindVertexArray(0);
}

void ForwardPass::set_frame_uniforms(QOpenGLExtraFunctions& gl, const Variant& v, const Scene& scene,
                                     const Shadow& shadow) const {
    const Uniforms& u = v.u;
    const Camera& camera = scene.camera();
    // Takes world space to eye space and then to clip space. Qt stores matrices by column as GL
    // expects, hence GL_FALSE for the transpose flag.
    const QMatrix4x4 view_proj = camera.projection_matrix() * camera.view_matrix();
    gl.glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, view_proj.constData());
    const QVector3D eye = camera.position();
    gl.glUniform3f(u.camera_position, eye.x(), eye.y(), eye.z());
    const Environment& env = scene.environment();
    const QVector3D ambient = radiance(env.ambient_color, env.ambient_energy);
    gl.glUniform3f(u.ambient, ambient.x(), ambient.y(), ambient.z());

    const auto& directional = scene.directional_lights();
    const int nd = std::min(int(directional.size()), Scene::MAX_DIRECTIONAL_LIGHTS);
    std::array<QVector3D, Scene::MAX_DIRECTIONAL_LIGHTS> dir{}, dir_rad{};
    for (int i = 0; i < nd; ++i) {
        // normalized() returns a zero vector for a zero direction, so no NaN reaches the shader
        // from it.
        dir[size_t(i)] = directional[size_t(i)].direction.normalized();
        dir_rad[size_t(i)] = radiance(directional[size_t(i)].color, directional[size_t(i)].energy);
    }
    gl.glUniform3fv(u.directional_direction, nd, &dir[0][0]);
    gl.glUniform3fv(u.directional_radiance, nd, &dir_rad[0][0]);

    const auto& points = scene.point_lights();
    const int np = std::min(int(points.size()), Scene::MAX_POINT_LIGHTS);
    std::array<QVector3D, Scene::MAX_POINT_LIGHTS> pos{}, pos_rad{};
    std::array<float, Scene::MAX_POINT_LIGHTS> range{};
    for (int i = 0; i < np; ++i) {
        const PointLight& p = points[size_t(i)];
        pos[size_t(i)] = p.position;
        pos_rad[size_t(i)] = radiance(p.color, p.energy);
        // Keeps a zero or negative range from reaching the shader.
        range[size_t(i)] = std::max(p.range, 1e-3f);
    }
    gl.glUniform3fv(u.point_position, np, &pos[0][0]);
    gl.glUniform3fv(u.point_radiance, np, &pos_rad[0][0]);
    gl.glUniform1fv(u.point_range, np, range.data());

    // A sampler uniform takes the unit's index, not its enum: GL_TEXTURE1 − GL_TEXTURE0 = 1.
    gl.glUniform1i(u.albedo_map, int(ALBEDO_UNIT - GL_TEXTURE0));
    gl.glUniform1i(u.emission_map, int(EMISSION_UNIT - GL_TEXTURE0));
    // Only the shadowed variant has a shadow sampler, so no draw ever samples an unbound map.
    if (shadow.enabled) {
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, shadow.depth_texture);
        gl.glUniform1i(u.shadow_map, 0);
        const float texel = 1.0f / float(ShadowPass::MAP_SIZE);
        gl.glUniform2f(u.shadow_texel, texel, texel);
        gl.glUniformMatrix4fv(u.light_view_proj, 1, GL_FALSE, shadow.light_view_proj.constData());
        gl.glUniform1f(u.shadow_normal_offset, shadow.normal_offset);
    }
}

void ForwardPass::bind_maps(QOpenGLExtraFunctions& gl, const Material& m, GpuTextureCache& textures) const {
    // An upload binds on the active unit, so each map is fetched on its own unit; unit 0, which
    // holds the shadow map, is left alone.
    const std::pair<GLenum, const std::shared_ptr<const Texture>*> maps[] = {
        {ALBEDO_UNIT, &m.albedo_texture}, {EMISSION_UNIT, &m.emission_texture}};
    for (const auto& [unit, texture] : maps) {
        gl.glActiveTexture(unit);
        const GLuint id = *texture ? textures.get(gl, *texture) : 0;
        gl.glBindTexture(GL_TEXTURE_2D, id ? id : m_white);
    }
    // Leaves unit 0 active, as the shadow set-up does.
    gl.glActiveTexture(GL_TEXTURE0);
}

void ForwardPass::draw(QOpenGLExtraFunctions& gl, const Variant& v, const DrawItem& item,
                       GpuMeshCache& meshes, GpuTextureCache& textures, FrameStats& stats) {
    const Uniforms& u = v.u;
    const Material& m = *item.material;
    const PipelineState state = state_for(m);
    // Neighbouring items with equal state skip the GL calls; render() empties m_applied at the
    // start of each frame.
    if (!m_applied || !(*m_applied == state)) {
        state.apply(gl);
        m_applied = state;
    }
    const GpuMesh& gpu = meshes.get(gl, *item.mesh);
    gl.glUniformMatrix4fv(u.model, 1, GL_FALSE, item.world.constData());
    gl.glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, item.normal_matrix.constData());
    const QVector3D albedo = ColorMath::linear_rgb(m.albedo);
    // Alpha is coverage, not light, so it is passed on without the sRGB conversion.
    gl.glUniform4f(u.albedo, albedo.x(), albedo.y(), albedo.z(), float(m.albedo.alphaF()));
    gl.glUniform1f(u.metallic, std::clamp(m.metallic, 0.0f, 1.0f));
    gl.glUniform1f(u.roughness, std::clamp(m.roughness, 0.0f, 1.0f));
    const QVector3D emission = radiance(m.emission, m.emission_energy);
    gl.glUniform3f(u.emission, emission.x(), emission.y(), emission.z());
    if (textured(m))
        bind_maps(gl, m, textures);
    gl.glBindVertexArray(gpu.vertex_array);
    // The null pointer is an offset of 0 into the index buffer held by the vertex array. With 36
    // indices, the statistics below grow by 12 primitives.
    gl.glDrawElements(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr);
    stats.objects += 1;
    stats.draw_calls += 1;
    stats.primitives += gpu.index_count / 3;
}
