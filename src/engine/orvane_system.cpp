#include "engine/orvane_system.h"

#include "engine/orvane_ket_text.h"
#include "engine/orvane_refusal.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double HUGE_AMPLITUDE = 1e100;

bool usable_part(double x) { return std::isfinite(x) && std::abs(x) <= HUGE_AMPLITUDE; }

double clamp_probability(double p) { return p >= 0.0 ? std::min(p, 1.0) : 0.0; }

} // namespace

std::string OrvaneSystem::engine_version() { return "0.1.0"; }

OrvaneSystem OrvaneSystem::with_seed(std::uint64_t seed) {
    OrvaneSystem system;
    system.reseed(seed);
    return system;
}

void OrvaneSystem::reseed(std::uint64_t seed) { m_random.reseed(seed); }

OrvaneState::Condition OrvaneSystem::condition(const char* operation, const Query& query) const {
    std::string why;
    OrvaneState::Condition cond = m_state.compile(query, m_sink ? &why : nullptr);
    if (!cond.valid)
        refuse(operation, [&] { return why; });
    return cond;
}

void OrvaneSystem::add_property(std::string_view p, const std::vector<std::string>& labels) {
    if (const char* why = m_state.add_property(p, labels))
        refuse("add_property", [&] { return orvane::quoted(p) + ": " + why; });
}

void OrvaneSystem::add_label(std::string_view p, std::string_view l) {
    const int prop = m_state.find_property(p);
    if (prop < 0)
        return refuse("add_label", [&] { return orvane::no_property(p); });
    if (l.empty())
        return refuse("add_label", [&] { return orvane::quoted(p) + ": empty label"; });
    if (m_state.ensure_label(prop, l) < 0)
        refuse("add_label", [&] { return orvane::quoted(p) + ": too many labels or combinations"; });
}

void OrvaneSystem::set_state(const std::vector<StateEntry>& entries) {
    std::vector<std::size_t> slots;
    slots.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const StateEntry& entry = entries[i];
        const std::size_t slot = m_state.index_of(entry.labels);
        if (slot == m_state.size())
            return refuse("set_state", [&] {
                return "entry " + std::to_string(i) + " names no combination (one label per property)";
            });
        if (!usable_part(entry.re) || !usable_part(entry.im))
            return refuse("set_state",
                          [&] { return "entry " + std::to_string(i) + " is not finite or too large"; });
        slots.push_back(slot);
    }
    auto& amp = m_state.amplitudes();
    std::fill(amp.begin(), amp.end(), Complex{});
    for (std::size_t i = 0; i < entries.size(); ++i)
        amp[slots[i]] = {entries[i].re, entries[i].im};
}

void OrvaneSystem::normalize() {
    auto& amp = m_state.amplitudes();
    double total = 0.0;
    for (const Complex& a : amp)
        total += std::norm(a);
    if (!(total > 0.0) || !std::isfinite(total))
        return;
    const double scale = 1.0 / std::sqrt(total);
    for (Complex& a : amp)
        a *= scale;
}

double OrvaneSystem::probability(const Query& query) const {
    const OrvaneState::Condition cond = condition("probability", query);
    if (!cond.valid)
        return 0.0;
    const auto& amp = m_state.amplitudes();
    double sum = 0.0;
    m_state.for_each_index(cond, [&](std::size_t i) { sum += std::norm(amp[i]); });
    return clamp_probability(sum);
}

std::vector<Marginal> OrvaneSystem::marginals(std::string_view p) const {
    const int prop = m_state.find_property(p);
    if (prop < 0) {
        refuse("marginals", [&] { return orvane::no_property(p); });
        return {};
    }
    const auto& labels = m_state.properties()[std::size_t(prop)].labels;
    std::vector<Marginal> out(labels.size());
    const auto& amp = m_state.amplitudes();
    for (std::size_t i = 0; i < amp.size(); ++i)
        out[std::size_t(m_state.label_at(i, prop))].probability += std::norm(amp[i]);
    for (std::size_t l = 0; l < labels.size(); ++l) {
        out[l].label = labels[l];
        out[l].probability = clamp_probability(out[l].probability);
    }
    return out;
}

