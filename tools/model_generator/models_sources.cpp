// Light sources and the pair-source optics: diode lasers, the BBO crystal, the Berek plate.
#include "model_catalog.h"

#include "render/mesh_shapes.h"
#include "shape_kit.h"

namespace ModelGen {
namespace {

using MeshShapes::box;
using MeshShapes::cylinder;
constexpr float H = ModelKit::BEAM_HEIGHT;

// A diode laser module on a pedestal; its aperture at x = +0.05 glows in `light`.
std::unique_ptr<SceneNode> laser(const ModelKit& kit, const QColor& light, float glow, const QColor& band) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    ModelKit::part(r, "BasePlate", box({0.1f, 0.008f, 0.064f}), m.anodized, {-0.035f, 0.004f, 0});
    for (float x : {-0.078f, 0.008f}) {
        for (float z : {-0.024f, 0.024f})
            ModelKit::part(r, "CapScrew", cylinder(0.0028f, 0.003f, 12), m.steel, {x, 0.0095f, z});
    }
    // The pedestal's heights are plain numbers and do not follow H. It runs from y = 0.008, the
    // top of the base plate, to 0.075, and meets the housing's underside at H - 0.025 only when H
    // is 0.1.
    ModelKit::part(r, "Pedestal", box({0.06f, 0.067f, 0.042f}), m.anodized, {-0.035f, 0.0415f, 0});
    ModelKit::part(r, "Housing", box({0.12f, 0.05f, 0.05f}), m.paint, {-0.035f, H, 0});
    // Half a millimetre larger than the housing in y and z, so the band stands 0.25 mm proud and
    // its faces do not coincide with the housing's.
    ModelKit::part(r, "Band", box({0.016f, 0.0505f, 0.0505f}), kit.matte("band", band, 0.45f),
                   {0.012f, H, 0});
    std::vector<std::pair<const Mesh*, QMatrix4x4>> fins;
    // One box serves for all seven fins. The list holds raw pointers to it, so it has to stay
    // alive until merge has copied its vertices.
    const auto fin = box({0.0035f, 0.012f, 0.046f});
    for (int i = 0; i < 7; ++i) {
        QMatrix4x4 t;
        // Fin centres run from x = -0.088 to -0.013. Each foot is at H + 0.031 - 0.006 = H +
        // 0.025, the top of the housing.
        t.translate(-0.088f + 0.0125f * float(i), H + 0.031f, 0);
        fins.push_back({fin.get(), t});
    }
    ModelKit::part(r, "HeatSink", ShapeKit::merge(fins), m.anodized, {});
    ModelKit::part(r, "Collimator", cylinder(0.011f, 0.03f, 32), m.anodized, {0.039f, H, 0},
                   ModelKit::ALONG_X);
    ModelKit::part(r, "FrontRing", ShapeKit::tube(0.0125f, 0.0055f, 0.004f, 32), m.aluminium, {0.054f, H, 0},
                   ModelKit::ALONG_X);
    // The disc spans x = 0.055 to 0.056, clear of the collimator's end at 0.054 and flush with the
    // front of the ring, whose bore leaves 1 mm around it.
    ModelKit::part(r, "Aperture", cylinder(0.0045f, 0.001f, 24), ModelKit::emissive("aperture", light, glow),
                   {0.0555f, H, 0}, ModelKit::ALONG_X);
    ModelKit::part(r, "PowerJack", cylinder(0.006f, 0.012f, 20), m.brass, {-0.101f, H - 0.01f, 0},
                   ModelKit::ALONG_X);
    // The cable leaves the jack and drops to the table behind the laser.
    ModelKit::part(r, "Cable", cylinder(0.0032f, 0.02f, 12), m.rubber, {-0.115f, H - 0.01f, 0},
                   ModelKit::ALONG_X);
    // Tilted by 28°, the cylinder reaches 0.0235 in x and 0.044 in y to either side of its centre.
    // Its upper end, near (-0.125, 0.09), meets the end of the level cable when H is 0.1.
    ModelKit::part(r, "CableDrop", cylinder(0.0032f, 0.1f, 12), m.rubber, {-0.1485f, 0.046f, 0},
                   {0, 0, -28.0f});
    ModelKit::part(r, "KeySwitch", cylinder(0.004f, 0.006f, 16), m.steel, {-0.075f, H + 0.026f, 0.014f});
    ModelKit::part(r, "Led", MeshShapes::sphere(0.0022f, 12, 6),
                   ModelKit::emissive("led", QColor(80, 255, 120), 3.0f), {-0.06f, H + 0.025f, 0.016f});
    ModelKit::part(r, "WarningLabel", box({0.026f, 0.016f, 0.0006f}), m.warning,
                   {-0.05f, H + 0.002f, 0.0253f});
    ModelKit::part(r, "WarningMark", box({0.012f, 0.003f, 0.0004f}), m.rubber, {-0.05f, H + 0.002f, 0.0258f});
    return root;
}

} // namespace

