#include "engine/orvane_turn.h"

#include <cmath>
#include <numbers>

namespace orvane {

namespace {
constexpr double INV_SQRT2 = 0.70710678118654752440; // the double nearest √½
} // namespace

CosSin cos_sin_degrees(double degrees) {
    // To [−180, 180): fmod is exact, and so is each step below (Sterbenz).
    double r = degrees;
    if (!(r >= -180.0 && r < 180.0)) {
        r = std::fmod(r, 360.0);
        if (r >= 180.0)
            r -= 360.0;
        else if (r < -180.0)
            r += 360.0;
    }
    // Half-open quarters [90q − 45, 90q + 45): θ and θ + 90° reduce to the same remainder, so
    // their cosines and sines are exactly each other's, and crossed polarizers pass exactly 0.
    const int quarter = r >= 135.0 ? 2 : r >= 45.0 ? 1 : r >= -45.0 ? 0 : r >= -135.0 ? -1 : -2;
    const double t = r - 90.0 * quarter;
    // At ±45° cosine and sine are equal, exactly: a diagonal beam splits evenly, and 45° light
    // passes a horizontal and a vertical polarizer alike, to the last bit.
    const bool diagonal = t == 45.0 || t == -45.0;
    const double x = t * (std::numbers::pi / 180.0);
    const double c = diagonal ? INV_SQRT2 : std::cos(x);
    const double s = diagonal ? (t > 0.0 ? INV_SQRT2 : -INV_SQRT2) : std::sin(x);
    // 0.0 − s keeps exact zeros positive.
    switch (quarter) {
    case 1:
        return {0.0 - s, c};
    case -1:
        return {s, -c};
    case 2:
    case -2:
        return {-c, 0.0 - s};
    default:
        return {c, s};
    }
}

} // namespace orvane
