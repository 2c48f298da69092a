/*
 * Computes the contrast between colours and turns wavelengths into drawing colours.
 * contrast_ratio() compares the relative luminance of its arguments; wavelength_to_color() picks a
 * colour by band, then dims it near the ends of the visible range.
 */
#include "ui/theme/palette.h"

#include <algorithm>
#include <cmath>

namespace Palette {

namespace {
// Undoes the sRGB transfer curve per channel before weighting; alpha plays no part.
double relative_luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
} // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    // The brighter colour goes on top, so the argument order does not matter: white and black give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool is_visible(double nm) { return nm >= 380.0 && nm <= 780.0; }

LightColor wavelength_to_color(double nm) {
    if (!is_visible(nm))
        return {0.35, 0.05, 0.05};

    // Channels that a band does not set stay 0: 545 nm gives r = 35 / 70 = 0.5, g = 1, b = 0.
    LightColor c;
    if (nm < 440.0) {
        c.r = (440.0 - nm) / 60.0;
        c.b = 1.0;
    } else if (nm < 490.0) {
        c.g = (nm - 440.0) / 50.0;
        c.b = 1.0;
    } else if (nm < 510.0) {
        c.g = 1.0;
        c.b = (510.0 - nm) / 20.0;
    } else if (nm < 580.0) {
        c.r = (nm - 510.0) / 70.0;
        c.g = 1.0;
    } else if (nm < 645.0) {
        c.r = 1.0;
        c.g = (645.0 - nm) / 65.0;
    } else {
        c.r = 1.0;
    }

    // The ramps meet full strength at 420 and 700 and fall to 0.3 at 380 and 780; 400 nm gets
    // 0.65.
    double factor = 1.0;
    if (nm < 420.0)
        factor = 0.3 + 0.7 * (nm - 380.0) / 40.0;
    else if (nm > 700.0)
        factor = 0.3 + 0.7 * (780.0 - nm) / 80.0;
    return {c.r * factor, c.g * factor, c.b * factor};
}

} // namespace Palette
