/*
 * Rebuilds a model tree as a shallow one by walking each subtree, gathering its meshes by material
 * and merging each gathered set into one node. A movable part starts a fresh walk in its own
 * frame, so its geometry stays apart from the rest. Only children are walked, so geometry must
 * hang below the group node, not on it.
 */
#include "model_flattener.h"

#include "shape_kit.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ModelGen {
namespace {

// The mesh pointers are borrowed from the source tree, which must live until the merge is done.
struct Batch {
    std::shared_ptr<Material> material;
    std::vector<std::pair<const Mesh*, QMatrix4x4>> parts;
};

class Flattener {
public:
    explicit Flattener(const QStringList& movable) : m_movable(movable) {}

    // Merges `group`'s subtree (in its own frame) into `out`, movable parts becoming children.
    void merge_group(const SceneNode& group, SceneNode& out) {
        std::vector<Batch> batches;
        for (const auto& child : group.children())
            collect(*child, child->local_transform(), true, batches, out);
        for (Batch& batch : batches) {
            auto node = std::make_unique<SceneNode>(batch.material->name);
            node->set_mesh(ShapeKit::merge(batch.parts));
            node->set_material(batch.material);
            out.add_child(std::move(node));
        }
    }

private:
    void collect(const SceneNode& node, const QMatrix4x4& to_group, bool direct, std::vector<Batch>& batches,
                 SceneNode& out) {
        if (m_movable.contains(node.name())) {
            // Only the part's own transform is copied, so one nested under an ordinary group would
            // lose that group's offset.
            if (!direct)
                throw std::runtime_error("movable part " + node.name().toStdString() +
                                         " must hang directly under the model");
            auto group = std::make_unique<SceneNode>(node.name());
            group->set_position(node.position());
            group->set_rotation(node.rotation());
            group->set_scale(node.scale());
            merge_group(node, *group);
            out.add_child(std::move(group));
            return;
        }
        if (node.mesh() && node.material()) {
            // Materials match by pointer, not by value: two equal ones made separately give two
            // nodes.
            auto it = std::find_if(batches.begin(), batches.end(),
                                   [&](const Batch& b) { return b.material == node.material(); });
            if (it == batches.end())
                it = batches.insert(batches.end(), Batch{node.material(), {}});
            it->parts.push_back({node.mesh().get(), to_group});
        }
        // The child's transform applies first, then those of its ancestors up to the group.
        for (const auto& child : node.children())
            collect(*child, to_group * child->local_transform(), false, batches, out);
    }

    const QStringList& m_movable;
};

} // namespace

std::unique_ptr<SceneNode> flatten(const SceneNode& model, const QStringList& movable) {
    auto out = std::make_unique<SceneNode>(model.name());
    Flattener(movable).merge_group(model, *out);
    return out;
}

} // namespace ModelGen
