/*
 * Interns names under consecutive ids: an id is the index into m_entries, whose entry locates the
 * text in the shared m_chars. Lookups scan the entries until the 17th name builds the hash table,
 * and from then on add() keeps every entry in it.
 */
#include "engine/orvane_names.h"

#include <algorithm>
#include <cstring>

std::uint32_t OrvaneNames::hash_of(std::string_view name) {
    std::uint32_t h = 2166136261U; // FNV-1a
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619U;
    }
    return h;
}

int OrvaneNames::scan(std::string_view name) const {
    const std::uint64_t head = head_of(name);
    for (std::size_t id = 0; id < m_entries.size(); ++id)
        if (same(m_entries[id], name, head))
            return int(id);
    return NONE;
}

int OrvaneNames::probe(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    // Ends at a match or an empty slot; the table is at most half full, so an empty one exists.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const int id = m_slots[i];
        if (id < 0)
            return NONE;
        const Entry& e = m_entries[std::size_t(id)];
        if (e.hash == hash && same(e, name))
            return id;
    }
}

int OrvaneNames::find(std::string_view name) const {
    return m_slots.empty() ? scan(name) : probe(name, hash_of(name));
}

void OrvaneNames::insert_slot(int id) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = m_entries[std::size_t(id)].hash & mask;
    while (m_slots[i] >= 0)
        i = (i + 1) & mask;
    m_slots[i] = std::int16_t(id);
}

void OrvaneNames::rehash(std::size_t slots) {
    // Names added while scanning sufficed carry hash 0, so their real hashes must be set before
    // insert_slot reads them.
    if (m_slots.empty())
        for (Entry& e : m_entries)
            e.hash = hash_of({m_chars.data() + e.start, e.length});
    m_slots.assign(slots, std::int16_t{-1});
    for (std::size_t id = 0; id < m_entries.size(); ++id)
        insert_slot(int(id));
}

int OrvaneNames::add(std::string_view name) {
    // Keeps the largest id at 32767, which fits the 16-bit slots where negative means empty.
    if (m_entries.size() >= MAX_NAMES)
        return NONE;
    const std::size_t start = m_chars.size();
    m_chars.append(name.data(), name.size());
    // The hash is needed only once the table is in use.
    const bool hashed = m_entries.size() >= SCAN_LIMIT;
    m_entries.push_back(
        {head_of(name), std::uint32_t(start), std::uint32_t(name.size()), hashed ? hash_of(name) : 0U});
    const int id = int(m_entries.size() - 1);
    if (m_entries.size() > SCAN_LIMIT) {
        // The 17th name makes 64 slots, the 33rd 128; rehash also enters the new name.
        if (2 * m_entries.size() > m_slots.size())
            rehash(std::max<std::size_t>(4 * SCAN_LIMIT, 2 * m_slots.size()));
        else
            insert_slot(id);
    }
    return id;
}
