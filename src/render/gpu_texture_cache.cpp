/*
 * Uploads images as sRGB textures on demand and keeps them keyed by the source object's address. A
 * lookup ends in one of three ways: the stored id as it is, new pixels written into the existing
 * storage, or a fresh allocation once the old id is freed. An id of 0 marks an entry without a GL
 * texture, which both the lookup and the freeing code rely on.
 */
#include "render/gpu_texture_cache.h"

#include "render/gpu_cache_entries.h"
#include "render/gl_label.h"

namespace {

// Core GL 3.3 and ES 3.0 both have it; some headers only spell it under an extension.
constexpr GLenum SRGB8_ALPHA8 = 0x8C43;

} // namespace

GLuint GpuTextureCache::get(QOpenGLExtraFunctions& gl, const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0)
        return 0;
    // A first lookup inserts a blank entry here; its id of 0 makes `same` false and leads to the
    // allocation below.
    Entry& entry = m_entries[texture.get()];
    // A freed texture's address can come back for a new one: the weak pointer tells them apart.
    const bool same = entry.id && entry.source.lock() == texture;
    // This path binds nothing, while both upload paths leave the texture bound, so a caller has to
    // bind the returned id itself.
    if (same && entry.revision == texture->revision())
        return entry.id;
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (same && entry.width == texture->width() && entry.height == texture->height()) {
        gl.glBindTexture(GL_TEXTURE_2D, entry.id);
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE,
                           texture->bytes().data());
        entry.revision = texture->revision();
        ++m_updates;
        return entry.id;
    }
    free_entry(gl, entry);
    entry.source = texture;
    entry.width = texture->width();
    entry.height = texture->height();
    entry.revision = texture->revision();
    gl.glGenTextures(1, &entry.id);
    gl.glBindTexture(GL_TEXTURE_2D, entry.id);
    GlLabel::set(GlLabel::TEXTURE, entry.id, "material");
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GLint(SRGB8_ALPHA8), entry.width, entry.height, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, texture->bytes().data());
    // Small images seen up close: no mipmaps, smooth between texels, edges not wrapped.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Widening before the multiplication matters: 32768 × 16384 × 4 is 2^31, one more than a
    // 32-bit int holds.
    entry.bytes.set(qint64(entry.width) * entry.height * 4);
    ++m_allocations;
    return entry.id;
}

void GpuTextureCache::sweep(QOpenGLExtraFunctions& gl) {
    GpuCacheEntries::sweep(m_entries, [&](Entry& entry) { free_entry(gl, entry); });
}

void GpuTextureCache::release(QOpenGLExtraFunctions& gl) {
    GpuCacheEntries::release(m_entries, [&](Entry& entry) { free_entry(gl, entry); });
}

// The source and revision stay behind, but with an id of 0 they can't count as a match in get().
void GpuTextureCache::free_entry(QOpenGLExtraFunctions& gl, Entry& entry) {
    if (entry.id)
        gl.glDeleteTextures(1, &entry.id);
    entry.id = 0;
    entry.width = entry.height = 0;
    entry.bytes.set(0);
}
