#pragma once
#include <utility>

// The two ways the GPU caches let go of their entries. `Entries` maps a source to an entry
// whose `source` is a weak pointer; `free_entry(entry)` deletes the entry's GL objects.
namespace GpuCacheEntries {

// Frees and drops the entries whose source is gone.
template <class Entries, class Free>
void sweep(Entries& entries, Free&& free_entry) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.source.expired()) {
            free_entry(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Frees and drops every entry.
template <class Entries, class Free>
void release(Entries& entries, Free&& free_entry) {
    for (auto& entry : entries)
        free_entry(entry.second);
    entries.clear();
}

} // namespace GpuCacheEntries
