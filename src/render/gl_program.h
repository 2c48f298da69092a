#pragma once
#include <QByteArray>
#include <QOpenGLExtraFunctions>

// One linked shader program. Sources are written once for GLSL ES 3.00; only the #version
// line differs between OpenGL 3.3 core and OpenGL ES 3.0 / WebGL 2.
class GlProgram final {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with a warning, when a stage fails to compile or link. `defines` (lines of
    // "#define NAME VALUE") go before both stages, to build variants of one source.
    bool build(QOpenGLExtraFunctions& gl, bool es, const char* name, const char* vertex, const char* fragment,
               const QByteArray& defines = {});
    void release(QOpenGLExtraFunctions& gl);

    // The text compiled for one stage: the platform's #version line, the default precisions,
    // `defines`, then `body`.
    static QByteArray source(bool es, const QByteArray& defines, const char* body);

    GLuint id() const { return m_id; }
    GLint uniform(QOpenGLExtraFunctions& gl, const char* name) const;

private:
    GLuint m_id = 0;
};