std::vector<Amplitude> OrvaneSystem::amplitudes() const {
    const auto& props = m_state.properties();
    const auto& amp = m_state.amplitudes();
    std::vector<Amplitude> out;
    for (std::size_t i = 0; i < amp.size(); ++i) {
        if (amp[i] == Complex{})
            continue;
        Amplitude entry{{}, amp[i].real(), amp[i].imag(), std::norm(amp[i])};
        entry.labels.reserve(props.size());
        for (std::size_t p = 0; p < props.size(); ++p)
            entry.labels.push_back(props[p].labels[std::size_t(m_state.label_at(i, int(p)))]);
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<PropertyInfo> OrvaneSystem::get_properties() const {
    std::vector<PropertyInfo> out;
    out.reserve(m_state.properties().size());
    for (const auto& prop : m_state.properties())
        out.push_back({prop.name, prop.labels});
    return out;
}

std::string OrvaneSystem::ket_text() const { return write_ket_text(m_state, {}); }

std::string OrvaneSystem::ket_text_mapped(const LabelMap& map) const { return write_ket_text(m_state, map); }

Outcome OrvaneSystem::sample_outcome() {
    const auto& amp = m_state.amplitudes();
    double total = 0.0;
    for (const Complex& a : amp)
        total += std::norm(a);
    if (!(total > 0.0) || !std::isfinite(total))
        return {};

    // The last non-zero combination catches a draw that rounding carries past the end.
    const double target = m_random.uniform() * total;
    double cumulative = 0.0;
    std::size_t chosen = amp.size();
    for (std::size_t i = 0; i < amp.size(); ++i) {
        const double weight = std::norm(amp[i]);
        if (weight == 0.0)
            continue;
        chosen = i;
        cumulative += weight;
        if (target < cumulative)
            break;
    }
    Outcome out;
    const auto& props = m_state.properties();
    out.reserve(props.size());
    for (std::size_t p = 0; p < props.size(); ++p)
        out.push_back({props[p].name, props[p].labels[std::size_t(m_state.label_at(chosen, int(p)))]});
    return out;
}

std::int64_t OrvaneSystem::counts(double rate, double dt) {
    if (!std::isfinite(rate) || !std::isfinite(dt) || rate < 0.0 || dt < 0.0) {
        refuse("counts", [] { return std::string("rate or time negative or not finite"); });
        return 0;
    }
    return m_random.poisson(rate * dt);
}

std::optional<OrvaneProfile> OrvaneSystem::screen_profile(std::string_view p, const OrvaneScreen& screen,
                                                          const std::vector<double>& ys,
                                                          const Query& query) const {
    const int prop = m_state.find_property(p);
    if (prop < 0) {
        refuse("screen_profile", [&] { return orvane::no_property(p); });
        return std::nullopt;
    }
    const OrvaneState::Condition cond = condition("screen_profile", query);
    if (!cond.valid)
        return std::nullopt;
    if (!screen.valid()) {
        refuse("screen_profile",
               [] { return std::string("the screen needs a wavelength, width, distance and slit"); });
        return std::nullopt;
    }
    if (!OrvaneScreen::usable_positions(ys)) {
        refuse("screen_profile", [] { return std::string("positions not finite and ascending"); });
        return std::nullopt;
    }

    // Mutual coherence of the slits, summed over every other combination that meets the query.
    const auto& slits = screen.slits();
    const std::size_t n = slits.size();
    const std::uint64_t admitted = cond.allowed[std::size_t(prop)];
    std::vector<int> label(n);
    for (std::size_t s = 0; s < n; ++s) {
        const int l = m_state.find_label(prop, slits[s].label);
        label[s] = l >= 0 && ((admitted >> l) & 1U) != 0 ? l : -1;
    }
    const auto& amp = m_state.amplitudes();
    const std::size_t stride = m_state.stride(prop);
    std::vector<Complex> at_slit(n);
    std::vector<Complex> coherence(n * n);
    m_state.for_each_outer(prop, cond, [&](std::size_t base) {
        for (std::size_t s = 0; s < n; ++s)
            at_slit[s] = label[s] >= 0 ? amp[base + std::size_t(label[s]) * stride] : Complex{};
        for (std::size_t s = 0; s < n; ++s) {
            if (at_slit[s] == Complex{})
                continue;
            for (std::size_t t = 0; t < n; ++t)
                coherence[s * n + t] += at_slit[s] * std::conj(at_slit[t]);
        }
    });
    return screen.far_field(coherence, ys);
}
