#pragma once
#include "render/scene_node.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Reads binary glTF (.glb) into a node tree: node names, hierarchy and transforms; triangle
// meshes (positions, normals computed when missing, indices); metallic-roughness materials
// (base colour, metallic, roughness, emissive with KHR_materials_emissive_strength, blend mode,
// double-sided, KHR_materials_unlit, and the extras "additive" and "cast_shadow").
// Anything that is not a readable model gives nullptr, never a crash.
namespace GltfLoader {

// An unnamed holder whose children are the roots of the file's scene.
std::unique_ptr<SceneNode> load_glb(const QByteArray& bytes);
// The same for a file read whole into memory (so it works where there is no file system).
std::unique_ptr<SceneNode> load_file(const QString& path);

} // namespace GltfLoader
