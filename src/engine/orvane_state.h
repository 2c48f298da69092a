#pragma once
// The state behind OrvaneSystem: complex amplitudes over every combination of labels,
// held densely. Properties are in insertion order, labels in insertion order, and the
// flat layout is row-major with the last property varying fastest. The states of this
// application have a handful of properties with a few labels each, so a dense vector
// of a few hundred amplitudes beats any sparse structure.
//
// Names are interned (OrvaneNames): a property is a name id with a run of label ids in one
// shared table, and everything inside works on indices. Small states live inside the object;
// buffers that grew are kept and reused.

#include "engine/orvane_label_bits.h"
#include "engine/orvane_names.h"
#include "engine/orvane_small_vector.h"
#include "engine/orvane_types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OrvaneState {
public:
    using Amplitudes = orvane::SmallVector<Complex, 16>;
    using LabelIds = orvane::SmallVector<std::uint16_t, 8>;

    // A compiled query: for every property, the set of labels it may carry, as bits of
    // consecutive words (one word holds 64 labels; a property has as many words as it needs).
    // `everything` holds everywhere without any words: what an empty query compiles to.
    struct Condition {
        bool valid = true;
        bool everything = false;
        orvane::SmallVector<std::uint64_t, orvane::MAX_PROPERTIES> words;
        std::array<std::uint32_t, orvane::MAX_PROPERTIES + 1> first{};

        static Condition always() {
            Condition cond;
            cond.everything = true;
            return cond;
        }
        const std::uint64_t* of(int p) const { return words.data() + first[std::size_t(p)]; }
        std::uint64_t* of(int p) { return words.data() + first[std::size_t(p)]; }
        int word_count(int p) const { return int(first[std::size_t(p) + 1] - first[std::size_t(p)]); }
        bool has(int p, int label) const { return everything || orvane::test_bit(of(p), label); }
    };

    // The amplitudes of one property within one combination of all the others.
    class Fiber {
    public:
        Fiber(Complex* base, std::size_t stride, const std::uint64_t* inputs)
            : m_base(base), m_stride(stride), m_inputs(inputs) {}

        Complex& operator[](int label) { return m_base[std::size_t(label) * m_stride]; }

        // Removes and returns the amplitude of a label that the condition admits as input;
        // labels outside the condition give 0 and keep what they hold.
        Complex take(int label) {
            if (m_inputs != nullptr && !orvane::test_bit(m_inputs, label))
                return {};
            Complex& slot = (*this)[label];
            const Complex value = slot;
            slot = {};
            return value;
        }

    private:
        Complex* m_base;
        std::size_t m_stride;
        const std::uint64_t* m_inputs; // null: every label
    };

    // How one label of a replaced property carries over to the pair that replaces it.
    struct PairImage {
        int first = 0;
        int second = 0;
        Complex factor{1.0, 0.0};
    };

    OrvaneState();
    // Copies leave the spare buffer behind: it holds nothing worth copying.
    OrvaneState(const OrvaneState& other)
        : m_names(other.m_names), m_props(other.m_props), m_labels(other.m_labels), m_flags(other.m_flags),
          m_amp(other.m_amp), m_last_property(other.m_last_property) {}
    OrvaneState& operator=(const OrvaneState& other) {
        m_names = other.m_names;
        m_props = other.m_props;
        m_labels = other.m_labels;
        m_flags = other.m_flags;
        m_amp = other.m_amp;
        m_last_property = other.m_last_property;
        return *this;
    }
    OrvaneState(OrvaneState&&) noexcept = default;
    OrvaneState& operator=(OrvaneState&&) noexcept = default;
    ~OrvaneState() = default;

    // --- Properties and labels ---

    int property_count() const { return int(m_props.size()); }
    std::string_view property_name(int p) const { return m_names.view(m_props[std::size_t(p)].name); }
    int label_count(int p) const { return m_props[std::size_t(p)].count; }
    std::string_view label_name(int p, int l) const { return m_names.view(label_id(p, l)); }
    bool is_dead(int p, int l) const {
        return (m_flags[m_props[std::size_t(p)].first + std::size_t(l)] & DEAD) != 0;
    }
    int find_property(std::string_view name) const;
    // The property with that name id, or -1.
    int property_of(int name_id) const;
    int find_label(int p, std::string_view label) const;
    // The label with that name id, or -1.
    int find_label_id(int p, int name_id) const;
    // Name ids of every label of p, in label order.
    const std::uint16_t* label_ids(int p) const { return m_labels.data() + m_props[std::size_t(p)].first; }
    const OrvaneNames& names() const { return m_names; }
    OrvaneNames& names() { return m_names; }

    // --- Amplitudes ---

    std::size_t size() const { return m_amp.size(); }
    const Amplitudes& amplitudes() const { return m_amp; }
    Amplitudes& amplitudes() { return m_amp; }
    // A buffer kept for operations that build a new amplitude vector; its contents are scratch.
    Amplitudes& spare() { return m_spare; }
    std::size_t stride(int p) const { return m_props[std::size_t(p)].stride; }
    int label_at(std::size_t index, int p) const {
        const Property& prop = m_props[std::size_t(p)];
        return int((index / prop.stride) % prop.count);
    }
    // Total |amplitude|² where property p is in none of its dead labels.
    double alive_norm(int p) const;
    // Flat index of a combination given as one label per property; size() when it names none.
    std::size_t index_of(const std::vector<std::string>& labels) const;
    // Whether p can take `extra` more labels within the size limits.
    bool can_grow(int p, std::size_t extra) const;

    // --- Changing the structure ---

    // Adds a property with every amplitude on its first label; the reason when refused, else
    // nullptr.
    const char* add_property(std::string_view name, const std::vector<std::string>& labels);
    // Index of the label, added with amplitude 0 when missing; -1 when the limits forbid it.
    int ensure_label(int p, std::string_view label);
    void mark_sink(int p, int label);
    // Replaces property q by two new properties (appended last) with the same labels (name ids),
    // those from `sinks_from` on marked as sinks; label k of q moves to the combination
    // images[k] of the pair, times its factor.
    bool replace_with_pair(int q, std::string_view first, std::string_view second, const LabelIds& labels,
                           std::size_t sinks_from, const PairImage* images);

    // --- Conditions ---

    // An invalid condition for a query that names an unknown property or label; `why` then
    // says which.
    Condition compile(const Query& query, std::string* why = nullptr) const;
    // The condition that holds in every combination, one bit per label.
    Condition everywhere() const;

    // Calls f(flat index) for every combination that meets the condition.
    template <class F>
    void for_each_index(const Condition& cond, F&& f) const {
        if (!cond.everything)
            return walk(cond, -1, f);
        for (std::size_t i = 0; i < m_amp.size(); ++i)
            f(i);
    }

    // Calls f(flat index of label 0 of p) for every combination of the other properties that
    // meets the condition.
    template <class F>
    void for_each_outer(int p, const Condition& cond, F&& f) const {
        if (!cond.everything)
            return walk(cond, p, f);
        outer_everywhere(p, f);
    }

    // The general kernel without a condition: every combination of the other properties, every
    // label of p as input.
    template <class F>
    void for_each_fiber(int p, F&& f) {
        const std::size_t stride = m_props[std::size_t(p)].stride;
        Complex* base = m_amp.data();
        outer_everywhere(p, [&](std::size_t offset) {
            Fiber fiber(base + offset, stride, nullptr);
            f(fiber);
        });
    }

    // The general kernel: calls f(Fiber&) for property p in every combination of the other
    // properties that meets the condition; the condition on p itself selects the input labels.
    template <class F>
    void for_each_fiber(int p, const Condition& cond, F&& f) {
        if (cond.everything)
            return for_each_fiber(p, f);
        const std::size_t stride = m_props[std::size_t(p)].stride;
        const std::uint64_t* inputs = cond.of(p);
        Complex* base = m_amp.data();
        walk(cond, p, [&](std::size_t offset) {
            Fiber fiber(base + offset, stride, inputs);
            f(fiber);
        });
    }

