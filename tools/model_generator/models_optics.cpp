// Optics in the beam: rotation mounts, film, lens, cube, mirror and the slit mask.
#include "model_catalog.h"

#include "render/mesh_shapes.h"
#include "shape_kit.h"

namespace ModelGen {
namespace {

using MeshShapes::box;
using MeshShapes::cylinder;
constexpr float H = ModelKit::BEAM_HEIGHT;

struct RotationMountStyle {
    std::shared_ptr<Material> optic;
    std::shared_ptr<Material> dial;
    std::shared_ptr<Material> retainer;
    float axis_line_length; // white line across the optic along its axis at 0°
};

// A round rotation mount on a post. The "Rotor" carries the optic, its retaining ring, the
// dial with graduations and the axis marks; at rest the axis lies along z (horizontal).
std::unique_ptr<SceneNode> rotation_mount(const ModelKit& kit, const RotationMountStyle& style) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    kit.post_assembly(r, H - 0.028f);
    ModelKit::part(r, "Body", ShapeKit::tube(0.031f, 0.0215f, 0.012f, 40), m.anodized, {0, H, 0},
                   ModelKit::ALONG_X);
    ModelKit::part(r, "Neck", box({0.012f, 0.01f, 0.016f}), m.anodized, {0, H - 0.031f, 0});
    ModelKit::part(r, "IndexMark", box({0.0006f, 0.005f, 0.0012f}), m.engraving, {-0.0062f, H + 0.027f, 0});
    ModelKit::part(r, "LockScrew", ShapeKit::knurled(0.0045f, 0.007f, 12), m.rubber, {0, H + 0.034f, 0});

    SceneNode* rotor = ModelKit::group(r, "Rotor", {0, H, 0});
    ModelKit::part(*rotor, "RotorRing", ShapeKit::tube(0.0214f, 0.0127f, 0.016f, 40), m.anodized, {},
                   ModelKit::ALONG_X);
    ModelKit::part(*rotor, "Dial", ShapeKit::tube(0.0285f, 0.0214f, 0.003f, 40), style.dial, {-0.0095f, 0, 0},
                   ModelKit::ALONG_X);
    kit.graduations(*rotor, -0.0111f, 0.0285f, 5.0f);
    ModelKit::part(*rotor, "Retainer", ShapeKit::tube(0.0127f, 0.0105f, 0.002f, 32), style.retainer,
                   {-0.004f, 0, 0}, ModelKit::ALONG_X);
    ModelKit::part(*rotor, "Optic", cylinder(0.0127f, 0.002f, 32), style.optic, {-0.002f, 0, 0},
                   ModelKit::ALONG_X);
    ModelKit::part(*rotor, "AxisLine", box({0.0003f, 0.0005f, style.axis_line_length}), m.engraving,
                   {-0.0032f, 0, 0});
    for (float z : {-0.0253f, 0.0253f})
        ModelKit::part(*rotor, "AxisMark", box({0.0008f, 0.0016f, 0.004f}), m.warning, {-0.0113f, 0, z});
    return root;
}

} // namespace

std::unique_ptr<SceneNode> polarizer_rotation_mount(const ModelKit& kit) {
    return rotation_mount(kit, {kit.m().film, kit.m().anodized, kit.m().aluminium, 0.024f});
}

std::unique_ptr<SceneNode> half_wave_plate(const ModelKit& kit) {
    // A clear quartz plate with a brass retainer and a dark dial, so it never passes for a
    // polarizer.
    auto quartz = std::make_shared<Material>(*kit.m().glass);
    quartz->name = "quartz";
    quartz->albedo = QColor(190, 170, 255, 90);
    auto dial = std::make_shared<Material>(*kit.m().paint);
    dial->name = "dial";
    dial->albedo = QColor(92, 40, 52);
    return rotation_mount(kit, {quartz, dial, kit.m().brass, 0.008f});
}

