#include "render/gl_program.h"

#include "render/gl_label.h"

#include <QByteArray>
#include <QtDebug>

namespace {

GLuint compile(QOpenGLExtraFunctions& gl, GLenum stage, bool es, const char* name, const QByteArray& defines,
               const char* body) {
    const QByteArray source = GlProgram::source(es, defines, body);
    const GLuint shader = gl.glCreateShader(stage);
    const char* text = source.constData();
    gl.glShaderSource(shader, 1, &text, nullptr);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        qWarning("Renderer: shader %s does not compile: %s", name, log);
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

QByteArray GlProgram::source(bool es, const QByteArray& defines, const char* body) {
    return QByteArray(es ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n" + defines +
           body;
}

bool GlProgram::build(QOpenGLExtraFunctions& gl, bool es, const char* name, const char* vertex,
                      const char* fragment, const QByteArray& defines) {
    release(gl);
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, es, name, defines, vertex);
    const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, es, name, defines, fragment);
    if (!vs || !fs) {
        gl.glDeleteShader(vs);
        gl.glDeleteShader(fs);
        return false;
    }
    m_id = gl.glCreateProgram();
    gl.glAttachShader(m_id, vs);
    gl.glAttachShader(m_id, fs);
    gl.glLinkProgram(m_id);
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint ok = 0;
    gl.glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.glGetProgramInfoLog(m_id, sizeof log, nullptr, log);
        qWarning("Renderer: program %s does not link: %s", name, log);
        release(gl);
        return false;
    }
    GlLabel::set(GlLabel::PROGRAM, m_id, name);
    return true;
}

void GlProgram::release(QOpenGLExtraFunctions& gl) {
    if (m_id)
        gl.glDeleteProgram(m_id);
    m_id = 0;
}

GLint GlProgram::uniform(QOpenGLExtraFunctions& gl, const char* name) const {
    return m_id ? gl.glGetUniformLocation(m_id, name) : -1;
}
