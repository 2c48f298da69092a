#pragma once
#include "render/mesh.h"

#include <QVector2D>
#include <memory>

// The primitive meshes, centred on the origin. Cylinders stand along y.
namespace MeshShapes {

std::shared_ptr<const Mesh> box(const QVector3D& size);
// A closed cylinder; `top_radius` below zero means the same as `radius` (a cone frustum otherwise).
std::shared_ptr<const Mesh> cylinder(float radius, float height, int segments = 24, float top_radius = -1.0f);
std::shared_ptr<const Mesh> sphere(float radius, int segments = 24, int rings = 12);
// Lies in the xz plane facing +y; u runs along +x, v along +z.
std::shared_ptr<const Mesh> plane(const QVector2D& size);
// Lies in the xy plane facing +z; u runs along +x and v downwards (v = 0 on the top edge), so an
// image shows upright to a viewer in front.
std::shared_ptr<const Mesh> rectangle(const QVector2D& size);

} // namespace MeshShapes
