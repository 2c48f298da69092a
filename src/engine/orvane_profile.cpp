/*
 * Works on intensity curves sampled at ascending positions: it interpolates them, averages them
 * over a slit of finite width and measures their fringe contrast. The averaging integrates the
 * interpolant once and takes differences of that running integral, so its cost grows about
 * linearly with the number of samples. Each averaged curve becomes a new profile, whose
 * constructor derives the maximum and visibility afresh, while the total power is carried over
 * unchanged.
 */
#include "engine/orvane_profile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Integral from ys[0] of the piecewise-linear interpolant of f, the end values continuing
// beyond the samples; built once, read through cursors.
class RunningIntegral {
public:
    // A position in the samples that only moves forward, for ascending queries.
    struct Cursor {
        std::size_t segment = 0;
    };

    // Keeps references to both vectors, which must outlive the object and be equally long and
    // non-empty before `at` is called.
    RunningIntegral(const std::vector<double>& ys, const std::vector<double>& f)
        : m_ys(ys), m_f(f), m_cumulative(ys.size()) {
        for (std::size_t i = 1; i < ys.size(); ++i)
            m_cumulative[i] = m_cumulative[i - 1] + 0.5 * (f[i - 1] + f[i]) * (ys[i] - ys[i - 1]);
    }

    double at(double y, Cursor& cursor) const {
        const std::size_t last = m_ys.size() - 1;
        // Left of the samples the integral is negative, so a difference taken across the edge
        // still gives the right area.
        if (y <= m_ys[0])
            return (y - m_ys[0]) * m_f[0];
        if (y >= m_ys[last])
            return m_cumulative[last] + (y - m_ys[last]) * m_f[last];
        // Stops at the last full segment, so j + 1 below stays a valid index.
        while (cursor.segment + 1 < last && m_ys[cursor.segment + 1] <= y)
            ++cursor.segment;
        const std::size_t j = cursor.segment;
        const double h = m_ys[j + 1] - m_ys[j];
        const double t = y - m_ys[j];
        const double slope = h > 0.0 ? (m_f[j + 1] - m_f[j]) / h : 0.0;
        // The exact area under a straight line. For f = 1 and 3 at positions 0 and 2, y = 1 gives
        // 1 · (1 + 0.5) = 1.5.
        return m_cumulative[j] + t * (m_f[j] + 0.5 * slope * t);
    }

private:
    const std::vector<double>& m_ys;
    const std::vector<double>& m_f;
    std::vector<double> m_cumulative;
};

std::vector<double> box_mean(const std::vector<double>& ys, const std::vector<double>& f, double width) {
    const RunningIntegral integral(ys, f);
    // Each edge of the window needs its own cursor: both ascend, but one trails the other by the
    // width.
    RunningIntegral::Cursor lower;
    RunningIntegral::Cursor upper;
    std::vector<double> out(ys.size());
    const double half = 0.5 * width;
    for (std::size_t i = 0; i < ys.size(); ++i)
        out[i] = std::max(0.0, (integral.at(ys[i] + half, upper) - integral.at(ys[i] - half, lower)) / width);
    return out;
}

double fringe_visibility(const std::vector<double>& intensity, const std::vector<double>& incoherent) {
    const double peak = incoherent.empty() ? 0.0 : *std::max_element(incoherent.begin(), incoherent.end());
    if (!(peak > 0.0))
        return 0.0;
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    for (std::size_t i = 0; i < intensity.size(); ++i) {
        // Where the envelope is dim, the ratio would be dominated by small errors, so points below
        // 5 % of its peak are left out.
        if (incoherent[i] < 0.05 * peak)
            continue;
        const double r = intensity[i] / incoherent[i];
        low = any ? std::min(low, r) : r;
        high = any ? std::max(high, r) : r;
        any = true;
    }
    if (!any || !(high + low > 0.0))
        return 0.0;
    // Ratios running from 0.5 to 1.5 give a visibility of 1 / 2 = 0.5.
    return std::clamp((high - low) / (high + low), 0.0, 1.0);
}

} // namespace

OrvaneProfile::OrvaneProfile(std::vector<double> ys, std::vector<double> intensity,
                             std::vector<double> incoherent, double power)
    : m_ys(std::move(ys)), m_intensity(std::move(intensity)), m_incoherent(std::move(incoherent)),
      m_power(power) {
    m_max = m_intensity.empty() ? 0.0 : *std::max_element(m_intensity.begin(), m_intensity.end());
    m_visibility = fringe_visibility(m_intensity, m_incoherent);
}

double OrvaneProfile::intensity_at(double y) const {
    if (m_ys.empty() || std::isnan(y))
        return 0.0;
    if (y <= m_ys.front())
        return m_intensity.front();
    if (y >= m_ys.back())
        return m_intensity.back();
    // The first sample strictly above y; the edge checks above ensure that it exists and has a
    // left neighbour.
    const auto upper = std::upper_bound(m_ys.begin(), m_ys.end(), y);
    const std::size_t j = std::size_t(upper - m_ys.begin());
    const double h = m_ys[j] - m_ys[j - 1];
    const double t = h > 0.0 ? (y - m_ys[j - 1]) / h : 0.0;
    return m_intensity[j - 1] + t * (m_intensity[j] - m_intensity[j - 1]);
}

OrvaneProfile OrvaneProfile::box_convolve(double width) const {
    // A width that is zero, negative or not finite means no averaging and returns a plain copy.
    if (!(width > 0.0) || !std::isfinite(width) || m_ys.empty())
        return *this;
    return OrvaneProfile(m_ys, box_mean(m_ys, m_intensity, width), box_mean(m_ys, m_incoherent, width),
                         m_power);
}

double OrvaneProfile::rate_scale(double width, double rate) const {
    if (!(width > 0.0) || !std::isfinite(width) || !(rate > 0.0) || !std::isfinite(rate))
        return 0.0;
    if (!(m_power > 0.0))
        return 0.0;
    // Intensity times width over power is the share of the total falling on the slit, and `rate`
    // turns that share into counts. With rate 100, width 0.5 and power 50 the factor is 1.
    return rate * width / m_power;
}
