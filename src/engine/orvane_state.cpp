/*
 * Keeps a state as one flat array of complex amplitudes, one for each choice of a label from every
 * property, and rebuilds that array as properties and labels are added or replaced. An amplitude's
 * index is the sum of label position times stride over the properties. The labels and flags of all
 * properties lie end to end in two parallel arrays, where a property owns the range from first to
 * first + count. A change to the layout therefore has to touch amplitudes, labels, flags and
 * properties together and finish with update_strides(). Queries are compiled to bit masks over the
 * same label positions.
 */
#include "engine/orvane_state.h"

#include "engine/orvane_refusal.h"

#include <algorithm>

namespace {

bool is_lost_label(std::string_view label) { return label.starts_with(orvane::LOST_PREFIX); }

// A few labels are compared pairwise; a long list is sorted instead.
bool has_repeats(const OrvaneState::LabelIds& ids) {
    const std::size_t n = ids.size();
    if (n <= 16) {
        for (std::size_t i = 1; i < n; ++i)
            if (std::find(ids.begin(), ids.begin() + i, ids[i]) != ids.begin() + i)
                return true;
        return false;
    }
    // Sorts a copy, because the caller's order of ids becomes the order of the labels.
    OrvaneState::LabelIds sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

} // namespace

OrvaneState::OrvaneState() {
    // The empty system is one combination (no labels yet) carrying the whole norm.
    m_amp.push_back(Complex{1.0, 0.0});
}

int OrvaneState::property_of(int name_id) const {
    if (name_id < 0)
        return -1;
    for (std::size_t i = 0; i < m_props.size(); ++i)
        if (m_props[i].name == name_id)
            return int(i);
    return -1;
}

int OrvaneState::find_property(std::string_view name) const {
    // Calls come in runs on one property: try the last one found first.
    const int last = m_last_property;
    // The remembered position can be stale once replace_with_pair() has moved properties, and
    // there may be no property at all, so both bound and name are checked before it is used.
    if (last < int(m_props.size()) && m_names.is(m_props[std::size_t(last)].name, name))
        return last;
    const int found = property_of(m_names.find(name));
    if (found >= 0)
        m_last_property = found;
    return found;
}

int OrvaneState::find_label_id(int p, int name_id) const {
    if (p < 0 || name_id < 0)
        return -1;
    const std::uint16_t* ids = label_ids(p);
    const int n = m_props[std::size_t(p)].count;
    for (int i = 0; i < n; ++i)
        if (ids[i] == name_id)
            return i;
    return -1;
}

int OrvaneState::find_label(int p, std::string_view label) const {
    return p < 0 ? -1 : find_label_id(p, m_names.find(label));
}

// Must run after every change to the number or order of properties or to a label count. The last
// property gets stride 1: counts 2, 3 and 4 give strides 12, 4 and 1, so label positions (1, 2, 3)
// sit at 12 + 8 + 3 = 23, the last of 24 amplitudes.
void OrvaneState::update_strides() {
    std::size_t stride = 1;
    for (std::size_t i = m_props.size(); i-- > 0;) {
        m_props[i].stride = std::uint32_t(stride);
        stride *= m_props[i].count;
    }
}

// Appends labels, flags and the property entry only. The caller sizes the amplitudes to match and
// calls update_strides() afterwards, since the stride is not set here.
void OrvaneState::push_property(int name, const std::uint16_t* labels, std::size_t count) {
    Property prop;
    prop.name = std::uint16_t(name);
    prop.first = std::uint32_t(m_labels.size());
    prop.count = std::uint32_t(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_labels.push_back(labels[i]);
        m_flags.push_back(is_lost_label(m_names.view(labels[i])) ? DEAD : 0);
    }
    m_props.push_back(prop);
}

// Returns null on success, otherwise the reason for the refusal. All checks come before the first
// change to amplitudes or properties, so a refused call leaves both as they were. The whole norm
// goes to the first label.
const char* OrvaneState::add_property(std::string_view name, const std::vector<std::string>& labels) {
    if (name.empty())
        return "empty name";
    int name_id = m_names.find(name);
    if (name_id >= 0 && property_of(name_id) >= 0)
        return "the property exists";
    constexpr const char* BAD_LABELS = "labels empty, repeated, blank or too many";
    const std::size_t n = labels.size();
    if (n == 0 || n > orvane::MAX_LABELS)
        return BAD_LABELS;
    // Interned names identify labels: repeated labels share an id.
    LabelIds ids;
    ids.reserve(n);
    for (const std::string& label : labels) {
        const int id = label.empty() ? -1 : m_names.intern(label);
        if (id < 0)
            return BAD_LABELS;
        ids.push_back(std::uint16_t(id));
    }
    if (has_repeats(ids))
        return BAD_LABELS;
    if (m_props.size() >= orvane::MAX_PROPERTIES)
        return "too many properties";
    if (m_amp.size() * n > orvane::MAX_COMBINATIONS)
        return "too many combinations";
    if (name_id < 0)
        name_id = m_names.add(name);
    if (name_id < 0)
        return "too many names";

    // The new property varies fastest: old combination i becomes (i, first label). Moving from
    // the top down never overwrites an amplitude not yet moved.
    const std::size_t old_size = m_amp.size();
    m_amp.resize(old_size * n);
    for (std::size_t i = old_size; i-- > 0;) {
        // Read before the fill, because at i = 0 the block being cleared contains the source. With
        // two old amplitudes and n = 3, entry 1 moves to 3 and entry 0 stays at 0.
        const Complex a = m_amp[i];
        std::fill_n(m_amp.begin() + i * n, n, Complex{});
        m_amp[i * n] = a;
    }
    push_property(name_id, ids.data(), n);
    update_strides();
    return nullptr;
}

// Sums |amplitude|² over the combinations whose label of p is not DEAD. Within a block of count ×
// stride amplitudes each label owns one contiguous run of stride entries, so its flag is tested
// once per run. p must be a valid position.
double OrvaneState::alive_norm(int p) const {
    const Property& prop = m_props[std::size_t(p)];
    const std::size_t inner = prop.stride;
    const std::size_t block = inner * prop.count;
    const Complex* amp = m_amp.data();
    double sum = 0.0;
    for (std::size_t base = 0; base < m_amp.size(); base += block)
        for (std::size_t l = 0; l < prop.count; ++l) {
            if ((m_flags[prop.first + l] & DEAD) != 0)
                continue;
            const Complex* run = amp + base + l * inner;
            for (std::size_t j = 0; j < inner; ++j)
                sum += std::norm(run[j]);
        }
    return sum;
}

// Takes one label per property, in property order. A wrong number of labels or an unknown one
// gives m_amp.size(), one past the last index, which callers must test for before reading. Without
// properties an empty list gives 0, the single amplitude of the empty system.
std::size_t OrvaneState::index_of(const std::vector<std::string>& labels) const {
    if (labels.size() != m_props.size())
        return m_amp.size();
    std::size_t index = 0;
    for (std::size_t p = 0; p < m_props.size(); ++p) {
        const int l = find_label(int(p), labels[p]);
        if (l < 0)
            return m_amp.size();
        index += std::size_t(l) * m_props[p].stride;
    }
    return index;
}

bool OrvaneState::can_grow(int p, std::size_t extra) const {
    const std::size_t n = m_props[std::size_t(p)].count;
    // The division is exact, as the number of amplitudes is a multiple of each property's label
    // count.
    return m_amp.size() / n * (n + extra) <= orvane::MAX_COMBINATIONS;
}

// Returns the label's position in p, adding it with zero amplitudes if it is new, or -1 if that is
// impossible. A new label goes last, so label positions already held stay valid, but indices into
// the amplitudes do not.
int OrvaneState::ensure_label(int p, std::string_view label) {
    if (p < 0 || label.empty())
        return -1;
    int id = m_names.find(label);
    if (const int found = find_label_id(p, id); found >= 0)
        return found;
    if (!can_grow(p, 1))
        return -1;
    if (id < 0)
        id = m_names.add(label);
    if (id < 0)
        return -1;
    Property& prop = m_props[std::size_t(p)];
    const std::size_t n = prop.count;
    const std::size_t inner = prop.stride;
    const std::size_t outer = m_amp.size() / (n * inner);

    // Each block of the n old labels moves up to make room for the new one, top block first;
    // the first block stays where it is, and its new room is the zeroed tail when it is the
    // only block.
    m_amp.resize(outer * (n + 1) * inner);
    Complex* amp = m_amp.data();
    // With outer = 2, n = 2 and inner = 1, the amplitudes a b c d become a b 0 c d 0. Source and
    // target overlap, hence the backward copy; entry 2 still holds the old c until the fill after
    // the loop clears it.
    for (std::size_t o = outer; o-- > 1;) {
        Complex* from = amp + o * n * inner;
        Complex* to = amp + o * (n + 1) * inner;
        std::copy_backward(from, from + n * inner, to + n * inner);
        std::fill_n(to + n * inner, inner, Complex{});
    }
    if (outer > 1)
        std::fill_n(amp + n * inner, inner, Complex{});
    // This shifts the labels and flags of all later properties by one place, which the loop below
    // adds to their first.
    m_labels.insert(std::size_t(prop.first) + n, 1, std::uint16_t(id));
    m_flags.insert(std::size_t(prop.first) + n, 1, is_lost_label(label) ? DEAD : 0);
    for (std::size_t q = std::size_t(p) + 1; q < m_props.size(); ++q)
        ++m_props[q].first;
    ++prop.count;
    update_strides();
    return int(n);
}

void OrvaneState::mark_sink(int p, int label) {
    m_flags[m_props[std::size_t(p)].first + std::size_t(label)] |= SINK | DEAD;
}

// Replaces property q by two new ones that share the given labels, sending old label k to the pair
// of positions in images[k], times its factor. images needs an entry for each label of q, with
// both positions below m. The new properties go to the end and those after q move down by one, so
// positions held by callers become stale. A false return leaves amplitudes and properties
// unchanged.
bool OrvaneState::replace_with_pair(int q, std::string_view first, std::string_view second,
                                    const LabelIds& labels, std::size_t sinks_from, const PairImage* images) {
    const auto uq = std::size_t(q);
    const std::size_t nq = m_props[uq].count;
    const std::size_t m = labels.size();
    const std::size_t inner = m_props[uq].stride;
    const std::size_t outer = m_amp.size() / (nq * inner);
    if (m_props.size() + 1 > orvane::MAX_PROPERTIES)
        return false;
    if (outer * inner * m * m > orvane::MAX_COMBINATIONS)
        return false;
    const int first_id = m_names.intern(first);
    const int second_id = m_names.intern(second);
    if (first_id < 0 || second_id < 0)
        return false;

    // The remaining properties keep their order, so (o, j) around q flattens to o·inner + j.
    Amplitudes& next = m_spare;
    // Old and new layout are both needed during the loop, so the result is built in the spare
    // buffer and swapped in.
    next.assign(outer * inner * m * m, Complex{});
    for (std::size_t o = 0; o < outer; ++o)
        for (std::size_t k = 0; k < nq; ++k) {
            const PairImage& image = images[k];
            const std::size_t pair = std::size_t(image.first) * m + std::size_t(image.second);
            // Added rather than assigned, because several labels of q may have the same image and
            // their amplitudes then interfere. With m = 3, the image (1, 2) lands at offset 5 of
            // its block.
            for (std::size_t j = 0; j < inner; ++j)
                next[(o * inner + j) * m * m + pair] += image.factor * m_amp[(o * nq + k) * inner + j];
        }
    m_amp.swap(next);

    // The old labels must be gone before push_property() runs, since it takes a new property's
    // first from the current length of m_labels.
    const std::size_t removed_first = m_props[uq].first;
    m_labels.erase(removed_first, nq);
    m_flags.erase(removed_first, nq);
    for (std::size_t i = uq + 1; i < m_props.size(); ++i)
        m_props[i].first = std::uint32_t(m_props[i].first - nq);
    for (std::size_t i = uq + 1; i < m_props.size(); ++i)
        m_props[i - 1] = m_props[i];
    m_props.resize(m_props.size() - 1);
    for (const int name : {first_id, second_id}) {
        push_property(name, labels.data(), m);
        for (std::size_t l = sinks_from; l < m; ++l)
            mark_sink(property_count() - 1, int(l));
    }
    update_strides();
    return true;
}

// Builds the condition that admits every combination: one set bit per label, in whole words for
// each property. The extra entry at the end of first marks where the last property's words stop.
OrvaneState::Condition OrvaneState::everywhere() const {
    Condition cond;
    std::size_t total = 0;
    for (std::size_t i = 0; i < m_props.size(); ++i) {
        cond.first[i] = std::uint32_t(total);
        total += orvane::words_for(m_props[i].count);
    }
    cond.first[m_props.size()] = std::uint32_t(total);
    cond.words.assign(total, ~std::uint64_t{0});
    // Bits past the last label stay clear: walks stop at the last label.
    for (std::size_t i = 0; i < m_props.size(); ++i)
        if (const std::size_t tail = m_props[i].count % orvane::WORD_BITS; tail != 0)
            cond.words[cond.first[i + 1] - 1] = (std::uint64_t{1} << tail) - 1;
    return cond;
}

// Starts from everything admitted and only takes labels away, so all parts of the query must hold
// together and an empty query admits everything. An unknown name gives an invalid condition, with
// the reason in why unless that is null. A query that contradicts itself is still valid but
// matches nothing.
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
        const Property& prop = m_props[std::size_t(p)];
        for (std::size_t l = 0; l < prop.count; ++l)
            if ((m_flags[prop.first + l] & DEAD) != 0)
                orvane::clear_bit(cond.of(p), int(l));
    }
    for (const auto& [name, label] : query.is) {
        const int p = find_property(name);
        const int l = find_label(p, label);
        // find_label() passes a missing property on as -1, so this one test covers both failures
        // and p picks the wording.
        if (l < 0)
            return invalid("is", p < 0 ? orvane::no_property(name) : orvane::no_label(name, label));
        // Read before the fill wipes it. A label already excluded, by alive or by an earlier entry
        // naming another label of this property, must not come back.
        const bool had = cond.has(p, l);
        std::fill_n(cond.of(p), cond.word_count(p), std::uint64_t{0});
        if (had)
            orvane::set_bit(cond.of(p), l);
    }
    for (const auto& [name, label] : query.is_not) {
        const int p = find_property(name);
        const int l = find_label(p, label);
        if (l < 0)
            return invalid("is_not", p < 0 ? orvane::no_property(name) : orvane::no_label(name, label));
        orvane::clear_bit(cond.of(p), l);
    }
    return cond;
}