std::unique_ptr<SceneNode> polarizer_film(const ModelKit& kit) {
    // A small square of film in a card frame on a thin rod; the film turns in its frame.
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    ModelKit::part(r, "Foot", cylinder(0.009f, 0.006f, 24), m.anodized, {0, 0.003f, 0});
    ModelKit::part(r, "Rod", cylinder(0.0025f, H - 0.014f, 16), m.steel, {0, 0.006f + (H - 0.02f) * 0.5f, 0});
    const float side = 0.018f, bar = 0.0025f;
    for (float s : {-1.0f, 1.0f}) {
        ModelKit::part(r, "Frame", box({0.0012f, bar, side + 2 * bar}), m.anodized,
                       {0, H + s * (side + bar) * 0.5f, 0});
        ModelKit::part(r, "Frame", box({0.0012f, side, bar}), m.anodized, {0, H, s * (side + bar) * 0.5f});
    }
    SceneNode* rotor = ModelKit::group(r, "Rotor", {0, H, 0});
    ModelKit::part(*rotor, "Film", box({0.0004f, side * 0.92f, side * 0.92f}), m.film, {});
    ModelKit::part(*rotor, "AxisLine", box({0.0002f, 0.0004f, side * 0.8f}), m.engraving, {-0.0004f, 0, 0});
    return root;
}

std::unique_ptr<SceneNode> lens_mount_f500(const ModelKit& kit) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    kit.post_assembly(r, H - 0.02f);
    ModelKit::part(r, "Mount", ShapeKit::tube(0.0195f, 0.0127f, 0.01f, 36), m.anodized, {0, H, 0},
                   ModelKit::ALONG_X);
    ModelKit::part(r, "Neck", box({0.01f, 0.008f, 0.012f}), m.anodized, {0, H - 0.021f, 0});
    ModelKit::part(r, "Retainer", ShapeKit::tube(0.0127f, 0.0108f, 0.0025f, 32), m.aluminium, {-0.004f, H, 0},
                   ModelKit::ALONG_X);
    // Plano-convex: a flattened sphere behind a flat face (a long focal length is a thin lens).
    SceneNode* lens =
        ModelKit::part(r, "Lens", MeshShapes::sphere(0.0125f, 28, 12), m.glass, {0.0005f, H, 0});
    lens->set_scale({0.16f, 1.0f, 1.0f});
    ModelKit::part(r, "LockScrew", ShapeKit::knurled(0.0035f, 0.005f, 10), m.rubber, {0, H + 0.022f, 0});
    return root;
}

std::unique_ptr<SceneNode> pbs_cube(const ModelKit& kit) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    const float side = 0.0254f;
    const float platform_top = H - side * 0.5f;
    kit.post_assembly(r, platform_top - 0.004f);
    ModelKit::part(r, "Platform", box({0.032f, 0.004f, 0.032f}), m.anodized, {0, platform_top - 0.002f, 0});
    ModelKit::part(r, "Cube", box({side, side, side}), m.glass, {0, H, 0});
    // The coating on the diagonal that reflects vertical light sideways (along z).
    auto coating = std::make_shared<Material>(*m.glass);
    coating->name = "coating";
    coating->albedo = QColor(190, 150, 255, 90);
    coating->metallic = 0.6f;
    coating->double_sided = true;
    ModelKit::part(r, "Coating", box({side * 1.41f, side * 0.99f, 0.0003f}), coating, {0, H, 0},
                   {0, 45.0f, 0});
    ModelKit::part(r, "ClampArm", box({0.008f, 0.004f, 0.036f}), m.anodized,
                   {0, H + side * 0.5f + 0.002f, 0});
    for (float z : {-0.016f, 0.016f})
        ModelKit::part(r, "ClampPost", cylinder(0.002f, side + 0.004f, 12), m.steel, {0, H, z});
    ModelKit::part(r, "ClampScrew", ShapeKit::knurled(0.004f, 0.005f, 10), m.rubber,
                   {0, H + side * 0.5f + 0.0065f, 0});
    return root;
}

