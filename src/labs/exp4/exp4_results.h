#pragma once
#include "engine/orvane_system.h"
#include "lab_model/lab_data.h"

#include <QString>
#include <vector>

// The numbers and texts of the Bell-pair lab's results panel. α is the idler polarizer P2's
// angle, β the signal polarizer P1's, both in degrees.
namespace Exp4Results {

// Grid rows whose idler angle lies closer than this to α give lab points.
inline constexpr double GRID_WINDOW_DEG = 5.0;
// The prediction curve: β from −90° in steps of 2.5°, 73 angles.
inline constexpr double CURVE_FROM_DEG = -90.0;
inline constexpr double CURVE_STEP_DEG = 2.5;
inline constexpr int CURVE_POINTS = 73;

// The pair that leaves the crystal as the pump plate (at `pump_hwp_deg`) and the crystal's
// phase φ alone make it: the Berek plate, the first plate and the laser are not part of it.
OrvaneSystem pair_probe(double pump_hwp_deg, double phase_deg);

// Points of a plot: x and y side by side.
struct Curve {
    std::vector<double> xs;
    std::vector<double> ys;
};

// "α = 60°, β = 30°, α − β = 30°".
QString angles_row(double alpha, double beta);
// "0.375   (½cos²(α−β) = 0.375)".
QString coincidence_row(double both, double alpha, double beta);
// "0.50 / 0.50".
QString singles_row(double s1, double s2);
// The probe's ket and its shares of |↕↕⟩ and |↔↔⟩: "0.707|↔↔⟩ + 0.707|↕↕⟩   (VV 50 %, HH 50 %)".
QString pair_state_row(const OrvaneSystem& probe);

// Every grid row with |a − α| < GRID_WINDOW_DEG as (b, coincidences), in file order; scaled so
// that the grid's largest count stands at half of `rate` (the prediction for parallel
// polarizers) when both are above 0, else the raw counts.
Curve lab_points(const std::vector<GridRecord>& grid, double alpha, double rate);
// The ±√N bars of those points, scaled alike.
std::vector<double> lab_point_errors(const std::vector<GridRecord>& grid, double alpha, double rate);
// Coincidences per second against β with P2 at α, the probe analysed by both polarizers.
Curve prediction(const OrvaneSystem& probe, double alpha, double rate);

// "coincidences per second vs P1 angle β   (P2 fixed at α = 60°)".
QString plot_title(double alpha);
// The note under the plot: what the lab points are. A simulated grid is called simulated; an
// empty grid gives no points, and the note says why.
QString note(const std::vector<GridRecord>& grid, bool simulated);

} // namespace Exp4Results
