#pragma once
#include "render/scene_node.h"

#include <QByteArray>

// Writes a node tree as binary glTF (.glb), the inverse of GltfLoader: the children of `root`
// become the roots of the file's scene, with their names, transforms, meshes and materials.
// Meshes and materials shared between nodes are written once.
namespace GltfWriter {

QByteArray to_glb(const SceneNode& root);

} // namespace GltfWriter
