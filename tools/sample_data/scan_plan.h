#pragma once
// The stage positions and counting of one detector scan, and the text every sample file
// carries in its first header line.

#include "engine/orvane_random.h"

#include <cstdint>
#include <string>
#include <vector>

struct ScanPlan {
    double centre_um = 20000.0; // stage position of the nominal pattern centre
    double half_range_mm = 3.0; // the scan runs from centre − range to centre + range
    double step_um = 50.0;
    double window_s = 1.0; // counting time per acquisition
    int acquisitions = 1;  // acquisitions one after another at every position
    double move_s = 2.0;   // stage travel and settling between positions

    // Stage positions in whole micrometres, from the lowest to the highest.
    std::vector<std::int64_t> positions_um() const;
    // Position relative to the nominal centre, in mm.
    double offset_mm(std::int64_t position_um) const { return (double(position_um) - centre_um) / 1000.0; }
    // Start time of acquisition k at position i, in whole seconds from the start of the scan.
    std::int64_t start_s(std::size_t i, int k = 0) const;
};

// A counted number of clicks: Poisson with mean rate × window.
std::int64_t count(OrvaneRandom& dice, double rate, double window_s);

// "Simulated sample data, not a measurement (…): <what>" — the first header line of every
// generated file, so that anyone who opens one knows what it is.
std::string sample_title(const std::string& what);
