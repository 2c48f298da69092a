// The optical operations of OrvaneSystem. Each one checks its input, then hands a small map
// to OrvaneState::for_each_fiber, which applies it to one property wherever a condition holds.

#include "engine/orvane_system.h"

#include "engine/orvane_refusal.h"
#include "engine/orvane_turn.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Matrix2 = Complex[2][2];

using orvane::cos_sin_degrees;
using orvane::CosSin;

// Light moved onto a label that already holds amplitude adds as probability: it has been
// absorbed or re-routed, and such light keeps no phase relation with what is there.
// Amplitudes are bounded by 1e100 at the boundary, so squared moduli cannot overflow.
void merge_into(Complex& slot, Complex add) {
    // A zero contribution leaves the slot exactly as it is, so rounding in the scaling below
    // cannot disturb amplitude that nothing was added to.
    if (add == Complex{})
        return;
    const double held = std::norm(slot);
    // An empty slot takes the amplitude with its phase. This branch also keeps held out of the
    // divisor below when it is zero.
    if (held == 0.0) {
        slot = add;
        return;
    }
    // Scales the modulus and keeps the phase of what was there first; the phase of add is dropped.
    // With 0.6 in the slot and 0.8i arriving, held is 0.36, the factor is √(1/0.36) = 1.667 and
    // the slot becomes 1.0, so the probabilities 0.36 and 0.64 sum to 1 whatever the relative
    // phase.
    slot *= std::sqrt((held + std::norm(add)) / held);
}

// R(axis)·diag(1, delay)·R(−axis), the delay given as its phase factor.
void wave_plate_matrix(double axis, Complex delay, Matrix2& m) {
    const CosSin turn = cos_sin_degrees(axis);
    const double c = turn.c, s = turn.s;
    // The product is written out, with delay acting on the component across the axis. For axis 45°
    // and delay −1, c·c and s·s are both 0.5, so the diagonal is 0 and the off-diagonal is 0.5·2 =
    // 1: the two labels swap. The matrix is symmetric, and it keeps the norm as long as delay has
    // modulus 1.
    m[0][0] = c * c + s * s * delay;
    m[0][1] = c * s * (1.0 - delay);
    m[1][0] = m[0][1];
    m[1][1] = s * s + c * c * delay;
}

// True for an empty list, so slits tests for that case itself. The scan is quadratic in the number
// of names, and slits checks the size against MAX_LABELS first to keep it bounded.
bool distinct_names(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].empty() || std::count(names.begin(), names.end(), names[i]) > 1)
            return false;
    return true;
}

std::string not_finite(const char* what) { return std::string(what) + " is not finite"; }

} // namespace

// Fills b from names for the string forms. On false the refusal has already been reported and b
// may be partly filled, so callers return at once without using it.
bool OrvaneSystem::two_labels(const char* operation, std::string_view p,
                              const std::vector<std::string>& labels, Basis& b) const {
    if (labels.size() < 2) {
        refuse(operation, [] { return std::string("needs two different labels"); });
        return false;
    }
    // Operations come in runs on one basis: try the last one first, checked by name.
    const Basis last = m_last_basis;
    // The remembered indices may be out of date, because spdc removes a property and renumbers
    // those after it. The range checks therefore come before label_ids is indexed, and all three
    // names are compared afterwards. No test that the two labels differ is needed here, since only
    // a basis that passed that test below is remembered.
    if (last.property >= 0 && last.property < m_state.property_count() &&
        std::max(last.first, last.second) < m_state.label_count(last.property) &&
        m_state.names().is(m_state.label_ids(last.property)[last.first], labels[0]) &&
        m_state.names().is(m_state.label_ids(last.property)[last.second], labels[1]) &&
        m_state.find_property(p) == last.property) {
        b = last;
        return true;
    }
    b.property = m_state.find_property(p);
    if (b.property < 0) {
        refuse(operation, [&] { return orvane::no_property(p); });
        return false;
    }
    b.first = m_state.find_label(b.property, labels[0]);
    b.second = m_state.find_label(b.property, labels[1]);
    // When both labels are unknown, the refusal names the first.
    if (b.first < 0 || b.second < 0) {
        refuse(operation, [&] { return orvane::no_label(p, b.first < 0 ? labels[0] : labels[1]); });
        return false;
    }
    // Labels are interned: the same text is the same label.
    if (b.first == b.second) {
        refuse(operation, [] { return std::string("needs two different labels"); });
        return false;
    }
    // Stored only after every check has passed, which is what lets the shortcut above test just
    // the upper bound of the label indices.
    m_last_basis = b;
    return true;
}

