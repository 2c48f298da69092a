/*
 * Assembles a demonstration scene of the optical models, with its lights and a camera position.
 * all_models supplies placements; build turns each one into a holder node with a model and a
 * label, and joins those at z = 0 with beam segments in list order. set_up_lights and orbit do not
 * depend on build. build adds to the scene's root without clearing it, so a second call adds
 * everything again.
 */
#include "showcase_scene.h"

#include "render/label_node.h"
#include "render/mesh_shapes.h"

#include <QtMath>

namespace Showcase {
namespace {

// This has to match the beam height the models were made for, or the drawn beams miss their
// optics.
constexpr float BEAM_HEIGHT = 0.1f;

// Unshaded and additive, so the scene's lights do not change the beam and it brightens what lies
// behind it. The alpha is set after the colour because assigning the colour replaces it.
std::shared_ptr<Material> beam_material(const QColor& color, float opacity) {
    auto m = std::make_shared<Material>();
    m->albedo = color;
    m->albedo.setAlphaF(opacity);
    m->unshaded = true;
    m->blend = BlendMode::Additive;
    m->double_sided = true;
    m->cast_shadow = false;
    return m;
}

void add_beam(SceneNode& parent, const QVector3D& from, const QVector3D& to) {
    const QVector3D d = to - from;
    const QColor violet(130, 0, 200);
    // Mixes the violet 45 % towards white: red goes from 130 to 130 + 125 × 0.45, about 186.
    const QColor core = QColor::fromRgbF(violet.redF() + (1 - violet.redF()) * 0.45,
                                         violet.greenF() + (1 - violet.greenF()) * 0.45,
                                         violet.blueF() + (1 - violet.blueF()) * 0.45);
    const struct {
        float radius;
        QColor color;
        float opacity;
    } layers[] = {{0.0016f, core, 0.94f}, {0.006f, violet, 0.42f}};
    for (const auto& layer : layers) {
        auto node = std::make_unique<SceneNode>(QStringLiteral("Beam"));
        node->set_mesh(MeshShapes::cylinder(layer.radius, d.length(), 12));
        node->set_material(beam_material(layer.color, layer.opacity));
        node->set_position((from + to) * 0.5f);
        // The cylinder stands along y about its centre, so it is moved to the midpoint and its
        // axis turned onto the beam. The end points must differ, as their difference gives the
        // direction.
        node->set_rotation(QQuaternion::rotationTo({0, 1, 0}, d.normalized()));
        parent.add_child(std::move(node));
    }
}

} // namespace

// Order matters at z = 0: build links those entries one after another, so one listed out of x
// order would make the beam double back. Eleven entries lie on the line here, giving ten segments
// from x = -0.52 to 0.38.
QList<Placement> all_models() {
    return {
        {"laser_405", -0.52f, 0.0f, 0.0f, "LASER · 405 nm"},
        {"polarizer_rotation_mount", -0.36f, 0.0f, 0.0f, "P1 · 45°"},
        {"half_wave_plate", -0.27f, 0.0f, 0.0f, "λ/2 · 22.5°"},
        {"berek_compensator", -0.18f, 0.0f, 0.0f, "Berek · δ = 90°"},
        {"pbs_cube", -0.10f, 0.0f, 0.0f, "BS"},
        {"lens_mount_f500", -0.03f, 0.0f, 0.0f, "L1 · f = 500 mm"},
        {"bbo_crystal", 0.05f, 0.0f, 0.0f, "BBO · φ = 0°"},
        {"polarizer_film", 0.12f, 0.0f, 0.0f, "|↔⟩ film"},
        {"double_slit_mask", 0.20f, 0.0f, 0.0f, "SLIT · w 200 µm · d 400 µm · double"},
        {"mirror_kinematic", 0.29f, 0.0f, 0.0f, "M1"},
        {"spcm_detector", 0.38f, 0.0f, 0.0f, "D1 · 50 %"},
        {"laser_808", -0.45f, -0.2f, 0.0f, "LASER · 808 nm"},
        {"beam_dump", -0.10f, -0.14f, 90.0f, "BD"},
        {"coincidence_counter", 0.25f, -0.2f, 0.0f, "CC\nD1 12   D2 9   C 4"},
    };
}

void set_up_lights(Scene& scene) {
    Environment& env = scene.environment();
    env.background = QColor(0x07, 0x07, 0x0f);
    env.ambient_color = QColor(0x3a, 0x3a, 0x6a);
    env.ambient_energy = 0.55f;
    DirectionalLight key;
    key.direction = DirectionalLight::direction_from_degrees(-55.0f, 35.0f);
    key.color = QColor(0xff, 0xf4, 0xe6);
    key.energy = 1.6f;
    key.shadow = true;
    DirectionalLight fill;
    fill.direction = DirectionalLight::direction_from_degrees(-30.0f, -120.0f);
    fill.color = QColor(0xaa, 0xb4, 0xff);
    fill.energy = 0.5f;
    // Assigning the whole list replaces the lights already in the scene, so repeated calls do not
    // pile them up.
    scene.directional_lights() = {key, fill};
    scene.point_lights() = {PointLight{{0.0f, 1.4f, 0.3f}, QColor(0xf2, 0xf0, 0xff), 2.5f, 4.0f}};
}

void build(Scene& scene, ModelLibrary& library, const QList<Placement>& placements, const QFont& label_font) {
    SceneNode& root = scene.root();
    if (auto table = library.instantiate(QStringLiteral("optical_table"))) {
        root.add_child(std::move(table));
    } else {
        auto slab = std::make_unique<SceneNode>(QStringLiteral("Table"));
        slab->set_mesh(MeshShapes::box({1.2f, 0.06f, 0.6f}));
        auto m = std::make_shared<Material>();
        m->albedo = QColor::fromRgbF(0.08f, 0.08f, 0.10f);
        m->metallic = 0.6f;
        m->roughness = 0.55f;
        slab->set_material(m);
        // Lowered by half its thickness, which puts the top face at y = 0, where the holders
        // stand.
        slab->set_position({0.0f, -0.03f, 0.0f});
        root.add_child(std::move(slab));
    }
    auto floor = std::make_unique<SceneNode>(QStringLiteral("Floor"));
    floor->set_mesh(MeshShapes::plane({8.0f, 8.0f}));
    auto floor_material = std::make_shared<Material>();
    floor_material->albedo = QColor::fromRgbF(0.05f, 0.05f, 0.08f);
    floor_material->roughness = 0.9f;
    floor_material->cast_shadow = false;
    floor->set_material(floor_material);
    floor->set_position({0.0f, -0.8f, 0.0f});
    root.add_child(std::move(floor));

    std::vector<QVector3D> beam_points;
    int staggered = 0;
    for (const Placement& p : placements) {
        auto holder = std::make_unique<SceneNode>(p.model);
        holder->set_position({p.x, 0.0f, p.z});
        holder->set_rotation_degrees({0.0f, p.yaw_degrees, 0.0f});
        // If the library returns nothing, the holder still gets its label and its beam point.
        if (auto model = library.instantiate(p.model))
            holder->add_child(std::move(model));
        auto label = std::make_unique<LabelNode>(QStringLiteral("Label"));
        label->set_font(label_font);
        label->set_text(p.label);
        label->set_color(QColor(0xe8, 0xe6, 0xf5));
        label->set_outline_color(QColor(0x07, 0x07, 0x0f));
        // Every second label is raised from 0.175 to 0.21 to keep neighbouring texts apart.
        // Placements off the beam line count too.
        label->set_position({0.0f, BEAM_HEIGHT + 0.075f + (staggered++ % 2 ? 0.035f : 0.0f), 0.0f});
        holder->add_child(std::move(label));
        if (p.z == 0.0f)
            beam_points.push_back({p.x, BEAM_HEIGHT, 0.0f});
        root.add_child(std::move(holder));
    }
    auto beams = std::make_unique<SceneNode>(QStringLiteral("Beams"));
    // With fewer than two points the loop does not run; size() - 1 would wrap round on an empty
    // list.
    for (size_t i = 0; i + 1 < beam_points.size(); ++i)
        add_beam(*beams, beam_points[i], beam_points[i + 1]);
    root.add_child(std::move(beams));
}

void orbit(Camera& camera, const QVector3D& target, float distance, float yaw_degrees, float pitch_degrees) {
    const float yaw = qDegreesToRadians(yaw_degrees), pitch = qDegreesToRadians(pitch_degrees);
    // The offset's length is distance. Yaw 0 and pitch 0 put the camera on the +z side; distance
    // 2, yaw 90° and pitch 30° give an offset of about (1.73, 1, 0).
    camera.set_position(target + distance * QVector3D(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                                                      std::cos(pitch) * std::cos(yaw)));
    camera.look_at(target);
}

} // namespace Showcase
