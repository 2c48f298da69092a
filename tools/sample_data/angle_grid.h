#pragma once
// The polarizer-angle scan of the Bell-pair experiment: 19 × 19 settings of the two
// polarizers, −90° to 90° in steps of 10°, singles and coincidences counted for 1 s each.
// Column a is the polarizer before detector A (the idler's), b the one before detector B (the
// signal's).

#include <string>

namespace AngleGrid {

std::string bell_pair_scan();

// The pump half-wave plate was a little off 22.5°, so the pair leaving the crystal has more
// |↕↕⟩ than |↔↔⟩: VV share sin²(2θ).
constexpr double PUMP_PLATE_DEG = 24.5;

} // namespace AngleGrid
