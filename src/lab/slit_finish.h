#pragma once
#include "engine/orvane_system.h"
#include "lab/slit_result.h"

#include <optional>
#include <string>

// The pattern that a slit lab derives from the final state of a rebuild: the double-slit
// geometry of the mask and the scanner, the far-field profile of the photons that meet the
// singles query over 481 positions across the scan range, averaged over the detector slit and
// scaled to counts per second; the same for coincidences when a coincidence query is given.
namespace SlitFinish {

inline constexpr int POINTS = 481;

struct Inputs {
    std::string path = "path";    // the path property made by the slit mask
    double wavelength_nm = 405.0; // at the slits
    double width_um = 200.0;      // slit width w
    double separation_um = 400.0; // slit separation d
    double distance_m = 0.5;      // slit → detector L
    double range_mm = 3.0;        // positions from −range to +range
    double slit_um = 200.0;       // detector slit
    Query singles;                // photons counted as singles
    Query coincidences;           // empty: no coincidence prediction
    double rate_scale = 0.0;      // the lab's rate: photons or pairs per second, 0 with the shutter closed
};

// None when the engine gives no singles profile. Without a coincidence profile the result
// has singles only.
std::optional<SlitResult> compute(const OrvaneSystem& system, const Inputs& in);

} // namespace SlitFinish
