#include "engine/orvane_screen.h"

#include "engine/orvane_small_vector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

double finite_or_zero(double x) { return std::isfinite(x) ? x : 0.0; }

// ∫ sinc²(π·w·y/(λL))·cos(2π·Δ·y/(λL)) dy = (λL/w)·max(0, 1 − |Δ|/w): two slits' patterns
// overlap in power only when the slits themselves overlap.
double overlap(double offset, double width) { return std::max(0.0, 1.0 - std::abs(offset) / width); }

// Γ = Σ_k v_k·v_kᴴ with as few columns v_k as the coherence Γ has rank (a pivoted Cholesky
// factor), so that a pattern costs one pass over the slits per column and point instead of one
// per pair of slits. Each column's field is u_k = Σ_s conj(v_ks)·phasor_s, and the pattern is
// trace Γ + Σ_k (|u_k|² − |v_k|²): the weight, exactly, plus the fringes. Columns on a single
// slit make no fringes and are left out, so single slits and orthogonal markers stay exactly
// flat.
class CoherenceFactor {
public:
    CoherenceFactor(const Complex* coherence, std::size_t n) : m_n(n) {
        orvane::SmallVector<Complex, 16> rest;
        rest.resize(n * n);
        std::copy(coherence, coherence + n * n, rest.begin());
        orvane::SmallVector<bool, 16> used;
        used.resize(n);
        double largest = 0.0;
        for (std::size_t s = 0; s < n; ++s)
            largest = std::max(largest, rest[s * n + s].real());
        // What is left below this is rounding: dropping it changes the pattern by less than
        // n times as much.
        const double tolerance = 64.0 * std::numeric_limits<double>::epsilon() * largest;
        orvane::SmallVector<Complex, 16> column;
        column.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t pivot = n;
            double best = tolerance;
            for (std::size_t s = 0; s < n; ++s)
                if (!used[s] && rest[s * n + s].real() > best) {
                    best = rest[s * n + s].real();
                    pivot = s;
                }
            if (pivot == n)
                break;
            used[pivot] = true;
            const double root = std::sqrt(best);
            std::size_t nonzero = 0;
            double norm = 0.0;
            for (std::size_t s = 0; s < n; ++s) {
                column[s] = s == pivot ? Complex{root, 0.0}
                            : used[s]  ? Complex{}
                                       : rest[s * n + pivot] / root;
                nonzero += column[s] != Complex{} ? 1 : 0;
                norm += std::norm(column[s]);
            }
            for (std::size_t s = 0; s < n; ++s)
                for (std::size_t t = 0; t < n; ++t)
                    rest[s * n + t] -= column[s] * std::conj(column[t]);
            if (nonzero < 2)
                continue;
            for (std::size_t s = 0; s < n; ++s)
                m_columns.push_back(std::conj(column[s]));
            m_norms.push_back(norm);
        }
    }

    bool has_fringes() const { return !m_norms.empty(); }

    // Σ_k (|u_k|² − |v_k|²) for the slits' phasors.
    double fringes(const Complex* phasor) const {
        double sum = 0.0;
        for (std::size_t k = 0; k < m_norms.size(); ++k) {
            const Complex* v = m_columns.data() + k * m_n;
            double re = 0.0, im = 0.0;
            for (std::size_t s = 0; s < m_n; ++s) {
                re += v[s].real() * phasor[s].real() - v[s].imag() * phasor[s].imag();
                im += v[s].real() * phasor[s].imag() + v[s].imag() * phasor[s].real();
            }
            sum += (re * re + im * im) - m_norms[k];
        }
        return sum;
    }

private:
    std::size_t m_n;
    orvane::SmallVector<Complex, 16> m_columns; // conj(v_k), column after column
    orvane::SmallVector<double, 8> m_norms;     // |v_k|²
};

// Points per run of turns by multiplication: the rounding of a run stays below 1e-14.
constexpr std::size_t RUN = 32;