std::unique_ptr<SceneNode> laser_405(const ModelKit& kit) {
    return laser(kit, QColor(150, 70, 255), 9.0f, QColor(110, 60, 200));
}

std::unique_ptr<SceneNode> laser_808(const ModelKit& kit) {
    // 808 nm is barely visible: a dim deep-red glow, a red band on the housing.
    return laser(kit, QColor(170, 20, 30), 2.5f, QColor(150, 30, 40));
}

std::unique_ptr<SceneNode> bbo_crystal(const ModelKit& kit) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    kit.post_assembly(r, H - 0.024f);
    // Kinematic mount: front plate with the crystal cell, back plate with two adjusters.
    ModelKit::part(r, "FrontPlate", box({0.006f, 0.04f, 0.04f}), m.anodized, {0, H, 0});
    // The plates' top edges line up at H + 0.02. The adjusters pass through this plate and end at
    // x = 0.008, inside the 6 mm gap between the plates.
    ModelKit::part(r, "BackPlate", box({0.006f, 0.048f, 0.04f}), m.anodized, {0.012f, H - 0.004f, 0});
    for (const QVector3D& at :
         {QVector3D(0.024f, H + 0.014f, 0.014f), QVector3D(0.024f, H - 0.014f, -0.014f)}) {
        ModelKit::part(r, "Adjuster", cylinder(0.0016f, 0.02f, 12), m.steel, at - QVector3D(0.006f, 0, 0),
                       ModelKit::ALONG_X);
        ModelKit::part(r, "AdjusterKnob", ShapeKit::knurled(0.0055f, 0.007f, 16), m.anodized, at,
                       ModelKit::ALONG_X);
    }
    // The bore radius of 0.0052 is just under the crystals' half diagonal, 0.00375 × 1.414 =
    // 0.0053, so their corners reach into the cell wall.
    ModelKit::part(r, "Cell", ShapeKit::tube(0.0115f, 0.0052f, 0.009f, 28), m.aluminium, {-0.0035f, H, 0},
                   ModelKit::ALONG_X);
    // Two thin crystals glued at 90°: slightly different tints show the pair.
    auto crystal = [&](const QString& name, const QColor& tint, float x) {
        // A copy of the kit's glass, since tinting the shared material would recolour the other
        // parts that use it.
        auto mat = std::make_shared<Material>(*m.glass);
        mat->name = name;
        mat->albedo = tint;
        mat->roughness = 0.02f;
        ModelKit::part(r, name, box({0.0012f, 0.0075f, 0.0075f}), mat, {x, H, 0});
    };
    // At 0.0012 thick, the two crystals leave 0.2 mm between them, so their facing sides do not
    // lie in one plane.
    crystal("CrystalA", QColor(230, 220, 170, 120), -0.0046f);
    crystal("CrystalB", QColor(200, 215, 245, 120), -0.0032f);
    return root;
}

std::unique_ptr<SceneNode> berek_compensator(const ModelKit& kit) {
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    kit.post_assembly(r, H - 0.026f);
    ModelKit::part(r, "Body", ShapeKit::tube(0.026f, 0.008f, 0.034f, 32), m.anodized, {0, H, 0},
                   ModelKit::ALONG_X);
    ModelKit::part(r, "Dial", ShapeKit::tube(0.029f, 0.02f, 0.006f, 40), m.aluminium, {-0.019f, H, 0},
                   ModelKit::ALONG_X);
    SceneNode* dial = ModelKit::group(r, "DialScale", {0, H, 0});
    // The dial's face is at x = -0.022; the scale is placed 0.1 mm in front of it, at the dial's
    // outer radius.
    kit.graduations(*dial, -0.0221f, 0.029f, 10.0f);
    ModelKit::part(r, "Window", cylinder(0.008f, 0.002f, 32), m.glass, {-0.012f, H, 0}, ModelKit::ALONG_X);
    // The tilt micrometer on top, with its barrel and thimble.
    ModelKit::part(r, "TiltBarrel", cylinder(0.0045f, 0.02f, 20), m.aluminium, {0.004f, H + 0.034f, 0});
    ModelKit::part(r, "TiltKnob", ShapeKit::knurled(0.0085f, 0.012f, 22), m.anodized, {0.004f, H + 0.05f, 0});
    ModelKit::part(r, "LockScrew", ShapeKit::knurled(0.004f, 0.006f, 10), m.rubber, {0.008f, H, 0.029f},
                   ModelKit::ALONG_Z);
    ModelKit::part(r, "IndexMark", box({0.001f, 0.006f, 0.0012f}), m.engraving, {-0.0225f, H + 0.026f, 0});
    return root;
}

} // namespace ModelGen
