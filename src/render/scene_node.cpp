/*
 * Keeps a tree in which parents own their children and children hold a plain pointer back. World
 * transforms and tree visibility are worked out on demand by climbing those pointers, so nothing
 * needs refreshing after a move; searches, bounds and clones go downwards. Construction and
 * destruction keep the live node count balanced.
 */
#include "render/scene_node.h"

#include "render/render_stats.h"

#include <algorithm>

SceneNode::SceneNode(QString name) : m_name(std::move(name)) { RenderStats::add_scene_nodes(1); }

SceneNode::~SceneNode() {
    // Children go while this node's members are still intact behind their m_parent.
    m_children.clear();
    RenderStats::add_scene_nodes(-1);
}

void SceneNode::set_rotation_degrees(const QVector3D& euler) {
    // Qt applies these as z first, then x, then y.
    m_rotation = QQuaternion::fromEulerAngles(euler.x(), euler.y(), euler.z());
}

QMatrix4x4 SceneNode::local_transform() const {
    QMatrix4x4 m;
    // Points meet these steps in reverse: with scale 2, a 90° turn about z and position (1, 0, 0),
    // the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0), then (1, 2, 0).
    m.translate(m_position);
    m.rotate(m_rotation);
    m.scale(m_scale);
    return m;
}

QMatrix4x4 SceneNode::world_transform() const {
    QMatrix4x4 m = local_transform();
    for (const SceneNode* p = m_parent; p; p = p->m_parent)
        m = p->local_transform() * m;
    return m;
}

bool SceneNode::is_visible_in_tree() const {
    for (const SceneNode* n = this; n; n = n->m_parent) {
        if (!n->m_visible)
            return false;
    }
    return true;
}

void SceneNode::adopt(std::unique_ptr<SceneNode> child) {
    if (!child)
        return;
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

std::unique_ptr<SceneNode> SceneNode::take_child(const SceneNode* child) {
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<SceneNode> taken = std::move(*it);
    m_children.erase(it);
    taken->m_parent = nullptr;
    return taken;
}

// Depth first, excluding this node: a match deep under the first child beats a second child of
// that name.
SceneNode* SceneNode::find(QStringView name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
        if (SceneNode* found = child->find(name))
            return found;
    }
    return nullptr;
}

// In this node's own frame, so its own transform is left out; hidden nodes count, and without a
// mesh the result is empty.
std::optional<Aabb> SceneNode::subtree_bounds() const {
    std::optional<Aabb> box;
    if (m_mesh)
        box = m_mesh->bounds();
    for (const auto& child : m_children)
        child->collect_bounds(child->local_transform(), box);
    return box;
}

// `to_frame` already includes this node's local transform.
void SceneNode::collect_bounds(const QMatrix4x4& to_frame, std::optional<Aabb>& box) const {
    if (m_mesh) {
        const Aabb b = m_mesh->bounds().transformed(to_frame);
        box = box ? box->merged(b) : b;
    }
    for (const auto& child : m_children)
        child->collect_bounds(to_frame * child->local_transform(), box);
}

std::unique_ptr<SceneNode> SceneNode::clone() const {
    std::unique_ptr<SceneNode> copy = clone_self();
    for (const auto& child : m_children)
        copy->add_child(child->clone());
    return copy;
}

std::unique_ptr<SceneNode> SceneNode::clone_self() const {
    auto copy = std::make_unique<SceneNode>();
    copy_state_to(*copy);
    return copy;
}

// A field not copied here keeps its default in clones. Parent and children stay out because
// clone() links the copies itself.
void SceneNode::copy_state_to(SceneNode& other) const {
    other.m_name = m_name;
    other.m_position = m_position;
    other.m_rotation = m_rotation;
    other.m_scale = m_scale;
    other.m_visible = m_visible;
    other.m_layers = m_layers;
    other.m_mesh = m_mesh;
    other.m_material = m_material;
    other.m_pick_box = m_pick_box;
}
