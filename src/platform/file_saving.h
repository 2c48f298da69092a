#pragma once

// Where a file the reader saves goes, and where one the reader opens comes from: on the desktop
// the reader chooses a path; the browser puts a saved file into its downloads and hands an
// opened one over whole, with no path to choose.
namespace FileSaving {

bool chooses_path();

} // namespace FileSaving
