#pragma once
#include "render/aabb.h"
#include "render/material.h"
#include "render/mesh.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QStringView>
#include <QVector3D>
#include <memory>
#include <optional>
#include <vector>

// Layer bits of a node: drawn nodes carry VISIBLE, ray picks look for PICK.
namespace Layer {
constexpr quint32 VISIBLE = 1u << 0;
constexpr quint32 PICK = 1u << 1;
} // namespace Layer

// One node of the retained scene: a transform, optionally a mesh with its material, and
// children that it owns. The transform is translation × rotation × scale, parent first.
class SceneNode {
public:
    explicit SceneNode(QString name = {});
    virtual ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    const QString& name() const { return m_name; }
    void set_name(const QString& name) { m_name = name; }

    const QVector3D& position() const { return m_position; }
    void set_position(const QVector3D& position) { m_position = position; }
    const QQuaternion& rotation() const { return m_rotation; }
    void set_rotation(const QQuaternion& rotation) { m_rotation = rotation.normalized(); }
    // Degrees about x, y and z, applied z first, then x, then y (yaw last, as for a camera).
    void set_rotation_degrees(const QVector3D& euler);
    const QVector3D& scale() const { return m_scale; }
    void set_scale(const QVector3D& scale) { m_scale = scale; }

    QMatrix4x4 local_transform() const;
    QMatrix4x4 world_transform() const;
    QVector3D world_position() const { return world_transform().map(QVector3D()); }

    bool is_visible() const { return m_visible; }
    void set_visible(bool visible) { m_visible = visible; }
    // Visible itself and every ancestor visible.
    bool is_visible_in_tree() const;

    quint32 layers() const { return m_layers; }
    void set_layers(quint32 layers) { m_layers = layers; }

    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    void set_mesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }
    const std::shared_ptr<Material>& material() const { return m_material; }
    void set_material(std::shared_ptr<Material> material) { m_material = std::move(material); }

    // A box in this node's frame that ray picks test when the node is on a picked layer.
    const std::optional<Aabb>& pick_box() const { return m_pick_box; }
    void set_pick_box(std::optional<Aabb> box) { m_pick_box = box; }

    SceneNode* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<SceneNode>>& children() const { return m_children; }
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        adopt(std::move(child));
        return raw;
    }
    // Detaches a direct child and hands it back; nothing when `child` is not one.
    std::unique_ptr<SceneNode> take_child(const SceneNode* child);

    // The first descendant with that name, depth first in child order (this node excluded).
    SceneNode* find(QStringView name) const;

    // Bounds of every mesh in this subtree, in this node's own frame (its own transform
    // excluded), or nothing when the subtree has no mesh.
    std::optional<Aabb> subtree_bounds() const;

    // A copy of the subtree that shares meshes and materials with this one.
    std::unique_ptr<SceneNode> clone() const;

protected:
    // Copies this node's own state (not its children) for clone().
    virtual std::unique_ptr<SceneNode> clone_self() const;
    void copy_state_to(SceneNode& other) const;

private:
    void adopt(std::unique_ptr<SceneNode> child);
    void collect_bounds(const QMatrix4x4& to_frame, std::optional<Aabb>& box) const;

    QString m_name;
    QVector3D m_position;
    QQuaternion m_rotation;
    QVector3D m_scale{1.0f, 1.0f, 1.0f};
    bool m_visible = true;
    quint32 m_layers = Layer::VISIBLE;
    std::shared_ptr<const Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    std::optional<Aabb> m_pick_box;
    SceneNode* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> m_children;
};
