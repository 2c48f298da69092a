/*
 * Answers how much room a screen has and whether it is worked by touch. touch() takes the shared
 * override when one is set and asks the device otherwise. The widget-based questions read the
 * window's size and pass it to the pure rules, as scale() does with the screen's figures and
 * scale_for().
 */
#include "ui/layout/layout.h"

#include "platform/platform_info.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>
#include <QWidget>
#include <algorithm>

std::optional<bool> Layout::_touch_override;

void Layout::set_touch_override(std::optional<bool> forced) { _touch_override = forced; }

bool Layout::device_has_touch_screen() {
    if (!QGuiApplication::instance())
        return false;
    // An answer from the browser, false included, ends the search before Qt's device list is read.
    if (const std::optional<bool> browser = PlatformInfo::browser_touch_screen())
        return *browser;
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
        return device->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

bool Layout::touch() { return _touch_override ? *_touch_override : device_has_touch_screen(); }

QSizeF Layout::window_size(const QWidget* node) {
    // A null or hidden widget counts as 1600 x 900, which is neither compact nor portrait.
    if (!node || !node->isVisible())
        return {1600.0, 900.0};
    return QSizeF(node->window()->size());
}

bool Layout::compact(const QWidget* node) { return compact_for(window_size(node)); }

bool Layout::portrait(const QWidget* node) { return portrait_for(window_size(node)); }

double Layout::page_width(const QWidget* node) { return page_width_for(window_size(node)); }

double Layout::page_width_for(QSizeF window) { return std::min(PAGE_WIDTH, window.width() - 2.0 * GUTTER); }

double Layout::scale_for(bool touch, double dpi, QSize screen_pixels, bool browser) {
    if (!touch)
        return 1.0;
    // Written as a negation so that NaN is replaced as well as zero and negative values.
    if (!(dpi > 0.0))
        dpi = 160.0;
    const double density = browser ? 1.0 : dpi / 160.0;
    const double short_inches =
        std::max(1.0, double(std::min(screen_pixels.width(), screen_pixels.height())) / dpi);
    const double tablet = short_inches > 4.0 ? 0.9 : 1.0;
    // 1600 x 2560 pixels at 320 dpi give density 2 and a short side of 5 inches, so 2 * 0.9 = 1.8.
    // In a browser the result is 1 on any screen, since 0.9 is raised to 1.
    return std::clamp(density * tablet, 1.0, 4.0);
}

double Layout::scale() {
    QSize pixels(1920, 1080);
    double dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        pixels = screen->size() * screen->devicePixelRatio();
        dpi = screen->physicalDotsPerInch();
    }
    return scale_for(touch(), dpi, pixels, PlatformInfo::in_browser());
}
