#include "engine/orvane_state.h"

#include "engine/orvane_refusal.h"

#include <algorithm>

namespace {

std::uint64_t low_mask(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

std::uint64_t bit(int label) { return std::uint64_t{1} << label; }

bool is_lost_label(std::string_view label) { return label.starts_with(orvane::LOST_PREFIX); }

bool valid_label_list(const std::vector<std::string>& labels) {
    if (labels.empty() || labels.size() > orvane::MAX_LABELS)
        return false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].empty())
            return false;
        if (std::find(labels.begin(), labels.begin() + std::ptrdiff_t(i), labels[i]) !=
            labels.begin() + std::ptrdiff_t(i))
            return false;
    }
    return true;
}

// Room for the few lost labels that optical elements append later.
constexpr std::size_t LABEL_HEADROOM = 4;

OrvaneState::Property make_property(std::string_view name, const std::vector<std::string>& labels,
                                    std::uint64_t sinks) {
    OrvaneState::Property prop{std::string(name), {}, sinks, sinks};
    prop.labels.reserve(labels.size() + LABEL_HEADROOM);
    prop.labels.assign(labels.begin(), labels.end());
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (is_lost_label(labels[i]))
            prop.dead |= bit(int(i));
    return prop;
}

} // namespace

OrvaneState::OrvaneState() {
    // The empty system is one combination (no labels yet) carrying the whole norm.
    m_amp.reserve(8);
    m_amp.push_back(Complex{1.0, 0.0});
}

int OrvaneState::find_property(std::string_view name) const {
    for (std::size_t i = 0; i < m_props.size(); ++i)
        if (m_props[i].name == name)
            return int(i);
    return -1;
}

int OrvaneState::find_label(int p, std::string_view label) const {
    if (p < 0)
        return -1;
    const auto& labels = m_props[std::size_t(p)].labels;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == label)
            return int(i);
    return -1;
}

void OrvaneState::update_strides() {
    std::size_t stride = 1;
    for (std::size_t i = m_props.size(); i-- > 0;) {
        m_stride[i] = stride;
        stride *= m_props[i].labels.size();
    }
}

const char* OrvaneState::add_property(std::string_view name, const std::vector<std::string>& labels) {
    if (name.empty())
        return "empty name";
    if (find_property(name) >= 0)
        return "the property exists";
    if (!valid_label_list(labels))
        return "labels empty, repeated, blank or too many";
    if (m_props.size() >= orvane::MAX_PROPERTIES)
        return "too many properties";
    const std::size_t n = labels.size();
    if (m_amp.size() * n > orvane::MAX_COMBINATIONS)
        return "too many combinations";

    // The new property varies fastest: old combination i becomes (i, first label). Moving from
    // the top down never overwrites an amplitude not yet moved.
    const std::size_t old_size = m_amp.size();
    m_amp.resize(old_size * n);
    for (std::size_t i = old_size; i-- > 0;) {
        const Complex a = m_amp[i];
        std::fill_n(m_amp.begin() + std::ptrdiff_t(i * n), n, Complex{});
        m_amp[i * n] = a;
    }
    m_props.push_back(make_property(name, labels, 0));
    update_strides();
    return nullptr;
}

std::size_t OrvaneState::index_of(const std::vector<std::string>& labels) const {
    if (labels.size() != m_props.size())
        return m_amp.size();
    std::size_t index = 0;
    for (std::size_t p = 0; p < m_props.size(); ++p) {
        const int l = find_label(int(p), labels[p]);
        if (l < 0)
            return m_amp.size();
        index += std::size_t(l) * m_stride[p];
    }
    return index;
}

bool OrvaneState::can_grow(int p, std::size_t extra) const {
    const std::size_t n = m_props[std::size_t(p)].labels.size();
    return n + extra <= orvane::MAX_LABELS && m_amp.size() / n * (n + extra) <= orvane::MAX_COMBINATIONS;
}

