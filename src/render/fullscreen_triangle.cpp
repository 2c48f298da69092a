/*
 * Owns an empty vertex array and issues a three-vertex draw with whatever program and state the
 * caller has bound; initialize() must run first in the same context.
 */
#include "render/fullscreen_triangle.h"

#include "render/gl_label.h"

void FullscreenTriangle::initialize(QOpenGLExtraFunctions& gl, const char* name) {
    gl.glGenVertexArrays(1, &m_vertex_array);
    GlLabel::set(GlLabel::VERTEX_ARRAY, m_vertex_array, name);
}

void FullscreenTriangle::release(QOpenGLExtraFunctions& gl) {
    if (m_vertex_array)
        gl.glDeleteVertexArrays(1, &m_vertex_array);
    // A zero id makes a second release harmless.
    m_vertex_array = 0;
}

void FullscreenTriangle::draw(QOpenGLExtraFunctions& gl, FrameStats& stats) const {
    gl.glBindVertexArray(m_vertex_array);
    gl.glDrawArrays(GL_TRIANGLES, 0, 3);
    gl.glBindVertexArray(0);
    stats.draw_calls += 1;
    stats.primitives += 1;
}
