#pragma once
#include <QString>

// What the browser's WebGL offers, asked of a canvas of its own before Qt makes any context.
// Outside a browser neither question arises: WebGL 2 reads as there, the renderer as empty.
namespace BrowserGl {

bool has_webgl2();

// The renderer behind WebGL 2 as WEBGL_debug_renderer_info names it ("ANGLE (Google, Vulkan
// 1.3.0 (SwiftShader Device ...))"), else the browser's generic name; empty without WebGL 2.
QString renderer();

} // namespace BrowserGl
