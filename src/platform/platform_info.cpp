/*
 * Answers from the build's platform at compile time, and asks the browser's navigator for touch
 * points only under WebAssembly.
 */
#include "platform/platform_info.h"

#include <QtGlobal> // Q_OS_WASM

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

namespace PlatformInfo {

bool in_browser() {
#ifdef Q_OS_WASM
    return true;
#else
    return false;
#endif
}

std::optional<bool> browser_touch_screen() {
#ifdef Q_OS_WASM
    // Zero touch points gives false, which is not the same as the empty answer elsewhere.
    return emscripten::val::global("navigator")["maxTouchPoints"].as<int>() > 0;
#else
    return std::nullopt;
#endif
}

} // namespace PlatformInfo
