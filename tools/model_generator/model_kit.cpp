/*
 * Makes the shared materials once per kit and offers helpers that hang parts on a tree. The
 * assemblies are built from part and group, which hand each new node to its parent and return a
 * plain pointer for adding more below it. Materials are shared by pointer, which is what later
 * lets parts of one material be merged, so a change to one shows on each part that uses it.
 */
#include "model_kit.h"

#include "render/mesh_shapes.h"
#include "shape_kit.h"

#include <QVector2D>
#include <cmath>

namespace ModelGen {
namespace {

std::shared_ptr<Material> make(const QString& name, const QColor& albedo, float metallic, float roughness) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->albedo = albedo;
    m->metallic = metallic;
    m->roughness = roughness;
    return m;
}

// Casts no shadow, so light is not blocked as if by a solid part.
std::shared_ptr<Material> transparent(const QString& name, const QColor& albedo, float roughness) {
    auto m = make(name, albedo, 0.0f, roughness);
    m->blend = BlendMode::Alpha;
    m->cast_shadow = false;
    return m;
}

} // namespace

// Cylinders and tubes stand along y. Turning −90° about z lays +y onto +x, and 90° about x lays +y
// onto +z, so a part's upper end points along the positive axis.
const QVector3D ModelKit::ALONG_X{0.0f, 0.0f, -90.0f};
const QVector3D ModelKit::ALONG_Z{90.0f, 0.0f, 0.0f};

ModelKit::ModelKit() {
    m_materials.anodized = make("anodized", QColor(26, 26, 31), 0.35f, 0.42f);
    m_materials.steel = make("steel", QColor(160, 162, 168), 1.0f, 0.4f);
    m_materials.aluminium = make("aluminium", QColor(150, 152, 158), 1.0f, 0.55f);
    m_materials.brass = make("brass", QColor(176, 138, 66), 1.0f, 0.45f);
    m_materials.rubber = make("rubber", QColor(14, 14, 16), 0.0f, 0.85f);
    m_materials.paint = make("paint", QColor(58, 60, 68), 0.1f, 0.5f);
    m_materials.engraving = matte("engraving", QColor(190, 190, 196), 0.5f);
    m_materials.glass = transparent("glass", QColor(200, 225, 255, 70), 0.05f);
    m_materials.film = transparent("film", QColor(36, 34, 48, 215), 0.25f);
    m_materials.mirror = make("mirror", QColor(235, 236, 240), 1.0f, 0.04f);
    m_materials.warning = matte("warning", QColor(236, 190, 30), 0.55f);
}

// The unlit colour is a third as bright as the glow: darker(300) takes an HSV value of 255 to 85.
// Each call makes a new material, so parts that should merge must share one result.
std::shared_ptr<Material> ModelKit::emissive(const QString& name, const QColor& color, float energy) {
    auto m = make(name, color.darker(300), 0.0f, 0.3f);
    m->emission = color;
    m->emission_energy = energy;
    m->cast_shadow = false;
    return m;
}

std::shared_ptr<Material> ModelKit::matte(const QString& name, const QColor& color, float roughness) {
    return make(name, color, 0.0f, roughness);
}

// The parent owns the node; the returned pointer is valid only while the node stays in the tree.
SceneNode* ModelKit::part(SceneNode& parent, const QString& name, std::shared_ptr<const Mesh> mesh,
                          std::shared_ptr<Material> material, const QVector3D& position,
                          const QVector3D& euler) {
    auto node = std::make_unique<SceneNode>(name);
    node->set_mesh(std::move(mesh));
    node->set_material(std::move(material));
    node->set_position(position);
    node->set_rotation_degrees(euler);
    return parent.add_child(std::move(node));
}

SceneNode* ModelKit::group(SceneNode& parent, const QString& name, const QVector3D& position) {
    auto node = std::make_unique<SceneNode>(name);
    node->set_position(position);
    return parent.add_child(std::move(node));
}

