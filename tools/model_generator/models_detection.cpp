// Where the light ends: the photon counter, the beam dump and the coincidence electronics.
#include "model_catalog.h"

#include "render/mesh_shapes.h"
#include "shape_kit.h"

namespace ModelGen {
namespace {

using MeshShapes::box;
using MeshShapes::cylinder;
constexpr float H = ModelKit::BEAM_HEIGHT;

// Built upward from y = 0 in its own group, so `at` is the point on the panel and `euler` turns
// the whole connector outward. The nut fills 0 to 3 mm, the barrel 3 to 12, and the pin starts at
// 11.5 to leave no gap.
void bnc(SceneNode& parent, const ModelKit& kit, const QVector3D& at, const QVector3D& euler) {
    SceneNode* c = ModelKit::group(parent, "Bnc", at);
    c->set_rotation_degrees(euler);
    // Six segments make the cylinder a hexagonal nut.
    ModelKit::part(*c, "BncNut", cylinder(0.0045f, 0.003f, 6), kit.m().steel, {0, 0.0015f, 0});
    ModelKit::part(*c, "BncBarrel", cylinder(0.0033f, 0.009f, 20), kit.m().brass, {0, 0.0075f, 0});
    ModelKit::part(*c, "BncPin", cylinder(0.0012f, 0.002f, 8), kit.m().engraving, {0, 0.0125f, 0});
}

} // namespace

std::unique_ptr<SceneNode> spcm_detector(const ModelKit& kit) {
    // A single-photon counting module: its input lens tube faces −x with the opening at the
    // origin, the module box behind it on a bracket.
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    // The heights stack without gaps: plate 0 to 8 mm, bracket 8 to 68, module 68 to 132, which
    // centres the module on the beam at 100. Moving one means moving its neighbours.
    ModelKit::part(r, "BasePlate", box({0.11f, 0.008f, 0.07f}), m.anodized, {0.08f, 0.004f, 0});
    ModelKit::part(r, "Bracket", box({0.08f, 0.06f, 0.044f}), m.anodized, {0.08f, 0.038f, 0});
    ModelKit::part(r, "Module", box({0.1f, 0.064f, 0.058f}), m.paint, {0.08f, H, 0});
    ModelKit::part(r, "FrontPlate", box({0.004f, 0.066f, 0.06f}), m.anodized, {0.029f, H, 0});
    // The module's side is at z = 29 mm. A centre at 29.1 with 0.5 mm thickness leaves 0.35 mm
    // standing out, so the label does not flicker against the side.
    ModelKit::part(r, "Stripe", box({0.07f, 0.008f, 0.0005f}), kit.matte("stripe", QColor(40, 110, 200)),
                   {0.082f, H + 0.018f, 0.0291f});
    ModelKit::part(r, "Plate", box({0.03f, 0.012f, 0.0005f}), m.engraving, {0.06f, H - 0.012f, 0.0291f});
    // The 27 mm tube runs from x = 0 to the front plate's face at 27 mm; its half length is the x
    // position.
    ModelKit::part(r, "LensTube", ShapeKit::tube(0.0152f, 0.0127f, 0.027f, 32), m.anodized, {0.0135f, H, 0},
                   ModelKit::ALONG_X);
    ModelKit::part(r, "TubeRing", ShapeKit::tube(0.0165f, 0.0127f, 0.004f, 32), m.aluminium, {0.002f, H, 0},
                   ModelKit::ALONG_X);
    // The window lies in front of the iris, at 6 and 12 mm, so the small opening is seen through
    // the glass.
    ModelKit::part(r, "Window", cylinder(0.0127f, 0.001f, 28), m.glass, {0.006f, H, 0}, ModelKit::ALONG_X);
    ModelKit::part(r, "Iris", ShapeKit::tube(0.0127f, 0.0025f, 0.001f, 28), m.rubber, {0.012f, H, 0},
                   ModelKit::ALONG_X);
    // −90° about z points the connectors along +x, out of the module's rear face at x = 130 mm.
    bnc(r, kit, {0.13f, H + 0.014f, 0.012f}, {0, 0, -90});
    bnc(r, kit, {0.13f, H + 0.014f, -0.012f}, {0, 0, -90});
    ModelKit::part(r, "PowerSocket", cylinder(0.006f, 0.008f, 20), m.rubber, {0.134f, H - 0.016f, 0},
                   ModelKit::ALONG_X);
    ModelKit::part(r, "Led", MeshShapes::sphere(0.0018f, 12, 6),
                   ModelKit::emissive("led", QColor(80, 255, 120), 3.0f), {0.11f, H + 0.018f, 0.0293f});
    return root;
}

std::unique_ptr<SceneNode> beam_dump(const ModelKit& kit) {
    // A finned black cylinder with a dark cone inside its mouth, facing −x.
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    // The post ends at the underside of the body: the beam height less its 18 mm radius, or 82 mm.
    kit.post_assembly(r, H - 0.018f);
    ModelKit::part(r, "Body", ShapeKit::tube(0.018f, 0.009f, 0.05f, 32), m.anodized, {0.02f, H, 0},
                   ModelKit::ALONG_X);
    // Each fin's 17 mm bore is smaller than the body's 18 mm radius, so the fins sink in by 1 mm
    // and no gap shows. Their centres run from 12 to 42 mm in steps of 7.5.
    for (int i = 0; i < 5; ++i)
        ModelKit::part(r, "Fin", ShapeKit::tube(0.025f, 0.017f, 0.003f, 32), m.anodized,
                       {0.012f + 0.0075f * float(i), H, 0}, ModelKit::ALONG_X);
    ModelKit::part(r, "BackCap", cylinder(0.018f, 0.004f, 32), m.anodized, {0.047f, H, 0}, ModelKit::ALONG_X);
    // A copy, because changing the kit's rubber here would blacken the knobs and feet of other
    // models too.
    auto soot = std::make_shared<Material>(*m.rubber);
    soot->name = "soot";
    soot->albedo = QColor(4, 4, 5);
    // The cone is a thin shell that may be seen from inside, so both faces must be drawn.
    soot->double_sided = true;
    ModelKit::part(r, "Cone", cylinder(0.009f, 0.04f, 32, 0.0f), soot, {0.02f, H, 0}, ModelKit::ALONG_X);
    ModelKit::part(r, "Neck", box({0.016f, 0.014f, 0.014f}), m.anodized, {0.02f, H - 0.02f, 0});
    return root;
}

std::unique_ptr<SceneNode> coincidence_counter(const ModelKit& kit) {
    // A bench instrument: the front panel (+z) has a display, four inputs and buttons.
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    // Width, height and depth of the case, and the height of the feet under it; the positions
    // below derive from these.
    const float w = 0.2f, h = 0.08f, d = 0.14f, lift = 0.006f;
    for (float x : {-w * 0.4f, w * 0.4f}) {
        for (float z : {-d * 0.4f, d * 0.4f})
            ModelKit::part(r, "Foot", cylinder(0.008f, lift, 16), m.rubber, {x, lift * 0.5f, z});
    }
    ModelKit::part(r, "Case", box({w, h, d}), m.paint, {0, lift + h * 0.5f, 0});
    ModelKit::part(r, "Panel", box({w + 0.004f, h + 0.004f, 0.004f}), m.anodized,
                   {0, lift + h * 0.5f, d * 0.5f + 0.002f});
    // The panel's outer face: 70 mm of half depth plus its 4 mm thickness gives z = 74 mm.
    // Controls are placed outward from here.
    const float front = d * 0.5f + 0.004f;
    ModelKit::part(r, "DisplayBezel", box({0.094f, 0.034f, 0.002f}), m.rubber,
                   {-0.035f, lift + h * 0.62f, front + 0.001f});
    // Reaches 76.7 mm, 0.7 mm beyond the bezel's face at 76, so the lit area stays visible.
    ModelKit::part(r, "Display", box({0.088f, 0.028f, 0.001f}),
                   ModelKit::emissive("display", QColor(70, 230, 200), 1.1f),
                   {-0.035f, lift + h * 0.62f, front + 0.0022f});
    // 90° about x turns the connectors to face +z. They stand at x = 30, 48, 66 and 84 mm.
    for (int i = 0; i < 4; ++i)
        bnc(r, kit, {0.03f + 0.018f * float(i), lift + h * 0.32f, front}, {90, 0, 0});
    for (int i = 0; i < 3; ++i)
        ModelKit::part(r, "Button", box({0.012f, 0.008f, 0.004f}), m.rubber,
                       {-0.07f + 0.02f * float(i), lift + h * 0.22f, front + 0.002f});
    ModelKit::part(r, "PowerLed", MeshShapes::sphere(0.0022f, 12, 6),
                   ModelKit::emissive("led", QColor(80, 255, 120), 3.0f),
                   {0.085f, lift + h * 0.78f, front + 0.001f});
    for (float x : {-w * 0.5f - 0.006f, w * 0.5f + 0.006f}) {
        ModelKit::part(r, "Handle", box({0.006f, 0.006f, 0.03f}), m.aluminium,
                       {x, lift + h * 0.5f, front - 0.012f});
    }
    // The pairs hold plain pointers, so `slot` has to stay alive until the merge. All twelve slots
    // reuse that one mesh and end up as a single part.
    std::vector<std::pair<const Mesh*, QMatrix4x4>> slots;
    const auto slot = box({0.004f, 0.0006f, 0.06f});
    for (int i = 0; i < 12; ++i) {
        QMatrix4x4 t;
        // Half the slot's thickness above the case top, so it rests on the surface. The slots run
        // from x = −55 to 55 mm.
        t.translate(-0.055f + 0.01f * float(i), lift + h + 0.0003f, -0.02f);
        slots.push_back({slot.get(), t});
    }
    ModelKit::part(r, "Vents", ShapeKit::merge(slots), m.rubber, {});
    return root;
}

std::unique_ptr<SceneNode> optical_table(const ModelKit& kit) {
    // A 1.2 m × 0.6 m breadboard table, top at y = 0, with M6 holes on a 25 mm grid, on four
    // isolator legs that reach the floor 0.8 m below.
    auto root = std::make_unique<SceneNode>();
    const Materials& m = kit.m();
    SceneNode& r = *root;
    const float length = 1.2f, width = 0.6f, thickness = 0.06f;
    auto top = std::make_shared<Material>();
    top->name = "table top";
    top->albedo = QColor::fromRgbF(0.08f, 0.08f, 0.10f);
    top->metallic = 0.6f;
    top->roughness = 0.55f;
    // The 2 mm sheet and the 58 mm core below it make up the full thickness, from 0 down to −60
    // mm. The core is 2 mm smaller on each side, so its sides do not coincide with the sheet's
    // edges.
    ModelKit::part(r, "Top", box({length, 0.002f, width}), top, {0, -0.001f, 0});
    ModelKit::part(r, "Core", box({length - 0.004f, thickness - 0.002f, width - 0.004f}), m.paint,
                   {0, -thickness * 0.5f - 0.001f, 0});
    // One pass for each side: the first strip runs along x, the second along z. Both stop 1 mm
    // below the table top.
    for (float s : {-1.0f, 1.0f}) {
        ModelKit::part(r, "Trim", box({length + 0.008f, 0.012f, 0.004f}), m.rubber,
                       {0, -0.007f, s * (width * 0.5f + 0.002f)});
        ModelKit::part(r, "Trim", box({0.004f, 0.012f, width}), m.rubber,
                       {s * (length * 0.5f + 0.002f), -0.007f, 0});
    }
    std::vector<std::pair<const Mesh*, QMatrix4x4>> holes;
    // With over a thousand copies merged, more segments per disc would add up quickly.
    const auto hole = ShapeKit::disc(0.0032f, 8);
    const float pitch = 0.025f;
    // Starting half a pitch in from the edge gives 48 columns, from −0.5875 to 0.5875. The next
    // would be 0.6125, half a pitch past the tested edge, so rounding in the sum cannot add or
    // drop one. The rows work the same way and number 24, making 1152 holes.
    for (float x = -length * 0.5f + pitch * 0.5f; x < length * 0.5f; x += pitch) {
        for (float z = -width * 0.5f + pitch * 0.5f; z < width * 0.5f; z += pitch) {
            QMatrix4x4 t;
            // The discs are flat marks, not openings; 0.3 mm of height keeps them from flickering
            // against the top.
            t.translate(x, 0.0003f, z);
            holes.push_back({hole.get(), t});
        }
    }
    auto dark = std::make_shared<Material>();
    dark->name = "hole";
    dark->albedo = QColor(3, 3, 5);
    dark->roughness = 0.9f;
    dark->cast_shadow = false;
    ModelKit::part(r, "Holes", ShapeKit::merge(holes), dark, {});

    // Both are y values below the table top, so a height is the upper one minus the lower.
    const float leg_top = -thickness, floor = -0.8f;
    for (float x : {-length * 0.36f, length * 0.36f}) {
        for (float z : {-width * 0.3f, width * 0.3f}) {
            ModelKit::part(r, "Isolator", cylinder(0.05f, 0.05f, 32), m.aluminium, {x, leg_top - 0.025f, z});
            // The leg fills what the 50 mm isolator leaves: from −0.11 to −0.8 it is 0.69 high and
            // centred at −0.455.
            ModelKit::part(r, "Leg", cylinder(0.045f, leg_top - 0.05f - floor, 32), m.paint,
                           {x, (leg_top - 0.05f + floor) * 0.5f, z});
            ModelKit::part(r, "LegFoot", cylinder(0.06f, 0.01f, 32), m.rubber, {x, floor + 0.005f, z});
        }
        // Spans 0.36 m, the distance between the leg centres at z = ±0.18, so its ends are hidden
        // inside the legs.
        ModelKit::part(r, "CrossBeam", box({0.05f, 0.06f, width * 0.6f}), m.paint, {x, floor + 0.2f, 0});
    }
    // 0.72 of the length is twice the 0.36 used for the legs, so this beam ends at the centres of
    // both cross beams; change the factors together.
    ModelKit::part(r, "LongBeam", box({length * 0.72f, 0.06f, 0.05f}), m.paint, {0, floor + 0.2f, 0});
    return root;
}

} // namespace ModelGen
