#pragma once
#include "render/aabb.h"
#include "render/label_node.h"
#include "render/scene.h"

#include <QMatrix3x3>
#include <QMatrix4x4>
#include <optional>
#include <vector>

struct DrawItem {
    const std::shared_ptr<const Mesh>* mesh = nullptr;
    const Material* material = nullptr;
    QMatrix4x4 world;
    QMatrix3x3 normal_matrix;
    Aabb world_bounds;
    float view_depth = 0.0f; // distance in front of the camera, for sorting
};

struct LabelItem {
    const LabelNode* label = nullptr;
    QVector3D position;
    QVector3D leader_anchor; // world
    float view_depth = 0.0f;
    int scene_order = 0; // place in the scene tree, which depth sorting does not keep
};

// What one frame draws, gathered from the visible part of the scene: opaque items front to
// back (fewer shaded pixels), blended items and labels back to front (correct layering).
class DrawList final {
public:
    void collect(const Scene& scene);

    const std::vector<DrawItem>& opaque() const { return m_opaque; }
    const std::vector<DrawItem>& blended() const { return m_blended; }
    const std::vector<LabelItem>& labels() const { return m_labels; }
    // Where the labels may go: the scene's label area within the view, in widget pixels.
    const QRectF& label_area() const { return m_label_area; }

private:
    void visit(const SceneNode& node, const QMatrix4x4& parent_world);

    QMatrix4x4 m_view;
    std::vector<DrawItem> m_opaque;
    std::vector<DrawItem> m_blended;
    std::vector<LabelItem> m_labels;
    QRectF m_label_area;
};
