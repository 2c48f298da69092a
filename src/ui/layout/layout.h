#pragma once
#include <QSize>
#include <QSizeF>
#include <optional>

class QWidget;

// The few questions every screen bases its arrangement on. Sizes are user-interface units:
// window pixels divided by the interface scale set on touch devices (Qt's logical pixels).
class Layout final {
public:
    static constexpr double COMPACT_WIDTH = 1000.0;
    static constexpr double PAGE_WIDTH = 860.0;
    static constexpr double GUTTER = 16.0;

    // Forces touch mode on (true) or off (false); nullopt lets touch() ask the device. The
    // start-up sets it from its options ("--touch" forces it on).
    static void set_touch_override(std::optional<bool> forced);
    static std::optional<bool> touch_override() { return _touch_override; }

    static bool touch();
    static QSizeF window_size(const QWidget* node);
    static bool compact(const QWidget* node);
    static bool portrait(const QWidget* node);
    static double page_width(const QWidget* node);
    static double scale();

    // The pure rules behind the node-based operations, for callers that know the size.
    static bool compact_for(QSizeF window) { return window.width() < COMPACT_WIDTH; }
    static bool portrait_for(QSizeF window) { return window.height() > window.width(); }
    static double page_width_for(QSizeF window);
    static double scale_for(bool touch, double dpi, QSize screen_pixels, bool browser);

    static bool device_has_touch_screen();

private:
    static std::optional<bool> _touch_override;
};
