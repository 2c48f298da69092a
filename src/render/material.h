#pragma once
#include "render/texture.h"

#include <QColor>
#include <QString>
#include <memory>

enum class BlendMode { Opaque, Alpha, Additive };

// Surface look of a mesh instance. Colours are sRGB as a designer picks them; the renderer
// shades in linear light. `albedo`'s alpha is the opacity of the blended modes.
struct Material {
    QString name; // kept through glTF files, for tools and debugging
    QColor albedo{255, 255, 255};
    float metallic = 0.0f;
    float roughness = 0.5f;
    // Emitted light is emission × emission_energy; energies above about 1 feed the glow.
    QColor emission{0, 0, 0};
    float emission_energy = 1.0f;
    // Drawn in its albedo colour (plus emission) with no lighting or shadow.
    bool unshaded = false;
    BlendMode blend = BlendMode::Opaque;
    // Both faces drawn, the back ones lit as if they faced the viewer.
    bool double_sided = false;
    // Whether it darkens other surfaces in the key light's shadow map (blended modes never do).
    bool cast_shadow = true;
    // Images sampled at the mesh's texture coordinates: the first multiplies the albedo (colour
    // and opacity), the second the emission. One texture may serve as both. The owner may
    // change a texture's pixels; the renderer picks the change up.
    std::shared_ptr<const Texture> albedo_texture;
    std::shared_ptr<const Texture> emission_texture;

    bool operator==(const Material&) const = default;
};
