#pragma once
#include "render/scene_node.h"

#include <QColor>
#include <QVector3D>
#include <optional>
#include <vector>

// One straight piece of beam.
struct BeamSegment {
    QVector3D from;
    QVector3D to;
    double intensity = 1.0;    // brightness, clamped to 0 … 1; 0 draws nothing
    double wavelength = 405.0; // nm
};

// How one of the two cylinders of a beam segment looks.
struct BeamLook {
    float radius = 0.0f;
    QColor color; // opaque
    double opacity = 0.0;
};

// The glowing rods of a lab's beams, drawn from a list of segments with a pool of cylinders:
// a thin bright core inside a wider halo, additively blended, casting no shadow. The pool only
// grows; cylinders a refresh does not use are hidden.
class BeamRenderer final : public SceneNode {
public:
    static constexpr float CORE_RADIUS = 0.0016f;
    static constexpr float HALO_RADIUS = 0.006f;
    static constexpr int SEGMENTS_AROUND = 12;
    // Light the engine leaves behind crossed polarizers (cos 90° in floating point) is none.
    static constexpr double DARK = 1e-9;

    // Named "Beams".
    BeamRenderer();

    void set_segments(const std::vector<BeamSegment>& segments);

    // Core and halo of a segment; nothing when its intensity is DARK or less.
    static std::optional<std::pair<BeamLook, BeamLook>> looks(const BeamSegment& segment);
    // Stands `cylinder` (a unit cylinder along y) from `a` to `b`, or hides it when the points
    // (nearly) meet or the look is (nearly) transparent.
    static void place_cylinder(SceneNode& cylinder, const QVector3D& a, const QVector3D& b,
                               const BeamLook& look);

    int pool_size() const { return int(m_pool.size()); }
    const std::vector<SceneNode*>& pool() const { return m_pool; }

private:
    std::vector<SceneNode*> m_pool;
};
