#pragma once
#include "render/gpu_bytes.h"

#include <QOpenGLExtraFunctions>
#include <QSize>

// What a framebuffer holds. Multisampled targets use renderbuffers (they are only ever
// resolved by a blit); single-sampled colour is a texture so later passes can read it.
struct TargetSpec {
    enum class Depth { None, Renderbuffer, Texture };

    QSize size;
    GLenum color_format = 0; // 0 for no colour attachment (a shadow map)
    int samples = 0;
    Depth depth = Depth::None;

    bool operator==(const TargetSpec&) const = default;
};

// One offscreen framebuffer and its attachments, re-created when its spec changes.
class RenderTarget final {
public:
    explicit RenderTarget(const char* name) : m_name(name) {}
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False when the driver rejects the combination; the target is then empty.
    bool ensure(QOpenGLExtraFunctions& gl, const TargetSpec& spec);
    void release(QOpenGLExtraFunctions& gl);

    GLuint framebuffer() const { return m_fbo; }
    GLuint color_texture() const { return m_color_texture; }
    GLuint depth_texture() const { return m_depth_texture; }
    const TargetSpec& spec() const { return m_spec; }
    QSize size() const { return m_spec.size; }

private:
    const char* m_name;
    TargetSpec m_spec;
    TargetSpec m_rejected; // not retried every frame once the driver has refused it
    GLuint m_fbo = 0;
    GLuint m_color_texture = 0;
    GLuint m_color_buffer = 0;
    GLuint m_depth_texture = 0;
    GLuint m_depth_buffer = 0;
    GpuBytes m_bytes;
};
