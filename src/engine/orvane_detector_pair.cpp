/*
 * Turns photon rates at two detectors into recorded singles, true pairs and accidentals, the
 * accidentals coming from the singles after dead-time losses.
 */
#include "engine/orvane_detector_pair.h"

#include <algorithm>
#include <cmath>

namespace {

double non_negative(double x) { return std::isfinite(x) && x > 0.0 ? x : 0.0; }

} // namespace

DetectorPair::Rates DetectorPair::measured(double ideal_first, double ideal_second,
                                           double ideal_pairs) const {
    Rates rates;
    rates.singles_first = first.measured_rate(ideal_first);
    rates.singles_second = second.measured_rate(ideal_second);
    const double eta = std::clamp(non_negative(first.efficiency), 0.0, 1.0) *
                       std::clamp(non_negative(second.efficiency), 0.0, 1.0);
    // Multiplying the live fractions treats the two detectors' blind times as independent.
    rates.true_pairs = eta * non_negative(ideal_pairs) * first.live_fraction(ideal_first) *
                       second.live_fraction(ideal_second);
    rates.accidentals = accidental_rate(rates.singles_first, rates.singles_second, coincidence_window);
    rates.coincidences = rates.true_pairs + rates.accidentals;
    return rates;
}

double DetectorPair::accidental_rate(double singles_first, double singles_second, double window) {
    // A 10 ns window with 100,000 clicks/s on each side gives 2 · 1e-8 · 1e10 = 200 accidentals/s.
    return 2.0 * non_negative(window) * non_negative(singles_first) * non_negative(singles_second);
}