// The step between positions when they are evenly spaced up to rounding, else 0.
double even_spacing(const std::vector<double>& ys) {
    const std::size_t m = ys.size();
    if (m < 3)
        return 0.0;
    const double spacing = (ys.back() - ys.front()) / double(m - 1);
    const double slack =
        4.0 * std::numeric_limits<double>::epsilon() * std::max(std::abs(ys.front()), std::abs(ys.back()));
    if (!(spacing > 0.0))
        return 0.0;
    for (std::size_t i = 0; i < m; ++i)
        if (std::abs(ys[i] - (ys.front() + spacing * double(i))) > slack)
            return 0.0;
    return spacing;
}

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

std::optional<OrvaneProfile> OrvaneScreen::far_field(const Complex* coherence,
                                                     const std::vector<double>& ys) const {
    const std::size_t n = m_slits.size();
    if (!valid() || !usable_positions(ys))
        return std::nullopt;

    const double scale = m_wavelength * m_distance; // λL
    const double envelope_rate = std::numbers::pi * m_slit_width / scale;
    const double fringe_rate = 2.0 * std::numbers::pi / scale;

    double weight = 0.0;
    double power = 0.0;
    for (std::size_t s = 0; s < n; ++s) {
        weight += coherence[s * n + s].real();
        for (std::size_t t = s + 1; t < n; ++t) {
            const Complex g = coherence[s * n + t];
            if (g != Complex{})
                power += 2.0 * g.real() * overlap(m_slits[s].centre - m_slits[t].centre, m_slit_width);
        }
    }
    power = std::max(0.0, (weight + power) * scale / m_slit_width);

    // The phasor of slit s is e^{iκ·(x_s − x_0)·y}: only phases relative to the first slit
    // matter, so that one is exactly 1. The envelope needs sin β, β = πwy/(λL), the imaginary
    // part of e^{iβ}. Every turn is exact at the first of each run of points; on evenly spaced
    // positions the next points of the run take one multiplication by a fixed step each.
    const CoherenceFactor factor(coherence, n);
    const bool fringes = factor.has_fringes();
    orvane::SmallVector<double, 16> rate; // per slit, then the envelope's
    rate.resize(n + 1);
    for (std::size_t s = 0; s < n; ++s)
        rate[s] = fringe_rate * (m_slits[s].centre - m_slits[0].centre);
    rate[n] = envelope_rate;
    orvane::SmallVector<Complex, 16> turn;
    turn.resize(n + 1);
    turn[0] = Complex{1.0, 0.0};
    orvane::SmallVector<Complex, 16> step;
    step.resize(n + 1);
    const double spacing = even_spacing(ys);
    for (std::size_t s = 1; s <= n; ++s)
        step[s] = std::polar(1.0, rate[s] * spacing);
    const std::size_t first = fringes ? 1 : n; // without fringes only the envelope turns

    std::vector<double> intensity(ys.size());
    std::vector<double> incoherent(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const double y = ys[i];
        if (spacing == 0.0 || i % RUN == 0) {
            for (std::size_t s = first; s <= n; ++s)
                turn[s] = std::polar(1.0, rate[s] * y);
        } else {
            // Written out: std::complex's product checks for infinities at every step.
            for (std::size_t s = first; s <= n; ++s) {
                const double re = turn[s].real() * step[s].real() - turn[s].imag() * step[s].imag();
                const double im = turn[s].real() * step[s].imag() + turn[s].imag() * step[s].real();
                turn[s] = Complex{re, im};
            }
        }
        const double beta = envelope_rate * y;
        const double e = std::abs(beta) < 1e-8 ? 1.0 : turn[n].imag() / beta;
        const double envelope = e * e;
        double sum = weight;
        if (fringes)
            sum += factor.fringes(turn.data());
        intensity[i] = std::max(0.0, envelope * sum);
        incoherent[i] = std::max(0.0, envelope * weight);
    }
    return OrvaneProfile(ys, std::move(intensity), std::move(incoherent), power);
}
