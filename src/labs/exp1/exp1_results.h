#pragma once
#include "lab/measured_setup.h"

#include <QString>
#include <array>
#include <vector>

class LabController;
namespace Optics {
class Laser;
class Polarizer;
} // namespace Optics

// The texts of the polarizer lab's results panel, from the state of its apparatus.
namespace Exp1Results {

// The laser rate the measurements were taken at, photons/s.
inline constexpr double MEASURED_RATE = 1159.0;
// Angles within which a set-up counts as the one measured.
inline constexpr double ANGLE_TOLERANCE = 0.5;
// The measured rates belong to the laser rate they were taken at; the power slider moves in
// steps of 10 photons/s, so 1 % around it still counts as that rate.
inline constexpr double POWER_TOLERANCE = 0.01;

// One polarizer in the beam: its axis, the polarization of the light reaching it, and the
// fraction of that light it keeps.
struct Term {
    double angle = 0.0;
    double previous = 0.0;
    double factor = 0.0;
};

// "50.0 %".
QString transmission(double p);
// "580 photons / s" for p × rate_scale, halves away from zero ("1 photon / s").
QString count_rate(double p, double rate_scale);
// The set-ups measured in the real experiment, each with its reading: no polarizer, P1 alone
// at four angles, the crossed pair and the three polarizers, all with the laser open at 45°
// and MEASURED_RATE.
const MeasuredSetups& measured_setups();
// The line that names the measured set-ups, shown when the current one is none of them.
QString measured_note();
// The factor of every polarizer in the beam, in chain order.
std::vector<Term> terms(const LabController& controller, const Optics::Laser& laser,
                        const std::array<const Optics::Polarizer*, 3>& polarizers);
// The explanation as course markup: the cos² factors and their product; with the shutter
// closed (`source_on` false) only that no light arrives.
QString explanation(const std::vector<Term>& terms, bool source_on = true);
// The photon tally line.
QString tally(int detected, int lost);

} // namespace Exp1Results
