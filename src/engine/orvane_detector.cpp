/*
 * Computes what a detector with limited efficiency, false counts and dead time would register, and
 * works back from a measured rate to the ideal one. Forward, click_rate() applies efficiency and
 * adds dark and background counts, then dead_time_loss() lowers the sum; ideal_rate() undoes these
 * steps in reverse order. A change to one direction therefore needs its match in the other. Rates
 * and dead time must use the same time unit, since they are multiplied.
 */
#include "engine/orvane_detector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Infinity becomes 0 as well, not only NaN and negative numbers.
double non_negative(double x) { return std::isfinite(x) && x > 0.0 ? x : 0.0; }

} // namespace

// Efficiency 0.5, ideal rate 1000, dark rate 100 and background 50 give 650. non_negative() runs
// before the clamp because the clamp would let NaN through.
double DetectorModel::click_rate(double ideal_rate) const {
    return std::clamp(non_negative(efficiency), 0.0, 1.0) * non_negative(ideal_rate) +
           non_negative(dark_rate) + non_negative(background_rate);
}

double DetectorModel::measured_rate(double ideal_rate) const {
    return dead_time_loss(click_rate(ideal_rate), dead_time);
}

double DetectorModel::live_fraction(double ideal_rate) const {
    const double clicks = click_rate(ideal_rate);
    // Without clicks nothing is lost, so the fraction is 1 and 0/0 is avoided.
    return clicks > 0.0 ? measured_rate(ideal_rate) / clicks : 1.0;
}

double DetectorModel::ideal_rate(double measured) const {
    const double eta = std::clamp(non_negative(efficiency), 0.0, 1.0);
    // With no efficiency the clicks say nothing about the light, and the division below would be
    // by zero.
    if (!(eta > 0.0))
        return 0.0;
    const double clicks = dead_time_correction(measured, dead_time);
    if (!std::isfinite(clicks))
        return clicks;
    // A measured rate below the false counts gives 0 and not a negative rate.
    return std::max(0.0, clicks - non_negative(dark_rate) - non_negative(background_rate)) / eta;
}

// With n true events per unit of time, n / (1 + n * dead_time) are counted: 1e6 at a dead time of
// 1e-6 gives 5e5. The result approaches 1 / dead_time as n grows.
double DetectorModel::dead_time_loss(double true_rate, double dead_time) {
    const double n = non_negative(true_rate);
    // Tests the raw argument, since non_negative() has already turned infinity into 0 in `n`; the
    // result is the limit 1 / dead_time.
    if (std::isinf(true_rate) && true_rate > 0.0)
        return dead_time > 0.0 && std::isfinite(dead_time) ? 1.0 / dead_time : 0.0;
    return n / (1.0 + n * non_negative(dead_time));
}

double DetectorModel::dead_time_correction(double measured_rate, double dead_time) {
    const double m = non_negative(measured_rate);
    const double busy = m * non_negative(dead_time);
    // `busy` is the share of time spent dead. At 1 or more no finite true rate fits, and the
    // formula below would divide by zero or turn negative. Below that, 5e5 at 1e-6 gives 0.5 and
    // so 1e6, the inverse of dead_time_loss().
    if (busy >= 1.0)
        return std::numeric_limits<double>::infinity();
    return m / (1.0 - busy);
}

double DetectorModel::silicon_efficiency(double wavelength_nm) {
    // Points must stay in rising order of wavelength, which the binary search relies on.
    static constexpr std::array<std::pair<double, double>, 10> curve = {{{350.0, 0.12},
                                                                         {405.0, 0.30},
                                                                         {500.0, 0.52},
                                                                         {600.0, 0.64},
                                                                         {700.0, 0.66},
                                                                         {810.0, 0.60},
                                                                         {900.0, 0.42},
                                                                         {1000.0, 0.15},
                                                                         {1064.0, 0.03},
                                                                         {1100.0, 0.0}}};
    // The negated comparison also catches NaN. Leaving out the last point ensures that the search
    // finds an upper neighbour, and the lower bound that there is one before it.
    if (!(wavelength_nm >= curve.front().first) || wavelength_nm >= curve.back().first)
        return 0.0;
    const auto upper = std::upper_bound(curve.begin(), curve.end(), wavelength_nm,
                                        [](double w, const auto& point) { return w < point.first; });
    const auto lower = upper - 1;
    // Linear between neighbours: 550 lies halfway from 500 to 600, so t is 0.5 and the result
    // 0.58.
    const double t = (wavelength_nm - lower->first) / (upper->first - lower->first);
    return lower->second + t * (upper->second - lower->second);
}
