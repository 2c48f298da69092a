#pragma once
#include "engine/orvane_stats.h"
#include "engine/orvane_system.h"
#include "lab_model/lab_data.h"
#include "labs/exp4/exp4_results.h"

#include <QString>
#include <functional>
#include <vector>

// How sure the Bell-pair lab's numbers are: the angle scan fitted against the predicted
// correlation curve, and the CHSH value counted at the four standard settings. α is the idler
// polarizer P2's angle, β the signal polarizer P1's, in degrees.
namespace Exp4Statistics {

// The four standard settings: α ∈ {0°, 45°} on P2, β ∈ {22.5°, 67.5°} on P1.
inline constexpr double CHSH_ALPHA[2] = {0.0, 45.0};
inline constexpr double CHSH_BETA[2] = {22.5, 67.5};
// Counting time per analyser setting (16 of them), like the scan's windows.
inline constexpr double CHSH_SECONDS = 1.0;

// What the counter records per second from the ideal single rates of D1 and D2 and the ideal
// pair rate; the identity for ideal counters.
using Recorder = std::function<double(double ideal_d1, double ideal_d2, double ideal_pairs)>;

// The probe analysed at (α, β): the shares of pairs with the signal through, the idler through,
// and both.
struct Shares {
    double signal = 0.0, idler = 0.0, both = 0.0;
};
Shares shares(const OrvaneSystem& probe, double alpha, double beta);

// The prediction curve of Exp4Results::prediction as the counter records it.
Exp4Results::Curve recorded_prediction(const OrvaneSystem& probe, double alpha, double rate,
                                       const Recorder& recorder);

// The grid's coincidences ≈ A·e + B·(P − e), with P(a, b) the probe's share of pairs through
// both polarizers and e the share if the two photons were not correlated (the product of their
// single shares). The fitted visibility is the predicted one times B ÷ A.
struct GridFit {
    bool ok = false;
    double visibility = 0.0, visibility_sigma = 0.0;
    double predicted = 0.0; // (max P − min P) ÷ (max P + min P) over the grid
    double chi2 = 0.0;
    int dof = 0;
    double p_value = 0.0;
};
GridFit fit_grid(const OrvaneSystem& probe, const std::vector<GridRecord>& grid);
// "V = 0.93 ± 0.01 (predicted 1.00) · χ²/dof = 1.2, p = 0.21".
QString fit_text(const GridFit& fit);

// The expected counts at (α, β) and its three orthogonal partners over `seconds`, in the order
// orvane::chsh reads them.
orvane::CoincidenceQuad expected_quad(const OrvaneSystem& probe, double alpha, double beta, double rate,
                                      double seconds, const Recorder& recorder);

struct ChshReading {
    orvane::Chsh counted;   // from Poisson counts drawn at the expected values
    orvane::Chsh predicted; // from the expected counts themselves
};
// Counts the four settings with `draw` (a Poisson count of the given mean).
ChshReading chsh(const OrvaneSystem& probe, double rate, const Recorder& recorder,
                 const std::function<double(double mean)>& draw);
// "S = 2.79 ± 0.04 (predicted 2.83) · S > 2 is what no local theory allows".
QString chsh_text(const ChshReading& reading);

} // namespace Exp4Statistics
