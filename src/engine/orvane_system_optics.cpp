// The optical operations of OrvaneSystem. Each one checks its input, then hands a small map
// to OrvaneState::for_each_fiber, which applies it to one property wherever a condition holds.

#include "engine/orvane_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double DEGREE = std::numbers::pi / 180.0;
using Matrix2 = Complex[2][2];

struct CosSin {
    double c;
    double s;
};

// Exact at multiples of 90°, so that crossed polarizers pass exactly nothing and a beam behind
// them is truly dark, not 1e-33.
CosSin cos_sin_degrees(double degrees) {
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0.0)
        turn += 360.0;
    if (turn == 0.0)
        return {1.0, 0.0};
    if (turn == 90.0)
        return {0.0, 1.0};
    if (turn == 180.0)
        return {-1.0, 0.0};
    if (turn == 270.0)
        return {0.0, -1.0};
    return {std::cos(degrees * DEGREE), std::sin(degrees * DEGREE)};
}

// Light moved onto a label that already holds amplitude adds as probability: it has been
// absorbed or re-routed, and such light keeps no phase relation with what is there.
// Amplitudes are bounded by 1e100 at the boundary, so squared moduli cannot overflow.
void merge_into(Complex& slot, Complex add) {
    if (add == Complex{})
        return;
    const double held = std::norm(slot);
    if (held == 0.0) {
        slot = add;
        return;
    }
    slot *= std::sqrt((held + std::norm(add)) / held);
}

// R(axis)·diag(1, delay)·R(−axis), the delay given as its phase factor.
void wave_plate_matrix(double axis, Complex delay, Matrix2& m) {
    const CosSin turn = cos_sin_degrees(axis);
    const double c = turn.c, s = turn.s;
    m[0][0] = c * c + s * s * delay;
    m[0][1] = c * s * (1.0 - delay);
    m[1][0] = m[0][1];
    m[1][1] = s * s + c * c * delay;
}

bool distinct_names(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].empty() || std::count(names.begin(), names.end(), names[i]) > 1)
            return false;
    return true;
}

} // namespace

bool OrvaneSystem::two_labels(std::string_view p, const std::vector<std::string>& labels, int& prop,
                              int& first, int& second) const {
    if (labels.size() < 2 || labels[0] == labels[1])
        return false;
    prop = m_state.find_property(p);
    first = m_state.find_label(prop, labels[0]);
    second = m_state.find_label(prop, labels[1]);
    return first >= 0 && second >= 0;
}

void OrvaneSystem::apply_2x2(int prop, int first, int second, const Complex (&m)[2][2]) {
    m_state.for_each_fiber(prop, m_state.everywhere(), [&](OrvaneState::Fiber& f) {
        const Complex a = f.take(first);
        const Complex b = f.take(second);
        f[first] += m[0][0] * a + m[0][1] * b;
        f[second] += m[1][0] * a + m[1][1] * b;
    });
}

void OrvaneSystem::set_linear_polarization(std::string_view p, const std::vector<std::string>& labels,
                                           double theta) {
    int prop = 0, h = 0, v = 0;
    if (!two_labels(p, labels, prop, h, v) || !std::isfinite(theta))
        return;
    const CosSin turn = cos_sin_degrees(theta);
    const double c = turn.c, s = turn.s;
    m_state.for_each_fiber(prop, m_state.everywhere(), [&](OrvaneState::Fiber& f) {
        const Complex a = f.take(h);
        const Complex b = f.take(v);
        const double na = std::norm(a);
        const double nb = std::norm(b);
        if (na + nb == 0.0)
            return;
        const Complex lead = na >= nb ? a : b;
        const Complex scaled = lead * std::sqrt((na + nb) / std::max(na, nb));
        f[h] += c * scaled;
        f[v] += s * scaled;
    });
}

void OrvaneSystem::polarizer(std::string_view p, const std::vector<std::string>& labels, double theta,
                             std::string_view lost, const Query& when) {
    int prop = 0, h = 0, v = 0;
    if (!two_labels(p, labels, prop, h, v) || !std::isfinite(theta))
        return;
    if (lost.empty() || lost == labels[0] || lost == labels[1])
        return;
    // Compiled before the dump exists: adding it changes no input label the condition selects.
    const OrvaneState::Condition cond = m_state.compile(when);
    if (!cond.valid)
        return;
    const int dump = m_state.ensure_label(prop, lost);
    if (dump < 0)
        return;
    m_state.mark_sink(prop, dump);

    const CosSin turn = cos_sin_degrees(theta);
    const double c = turn.c, s = turn.s;
    m_state.for_each_fiber(prop, cond, [&](OrvaneState::Fiber& f) {
        const Complex a = f.take(h);
        const Complex b = f.take(v);
        const Complex along = c * a + s * b;
        f[h] += c * along;
        f[v] += s * along;
        merge_into(f[dump], c * b - s * a);
    });
}

void OrvaneSystem::half_wave_plate(std::string_view p, const std::vector<std::string>& labels, double theta) {
    int prop = 0, h = 0, v = 0;
    if (!two_labels(p, labels, prop, h, v) || !std::isfinite(theta))
        return;
    Matrix2 m;
    wave_plate_matrix(theta, Complex{-1.0, 0.0}, m);
    apply_2x2(prop, h, v, m);
}

void OrvaneSystem::retarder(std::string_view p, const std::vector<std::string>& labels, double axis,
                            double delay) {
    int prop = 0, h = 0, v = 0;
    if (!two_labels(p, labels, prop, h, v) || !std::isfinite(axis) || !std::isfinite(delay))
        return;
    Matrix2 m;
    wave_plate_matrix(axis, std::polar(1.0, delay * DEGREE), m);
    apply_2x2(prop, h, v, m);
}

