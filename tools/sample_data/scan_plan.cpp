/*
 * Turns a scan plan into stage positions and start times, and draws the counts.
 */
#include "scan_plan.h"

#include <cmath>

std::vector<std::int64_t> ScanPlan::positions_um() const {
    // Steps on either side of the centre: 3 mm at 50 um gives 60, so 121 positions with both ends
    // included.
    const auto steps = std::int64_t(std::llround(half_range_mm * 1000.0 / step_um));
    const auto centre = std::int64_t(std::llround(centre_um));
    const auto step = std::int64_t(std::llround(step_um));
    std::vector<std::int64_t> positions;
    for (std::int64_t k = -steps; k <= steps; ++k)
        positions.push_back(centre + k * step);
    return positions;
}

std::int64_t ScanPlan::start_s(std::size_t i, int k) const {
    // With two 20 s acquisitions and 2 s of travel, i = 3 and k = 1 give 3 * 42 + 20 = 146 s.
    return std::int64_t(std::llround(double(i) * (acquisitions * window_s + move_s) + k * window_s));
}

std::int64_t count(OrvaneRandom& dice, double rate, double window_s) { return dice.poisson(rate * window_s); }

std::string sample_title(const std::string& what) {
    return "Simulated sample data, not a measurement (Orlamund sample-data generator; see "
           "data/lab/README.md): " +
           what;
}