// Stands on y = 0. `top` must be above 0.02, where the post begins inside its holder, or the
// post's height would be zero or less.
void ModelKit::post_assembly(SceneNode& parent, float top) const {
    SceneNode* stand = group(parent, "Stand", {});
    // Slotted base plate, long across the beam like a clamping fork.
    part(*stand, "Base", MeshShapes::box({0.026f, 0.006f, 0.064f}), m().anodized, {0, 0.003f, 0});
    // Spans 5.8 to 6.6 mm, so it shows as a dark strip above the plate's 6 mm top instead of
    // sharing its surface.
    part(*stand, "BaseSlot", MeshShapes::box({0.0066f, 0.0008f, 0.04f}), m().rubber, {0, 0.0062f, 0.004f});
    part(*stand, "BaseScrew", ShapeKit::knurled(0.0052f, 0.0035f, 12), m().steel, {0, 0.0078f, -0.022f});
    const float holder_top = 0.058f;
    part(*stand, "PostHolder", ShapeKit::tube(0.0127f, 0.0067f, holder_top - 0.006f, 28), m().anodized,
         {0, 0.006f + (holder_top - 0.006f) * 0.5f, 0});
    thumbscrew(*stand, {0, holder_top - 0.012f, 0.0127f}, 0.012f);
    const float bottom = 0.02f;
    // Primitives are centred on their position, hence the half height: a top of 0.082 gives a 62
    // mm post centred at 51 mm.
    part(*stand, "Post", MeshShapes::cylinder(0.00635f, top - bottom, 32), m().steel,
         {0, bottom + (top - bottom) * 0.5f, 0});
}

// `at` is where the shaft leaves the part; the knob is centred on the shaft's far end.
void ModelKit::thumbscrew(SceneNode& parent, const QVector3D& at, float length) const {
    part(parent, "ScrewShaft", MeshShapes::cylinder(0.0022f, length, 12), m().steel,
         at + QVector3D(0, 0, length * 0.5f), ALONG_Z);
    part(parent, "ScrewKnob", ShapeKit::knurled(0.0055f, 0.006f, 14), m().rubber,
         at + QVector3D(0, 0, length), ALONG_Z);
}

// `step_degrees` must be above zero or the loop would not end. A step of 10 gives 36 ticks, from 0
// to 350.
void ModelKit::graduations(SceneNode& parent, float x, float radius, float step_degrees) const {
    // Each tick is one quad facing −x (the reader's side of the dial): two triangles, not twelve.
    std::vector<MeshVertex> v;
    std::vector<quint32> idx;
    // Turning about x leaves this normal unchanged, so all ticks share it.
    const QVector3D n(-1.0f, 0.0f, 0.0f);
    // The bound sits just short of 360 so that rounding in the sum cannot add a second tick over
    // the one at 0.
    for (float a = 0.0f; a < 359.9f; a += step_degrees) {
        // Multiples of 45° get a long tick. With a step of 10 those reached are 0, 90, 180 and
        // 270.
        const bool major = std::fmod(a, 45.0f) < 0.01f;
        const float length = major ? 0.0055f : 0.0028f, half_width = major ? 0.0004f : 0.0003f;
        QMatrix4x4 m;
        m.rotate(a, 1.0f, 0.0f, 0.0f);
        // Indices count from the start of the whole mesh, so each quad is offset by the vertices
        // before it: 0, 4, 8 and so on.
        const auto base = quint32(v.size());
        for (const QVector2D& corner :
             {QVector2D(radius - length, -half_width), QVector2D(radius, -half_width),
              QVector2D(radius, half_width), QVector2D(radius - length, half_width)})
            v.push_back({m.map(QVector3D(x, corner.x(), corner.y())), n});
        // Seen from −x (+y up, +z to the right) this order winds counter-clockwise.
        idx.insert(idx.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    part(parent, "Scale", std::make_shared<const Mesh>(std::move(v), std::move(idx)), m().engraving, {});
}

} // namespace ModelGen
