#pragma once
#include "engine/orvane_types.h"

#include <QString>

class OrvaneSystem;

namespace WidgetKit {

// The state as a sum of kets, as the widgets and the lab show it, e.g.
// "0.500|↔⟩ + 0.866|↕⟩": every coefficient with the three decimals of fmt_amp, so that a ket
// and an amplitude readout of the same value read alike; a coefficient that reads 1.000 is left
// out, complex ones read "(0.500 + 0.500i)", pure imaginary ones "0.707i"; terms joined by " + "
// and " − " (U+2212); terms that read 0.000, or lie below 1e-4 of the largest amplitude, left
// out; "0" when nothing is left. Labels are shown by their entry in `map` (keys
// "property/label") when present, a dead label as shown_label writes it, side by side when
// every label shown is a single character, else separated by ",".
QString ket_text(const OrvaneSystem& sys, const LabelMap& map = {});

// How a reader sees a label: the label an absorbing element gives the light it takes out,
// "lost@P1", reads "lost P1"; every other label as it is. The widgets and the lab share it.
std::string shown_label(const std::string& label);

} // namespace WidgetKit
