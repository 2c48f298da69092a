/*
 * Fills a scene with the surroundings of a lab: background and glow, lights, table, floor and the
 * holder nodes to which the lab adds its own content. Everything is built once, in the
 * constructor. The scene's root owns the nodes, while the world keeps plain pointers to three of
 * them, so its accessors are valid only as long as those nodes stay in the scene.
 */
#include "lab/lab_world.h"

#include "lab/beam_renderer.h"
#include "platform/resource_root.h"
#include "render/gltf_loader.h"
#include "render/mesh_shapes.h"
#include "render/scene.h"

#include <QVector2D>

namespace {

constexpr char TABLE_MODEL[] = "assets/models/optical_table.glb";

// Colour channels run from 0 to 1, as QColor::fromRgbF expects. Each call makes a new material, so
// changing one surface leaves the others alone.
std::shared_ptr<Material> surface(double r, double g, double b, float metallic, float roughness) {
    auto m = std::make_shared<Material>();
    m->albedo = QColor::fromRgbF(float(r), float(g), float(b));
    m->metallic = metallic;
    m->roughness = roughness;
    return m;
}

DirectionalLight directional(float x_degrees, float y_degrees, float energy, const QColor& color) {
    DirectionalLight light;
    light.direction = DirectionalLight::direction_from_degrees(x_degrees, y_degrees);
    light.energy = energy;
    light.color = color;
    return light;
}

} // namespace

// The quality tier is set before the body runs, because build_lights reads it.
LabWorld::LabWorld(Scene& scene, int quality) : m_quality(RenderQuality::tier(quality)) {
    build_environment(scene);
    build_lights(scene);
    SceneNode& root = scene.root();
    build_table(root);
    build_floor(root);
    // add_child takes over ownership and returns the node, which is what the accessors later hand
    // out.
    m_apparatus = root.add_child(std::make_unique<SceneNode>(QStringLiteral("Apparatus")));
    m_beams = root.add_child(std::make_unique<BeamRenderer>());
    m_photons = root.add_child(std::make_unique<SceneNode>(QStringLiteral("Photons")));
}

void LabWorld::build_environment(Scene& scene) const {
    Environment& env = scene.environment();
    env.background = QColor(0x07, 0x07, 0x0f);
    env.ambient_color = QColor(0x3a, 0x3a, 0x6a);
    env.ambient_energy = 0.55f;
    env.glow.intensity = 0.6f;
    env.glow.bloom = 0.1f;
    env.glow.hdr_threshold = 0.9f;
}

void LabWorld::build_lights(Scene& scene) const {
    DirectionalLight key = directional(-55.0f, 35.0f, 1.6f, QColor(0xff, 0xf4, 0xe6));
    // Only this light is given shadows, and only if the quality tier has them.
    key.shadow = m_quality.shadows;
    key.shadow_max_distance = 4.0f;
    // Assigning replaces whatever directional lights the scene held; the point lights below are
    // treated the same way.
    scene.directional_lights() = {key, directional(-30.0f, -120.0f, 0.5f, QColor(0xaa, 0xb4, 0xff))};
    PointLight lamp;
    lamp.position = QVector3D(0.0f, 1.4f, 0.3f);
    lamp.range = 4.0f;
    lamp.energy = 2.5f;
    lamp.color = QColor(0xf2, 0xf0, 0xff);
    scene.point_lights() = {lamp};
}

void LabWorld::build_table(SceneNode& root) const {
    std::unique_ptr<SceneNode> table = GltfLoader::load_file(ResourceRoot::path(TABLE_MODEL));
    // If the model cannot be loaded, a plain box of the table's dimensions takes its place, so the
    // lab still has a table.
    if (!table) {
        table = std::make_unique<SceneNode>();
        table->set_mesh(
            MeshShapes::box(QVector3D(float(TABLE_LENGTH), float(TABLE_THICKNESS), float(TABLE_WIDTH))));
        table->set_material(surface(0.08, 0.08, 0.10, 0.6f, 0.55f));
        // The box is centred on its origin, so it is lowered by half its thickness, 0.03, to bring
        // its top to y = 0, from which BEAM_HEIGHT is measured.
        table->set_position(QVector3D(0.0f, float(-TABLE_THICKNESS / 2.0), 0.0f));
    }
    // Named after either path, so the node is called "Table" whether it was loaded or built.
    table->set_name(QStringLiteral("Table"));
    root.add_child(std::move(table));
}

void LabWorld::build_floor(SceneNode& root) const {
    auto floor = std::make_unique<SceneNode>(QStringLiteral("Floor"));
    floor->set_mesh(MeshShapes::plane(QVector2D(float(FLOOR_SIZE), float(FLOOR_SIZE))));
    floor->set_material(surface(0.05, 0.05, 0.08, 0.0f, 0.9f));
    // At -0.8 the floor lies 0.74 below the underside of the box table, which is at -0.06.
    floor->set_position(QVector3D(0.0f, float(FLOOR_HEIGHT), 0.0f));
    root.add_child(std::move(floor));
}
