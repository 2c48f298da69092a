// The optical operations of OrvaneSystem. Each one checks its input, then hands a small map
// to OrvaneState::for_each_fiber, which applies it to one property wherever a condition holds.

#include "engine/orvane_system.h"

#include "engine/orvane_refusal.h"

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

std::string not_finite(const char* what) { return std::string(what) + " is not finite"; }

} // namespace

bool OrvaneSystem::two_labels(const char* operation, std::string_view p,
                              const std::vector<std::string>& labels, int& prop, int& first,
                              int& second) const {
    if (labels.size() < 2 || labels[0] == labels[1]) {
        refuse(operation, [] { return std::string("needs two different labels"); });
        return false;
    }
    prop = m_state.find_property(p);
    if (prop < 0) {
        refuse(operation, [&] { return orvane::no_property(p); });
        return false;
    }
    first = m_state.find_label(prop, labels[0]);
    second = m_state.find_label(prop, labels[1]);
    if (first < 0 || second < 0) {
        refuse(operation, [&] { return orvane::no_label(p, first < 0 ? labels[0] : labels[1]); });
        return false;
    }
    return true;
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
    constexpr const char* OP = "set_linear_polarization";
    int prop = 0, h = 0, v = 0;
    if (!two_labels(OP, p, labels, prop, h, v))
        return;
    if (!std::isfinite(theta))
        return refuse(OP, [] { return not_finite("angle"); });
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
    constexpr const char* OP = "polarizer";
    int prop = 0, h = 0, v = 0;
    if (!two_labels(OP, p, labels, prop, h, v))
        return;
    if (!std::isfinite(theta))
        return refuse(OP, [] { return not_finite("angle"); });
    if (lost.empty() || lost == labels[0] || lost == labels[1])
        return refuse(OP,
                      [&] { return "lost label " + orvane::quoted(lost) + " is empty or a basis label"; });
    // Compiled before the dump exists: adding it changes no input label the condition selects.
    const OrvaneState::Condition cond = condition(OP, when);
    if (!cond.valid)
        return;
    const int dump = m_state.ensure_label(prop, lost);
    if (dump < 0)
        return refuse(OP, [&] { return orvane::quoted(p) + ": too many labels or combinations"; });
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
    constexpr const char* OP = "half_wave_plate";
    int prop = 0, h = 0, v = 0;
    if (!two_labels(OP, p, labels, prop, h, v))
        return;
    if (!std::isfinite(theta))
        return refuse(OP, [] { return not_finite("angle"); });
    Matrix2 m;
    wave_plate_matrix(theta, Complex{-1.0, 0.0}, m);
    apply_2x2(prop, h, v, m);
}

void OrvaneSystem::retarder(std::string_view p, const std::vector<std::string>& labels, double axis,
                            double delay) {
    constexpr const char* OP = "retarder";
    int prop = 0, h = 0, v = 0;
    if (!two_labels(OP, p, labels, prop, h, v))
        return;
    if (!std::isfinite(axis) || !std::isfinite(delay))
        return refuse(OP, [&] { return not_finite(std::isfinite(axis) ? "delay" : "axis"); });
    Matrix2 m;
    wave_plate_matrix(axis, std::polar(1.0, delay * DEGREE), m);
    apply_2x2(prop, h, v, m);
}

void OrvaneSystem::rotate_polarization(std::string_view p, const std::vector<std::string>& labels,
                                       double theta) {
    constexpr const char* OP = "rotate_polarization";
    int prop = 0, h = 0, v = 0;
    if (!two_labels(OP, p, labels, prop, h, v))
        return;
    if (!std::isfinite(theta))
        return refuse(OP, [] { return not_finite("angle"); });
    const CosSin turn = cos_sin_degrees(theta);
    const double c = turn.c, s = turn.s;
    const Matrix2 m = {{c, -s}, {s, c}};
    apply_2x2(prop, h, v, m);
}

void OrvaneSystem::phase(std::string_view p, std::string_view l, double phi) {
    constexpr const char* OP = "phase";
    const int prop = m_state.find_property(p);
    if (prop < 0)
        return refuse(OP, [&] { return orvane::no_property(p); });
    const int label = m_state.find_label(prop, l);
    if (label < 0)
        return refuse(OP, [&] { return orvane::no_label(p, l); });
    if (!std::isfinite(phi))
        return refuse(OP, [] { return not_finite("phase"); });
    const Complex factor = std::polar(1.0, phi);
    m_state.for_each_fiber(prop, m_state.everywhere(), [&](OrvaneState::Fiber& f) { f[label] *= factor; });
}

