#pragma once
#include "ui/layout/layout.h"

#include <optional>

// Forces touch mode (or lets the device decide) for its lifetime; the previous override comes
// back when it goes, whatever the test did in between.
class TouchOverrideGuard {
public:
    explicit TouchOverrideGuard(std::optional<bool> forced = std::nullopt)
        : m_previous(Layout::touch_override()) {
        Layout::set_touch_override(forced);
    }
    ~TouchOverrideGuard() { Layout::set_touch_override(m_previous); }
    TouchOverrideGuard(const TouchOverrideGuard&) = delete;
    TouchOverrideGuard& operator=(const TouchOverrideGuard&) = delete;

    void set(std::optional<bool> forced) const { Layout::set_touch_override(forced); }

private:
    std::optional<bool> m_previous;
};
