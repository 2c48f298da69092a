/*
 * Flattens the scene tree into sorted lists for one frame. collect() stores the view matrix first,
 * because visit() needs it for every depth, then walks the tree from the root and sorts the
 * results. The items hold pointers into the scene's nodes, so the lists are valid only while those
 * nodes and their materials live.
 */
#include "render/draw_list.h"

#include <algorithm>

void DrawList::collect(const Scene& scene) {
    m_opaque.clear();
    m_blended.clear();
    m_labels.clear();
    m_view = scene.camera().view_matrix();
    const QRectF whole(QPointF(0.0, 0.0), scene.camera().viewport());
    m_label_area = scene.label_area().isEmpty() ? whole : scene.label_area().intersected(whole);
    visit(scene.root(), QMatrix4x4());
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.view_depth < b.view_depth; });
    std::sort(m_blended.begin(), m_blended.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.view_depth > b.view_depth; });
    std::sort(m_labels.begin(), m_labels.end(),
              [](const LabelItem& a, const LabelItem& b) { return a.view_depth > b.view_depth; });
}

void DrawList::visit(const SceneNode& node, const QMatrix4x4& parent_world) {
    // A hidden node hides its whole subtree, whereas a failed layer test below skips only the node
    // itself and its children are still visited.
    if (!node.is_visible())
        return;
    const QMatrix4x4 world = parent_world * node.local_transform();
    if (node.layers() & Layer::VISIBLE) {
        if (const auto* label = dynamic_cast<const LabelNode*>(&node)) {
            if (!label->text().isEmpty()) {
                const QVector3D p = world.map(QVector3D());
                // The anchor is mapped by the parent's transform, so the label's own transform
                // does not move it.
                m_labels.push_back({label, p, parent_world.map(label->leader_anchor()), -m_view.map(p).z(),
                                    int(m_labels.size())});
            }
        } else if (node.mesh() && node.material() && !node.mesh()->indices().empty()) {
            DrawItem item;
            item.mesh = &node.mesh();
            item.material = node.material().get();
            item.world = world;
            item.normal_matrix = world.normalMatrix();
            item.world_bounds = node.mesh()->bounds().transformed(world);
            // Eye space looks along −z, so a centre at z = −5 has depth 5. One depth stands for
            // the whole mesh, so large or intersecting blended surfaces are ordered only by their
            // centres.
            item.view_depth = -m_view.map(item.world_bounds.center()).z();
            (item.material->blend == BlendMode::Opaque ? m_opaque : m_blended).push_back(item);
        }
    }
    for (const auto& child : node.children())
        visit(*child, world);
}
