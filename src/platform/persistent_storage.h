#pragma once

// The per-user data folder outlives the run on its own on the desktop. In a browser it is a
// file system in memory, filled from the browser's IndexedDB before start-up; flush() writes
// it back after each save (asynchronously: a refusal is reported on the warning channel).
namespace PersistentStorage {
void flush();
} // namespace PersistentStorage
