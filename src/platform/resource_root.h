#pragma once
#include <QString>
#include <QStringList>

// Read-only application resources (content/, assets/, data/) are looked up file by file in a
// list of folders of that layout, so that a teacher's own copy of one file in the user's data
// folder stands in for the installed one and nothing else. Paths that come from content are
// confined to the folders.
namespace ResourceRoot {

// The folders searched, first to last: $ORLAMUND_ROOT; the user's data folder; the system
// data folders; ../share/orlamund beside the executable; in development builds, the source
// tree and the build's generated folder.
QStringList folders();

// The folders as the environment and the build give them, before any set_folders.
QStringList default_folders();

// Replaces the folders for the rest of the run (tests, the browser's preloaded files).
void set_folders(const QStringList& folders);

// One folder alone for the rest of the run.
void set_root(const QString& folder);

// The first folder that holds the course (a content/ folder); empty when none does.
QString root();

// The build's generated folder in development builds; empty in installed builds.
QString generated_root();

// The first existing `relative` among the folders; a file that is nowhere is named under the
// course folder (or the first folder), so that messages point there. Empty when `relative` is
// absolute or climbs out with "..".
QString path(const QString& relative);

// "Course files not found: looked in …" when no folder holds the course; empty otherwise.
QString missing_message();

} // namespace ResourceRoot
