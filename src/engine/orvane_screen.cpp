#include "engine/orvane_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double finite_or_zero(double x) { return std::isfinite(x) ? x : 0.0; }

double sinc(double x) { return std::abs(x) < 1e-8 ? 1.0 : std::sin(x) / x; }

// ∫ sinc²(π·w·y/(λL))·cos(2π·Δ·y/(λL)) dy = (λL/w)·max(0, 1 − |Δ|/w): two slits' patterns
// overlap in power only when the slits themselves overlap.
double overlap(double offset, double width) { return std::max(0.0, 1.0 - std::abs(offset) / width); }

} // namespace

void OrvaneScreen::set_double_slit(double wavelength, double slit_width, double separation, double distance,
                                   std::string_view a, std::string_view b) {
    set_wavelength(wavelength);
    set_slit_width(slit_width);
    set_distance(distance);
    const double half = 0.5 * finite_or_zero(separation);
    m_slits.clear();
    add_slit(a, -half);
    add_slit(b, half);
}

void OrvaneScreen::set_wavelength(double wavelength) { m_wavelength = finite_or_zero(wavelength); }
void OrvaneScreen::set_slit_width(double width) { m_slit_width = finite_or_zero(width); }
void OrvaneScreen::set_distance(double distance) { m_distance = finite_or_zero(distance); }

void OrvaneScreen::add_slit(std::string_view label, double centre) {
    if (label.empty() || !std::isfinite(centre))
        return;
    for (Slit& slit : m_slits)
        if (slit.label == label) {
            slit.centre = centre;
            return;
        }
    m_slits.push_back({std::string(label), centre});
}

bool OrvaneScreen::valid() const {
    return m_wavelength > 0.0 && m_slit_width > 0.0 && m_distance > 0.0 && !m_slits.empty();
}

std::vector<double> OrvaneScreen::linspace(double half, int n) {
    if (n <= 0 || !std::isfinite(half))
        return {};
    n = std::min(n, MAX_POINTS);
    if (n == 1)
        return {0.0};
    half = std::abs(half);
    std::vector<double> ys(static_cast<std::size_t>(n));
    const double step = 2.0 * half / double(n - 1);
    for (int i = 0; i < n; ++i)
        ys[std::size_t(i)] = -half + step * double(i);
    ys.back() = half;
    return ys;
}

bool OrvaneScreen::usable_positions(const std::vector<double>& ys) {
    for (std::size_t i = 0; i < ys.size(); ++i)
        if (!std::isfinite(ys[i]) || (i > 0 && ys[i] < ys[i - 1]))
            return false;
    return true;
}

double OrvaneScreen::fringe_spacing() const {
    double d = 0.0;
    for (std::size_t s = 0; s < m_slits.size(); ++s)
        for (std::size_t t = s + 1; t < m_slits.size(); ++t) {
            const double gap = std::abs(m_slits[s].centre - m_slits[t].centre);
            if (gap > 0.0 && (d == 0.0 || gap < d))
                d = gap;
        }
    if (d == 0.0 || !(m_wavelength > 0.0) || !(m_distance > 0.0))
        return 0.0;
    return m_wavelength * m_distance / d;
}

double OrvaneScreen::envelope_zero() const {
    if (!(m_wavelength > 0.0) || !(m_distance > 0.0) || !(m_slit_width > 0.0))
        return 0.0;
    return m_wavelength * m_distance / m_slit_width;
}

std::optional<OrvaneProfile> OrvaneScreen::far_field(const std::vector<Complex>& coherence,
                                                     const std::vector<double>& ys) const {
    const std::size_t n = m_slits.size();
    if (!valid() || coherence.size() != n * n || !usable_positions(ys))
        return std::nullopt;

    const double scale = m_wavelength * m_distance; // λL
    const double envelope_rate = std::numbers::pi * m_slit_width / scale;
    const double fringe_rate = 2.0 * std::numbers::pi / scale;

    // Only pairs of slits that share coherence make fringes; orthogonal markers drop out here.
    struct Pair {
        Complex twice_coherence;
        double offset;
    };
    std::vector<Pair> pairs;
    double weight = 0.0;
    double power = 0.0;
    for (std::size_t s = 0; s < n; ++s) {
        weight += coherence[s * n + s].real();
        for (std::size_t t = s + 1; t < n; ++t) {
            const Complex g = coherence[s * n + t];
            if (g == Complex{})
                continue;
            const double offset = m_slits[s].centre - m_slits[t].centre;
            pairs.push_back({2.0 * g, offset});
            power += 2.0 * g.real() * overlap(offset, m_slit_width);
        }
    }
    power = std::max(0.0, (weight + power) * scale / m_slit_width);

    std::vector<double> intensity(ys.size());
    std::vector<double> incoherent(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const double y = ys[i];
        const double envelope = std::pow(sinc(envelope_rate * y), 2);
        double sum = weight;
        for (const Pair& pair : pairs) {
            const double angle = fringe_rate * pair.offset * y;
            sum +=
                pair.twice_coherence.real() * std::cos(angle) + pair.twice_coherence.imag() * std::sin(angle);
        }
        intensity[i] = std::max(0.0, envelope * sum);
        incoherent[i] = std::max(0.0, envelope * weight);
    }
    return OrvaneProfile(ys, std::move(intensity), std::move(incoherent), power);
}
