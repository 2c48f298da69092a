#pragma once
#include "render/scene_node.h"

#include <QStringList>
#include <memory>

namespace ModelGen {

// The model with the parts that move together merged into one mesh per material, so that it
// costs a handful of draws. Parts named in `movable` stay nodes of their own (merged the same
// way inside), with their transform, so they can still be turned and slid; they must hang
// directly under the model.
std::unique_ptr<SceneNode> flatten(const SceneNode& model,
                                   const QStringList& movable = {QStringLiteral("Rotor"),
                                                                 QStringLiteral("Cover")});

} // namespace ModelGen