std::unique_ptr<SceneNode> mirror_kinematic(const ModelKit& kit) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    kit.post_assembly(r, H - 0.026f);
    // The mirror's face is at x = 0 facing −x; the mount is behind it.
    ModelKit::part(r, "Mirror", cylinder(0.0127f, 0.006f, 32), m.mirror, {0.003f, H, 0}, ModelKit::ALONG_X);
    // A four-sided tube turned 45° about its axis is a square plate with a square window.
    ModelKit::part(r, "FrontPlate", ShapeKit::tube(0.028f, 0.0135f, 0.006f, 4), m.anodized, {0.004f, H, 0},
                   {45.0f, 0.0f, -90.0f});
    ModelKit::part(r, "BackPlate", box({0.006f, 0.042f, 0.04f}), m.anodized, {0.014f, H - 0.003f, 0});
    for (const QVector3D& at :
         {QVector3D(0.026f, H + 0.013f, 0.013f), QVector3D(0.026f, H - 0.013f, 0.013f)}) {
        ModelKit::part(r, "Adjuster", cylinder(0.0016f, 0.024f, 12), m.steel, at - QVector3D(0.008f, 0, 0),
                       ModelKit::ALONG_X);
        ModelKit::part(r, "AdjusterKnob", ShapeKit::knurled(0.0065f, 0.008f, 18), m.anodized, at,
                       ModelKit::ALONG_X);
    }
    ModelKit::part(r, "Pivot", MeshShapes::sphere(0.0022f, 12, 6), m.steel, {0.0095f, H + 0.013f, -0.013f});
    return root;
}

std::unique_ptr<SceneNode> double_slit_mask(const ModelKit& kit) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    kit.post_assembly(r, H - 0.03f);
    // A holder plate with a square window, and a chromed slide across it with two slits
    // 0.2 mm wide, 0.4 mm apart (slit B at −z, slit A at +z).
    const float window = 0.016f, plate = 0.06f, t = 0.004f;
    const float rim = (plate - window) * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        ModelKit::part(r, "Holder", box({t, rim, plate}), m.anodized, {0, H + s * (window + rim) * 0.5f, 0});
        ModelKit::part(r, "Holder", box({t, window, rim}), m.anodized, {0, H, s * (window + rim) * 0.5f});
    }
    auto chrome = std::make_shared<Material>(*m.mirror);
    chrome->name = "chrome";
    chrome->roughness = 0.12f;
    const float slide_x = -0.0025f, slit_h = 0.008f;
    const float inner = 0.0001f, outer = 0.0003f, edge = window * 0.5f + 0.002f;
    ModelKit::part(r, "Slide", box({0.0006f, (window + 0.004f - slit_h) * 0.5f, window + 0.004f}), chrome,
                   {slide_x, H + (slit_h + (window + 0.004f - slit_h) * 0.5f) * 0.5f, 0});
    ModelKit::part(r, "Slide", box({0.0006f, (window + 0.004f - slit_h) * 0.5f, window + 0.004f}), chrome,
                   {slide_x, H - (slit_h + (window + 0.004f - slit_h) * 0.5f) * 0.5f, 0});
    ModelKit::part(r, "SlitBar", box({0.0006f, slit_h, 2 * inner}), chrome, {slide_x, H, 0});
    for (float s : {-1.0f, 1.0f})
        ModelKit::part(r, "Slide", box({0.0006f, slit_h, edge - outer}), chrome,
                       {slide_x, H, s * (outer + edge) * 0.5f});
    SceneNode* cover = ModelKit::group(r, "Cover", {});
    ModelKit::part(*cover, "Blade", box({0.0004f, slit_h + 0.002f, 0.0006f}), m.anodized,
                   {slide_x - 0.0008f, H, 0});
    ModelKit::part(*cover, "Arm", box({0.0004f, 0.024f, 0.0006f}), m.anodized,
                   {slide_x - 0.0008f, H + 0.017f, 0});
    ModelKit::part(*cover, "Grip", box({0.002f, 0.004f, 0.006f}), m.rubber,
                   {slide_x - 0.0008f, H + 0.031f, 0});
    return root;
}

} // namespace ModelGen