void OrvaneSystem::slits(std::string_view p, std::string_view from, const std::vector<std::string>& names,
                         double transmission, double phase_step, std::string_view lost) {
    constexpr const char* OP = "slits";
    const int prop = m_state.find_property(p);
    if (prop < 0)
        return refuse(OP, [&] { return orvane::no_property(p); });
    const int source = m_state.find_label(prop, from);
    if (source < 0)
        return refuse(OP, [&] { return orvane::no_label(p, from); });
    if (names.empty() || !distinct_names(names))
        return refuse(OP, [] { return std::string("slit names empty, blank or repeated"); });
    if (!(transmission >= 0.0 && transmission <= 1.0))
        return refuse(OP, [] { return std::string("transmission outside 0 … 1"); });
    if (!std::isfinite(phase_step))
        return refuse(OP, [] { return not_finite("phase step"); });
    if (!lost.empty() && (lost == from || std::find(names.begin(), names.end(), lost) != names.end()))
        return refuse(OP, [&] { return "lost label " + orvane::quoted(lost) + " is the source or a slit"; });

    std::size_t missing = lost.empty() || m_state.find_label(prop, lost) >= 0 ? 0 : 1;
    for (const std::string& name : names)
        missing += m_state.find_label(prop, name) < 0 ? 1 : 0;
    if (!m_state.can_grow(prop, missing))
        return refuse(OP, [&] { return orvane::quoted(p) + ": too many labels or combinations"; });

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
    constexpr const char* OP = "spdc";
    int q = 0, first = 0, second = 0;
    if (!two_labels(OP, pump, pump_labels, q, first, second))
        return;
    if (!std::isfinite(phi))
        return refuse(OP, [] { return not_finite("phase"); });
    if (pair_labels.size() < 2 || pair_labels[0].empty() || pair_labels[1].empty() ||
        pair_labels[0] == pair_labels[1])
        return refuse(OP, [] { return std::string("needs two different pair labels"); });
    if (signal.empty() || idler.empty() || signal == idler)
        return refuse(OP, [] { return std::string("signal and idler need two different names"); });
    if (m_state.find_property(signal) >= 0 || m_state.find_property(idler) >= 0)
        return refuse(OP, [&] {
            return "property " + orvane::quoted(m_state.find_property(signal) >= 0 ? signal : idler) +
                   " exists";
        });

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
                return refuse(OP,
                              [&] { return "pair label " + orvane::quoted(carried) + " is a pump label"; });
            const int index = int(labels.size());
            labels.push_back(carried);
            sinks |= std::uint64_t{1} << index;
            images[k] = {index, index, Complex{1.0, 0.0}};
        }
    }
    if (!m_state.replace_with_pair(q, signal, idler, labels, sinks, images))
        refuse(OP, [] { return std::string("too many properties or combinations"); });
}

void OrvaneSystem::relabel(std::string_view p, std::string_view from, std::string_view to,
                           const Query& when) {
    constexpr const char* OP = "relabel";
    const int prop = m_state.find_property(p);
    if (prop < 0)
        return refuse(OP, [&] { return orvane::no_property(p); });
    const int source = m_state.find_label(prop, from);
    if (source < 0)
        return refuse(OP, [&] { return orvane::no_label(p, from); });
    if (to.empty() || to == from)
        return refuse(OP, [&] { return "target " + orvane::quoted(to) + " is empty or the source"; });
    const OrvaneState::Condition cond = condition(OP, when);
    if (!cond.valid)
        return;
    const int target = m_state.ensure_label(prop, to);
    if (target < 0)
        return refuse(OP, [&] { return orvane::quoted(p) + ": too many labels or combinations"; });
    m_state.for_each_fiber(prop, cond, [&](OrvaneState::Fiber& f) { merge_into(f[target], f.take(source)); });
}

void OrvaneSystem::mark_sink(std::string_view p, std::string_view l) {
    constexpr const char* OP = "mark_sink";
    const int prop = m_state.find_property(p);
    if (prop < 0)
        return refuse(OP, [&] { return orvane::no_property(p); });
    const int label = m_state.ensure_label(prop, l);
    if (label < 0)
        return refuse(OP, [&] { return orvane::quoted(p) + ": empty label, or too many labels"; });
    m_state.mark_sink(prop, label);
}

void OrvaneSystem::project(const Query& cond) {
    const OrvaneState::Condition compiled = condition("project", cond);
    if (!compiled.valid)
        return;
    auto& amp = m_state.amplitudes();
    std::vector<Complex> kept(amp.size());
    m_state.for_each_index(compiled, [&](std::size_t i) { kept[i] = amp[i]; });
    amp.swap(kept);
}
