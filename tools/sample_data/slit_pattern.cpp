/*
 * Turns a photon state behind the slits into a rate against detector position. The constructor
 * computes once what does not depend on position: the probability of the query and a screen
 * profile convolved with the detector slit. After that rate_at only looks up, mixes and scales, so
 * a scan can call it for every position.
 */
#include "slit_pattern.h"

#include "engine/orvane_screen.h"

#include <algorithm>
#include <cmath>

namespace {

// Linear interpolation with the end values beyond the samples, as OrvaneProfile does.
double interpolate(const std::vector<double>& xs, const std::vector<double>& f, double x) {
    if (xs.empty())
        return 0.0;
    if (x <= xs.front())
        return f.front();
    if (x >= xs.back())
        return f.back();
    // Here x lies strictly between the end samples, so j is at least 1 and below the size, and
    // xs[j - 1] <= x < xs[j] keeps the divisor above zero; this needs xs in ascending order.
    const std::size_t j = std::size_t(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    const double t = (x - xs[j - 1]) / (xs[j] - xs[j - 1]);
    return f[j - 1] + t * (f[j] - f[j - 1]);
}

} // namespace

SlitPattern::SlitPattern(const OrvaneSystem& system, const std::string& path, const Query& query,
                         const SlitGeometry& geometry, const SetupFlaws& flaws, double half_range_mm)
    : m_probability(system.probability(query)), m_coherence(std::clamp(flaws.coherence, 0.0, 1.0)),
      m_offset_m(flaws.centre_offset_mm * 1e-3), m_detector_slit_m(geometry.detector_slit_um * 1e-6) {
    OrvaneScreen screen;
    screen.set_double_slit(geometry.wavelength_nm * 1e-9,
                           geometry.width_um * (1.0 + flaws.width_error) * 1e-6,
                           geometry.separation_um * 1e-6, geometry.distance_m, "A", "B");
    // Wide enough that the offset and the detector slit never reach past the computed pattern.
    const double half = (half_range_mm + 1.0) * 1e-3;
    const auto profile = system.screen_profile(path, screen, OrvaneScreen::linspace(half, 1601), query);
    if (profile)
        m_profile = profile->box_convolve(m_detector_slit_m);
}

double SlitPattern::rate_at(double x_mm, double rate) const {
    if (!m_profile)
        return 0.0;
    // Moves the pattern's centre to the offset: with 0.028 mm, x = 0.028 lands on y = 0.
    const double y = x_mm * 1e-3 - m_offset_m;
    const double coherent = m_profile->intensity_at(y);
    const double envelope = interpolate(m_profile->ys(), m_profile->incoherent(), y);
    // Coherence limits how dark the fringes get: at 0.94, a point with coherent 0 and envelope 1
    // still gives 0.06.
    const double mixed = m_coherence * coherent + (1.0 - m_coherence) * envelope;
    return std::max(0.0, mixed) * m_profile->rate_scale(m_detector_slit_m, rate * m_probability);
}
