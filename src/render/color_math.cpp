/*
 * Converts between sRGB and linear light and applies the filmic curve in both directions. Each
 * colour conversion runs the scalar transfer curve on red, green and blue, while alpha is never
 * curved. The inverse tone curve has no formula here: it searches filmic() itself, so the two must
 * keep the same floor on the white point.
 */
#include "render/color_math.h"

#include <algorithm>
#include <cmath>

namespace ColorMath {
namespace {

// Hable's published curve constants; the shader uses the same numbers.
constexpr float A = 0.15f, B = 0.50f, C = 0.10f, D = 0.20f, E = 0.02f, F = 0.30f;

float hable(float x) { return ((x * (A * x + C * B) + D * E) / (x * (A * x + B) + D * F)) - E / F; }

} // namespace

float srgb_to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float linear_to_srgb(float c) {
    // Light above 1 is cut off here, so HDR values need tone mapping first.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

QVector3D linear_rgb(const QColor& srgb) {
    return {srgb_to_linear(float(srgb.redF())), srgb_to_linear(float(srgb.greenF())),
            srgb_to_linear(float(srgb.blueF()))};
}

QColor srgb_color(const QVector3D& linear, float alpha) {
    return QColor::fromRgbF(linear_to_srgb(linear.x()), linear_to_srgb(linear.y()),
                            linear_to_srgb(linear.z()), std::clamp(alpha, 0.0f, 1.0f));
}

float filmic(float linear, const ToneMapSettings& settings) {
    const float exposure = std::max(settings.exposure, 1e-6f);
    const float white = std::max(settings.white, 1e-3f);
    // hable(0) is 0, so black stays black; light above the white point gives more than 1.
    return hable(std::max(linear, 0.0f) * exposure) / hable(white * exposure);
}

float inverse_filmic(float mapped, const ToneMapSettings& settings) {
    // The curve rises monotonically, so bisection finds its inverse to float precision.
    mapped = std::clamp(mapped, 0.0f, 1.0f);
    float lo = 0.0f;
    // filmic(hi) is 1, so the range from 0 to hi brackets every clamped input.
    float hi = std::max(settings.white, 1e-3f);
    // With white at 2, 40 halvings narrow the range to about 2e-12.
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (filmic(mid, settings) < mapped ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

} // namespace ColorMath
