#pragma once
#include <QOpenGLContext>

// Names GPU objects for GL debuggers where the context offers KHR_debug; a no-op elsewhere
// (plain ES 3.0 and WebGL 2 have no object labels).
namespace GlLabel {

// The object kinds of KHR_debug (not every GL header spells them the same way).
constexpr GLenum BUFFER = 0x82E0;
constexpr GLenum PROGRAM = 0x82E2;
constexpr GLenum VERTEX_ARRAY = 0x8074;
constexpr GLenum TEXTURE = 0x1702;
constexpr GLenum FRAMEBUFFER = 0x8D40;
constexpr GLenum RENDERBUFFER = 0x8D41;

void set(GLenum kind, GLuint id, const char* name);

} // namespace GlLabel
