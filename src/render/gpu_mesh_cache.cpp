/*
 * Uploads a mesh into a vertex array and two buffers on the first get() and hands out the same
 * objects afterwards. sweep() and release() delete them through free_entry(), as get() does for a
 * stale entry. The GL context must be current for these calls, and release() has to run before the
 * cache is destroyed, since the destructor makes no GL calls.
 */
#include "render/gpu_mesh_cache.h"

#include "render/gpu_cache_entries.h"
#include "render/gl_label.h"

const GpuMesh& GpuMeshCache::get(QOpenGLExtraFunctions& gl, const std::shared_ptr<const Mesh>& mesh) {
    Entry& entry = m_entries[mesh.get()];
    // A freed mesh's address can come back for a new one: the weak pointer tells them apart.
    if (entry.gpu.vertex_array && entry.source.lock() == mesh)
        return entry.gpu;
    // For a new entry the names are zero and nothing is deleted; for a reused address this frees
    // the old mesh's objects.
    free_entry(gl, entry);
    entry.source = mesh;

    GpuMesh& g = entry.gpu;
    gl.glGenVertexArrays(1, &g.vertex_array);
    gl.glBindVertexArray(g.vertex_array);
    GlLabel::set(GlLabel::VERTEX_ARRAY, g.vertex_array, "mesh");
    gl.glGenBuffers(1, &g.vertex_buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, g.vertex_buffer);
    const auto vertex_bytes = GLsizeiptr(mesh->vertices().size() * sizeof(MeshVertex));
    gl.glBufferData(GL_ARRAY_BUFFER, vertex_bytes, mesh->vertices().data(), GL_STATIC_DRAW);
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "vertices are packed floats");
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    gl.glEnableVertexAttribArray(1);
    // A vertex takes 32 bytes: position at 0, normal at 12, texture coordinates at 24.
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                             reinterpret_cast<const void*>(6 * sizeof(float)));
    gl.glGenBuffers(1, &g.index_buffer);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.index_buffer);
    const auto index_bytes = GLsizeiptr(mesh->indices().size() * sizeof(quint32));
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, index_bytes, mesh->indices().data(), GL_STATIC_DRAW);
    g.index_count = GLsizei(mesh->indices().size());
    // The index buffer binding belongs to the vertex array, so unbinding it keeps later index
    // bindings out of this mesh.
    gl.glBindVertexArray(0);
    entry.bytes.set(vertex_bytes + index_bytes);
    return g;
}

void GpuMeshCache::sweep(QOpenGLExtraFunctions& gl) {
    GpuCacheEntries::sweep(m_entries, [&](Entry& entry) { free_entry(gl, entry); });
}

void GpuMeshCache::release(QOpenGLExtraFunctions& gl) {
    GpuCacheEntries::release(m_entries, [&](Entry& entry) { free_entry(gl, entry); });
}

void GpuMeshCache::free_entry(QOpenGLExtraFunctions& gl, Entry& entry) {
    GpuMesh& g = entry.gpu;
    if (g.vertex_array)
        gl.glDeleteVertexArrays(1, &g.vertex_array);
    if (g.vertex_buffer)
        gl.glDeleteBuffers(1, &g.vertex_buffer);
    if (g.index_buffer)
        gl.glDeleteBuffers(1, &g.index_buffer);
    // Zeroed names make a second call harmless and tell get() to upload again.
    g = {};
    entry.bytes.set(0);
}
