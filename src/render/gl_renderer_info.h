#pragma once
#include <QString>
#include <QSurfaceFormat>

// What the GL driver says about itself: enough to tell a machine that draws on its CPU, where
// every pixel of every pass costs real time, from one with a graphics processor.
namespace GlRendererInfo {

// The context every 3D view asks for: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2
// in a browser) where Qt uses GLES.
QSurfaceFormat view_format(QSurfaceFormat base = {});

// True for the renderer strings of software rasterisers: Mesa's llvmpipe, softpipe and swrast,
// SwiftShader (also behind ANGLE or zink), Microsoft's Basic Render Driver, Windows' GDI
// Generic and Apple's software renderer. A hardware driver that merely names LLVM is not one.
bool is_software(const QString& renderer);

// GL_RENDERER of the current context, else of a short-lived offscreen context of the views'
// format; empty when no context can be made.
QString probe();

} // namespace GlRendererInfo
