#pragma once
#include <optional>

// What differs between the desktop and the browser edition, asked where it matters.
namespace PlatformInfo {
// Whether this is the browser edition.
bool in_browser();
// In a browser: whether the browser reports a touch screen (Qt registers one in every browser,
// so its own list cannot tell). Elsewhere nothing: Qt's list of input devices holds.
std::optional<bool> browser_touch_screen();
} // namespace PlatformInfo
