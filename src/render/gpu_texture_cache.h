#pragma once
#include "render/gpu_bytes.h"
#include "render/texture.h"

#include <QOpenGLExtraFunctions>
#include <memory>
#include <unordered_map>

// The GPU copies of the textures a renderer samples, made on first use. A texture that changed
// since its last upload is written into the same GPU texture (glTexSubImage2D); only a change
// of size allocates anew. Copies of textures that no material holds any more are freed by
// sweep().
class GpuTextureCache final {
public:
    GpuTextureCache() = default;
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The GPU texture, current with the texture's pixels; 0 for an empty texture.
    GLuint get(QOpenGLExtraFunctions& gl, const std::shared_ptr<const Texture>& texture);
    void sweep(QOpenGLExtraFunctions& gl);
    void release(QOpenGLExtraFunctions& gl);

    // Since the cache was made: GPU textures allocated, and uploads into existing ones.
    qint64 allocations() const { return m_allocations; }
    qint64 updates() const { return m_updates; }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        GLuint id = 0;
        int width = 0;
        int height = 0;
        quint64 revision = 0;
        GpuBytes bytes;
    };
    static void free_entry(QOpenGLExtraFunctions& gl, Entry& entry);

    std::unordered_map<const Texture*, Entry> m_entries;
    qint64 m_allocations = 0;
    qint64 m_updates = 0;
};
