#pragma once
#include "render/render_stats.h"

#include <QOpenGLExtraFunctions>

// One triangle that covers the viewport, its corners made from gl_VertexID in the shader.
class FullscreenTriangle final {
public:
    void initialize(QOpenGLExtraFunctions& gl, const char* name);
    void release(QOpenGLExtraFunctions& gl);
    void draw(QOpenGLExtraFunctions& gl, FrameStats& stats) const;

private:
    // Core profiles draw nothing without a bound vertex array, even one without attributes.
    GLuint m_vertex_array = 0;
};
