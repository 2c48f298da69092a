/*
 * Checks triangle geometry as it is taken in, measures its bounding box once, and can derive
 * normals for positions that lack them. The constructor is the only place the lists change, so a
 * mesh's indices stay in range for its whole life.
 */
#include "render/mesh.h"

#include "render/render_stats.h"

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<quint32> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    // Indices past the vertex list would read outside the GPU buffer; drop such triangles.
    std::vector<quint32> valid;
    valid.reserve(m_indices.size());
    const auto count = quint32(m_vertices.size());
    // Stepping by whole triples also drops an incomplete tail: of 7 indices, the seventh is
    // ignored.
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        if (m_indices[i] < count && m_indices[i + 1] < count && m_indices[i + 2] < count)
            valid.insert(valid.end(), m_indices.begin() + qsizetype(i), m_indices.begin() + qsizetype(i) + 3);
    }
    m_indices = std::move(valid);
    if (!m_vertices.empty()) {
        // Starting from the first vertex rather than a default box keeps the origin out of the
        // bounds of a mesh that lies away from it.
        m_bounds = {m_vertices.front().position, m_vertices.front().position};
        for (const MeshVertex& v : m_vertices)
            m_bounds = m_bounds.merged({v.position, v.position});
    }
    RenderStats::add_scene_nodes(1);
}

Mesh::~Mesh() { RenderStats::add_scene_nodes(-1); }

std::vector<QVector3D> Mesh::smooth_normals(const std::vector<QVector3D>& positions,
                                            const std::vector<quint32>& indices) {
    std::vector<QVector3D> normals(positions.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const quint32 a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            continue;
        // The unnormalised cross product weights each face by its area.
        const QVector3D n = QVector3D::crossProduct(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex used by no valid triangle, or only by triangles without area, sums to zero and gets
    // +y instead.
    for (QVector3D& n : normals)
        n = n.lengthSquared() > 0.0f ? n.normalized() : QVector3D(0.0f, 1.0f, 0.0f);
    return normals;
}
