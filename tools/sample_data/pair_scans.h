#pragma once
// Detector scans with entangled photon pairs: the signal photon through the polarized double
// slit to the scanning detector D1, the idler to the stationary detector D2, both counted
// alone and in coincidence.

#include <string>

namespace PairScans {

// Entangled photons at the double slit: bare slits; slits marked by the films; marked slits
// with the eraser polarizer on the signal at 45°. Two acquisitions at every position.
std::string bare_slits();
std::string marked_slits();
std::string marked_slits_signal_eraser();

// Delayed-choice eraser: films on, eraser on the signal at 45°, the idler polarizer at `p2`°.
// Five acquisitions at every position, side by side in one row.
std::string delayed_choice(double p2);

// The wall in the idler arm (idler polarizer at 90°); D2 unplugged from the counter instead.
std::string wall_on_idler();
std::string idler_unplugged();

} // namespace PairScans