// Guards the Basis forms against a default Basis, whose indices are −1, and against indices beyond
// the current counts. It checks ranges and not names, so a Basis has to be resolved again after
// spdc has renumbered the properties.
bool OrvaneSystem::usable(const char* operation, const Basis& b) const {
    const bool ok = b.property >= 0 && b.property < m_state.property_count() && b.first >= 0 &&
                    b.second >= 0 && b.first < m_state.label_count(b.property) &&
                    b.second < m_state.label_count(b.property) && b.first != b.second;
    if (!ok)
        refuse(operation, [] { return std::string("no such basis (property and two different labels)"); });
    return ok;
}

void OrvaneSystem::apply_2x2(const Basis& b, const Complex (&m)[2][2]) {
    const int first = b.first, second = b.second;
    m_state.for_each_fiber(b.property, [&](OrvaneState::Fiber& f) {
        // Both inputs are taken out before either output is written, because each output depends
        // on both. Taking leaves the two slots empty, so the additions below act as plain
        // assignments.
        const Complex a = f.take(first);
        const Complex c = f.take(second);
        f[first] += m[0][0] * a + m[0][1] * c;
        f[second] += m[1][0] * a + m[1][1] * c;
    });
}

// --- Two-label operations: the string forms resolve names, the Basis forms check indices ---

void OrvaneSystem::set_linear_polarization(std::string_view p, const std::vector<std::string>& labels,
                                           double theta) {
    Basis b;
    if (two_labels("set_linear_polarization", p, labels, b))
        linear_polarization_at(b, theta);
}

void OrvaneSystem::set_linear_polarization(const Basis& b, double theta) {
    if (usable("set_linear_polarization", b))
        linear_polarization_at(b, theta);
}

// This is not a fixed matrix: the result depends on the moduli of the two components found in each
// fiber, so it cannot go through apply_2x2. Whatever relative phase the components had is lost.
void OrvaneSystem::linear_polarization_at(const Basis& b, double theta) {
    if (!std::isfinite(theta))
        return refuse("set_linear_polarization", [] { return not_finite("angle"); });
    const CosSin turn = cos_sin_degrees(theta);
    const double c = turn.c, s = turn.s;
    const int h = b.first, v = b.second;
    m_state.for_each_fiber(b.property, [&](OrvaneState::Fiber& f) {
        const Complex a = f.take(h);
        const Complex d = f.take(v);
        const double na = std::norm(a);
        const double nd = std::norm(d);
        // Nothing to prepare in this fiber; going on would divide zero by zero in the scale.
        if (na + nd == 0.0)
            return;
        // The larger component supplies the phase, and the first label wins a tie. With 0.6 and
        // 0.8i, lead is 0.8i, the scale is √(1/0.64) = 1.25 and scaled is i; at θ = 30° the labels
        // then hold 0.866i and 0.5i, norm 1 as before.
        const Complex lead = na >= nd ? a : d;
        // With one component empty the scale is exactly 1: light prepared afresh skips the root.
        const Complex scaled = na == 0.0 || nd == 0.0 ? lead : lead * std::sqrt((na + nd) / std::max(na, nd));
        f[h] += c * scaled;
        f[v] += s * scaled;
    });
}

void OrvaneSystem::polarizer(std::string_view p, const std::vector<std::string>& labels, double theta,
                             std::string_view lost, const Query& when) {
    Basis b;
    if (two_labels("polarizer", p, labels, b))
        polarizer_at(b, theta, lost, when);
}

void OrvaneSystem::polarizer(const Basis& b, double theta, std::string_view lost, const Query& when) {
    if (usable("polarizer", b))
        polarizer_at(b, theta, lost, when);
}

