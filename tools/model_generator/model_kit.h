#pragma once
#include "render/scene_node.h"

#include <QVector3D>
#include <memory>

// Materials and assemblies shared by the models. Sizes are metres; the table top is y = 0,
// the beam runs along +x at `beam_height`, and optics face along x.
namespace ModelGen {

struct Materials {
    std::shared_ptr<Material> anodized;  // black anodised aluminium
    std::shared_ptr<Material> steel;     // stainless posts and screws
    std::shared_ptr<Material> aluminium; // bare machined parts, dials
    std::shared_ptr<Material> brass;     // connectors
    std::shared_ptr<Material> rubber;    // knobs, feet, cables
    std::shared_ptr<Material> paint;     // dark grey painted housings
    std::shared_ptr<Material> engraving; // white marks and scales
    std::shared_ptr<Material> glass;
    std::shared_ptr<Material> film; // dichroic polarizer film
    std::shared_ptr<Material> mirror;
    std::shared_ptr<Material> warning; // yellow laser warning label
};

class ModelKit final {
public:
    static constexpr float BEAM_HEIGHT = 0.1f;
    // Along x, the axis of the optics; along z, across the beam.
    static const QVector3D ALONG_X;
    static const QVector3D ALONG_Z;

    ModelKit();

    const Materials& m() const { return m_materials; }
    static std::shared_ptr<Material> emissive(const QString& name, const QColor& color, float energy);
    static std::shared_ptr<Material> matte(const QString& name, const QColor& color, float roughness = 0.6f);

    // A part under `parent` at `position`, turned by Euler degrees (see SceneNode).
    static SceneNode* part(SceneNode& parent, const QString& name, std::shared_ptr<const Mesh> mesh,
                           std::shared_ptr<Material> material, const QVector3D& position,
                           const QVector3D& euler = {});
    static SceneNode* group(SceneNode& parent, const QString& name, const QVector3D& position);

    // A post in a post holder on a slotted base, the post reaching up to `top`.
    void post_assembly(SceneNode& parent, float top) const;
    // A thumbscrew sticking out along +z at height y from a part of the given radius.
    void thumbscrew(SceneNode& parent, const QVector3D& at, float length) const;
    // Graduation ticks around the x axis on a ring face at x, every `step` degrees.
    void graduations(SceneNode& parent, float x, float radius, float step_degrees) const;

private:
    Materials m_materials;
};

} // namespace ModelGen
