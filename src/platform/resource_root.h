#pragma once
#include <QString>

// Read-only application resources (content/, assets/, data/) live under one root folder, with
// the files the build generates (models, equation images, sample data) in a second folder of
// the same layout behind it. Paths that come from content are confined to both.
namespace ResourceRoot {

// The folder holding content/, assets/ and data/: $ORLAMUND_ROOT when set, else the first of
// the executable's folder and its parents that has a content/ folder, else the source tree.
QString root();

// Overrides the root for the rest of the run (tests point it at a temporary folder). A folder
// other than the discovered root stands alone, without the generated folder behind it;
// setting the discovered root again brings the generated folder back.
void set_root(const QString& folder);

// The folder of generated resources consulted after the root: the build's generated/ folder,
// empty when none applies.
QString generated_root();

// Overrides the generated folder until the next set_root (tests of the lookup itself).
void set_generated_root(const QString& folder);

// Absolute path of `relative`: under the root when the file exists there, else under the
// generated folder when it exists there, else under the root. Empty when `relative` is
// absolute or climbs out of the root with "..".
QString path(const QString& relative);

} // namespace ResourceRoot
