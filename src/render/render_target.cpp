/*
 * Builds an offscreen framebuffer with the attachments its spec asks for and keeps it until a
 * different spec arrives. ensure() can be called every frame: a matching spec succeeds at once,
 * the last refused one fails at once, and others release the old objects before building anew.
 * Building and releasing both need the owning GL context current.
 */
#include "render/render_target.h"

#include "render/gl_label.h"
#include "render/render_log.h"

#include <QtDebug>

namespace {

qint64 bytes_per_pixel(GLenum format) {
    switch (format) {
    case GL_RGBA16F:
        return 8;
    default:
        return 4; // RGBA8 and 24-bit depth (padded to 32 bits)
    }
}

// ES checks this type against the internal format even when no pixels are uploaded: RGBA16F with
// unsigned bytes is an error.
GLenum pixel_type(GLenum format) { return format == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE; }

} // namespace

// A build leaves the new framebuffer bound but a cached match binds nothing, so callers must bind
// their target themselves.
bool RenderTarget::ensure(QOpenGLExtraFunctions& gl, const TargetSpec& spec) {
    // release() resets m_spec to a default spec; the m_fbo test keeps an empty target from
    // matching that.
    if (m_fbo && spec == m_spec)
        return true;
    // Only the latest refusal is remembered: after 800×600 at 4 samples fails, 801×600 is still
    // tried.
    if (spec == m_rejected)
        return false;
    release(gl);
    if (spec.size.isEmpty())
        return false;
    m_spec = spec;
    const int w = spec.size.width(), h = spec.size.height();
    // Zero samples still store one value per pixel. 1920×1080 at 4 samples gives 8,294,400;
    // RGBA16F colour at 8 bytes and depth at 4 then total 99,532,800 bytes. Widening w first keeps
    // the product out of int.
    const qint64 pixels = qint64(w) * h * std::max(spec.samples, 1);
    qint64 bytes = 0;

    gl.glGenFramebuffers(1, &m_fbo);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    GlLabel::set(GlLabel::FRAMEBUFFER, m_fbo, m_name);
    if (spec.color_format && spec.samples > 0) {
        gl.glGenRenderbuffers(1, &m_color_buffer);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, m_color_buffer);
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, spec.color_format, w, h);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color_buffer);
        bytes += pixels * bytes_per_pixel(spec.color_format);
    } else if (spec.color_format) {
        gl.glGenTextures(1, &m_color_texture);
        gl.glBindTexture(GL_TEXTURE_2D, m_color_texture);
        GlLabel::set(GlLabel::TEXTURE, m_color_texture, m_name);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GLint(spec.color_format), w, h, 0, GL_RGBA,
                        pixel_type(spec.color_format), nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and unreadable.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color_texture, 0);
        bytes += pixels * bytes_per_pixel(spec.color_format);
    } else {
        // Without a colour attachment, some desktop drivers call the framebuffer incomplete unless
        // drawing and reading colour are switched off.
        const GLenum none = GL_NONE;
        gl.glDrawBuffers(1, &none);
        gl.glReadBuffer(GL_NONE);
    }

    if (spec.depth == TargetSpec::Depth::Texture) {
        gl.glGenTextures(1, &m_depth_texture);
        gl.glBindTexture(GL_TEXTURE_2D, m_depth_texture);
        GlLabel::set(GlLabel::TEXTURE, m_depth_texture, m_name);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                        nullptr);
        // Compared lookups with linear filtering give each tap a 2×2 percentage-closer filter.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A tap passes where the reference depth is at most the stored one: 0.4 against 0.5 gives
        // 1, 0.6 gives 0.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth_texture, 0);
        bytes += pixels * bytes_per_pixel(GL_DEPTH_COMPONENT24);
    } else if (spec.depth == TargetSpec::Depth::Renderbuffer) {
        gl.glGenRenderbuffers(1, &m_depth_buffer);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, m_depth_buffer);
        // Depth must have the colour buffer's sample count, or the framebuffer is incomplete.
        if (spec.samples > 0)
            gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, GL_DEPTH_COMPONENT24, w, h);
        else
            gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth_buffer);
        bytes += pixels * bytes_per_pixel(GL_DEPTH_COMPONENT24);
    }
    m_bytes.set(bytes);

    const GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        qCWarning(render_log, "Renderer: framebuffer %s is incomplete (0x%x)", m_name, status);
        release(gl);
        // Set after release(), which clears m_spec but leaves m_rejected alone.
        m_rejected = spec;
        return false;
    }
    return true;
}

void RenderTarget::release(QOpenGLExtraFunctions& gl) {
    if (m_color_texture)
        gl.glDeleteTextures(1, &m_color_texture);
    if (m_depth_texture)
        gl.glDeleteTextures(1, &m_depth_texture);
    if (m_color_buffer)
        gl.glDeleteRenderbuffers(1, &m_color_buffer);
    if (m_depth_buffer)
        gl.glDeleteRenderbuffers(1, &m_depth_buffer);
    if (m_fbo)
        gl.glDeleteFramebuffers(1, &m_fbo);
    // Zeroed names make a second release() delete nothing.
    m_fbo = m_color_texture = m_color_buffer = m_depth_texture = m_depth_buffer = 0;
    m_spec = {};
    m_bytes.set(0);
}
