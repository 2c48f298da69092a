#include "render/gl_program.h"

#include "render/gl_label.h"
#include "render/render_log.h"

#include <QByteArray>
#include <QOpenGLShaderProgram>
#include <QtDebug>

GlProgram::GlProgram() = default;

// A program still held here belongs to a context that is gone or not current: Qt frees it
// with its context.
GlProgram::~GlProgram() = default;

QByteArray GlProgram::source(bool es, const QByteArray& defines, const char* body) {
    // Desktop GLSL has no use for precisions, and Qt may define the qualifiers away there.
    return QByteArray(es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           "precision highp sampler2DShadow;\n"
                         : "#version 330 core\n") +
           defines + body;
}

bool GlProgram::build(QOpenGLExtraFunctions& gl, bool es, const char* name, const char* vertex,
                      const char* fragment, const QByteArray& defines) {
    release(gl);
    auto program = std::make_unique<QOpenGLShaderProgram>();
    // Cacheable stages compile only when link() finds no binary of exactly these sources.
    program->addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, source(es, defines, vertex));
    program->addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, source(es, defines, fragment));
    if (!program->link()) {
        qCWarning(render_log, "Renderer: program %s does not build: %s", name, qPrintable(program->log()));
        return false;
    }
    m_program = std::move(program);
    m_id = m_program->programId();
    GlLabel::set(GlLabel::PROGRAM, m_id, name);
    return true;
}

void GlProgram::release(QOpenGLExtraFunctions&) {
    m_program.reset();
    m_id = 0;
}

GLint GlProgram::uniform(QOpenGLExtraFunctions& gl, const char* name) const {
    return m_id ? gl.glGetUniformLocation(m_id, name) : -1;
}
