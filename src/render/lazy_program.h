#pragma once
#include "render/gl_program.h"

#include <QByteArray>

// A shader program built on its first use, so that a view's first picture compiles only the
// programs it draws with. A program that fails to build is not tried again until release().
class LazyProgram final {
public:
    LazyProgram(const char* name, const char* vertex, const char* fragment, QByteArray defines = {})
        : m_name(name), m_vertex(vertex), m_fragment(fragment), m_defines(std::move(defines)) {}

    // The program, built now when it is not yet; null when it does not build.
    GlProgram* get(QOpenGLExtraFunctions& gl, bool es);
    void release(QOpenGLExtraFunctions& gl);

private:
    QByteArray m_name;
    const char* m_vertex;
    const char* m_fragment;
    QByteArray m_defines;
    GlProgram m_program;
    bool m_failed = false;
};
