/*
 * A nonzero program id means the build succeeded, and the failure flag stops each later call from
 * compiling again.
 */
#include "render/lazy_program.h"

GlProgram* LazyProgram::get(QOpenGLExtraFunctions& gl, bool es) {
    if (!m_program.id() && !m_failed)
        m_failed = !m_program.build(gl, es, m_name.constData(), m_vertex, m_fragment, m_defines);
    return m_program.id() ? &m_program : nullptr;
}

void LazyProgram::release(QOpenGLExtraFunctions& gl) {
    m_program.release(gl);
    m_failed = false;
}
