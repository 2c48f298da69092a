#pragma once
#include "render/scene_node.h"

#include <QString>
#include <map>
#include <memory>

// The models a scene places, read once each from assets/models/<name>.glb under the resource
// root. Every instance is a fresh node tree sharing meshes and materials with the others, so
// ten polarizers cost one GPU copy; give an instance its own Material to recolour it alone.
class ModelLibrary final {
public:
    ModelLibrary() = default;
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    // A new instance named `name`, or nullptr when the file is missing or not a model (asked
    // again, the file is not read again).
    std::unique_ptr<SceneNode> instantiate(const QString& name);

private:
    std::map<QString, std::unique_ptr<SceneNode>> m_loaded; // nullptr for unreadable models
};