// The angle, the lost label and the condition are all checked before ensure_label, the first step
// that can change the state, so a refused call leaves no stray label behind.
void OrvaneSystem::polarizer_at(const Basis& b, double theta, std::string_view lost, const Query& when) {
    constexpr const char* OP = "polarizer";
    if (!std::isfinite(theta))
        return refuse(OP, [] { return not_finite("angle"); });
    // The dump has to differ from both basis labels, otherwise absorbed light would be merged into
    // the slots that carry the transmitted light.
    if (lost.empty() || lost == m_state.label_name(b.property, b.first) ||
        lost == m_state.label_name(b.property, b.second))
        return refuse(OP,
                      [&] { return "lost label " + orvane::quoted(lost) + " is empty or a basis label"; });
    // Compiled before the dump exists: adding it changes no input label the condition selects.
    const OrvaneState::Condition cond = condition(OP, when);
    // condition has already reported the refusal, so this returns without a second one.
    if (!cond.valid)
        return;
    const int dump = m_state.ensure_label(b.property, lost);
    if (dump < 0)
        return refuse(OP, [&] {
            return orvane::quoted(m_state.property_name(b.property)) + ": too many labels or combinations";
        });
    // Done even if no fiber meets the condition: the label exists and counts as absorbed from here
    // on.
    m_state.mark_sink(b.property, dump);

    const CosSin turn = cos_sin_degrees(theta);
    const double c = turn.c, s = turn.s;
    const int h = b.first, v = b.second;
    m_state.for_each_fiber(b.property, cond, [&](OrvaneState::Fiber& f) {
        const Complex a = f.take(h);
        const Complex d = f.take(v);
        // Projection onto the axis, then split back over the two labels. For light wholly on the
        // first label and θ = 60°, along is 0.5, the labels get 0.25 and 0.433, and the dump gets
        // −0.866: probabilities 0.25 passed and 0.75 absorbed, 1 in total.
        const Complex along = c * a + s * d;
        f[h] += c * along;
        f[v] += s * along;
        // The dump is not taken first, so light absorbed there earlier stays and the new part is
        // added to it as probability.
        merge_into(f[dump], c * d - s * a);
    });
}

void OrvaneSystem::half_wave_plate(std::string_view p, const std::vector<std::string>& labels, double theta) {
    Basis b;
    if (two_labels("half_wave_plate", p, labels, b))
        half_wave_plate_at(b, theta);
}

void OrvaneSystem::half_wave_plate(const Basis& b, double theta) {
    if (usable("half_wave_plate", b))
        half_wave_plate_at(b, theta);
}

void OrvaneSystem::half_wave_plate_at(const Basis& b, double theta) {
    if (!std::isfinite(theta))
        return refuse("half_wave_plate", [] { return not_finite("angle"); });
    Matrix2 m;
    // A delay factor of exactly −1 makes the matrix {cos 2θ, sin 2θ; sin 2θ, −cos 2θ}. At θ =
    // 22.5°, light on the first label comes out as 0.707 on each, which is linear at 45°.
    wave_plate_matrix(theta, Complex{-1.0, 0.0}, m);
    apply_2x2(b, m);
}

void OrvaneSystem::retarder(std::string_view p, const std::vector<std::string>& labels, double axis,
                            double delay) {
    Basis b;
    if (two_labels("retarder", p, labels, b))
        retarder_at(b, axis, delay);
}

void OrvaneSystem::retarder(const Basis& b, double axis, double delay) {
    if (usable("retarder", b))
        retarder_at(b, axis, delay);
}

void OrvaneSystem::retarder_at(const Basis& b, double axis, double delay) {
    if (!std::isfinite(axis) || !std::isfinite(delay))
        return refuse("retarder", [&] { return not_finite(std::isfinite(axis) ? "delay" : "axis"); });
    // The delay becomes a phase factor of modulus 1. With axis 0° and delay 90° the matrix is
    // diag(1, i), so light at 45° (0.707, 0.707) becomes (0.707, 0.707i), which is circular.
    const CosSin phase = cos_sin_degrees(delay);
    Matrix2 m;
    wave_plate_matrix(axis, Complex{phase.c, phase.s}, m);
    apply_2x2(b, m);
}

void OrvaneSystem::rotate_polarization(std::string_view p, const std::vector<std::string>& labels,
                                       double theta) {
    Basis b;
    if (two_labels("rotate_polarization", p, labels, b))
        rotate_at(b, theta);
}

void OrvaneSystem::rotate_polarization(const Basis& b, double theta) {
    if (usable("rotate_polarization", b))
        rotate_at(b, theta);
}

