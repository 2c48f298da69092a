#pragma once
// The names of one system, each kept once: property names and labels are stored and compared
// as small ids, and a name given as text is looked up once per call. A few names are found by
// a plain scan, which beats hashing them; past SCAN_LIMIT a hash table takes over.

#include "engine/orvane_small_vector.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

class OrvaneNames {
public:
    static constexpr int NONE = -1;

    // The id of `name`, or NONE when it was never interned.
    int find(std::string_view name) const;
    // The id of `name`, adding it when new; NONE when the table is full.
    int intern(std::string_view name) {
        const int found = find(name);
        return found != NONE ? found : add(name);
    }
    // Adds a name that find() did not find; NONE when the table is full.
    int add(std::string_view name);
    // The text of an id; valid until the next intern.
    std::string_view view(int id) const {
        const Entry& e = m_entries[std::size_t(id)];
        return {m_chars.data() + e.start, e.length};
    }
    std::size_t size() const { return m_entries.size(); }
    // Whether id names exactly `name`: cheaper than a lookup, for confirming a guess.
    bool is(int id, std::string_view name) const { return same(m_entries[std::size_t(id)], name); }

    // Ids are 16-bit in the state's tables.
    static constexpr std::size_t MAX_NAMES = 1U << 15;
    static constexpr std::size_t SCAN_LIMIT = 16;

private:
    struct Entry {
        std::uint64_t head; // the first HEAD_BYTES bytes: most names are no longer
        std::uint32_t start;
        std::uint32_t length;
        std::uint32_t hash;
    };
    static constexpr std::size_t HEAD_BYTES = sizeof(std::uint64_t);

    static std::uint64_t head_of(std::string_view name) {
        std::uint64_t head = 0;
        const std::size_t n = std::min(name.size(), HEAD_BYTES);
        for (std::size_t i = 0; i < n; ++i)
            head |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
        return head;
    }
    static std::uint32_t hash_of(std::string_view name);
    bool same(const Entry& e, std::string_view name) const { return same(e, name, head_of(name)); }
    bool same(const Entry& e, std::string_view name, std::uint64_t head) const {
        return e.head == head && e.length == name.size() &&
               (name.size() <= HEAD_BYTES ||
                std::memcmp(m_chars.data() + e.start + HEAD_BYTES, name.data() + HEAD_BYTES,
                            name.size() - HEAD_BYTES) == 0);
    }
    int scan(std::string_view name) const;
    int probe(std::string_view name, std::uint32_t hash) const;
    void insert_slot(int id);
    void rehash(std::size_t slots);

    orvane::SmallVector<char, 120> m_chars;
    orvane::SmallVector<Entry, 16> m_entries;
    // Open addressing over entry ids, a power of two in size and at most half full; empty while
    // there are at most SCAN_LIMIT names.
    orvane::SmallVector<std::int16_t, 32> m_slots;
};
