#pragma once
#include <QByteArray>
#include <QOpenGLExtraFunctions>
#include <memory>

class QOpenGLShaderProgram;

// One linked shader program. Sources are written once for GLSL ES 3.00; only the #version
// line differs between OpenGL 3.3 core and OpenGL ES 3.0 / WebGL 2.
//
// Programs are cached across runs as driver binaries (Qt's program binary cache, in the user's
// cache folder), so a later start links them without compiling. Where the driver has no
// program binaries (WebGL 2 never has) or the cached one is refused, the sources compile as
// usual.
class GlProgram final {
public:
    GlProgram();
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with a warning, when a stage fails to compile or link. `defines` (lines of
    // "#define NAME VALUE") go before both stages, to build variants of one source.
    bool build(QOpenGLExtraFunctions& gl, bool es, const char* name, const char* vertex, const char* fragment,
               const QByteArray& defines = {});
    void release(QOpenGLExtraFunctions& gl);

    // The text compiled for one stage: the platform's #version line, the default precisions
    // (GLSL ES only), `defines`, then `body`.
    static QByteArray source(bool es, const QByteArray& defines, const char* body);

    GLuint id() const { return m_id; }
    GLint uniform(QOpenGLExtraFunctions& gl, const char* name) const;

private:
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    GLuint m_id = 0;
};