void OrvaneSystem::rotate_at(const Basis& b, double theta) {
    if (!std::isfinite(theta))
        return refuse("rotate_polarization", [] { return not_finite("angle"); });
    const CosSin turn = cos_sin_degrees(theta);
    const double c = turn.c, s = turn.s;
    // Sends (cos a, sin a) to (cos(a + θ), sin(a + θ)): for a = 30° and θ = 60° the first label
    // gets 0.5·0.866 − 0.866·0.5 = 0 and the second 0.75 + 0.25 = 1.
    const Matrix2 m = {{c, -s}, {s, c}};
    apply_2x2(b, m);
}

// --- Operations on labels ---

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
    // A factor of modulus 1 changes no probability by itself; it shows up once this amplitude
    // interferes with that of another label.
    const Complex factor = std::polar(1.0, phi);
    m_state.for_each_fiber(prop, OrvaneState::Condition::always(),
                           [&](OrvaneState::Fiber& f) { f[label] *= factor; });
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
    if (names.empty() || names.size() > orvane::MAX_LABELS || !distinct_names(names))
        return refuse(OP, [] { return std::string("slit names empty, blank or repeated"); });
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(transmission >= 0.0 && transmission <= 1.0))
        return refuse(OP, [] { return std::string("transmission outside 0 … 1"); });
    if (!std::isfinite(phase_step))
        return refuse(OP, [] { return not_finite("phase step"); });
    // Were the lost label also a slit, blocked and transmitted light would share one slot and
    // could not be told apart.
    if (!lost.empty() && (lost == from || std::find(names.begin(), names.end(), lost) != names.end()))
        return refuse(OP, [&] { return "lost label " + orvane::quoted(lost) + " is the source or a slit"; });

    // Counts the labels to be created, exactly, since the names are distinct and lost is not among
    // them. Asking can_grow for all of them at once makes the call all or nothing, and is why the
    // ensure_label results below are used without a check.
    std::size_t missing = lost.empty() || m_state.find_label(prop, lost) >= 0 ? 0 : 1;
    for (const std::string& name : names)
        missing += m_state.find_label(prop, name) < 0 ? 1 : 0;
    if (!m_state.can_grow(prop, missing))
        return refuse(OP, [&] { return orvane::quoted(p) + ": too many labels or combinations"; });

    const std::size_t n = names.size();
    orvane::SmallVector<int, 8> target;
    target.resize(n);
    orvane::SmallVector<Complex, 8> weight;
    weight.resize(n);
    // With transmission 0.5 and two slits, share is √0.25 = 0.5 and blocked is √0.5 = 0.707, so
    // the probabilities 0.25 + 0.25 + 0.5 sum to 1. The names were checked to be non-empty, so n
    // is not zero.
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

    m_state.for_each_fiber(prop, [&](OrvaneState::Fiber& f) {
        // The source is emptied before the slits are filled, so from may itself be one of the slit
        // names and then keeps just its share.
        const Complex a = f.take(source);
        if (a == Complex{})
            return;
        for (std::size_t k = 0; k < n; ++k)
            merge_into(f[target[k]], weight[k] * a);
        // Without a dump the blocked part is dropped, and the norm of this light falls by the
        // factor transmission.
        if (dump >= 0)
            merge_into(f[dump], blocked * a);
    });
}

