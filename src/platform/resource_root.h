#pragma once
#include <QString>

// Read-only application resources (content/, assets/, data/) live under one root folder.
// Paths that come from content are confined to it.
namespace ResourceRoot {

// The folder holding content/, assets/ and data/: $ORLAMUND_ROOT when set, else the first of
// the executable's folder and its parents that has a content/ folder, else the source tree.
QString root();

// Overrides the root for the rest of the run (tests point it at a temporary folder).
void set_root(const QString& folder);

// Absolute path of `relative` under the root; empty when `relative` is absolute or climbs out
// of the root with "..".
QString path(const QString& relative);

} // namespace ResourceRoot