void OrvaneSystem::rotate_polarization(std::string_view p, const std::vector<std::string>& labels,
                                       double theta) {
    int prop = 0, h = 0, v = 0;
    if (!two_labels(p, labels, prop, h, v) || !std::isfinite(theta))
        return;
    const CosSin turn = cos_sin_degrees(theta);
    const double c = turn.c, s = turn.s;
    const Matrix2 m = {{c, -s}, {s, c}};
    apply_2x2(prop, h, v, m);
}

void OrvaneSystem::phase(std::string_view p, std::string_view l, double phi) {
    const int prop = m_state.find_property(p);
    const int label = m_state.find_label(prop, l);
    if (label < 0 || !std::isfinite(phi))
        return;
    const Complex factor = std::polar(1.0, phi);
    m_state.for_each_fiber(prop, m_state.everywhere(), [&](OrvaneState::Fiber& f) { f[label] *= factor; });
}

void OrvaneSystem::slits(std::string_view p, std::string_view from, const std::vector<std::string>& names,
                         double transmission, double phase_step, std::string_view lost) {
    const int prop = m_state.find_property(p);
    const int source = m_state.find_label(prop, from);
    if (source < 0 || names.empty() || !distinct_names(names))
        return;
    if (!(transmission >= 0.0 && transmission <= 1.0) || !std::isfinite(phase_step))
        return;
    if (!lost.empty() && (lost == from || std::find(names.begin(), names.end(), lost) != names.end()))
        return;

    std::size_t missing = lost.empty() || m_state.find_label(prop, lost) >= 0 ? 0 : 1;
    for (const std::string& name : names)
        missing += m_state.find_label(prop, name) < 0 ? 1 : 0;
    if (!m_state.can_grow(prop, missing))
        return;

    std::array<int, orvane::MAX_LABELS> target{};
    std::array<Complex, orvane::MAX_LABELS> weight{};
    const std::size_t n = names.size();
    const double share = std::sqrt(transmission / double(n));
    for (std::size_t k = 0; k < n; ++k) {
        target[k] = m_state.ensure_label(prop, names[k]);
        weight[k] = std::polar(share, phase_step * double(k));
    }
    int dump = -1;
    if (!lost.empty()) {
        dump = m_state.ensure_label(prop, lost);
        m_state.mark_sink(prop, dump);
    }
    const double blocked = std::sqrt(1.0 - transmission);

    m_state.for_each_fiber(prop, m_state.everywhere(), [&](OrvaneState::Fiber& f) {
        const Complex a = f.take(source);
        if (a == Complex{})
            return;
        for (std::size_t k = 0; k < n; ++k)
            merge_into(f[target[k]], weight[k] * a);
        if (dump >= 0)
            merge_into(f[dump], blocked * a);
    });
}

void OrvaneSystem::spdc(std::string_view pump, const std::vector<std::string>& pump_labels,
                        std::string_view signal, std::string_view idler,
                        const std::vector<std::string>& pair_labels, double phi) {
    int q = 0, first = 0, second = 0;
    if (!two_labels(pump, pump_labels, q, first, second) || !std::isfinite(phi))
        return;
    if (pair_labels.size() < 2 || pair_labels[0].empty() || pair_labels[1].empty())
        return;
    if (pair_labels[0] == pair_labels[1])
        return;
    if (signal.empty() || idler.empty() || signal == idler)
        return;
    if (m_state.find_property(signal) >= 0 || m_state.find_property(idler) >= 0)
        return;

    // The pair carries the two pair labels, then every unconverted pump label as a dead one.
    const auto& pump_label_list = m_state.properties()[std::size_t(q)].labels;
    std::vector<std::string> labels = {pair_labels[0], pair_labels[1]};
    std::vector<OrvaneState::PairImage> images(pump_label_list.size());
    std::uint64_t sinks = 0;
    for (std::size_t k = 0; k < pump_label_list.size(); ++k) {
        if (int(k) == first) {
            images[k] = {0, 0, Complex{1.0, 0.0}};
        } else if (int(k) == second) {
            images[k] = {1, 1, std::polar(1.0, phi * DEGREE)};
        } else {
            const std::string& carried = pump_label_list[k];
            if (carried == labels[0] || carried == labels[1])
                return;
            const int index = int(labels.size());
            labels.push_back(carried);
            sinks |= std::uint64_t{1} << index;
            images[k] = {index, index, Complex{1.0, 0.0}};
        }
    }
    m_state.replace_with_pair(q, signal, idler, labels, sinks, images);
}

void OrvaneSystem::relabel(std::string_view p, std::string_view from, std::string_view to,
                           const Query& when) {
    const int prop = m_state.find_property(p);
    const int source = m_state.find_label(prop, from);
    if (source < 0 || to.empty() || to == from)
        return;
    const OrvaneState::Condition cond = m_state.compile(when);
    if (!cond.valid)
        return;
    const int target = m_state.ensure_label(prop, to);
    if (target < 0)
        return;
    m_state.for_each_fiber(prop, cond, [&](OrvaneState::Fiber& f) { merge_into(f[target], f.take(source)); });
}

void OrvaneSystem::mark_sink(std::string_view p, std::string_view l) {
    const int prop = m_state.find_property(p);
    const int label = m_state.ensure_label(prop, l);
    if (label >= 0)
        m_state.mark_sink(prop, label);
}

void OrvaneSystem::project(const Query& cond) {
    const OrvaneState::Condition compiled = m_state.compile(cond);
    if (!compiled.valid)
        return;
    auto& amp = m_state.amplitudes();
    std::vector<Complex> kept(amp.size());
    m_state.for_each_index(compiled, [&](std::size_t i) { kept[i] = amp[i]; });
    amp.swap(kept);
}