int OrvaneState::ensure_label(int p, std::string_view label) {
    if (p < 0 || label.empty())
        return -1;
    if (const int found = find_label(p, label); found >= 0)
        return found;
    if (!can_grow(p, 1))
        return -1;
    Property& prop = m_props[std::size_t(p)];
    const std::size_t n = prop.labels.size();
    const std::size_t inner = m_stride[std::size_t(p)];
    const std::size_t outer = m_amp.size() / (n * inner);

    // Each block of the n old labels moves up to make room for the new one, top block first.
    m_amp.resize(outer * (n + 1) * inner);
    for (std::size_t o = outer; o-- > 0;) {
        const auto from = m_amp.begin() + std::ptrdiff_t(o * n * inner);
        const auto to = m_amp.begin() + std::ptrdiff_t(o * (n + 1) * inner);
        std::copy_backward(from, from + std::ptrdiff_t(n * inner), to + std::ptrdiff_t(n * inner));
        std::fill_n(to + std::ptrdiff_t(n * inner), inner, Complex{});
    }
    prop.labels.emplace_back(label);
    if (is_lost_label(label))
        prop.dead |= bit(int(n));
    update_strides();
    return int(n);
}

void OrvaneState::mark_sink(int p, int label) {
    Property& prop = m_props[std::size_t(p)];
    prop.sinks |= bit(label);
    prop.dead |= bit(label);
}

bool OrvaneState::replace_with_pair(int q, std::string_view first, std::string_view second,
                                    const std::vector<std::string>& labels, std::uint64_t sinks,
                                    const std::vector<PairImage>& images) {
    const auto uq = std::size_t(q);
    const std::size_t nq = m_props[uq].labels.size();
    const std::size_t m = labels.size();
    const std::size_t inner = m_stride[uq];
    const std::size_t outer = m_amp.size() / (nq * inner);
    if (images.size() != nq || m_props.size() + 1 > orvane::MAX_PROPERTIES)
        return false;
    if (outer * inner * m * m > orvane::MAX_COMBINATIONS)
        return false;

    // The remaining properties keep their order, so (o, j) around q flattens to o·inner + j.
    std::vector<Complex> next(outer * inner * m * m);
    for (std::size_t o = 0; o < outer; ++o)
        for (std::size_t k = 0; k < nq; ++k) {
            const PairImage& image = images[k];
            const std::size_t pair = std::size_t(image.first) * m + std::size_t(image.second);
            for (std::size_t j = 0; j < inner; ++j)
                next[(o * inner + j) * m * m + pair] += image.factor * m_amp[(o * nq + k) * inner + j];
        }
    m_amp.swap(next);
    m_props.erase(m_props.begin() + q);
    m_props.push_back(make_property(first, labels, sinks));
    m_props.push_back(make_property(second, labels, sinks));
    update_strides();
    return true;
}

OrvaneState::Condition OrvaneState::everywhere() const {
    Condition cond;
    for (std::size_t i = 0; i < m_props.size(); ++i)
        cond.allowed[i] = low_mask(m_props[i].labels.size());
    return cond;
}

OrvaneState::Condition OrvaneState::compile(const Query& query, std::string* why) const {
    const auto invalid = [why](std::string_view key, std::string reason) {
        if (why)
            *why = "query " + std::string(key) + ": " + reason;
        return Condition{false, {}};
    };
    Condition cond = everywhere();
    for (const std::string& name : query.alive) {
        const int p = find_property(name);
        if (p < 0)
            return invalid("alive", orvane::no_property(name));
        cond.allowed[std::size_t(p)] &= ~m_props[std::size_t(p)].dead;
    }
    for (const auto& [name, label] : query.is) {
        const int p = find_property(name);
        const int l = find_label(p, label);
        if (l < 0)
            return invalid("is", p < 0 ? orvane::no_property(name) : orvane::no_label(name, label));
        cond.allowed[std::size_t(p)] &= bit(l);
    }
    for (const auto& [name, label] : query.is_not) {
        const int p = find_property(name);
        const int l = find_label(p, label);
        if (l < 0)
            return invalid("is_not", p < 0 ? orvane::no_property(name) : orvane::no_label(name, label));
        cond.allowed[std::size_t(p)] &= ~bit(l);
    }
    return cond;
}
