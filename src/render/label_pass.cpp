#include "render/label_pass.h"

#include "render/gl_label.h"
#include "render/pass_state.h"
#include "render/shader_sources.h"

bool LabelPass::initialize(QOpenGLExtraFunctions& gl, bool es) {
    if (!m_program.build(gl, es, "label", ShaderSources::LABEL_VERTEX, ShaderSources::LABEL_FRAGMENT))
        return false;
    const auto u = [&](const char* name) { return m_program.uniform(gl, name); };
    m_u = {u("u_view_proj"),    u("u_center"),      u("u_right"),         u("u_up"),
           u("u_screen_sized"), u("u_size_pixels"), u("u_offset_pixels"), u("u_viewport_pixels"),
           u("u_texture")};
    gl.glGenVertexArrays(1, &m_empty_vertex_array);
    GlLabel::set(GlLabel::VERTEX_ARRAY, m_empty_vertex_array, "labels");
    return true;
}

void LabelPass::release(QOpenGLExtraFunctions& gl) {
    m_program.release(gl);
    if (m_empty_vertex_array)
        gl.glDeleteVertexArrays(1, &m_empty_vertex_array);
    m_empty_vertex_array = 0;
    for (auto& [key, texture] : m_textures)
        free_texture(gl, texture);
    m_textures.clear();
}

void LabelPass::render(QOpenGLExtraFunctions& gl, const Camera& camera, const DrawList& list,
                       const QSize& viewport, float pixel_ratio, FrameStats& stats) {
    for (auto& [key, texture] : m_textures)
        texture.used = false;
    if (!list.labels().empty()) {
        PipelineState::overlay(PipelineState::Blend::Premultiplied).apply(gl);
        gl.glUseProgram(m_program.id());
        gl.glBindVertexArray(m_empty_vertex_array);
        const QMatrix4x4 view_proj = camera.projection_matrix() * camera.view_matrix();
        gl.glUniformMatrix4fv(m_u.view_proj, 1, GL_FALSE, view_proj.constData());
        gl.glUniform2f(m_u.viewport_pixels, float(viewport.width()), float(viewport.height()));
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glUniform1i(m_u.texture, 0);
        const QVector3D right = camera.right(), up = camera.up();
        for (const LabelItem& item : list.labels()) {
            if (item.view_depth <= camera.near_plane)
                continue;
            const LabelNode& label = *item.label;
            const QImage& image = label.image();
            if (image.isNull())
                continue;
            gl.glBindTexture(GL_TEXTURE_2D, texture_for(gl, image));
            const QSizeF pixels = QSizeF(image.size()) * pixel_ratio;
            const float w = float(image.width()) * label.pixel_size();
            const float h = float(image.height()) * label.pixel_size();
            const QVector3D r = right * w, u = up * h;
            gl.glUniform3f(m_u.center, item.position.x(), item.position.y(), item.position.z());
            gl.glUniform3f(m_u.right, r.x(), r.y(), r.z());
            gl.glUniform3f(m_u.up, u.x(), u.y(), u.z());
            gl.glUniform1i(m_u.screen_sized, label.size_mode() == LabelNode::SizeMode::Screen);
            gl.glUniform2f(m_u.size_pixels, float(pixels.width()), float(pixels.height()));
            const QPointF offset = label.screen_offset() * pixel_ratio;
            gl.glUniform2f(m_u.offset_pixels, float(offset.x()), float(offset.y()));
            gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            stats.objects += 1;
            stats.draw_calls += 1;
            stats.primitives += 2;
        }
        gl.glBindVertexArray(0);
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.used) {
            ++it;
        } else {
            free_texture(gl, it->second);
            it = m_textures.erase(it);
        }
    }
}

GLuint LabelPass::texture_for(QOpenGLExtraFunctions& gl, const QImage& image) {
    Texture& texture = m_textures[image.cacheKey()];
    texture.used = true;
    if (texture.id)
        return texture.id;
    gl.glGenTextures(1, &texture.id);
    gl.glBindTexture(GL_TEXTURE_2D, texture.id);
    GlLabel::set(GlLabel::TEXTURE, texture.id, "label");
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.constBits());
    // World-sized labels shrink with distance; mipmaps keep them from sparkling.
    gl.glGenerateMipmap(GL_TEXTURE_2D);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.bytes.set(qint64(image.width()) * image.height() * 4 * 4 / 3);
    return texture.id;
}

void LabelPass::free_texture(QOpenGLExtraFunctions& gl, Texture& texture) {
    if (texture.id)
        gl.glDeleteTextures(1, &texture.id);
    texture.id = 0;
    texture.bytes.set(0);
}
