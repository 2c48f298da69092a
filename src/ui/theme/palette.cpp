#include "ui/theme/palette.h"

namespace Palette {

bool is_visible(double nm) { return nm >= 380.0 && nm <= 780.0; }

LightColor wavelength_to_color(double nm) {
    if (!is_visible(nm))
        return {0.35, 0.05, 0.05};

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

    double factor = 1.0;
    if (nm < 420.0)
        factor = 0.3 + 0.7 * (nm - 380.0) / 40.0;
    else if (nm > 700.0)
        factor = 0.3 + 0.7 * (780.0 - nm) / 80.0;
    return {c.r * factor, c.g * factor, c.b * factor};
}

} // namespace Palette
