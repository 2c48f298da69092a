#pragma once
#include "render/aabb.h"

#include <QVector2D>
#include <QVector3D>
#include <QtGlobal>
#include <memory>
#include <vector>

struct MeshVertex {
    QVector3D position;
    QVector3D normal;
    // Texture coordinates: u across, v down the image (v = 0 is its first row).
    QVector2D uv = {};
};

// Triangle geometry on the CPU. Immutable once made, so many nodes can share one and the GPU
// copy never goes stale; a node that needs other geometry gets another mesh.
class Mesh final {
public:
    Mesh(std::vector<MeshVertex> vertices, std::vector<quint32> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Area-weighted vertex normals, for geometry that comes without them.
    static std::vector<QVector3D> smooth_normals(const std::vector<QVector3D>& positions,
                                                 const std::vector<quint32>& indices);

    const std::vector<MeshVertex>& vertices() const { return m_vertices; }
    const std::vector<quint32>& indices() const { return m_indices; }
    qint64 triangle_count() const { return qint64(m_indices.size() / 3); }
    // In the mesh's own frame; a mesh without vertices has an empty box at the origin.
    const Aabb& bounds() const { return m_bounds; }

private:
    std::vector<MeshVertex> m_vertices;
    std::vector<quint32> m_indices;
    Aabb m_bounds;
};
