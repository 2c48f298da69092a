#include "platform/browser_gl.h"

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

namespace BrowserGl {

namespace {

struct Answer {
    bool webgl2 = true;
    QString renderer;
};

#ifdef Q_OS_WASM
Answer ask_the_browser() {
    using emscripten::val;
    const val canvas = val::global("document").call<val>("createElement", std::string("canvas"));
    const val gl = canvas.call<val>("getContext", std::string("webgl2"));
    if (gl.isNull() || gl.isUndefined())
        return {false, {}};
    // The plain RENDERER is a generic "WebKit WebGL"; only the debug extension names the rasteriser.
    const val info = gl.call<val>("getExtension", std::string("WEBGL_debug_renderer_info"));
    const val name = info.isNull() ? gl.call<val>("getParameter", gl["RENDERER"])
                                   : gl.call<val>("getParameter", info["UNMASKED_RENDERER_WEBGL"]);
    Answer answer{true, name.isString() ? QString::fromStdString(name.as<std::string>()) : QString()};
    // Browsers allow a page few contexts: give this one back.
    const val lose = gl.call<val>("getExtension", std::string("WEBGL_lose_context"));
    if (!lose.isNull())
        lose.call<void>("loseContext");
    return answer;
}
#else
Answer ask_the_browser() { return {}; }
#endif

const Answer& answer() {
    static const Answer known = ask_the_browser();
    return known;
}

} // namespace

bool has_webgl2() { return answer().webgl2; }

QString renderer() { return answer().renderer; }

} // namespace BrowserGl
