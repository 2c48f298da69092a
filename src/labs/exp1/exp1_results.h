#pragma once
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

inline constexpr double ANGLE_TOLERANCE = 0.00001;

// One polarizer in the beam: its axis, the polarization of the light reaching it, and the
// fraction of that light it keeps.
struct Term {
    double angle = 0.0;
    double previous = 0.0;
    double factor = 0.0;
};

// "50.0 %".
QString transmission(double p);
// "580 photons / s" for p × rate_scale, halves away from zero.
QString count_rate(double p, double rate_scale);
// The lab reference for the polarizers in the beam; empty when there is none. `p1_angle` is
// read only when P1 is the one polarizer in the beam.
QString reference(int in_beam, bool p1_in, double p1_angle);
// The factor of every polarizer in the beam, in chain order.
std::vector<Term> terms(const LabController& controller, const Optics::Laser& laser,
                        const std::array<const Optics::Polarizer*, 3>& polarizers);
// The explanation as course markup: the cos² factors and their product.
QString explanation(const std::vector<Term>& terms);
// The photon tally line.
QString tally(int detected, int lost);

} // namespace Exp1Results