void OrvaneSystem::spdc(std::string_view pump, const std::vector<std::string>& pump_labels,
                        std::string_view signal, std::string_view idler,
                        const std::vector<std::string>& pair_labels, double phi) {
    constexpr const char* OP = "spdc";
    Basis b;
    if (!two_labels(OP, pump, pump_labels, b))
        return;
    if (!std::isfinite(phi))
        return refuse(OP, [] { return not_finite("phase"); });
    if (pair_labels.size() < 2 || pair_labels[0].empty() || pair_labels[1].empty() ||
        pair_labels[0] == pair_labels[1])
        return refuse(OP, [] { return std::string("needs two different pair labels"); });
    if (signal.empty() || idler.empty() || signal == idler)
        return refuse(OP, [] { return std::string("signal and idler need two different names"); });
    // The pump is still present at this point, so neither new property can take over its name.
    if (m_state.find_property(signal) >= 0 || m_state.find_property(idler) >= 0)
        return refuse(OP, [&] {
            return "property " + orvane::quoted(m_state.find_property(signal) >= 0 ? signal : idler) +
                   " exists";
        });

    // The pair carries the two pair labels, then every unconverted pump label as a dead one.
    const int q = b.property;
    const int pump_count = m_state.label_count(q);
    const std::uint16_t* pump_ids = m_state.label_ids(q);
    OrvaneNames& names = m_state.names();
    const int pair0 = names.intern(pair_labels[0]);
    const int pair1 = names.intern(pair_labels[1]);
    if (pair0 < 0 || pair1 < 0)
        return refuse(OP, [] { return std::string("too many names"); });
    OrvaneState::LabelIds labels;
    labels.push_back(std::uint16_t(pair0));
    labels.push_back(std::uint16_t(pair1));
    orvane::SmallVector<OrvaneState::PairImage, 8> images;
    images.resize(std::size_t(pump_count));
    const CosSin turn = cos_sin_degrees(phi);
    // Builds one image per pump label: the index that both photons get in the new label list, and
    // the factor applied. For a pump with labels H, V and X and basis H, V, the images are {0, 0,
    // 1}, {1, 1, e^{iφ}} and {2, 2, 1}.
    for (int k = 0; k < pump_count; ++k) {
        if (k == b.first) {
            images[std::size_t(k)] = {0, 0, Complex{1.0, 0.0}};
        } else if (k == b.second) {
            images[std::size_t(k)] = {1, 1, Complex{turn.c, turn.s}};
        } else {
            const int carried = pump_ids[k];
            // A carried label equal to a pair label would put lost light on a live label. The two
            // basis labels of the pump are not carried, so the pair may reuse their names.
            if (carried == pair0 || carried == pair1)
                return refuse(OP, [&] {
                    return "pair label " + orvane::quoted(names.view(carried)) + " is a pump label";
                });
            // The size before the push is the position the carried label is about to take.
            const int index = int(labels.size());
            labels.push_back(std::uint16_t(carried));
            images[std::size_t(k)] = {index, index, Complex{1.0, 0.0}};
        }
    }
    // The carried pump labels, after the two pair labels, are the sinks.
    if (!m_state.replace_with_pair(q, signal, idler, labels, 2, images.data()))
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
    // Compiled before the target label is created, so an invalid query leaves the property without
    // a new label.
    const OrvaneState::Condition cond = condition(OP, when);
    if (!cond.valid)
        return;
    const int target = m_state.ensure_label(prop, to);
    if (target < 0)
        return refuse(OP, [&] { return orvane::quoted(p) + ": too many labels or combinations"; });
    // The target differs from the source, as checked above, so it does not matter which of the two
    // arguments is evaluated first.
    m_state.for_each_fiber(prop, cond, [&](OrvaneState::Fiber& f) { merge_into(f[target], f.take(source)); });
}

void OrvaneSystem::mark_sink(std::string_view p, std::string_view l) {
    constexpr const char* OP = "mark_sink";
    const int prop = m_state.find_property(p);
    if (prop < 0)
        return refuse(OP, [&] { return orvane::no_property(p); });
    // Creating a label adds no amplitude, and an existing one keeps what it holds; what changes is
    // that its light now counts as absorbed.
    const int label = m_state.ensure_label(prop, l);
    if (label < 0)
        return refuse(OP, [&] { return orvane::quoted(p) + ": empty label, or too many labels"; });
    m_state.mark_sink(prop, label);
}

void OrvaneSystem::project(const Query& cond) {
    const OrvaneState::Condition compiled = condition("project", cond);
    if (!compiled.valid)
        return;
    // Kept in the spare buffer, which then becomes the state: no allocation in steady use.
    OrvaneState::Amplitudes& kept = m_state.spare();
    const OrvaneState::Amplitudes& amp = m_state.amplitudes();
    // The spare buffer may hold old amplitudes, so it is sized and zeroed first; combinations the
    // condition does not select then stay at 0.
    kept.assign(amp.size(), Complex{});
    m_state.for_each_index(compiled, [&](std::size_t i) { kept[i] = amp[i]; });
    // The swap makes the kept part the state and leaves the previous amplitudes in the spare
    // buffer as scratch, which is why that buffer's contents cannot be relied on between
    // operations.
    m_state.amplitudes().swap(kept);
}
