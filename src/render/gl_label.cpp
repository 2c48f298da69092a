/*
 * Looks up the labelling function at run time in the current context and skips the label if
 * anything needed is absent.
 */
#include "render/gl_label.h"

#include <cstring>

namespace GlLabel {

void set(GLenum kind, GLuint id, const char* name) {
    using ObjectLabel = void (*)(GLenum, GLuint, GLsizei, const char*);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !id || !context->hasExtension(QByteArrayLiteral("GL_KHR_debug")))
        return;
    // OpenGL ES exposes this extension's functions with a KHR suffix, desktop OpenGL without.
    const char* symbol = context->isOpenGLES() ? "glObjectLabelKHR" : "glObjectLabel";
    if (auto fn = reinterpret_cast<ObjectLabel>(context->getProcAddress(symbol)))
        fn(kind, id, GLsizei(std::strlen(name)), name);
}

} // namespace GlLabel
