#pragma once
#include "app/progress_file.h"

// Two windows of the course on one data folder each save what they know; without a merge the
// last to save would erase what the other recorded. A save therefore re-reads the file and
// merges three versions: what the file held when this window last read or wrote it (`base`),
// what this window holds now (`ours`) and what the file holds now (`disk`).
//
// Every change is saved at once, so what this window changed since `base` is the newest event
// of all. The rules:
// - reading progress only grows: the pages seen are the furthest either window reached, a lab
//   visited by either is visited; the page shown last and the chapter's length follow the window
//   that changed them, else the file;
// - a reset of the progress (a higher `reset` generation) wins over every record older than it:
//   ours when this window reset, else the file's, with only this window's newest change on top;
// - exercises solved follow the pages: what either window solved stays, up to a reset;
// - every settings key, known or not, is this window's value when it changed it, else the file's.
namespace ProgressMerge {

ProgressFile::Contents merge(const ProgressFile::Contents& base, const ProgressFile::Contents& ours,
                             const ProgressFile::Contents& disk);

} // namespace ProgressMerge
