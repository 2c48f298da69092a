/*
 * Turns beam segments into pairs of glowing cylinders. set_segments() grows the pool, hides all of
 * it, then asks looks() for a segment's core and halo and lets place_cylinder() fit a pooled node
 * to each. The nodes share one mesh, but each has its own material because colour and opacity are
 * written into it. The pool keeps plain pointers; the nodes themselves are handed over to
 * add_child().
 */
#include "lab/beam_renderer.h"

#include "render/mesh_shapes.h"
#include "ui/theme/palette.h"

#include <algorithm>

namespace {

constexpr double CORE_WHITENING = 0.45;
// Light we cannot see is drawn in a dim dark red.
constexpr Palette::LightColor INVISIBLE_COLOR{0.55, 0.08, 0.10};
constexpr double INVISIBLE_DIMMING = 0.6;
constexpr float MIN_LENGTH = 0.0001f;
constexpr double MIN_OPACITY = 0.002;

const std::shared_ptr<const Mesh>& unit_cylinder() {
    static const std::shared_ptr<const Mesh> mesh =
        MeshShapes::cylinder(1.0f, 1.0f, BeamRenderer::SEGMENTS_AROUND);
    return mesh;
}

std::shared_ptr<Material> beam_material() {
    auto material = std::make_shared<Material>();
    material->name = QStringLiteral("beam");
    material->unshaded = true;
    material->blend = BlendMode::Additive;
    material->double_sided = true;
    material->cast_shadow = false;
    return material;
}

QColor opaque(const Palette::LightColor& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b)); }

} // namespace

BeamRenderer::BeamRenderer() : SceneNode(QStringLiteral("Beams")) {}

std::optional<std::pair<BeamLook, BeamLook>> BeamRenderer::looks(const BeamSegment& segment) {
    double intensity = std::clamp(segment.intensity, 0.0, 1.0);
    // Tested before the dimming below, so an invisible beam is dropped by its own intensity, not
    // by its dimmed one.
    if (!(intensity > DARK))
        return std::nullopt;
    Palette::LightColor color = Palette::wavelength_to_color(segment.wavelength);
    if (!Palette::is_visible(segment.wavelength)) {
        color = INVISIBLE_COLOR;
        intensity *= INVISIBLE_DIMMING;
    }
    // Moves a channel 45 % of the way to white: 0.55 becomes 0.7525.
    const auto whiten = [](double c) { return c + (1.0 - c) * CORE_WHITENING; };
    const Palette::LightColor core{whiten(color.r), whiten(color.g), whiten(color.b)};
    // Full intensity gives opacities 0.94 and 0.42, or 0.58 and 0.26 for an invisible wavelength.
    // The floors 0.04 and 0.02 exceed MIN_OPACITY, so place_cylinder() hides a lit segment only
    // for its length.
    return std::pair{BeamLook{CORE_RADIUS, opaque(core), 0.04 + 0.9 * intensity},
                     BeamLook{HALO_RADIUS, opaque(color), 0.02 + 0.4 * intensity}};
}

void BeamRenderer::place_cylinder(SceneNode& cylinder, const QVector3D& a, const QVector3D& b,
                                  const BeamLook& look) {
    const QVector3D d = b - a;
    const float length = d.length();
    // Leaving here also keeps the division by length below away from zero.
    if (length <= MIN_LENGTH || look.opacity <= MIN_OPACITY) {
        cylinder.set_visible(false);
        return;
    }
    cylinder.set_position((a + b) * 0.5f);
    cylinder.set_rotation(QQuaternion::rotationTo(QVector3D(0.0f, 1.0f, 0.0f), d / length));
    cylinder.set_scale(QVector3D(look.radius, length, look.radius));
    QColor color = look.color;
    color.setAlphaF(float(std::min(1.0, look.opacity)));
    cylinder.material()->albedo = color;
    cylinder.set_visible(true);
}

void BeamRenderer::set_segments(const std::vector<BeamSegment>& segments) {
    // Two cylinders for each segment cover the case where all are lit, so next cannot run past the
    // pool.
    while (m_pool.size() < 2 * segments.size()) {
        auto cylinder = std::make_unique<SceneNode>(QStringLiteral("beam"));
        cylinder->set_mesh(unit_cylinder());
        cylinder->set_material(beam_material());
        m_pool.push_back(add_child(std::move(cylinder)));
    }
    // Dark segments take no cylinder, so without this step leftovers of the previous call would
    // stay visible.
    for (SceneNode* cylinder : m_pool)
        cylinder->set_visible(false);
    size_t next = 0;
    for (const BeamSegment& segment : segments) {
        const auto pair = looks(segment);
        if (!pair)
            continue;
        place_cylinder(*m_pool[next++], segment.from, segment.to, pair->first);
        place_cylinder(*m_pool[next++], segment.from, segment.to, pair->second);
    }
}
