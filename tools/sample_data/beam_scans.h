#pragma once
// Detector scans with single photons from a laser: the single and double slit at 808 nm and
// the polarized double slit at 405 nm.

#include <string>

namespace BeamScans {

// Double slit, both open; the slits A (left) and B (right) alone.
std::string double_slit();
std::string left_slit();
std::string right_slit();

// Polarized double slit (film 0° on slit A, 90° on slit B) with the third polarizer at `p1`°.
std::string polarized_slit(double p1);

} // namespace BeamScans
