#pragma once
#include "render/model_library.h"
#include "render/render_quality.h"

class BeamRenderer;
class Scene;
class SceneNode;

// The room every lab stands in: a dark environment with glow and filmic tone mapping, a key
// light (casting shadows from quality 1), a fill light and a lamp, the optical table and the
// floor, and the holders of the apparatus, the beams and the photons.
class LabWorld final {
public:
    static constexpr double TABLE_LENGTH = 1.2; // m, along x
    static constexpr double TABLE_WIDTH = 0.6;  // m, along z
    static constexpr double TABLE_THICKNESS = 0.06;
    static constexpr double BEAM_HEIGHT = 0.1; // above the table top at y = 0
    static constexpr double FLOOR_SIZE = 8.0;
    static constexpr double FLOOR_HEIGHT = -0.8;

    // Builds the world into `scene` for quality tier 0, 1 or 2.
    LabWorld(Scene& scene, int quality);

    const RenderQuality& quality() const { return m_quality; }
    SceneNode& apparatus() const { return *m_apparatus; }
    BeamRenderer& beams() const { return *m_beams; }
    SceneNode& photons() const { return *m_photons; }
    // Shared by every apparatus of the lab, so equal models are read and uploaded once.
    ModelLibrary& models() { return m_models; }

private:
    void build_environment(Scene& scene) const;
    void build_lights(Scene& scene) const;
    void build_table(SceneNode& root) const;
    void build_floor(SceneNode& root) const;

    RenderQuality m_quality;
    ModelLibrary m_models;
    SceneNode* m_apparatus = nullptr;
    BeamRenderer* m_beams = nullptr;
    SceneNode* m_photons = nullptr;
};
