#pragma once
// Cosine and sine of an angle in degrees, exact at every multiple of 90°, equal in size at odd
// multiples of 45°, and for θ + 90° exactly (−sin θ, cos θ): crossed polarizers pass exactly
// nothing and a half-wave delay is exactly −1.

namespace orvane {

struct CosSin {
    double c;
    double s;
};

// The angle is reduced exactly (the remainder by 360°, then the nearest quarter turn), so one
// cosine and sine of an argument within ±45° does the rest, with no rounding from large
// arguments. The angle must be finite.
CosSin cos_sin_degrees(double degrees);

} // namespace orvane
