#pragma once
#include "render/gpu_bytes.h"
#include "render/mesh.h"

#include <QOpenGLExtraFunctions>
#include <memory>
#include <unordered_map>

struct GpuMesh {
    GLuint vertex_array = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    GLsizei index_count = 0;
};

// The GPU copies of the meshes a renderer draws, made on first use. Copies of meshes that no
// node holds any more are freed by sweep().
class GpuMeshCache final {
public:
    GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& get(QOpenGLExtraFunctions& gl, const std::shared_ptr<const Mesh>& mesh);
    void sweep(QOpenGLExtraFunctions& gl);
    void release(QOpenGLExtraFunctions& gl);

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        GpuMesh gpu;
        GpuBytes bytes;
    };
    static void free_entry(QOpenGLExtraFunctions& gl, Entry& entry);

    std::unordered_map<const Mesh*, Entry> m_entries;
};
