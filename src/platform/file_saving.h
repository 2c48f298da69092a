#pragma once

// Where a file the reader saves goes: on the desktop the reader chooses a path; the browser puts
// it into its downloads, with no path to choose.
namespace FileSaving {

bool chooses_path();

} // namespace FileSaving