private:
    struct Property {
        std::uint32_t stride = 1;
        std::uint32_t first = 0; // its first label in m_labels
        std::uint32_t count = 0;
        std::uint16_t name = 0;
    };

    // Per label, beside its name id.
    static constexpr std::uint8_t SINK = 1; // marked as absorbing
    static constexpr std::uint8_t DEAD = 2; // a sink or a "lost@" label: the photon is gone

    int label_id(int p, int l) const { return m_labels[m_props[std::size_t(p)].first + std::size_t(l)]; }

    // f(flat index of label 0 of p) for every combination of the other properties.
    template <class F>
    void outer_everywhere(int p, F&& f) const {
        const Property& prop = m_props[std::size_t(p)];
        const std::size_t block = std::size_t(prop.stride) * prop.count;
        for (std::size_t outer = 0; outer < m_amp.size(); outer += block)
            for (std::size_t inner = 0; inner < prop.stride; ++inner)
                f(outer + inner);
    }

    // Odometer over the allowed labels of every property except `skip`.
    template <class F>
    void walk(const Condition& cond, int skip, F&& f) const {
        const int count = int(m_props.size());
        std::array<int, orvane::MAX_PROPERTIES> digit{};
        std::size_t offset = 0;
        for (int i = 0; i < count; ++i) {
            if (i == skip)
                continue;
            const int lowest = orvane::next_bit(cond.of(i), cond.word_count(i), 0);
            if (lowest < 0)
                return;
            digit[std::size_t(i)] = lowest;
            offset += std::size_t(lowest) * m_props[std::size_t(i)].stride;
        }
        for (;;) {
            f(offset);
            int i = count - 1;
            for (; i >= 0; --i) {
                if (i == skip)
                    continue;
                const auto u = std::size_t(i);
                const std::size_t stride = m_props[u].stride;
                offset -= std::size_t(digit[u]) * stride;
                const int higher = orvane::next_bit(cond.of(i), cond.word_count(i), digit[u] + 1);
                digit[u] = higher >= 0 ? higher : orvane::next_bit(cond.of(i), cond.word_count(i), 0);
                offset += std::size_t(digit[u]) * stride;
                if (higher >= 0)
                    break;
            }
            if (i < 0)
                return;
        }
    }

    void update_strides();
    // Appends a property with the given label name ids; dead labels follow from the names.
    void push_property(int name, const std::uint16_t* labels, std::size_t count);

    OrvaneNames m_names;
    orvane::SmallVector<Property, 6> m_props;
    orvane::SmallVector<std::uint16_t, 24> m_labels; // label name ids, property after property
    orvane::SmallVector<std::uint8_t, 24> m_flags;   // SINK and DEAD of each label, as m_labels
    Amplitudes m_amp;
    Amplitudes m_spare;
    mutable int m_last_property = 0; // a guess for find_property, checked by name
};
