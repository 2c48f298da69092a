/*
 * Finds the nearest pick box along a ray by walking the tree from the root, handing each node's
 * world matrix to its children and sharing one best hit. A hidden node cuts off its whole subtree,
 * while a layer mismatch skips only the node itself.
 */
#include "render/scene.h"

namespace {

void pick_in(SceneNode& node, const QMatrix4x4& parent_world, const Ray& ray, quint32 mask,
             std::optional<PickHit>& best) {
    if (!node.is_visible())
        return;
    const QMatrix4x4 world = parent_world * node.local_transform();
    if (node.pick_box() && (node.layers() & mask)) {
        bool invertible = false;
        const QMatrix4x4 to_local = world.inverted(&invertible);
        // A zero scale on an axis leaves no inverse, so such a node cannot be hit.
        if (invertible) {
            // Testing in the node's frame makes the box an oriented one in the world.
            const Ray local{to_local.map(ray.origin), to_local.mapVector(ray.direction)};
            if (const auto t = node.pick_box()->intersect(local)) {
                const QVector3D point = world.map(local.at(*t));
                // Measured in world space, since node scales change lengths in the local frame.
                const float distance = (point - ray.origin).length();
                // On a tie the node visited first wins, a parent before its children.
                if (!best || distance < best->distance)
                    best = PickHit{&node, distance, point};
            }
        }
    }
    for (const auto& child : node.children())
        pick_in(*child, world, ray, mask, best);
}

} // namespace

Scene::Scene() : m_root(QStringLiteral("Root")) {}

std::optional<PickHit> Scene::pick(const Ray& ray, quint32 layer_mask) {
    std::optional<PickHit> best;
    pick_in(m_root, QMatrix4x4(), ray, layer_mask, best);
    return best;
}
