#pragma once
#include "render/mesh.h"

#include <QMatrix4x4>
#include <memory>
#include <utility>
#include <vector>

// Shapes the models need beyond the renderer's primitives. All stand along y, centred.
namespace ModelGen::ShapeKit {

// A cylinder with a bore: outer and inner walls and two flat rings.
std::shared_ptr<const Mesh> tube(float outer_radius, float inner_radius, float height, int segments = 48);
// A flat disc facing +y.
std::shared_ptr<const Mesh> disc(float radius, int segments);
// A cylinder with ridges around it, for knobs and thumbscrews.
std::shared_ptr<const Mesh> knurled(float radius, float height, int ridges = 20);
// Copies of meshes, each under its own transform, as one mesh (one draw for many parts).
std::shared_ptr<const Mesh> merge(const std::vector<std::pair<const Mesh*, QMatrix4x4>>& parts);

} // namespace ModelGen::ShapeKit
