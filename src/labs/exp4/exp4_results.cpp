/*
 * Computes the pair state, curve and scaled scan points for the Bell-pair panel and formats its
 * texts. pair_probe() builds the state that prediction() copies and analyses at each β, and that
 * pair_state_row() reads directly. Scan rows pass through a common scale, so points and error bars
 * share the curve's axis. The functions keep no state between calls.
 */
#include "labs/exp4/exp4_results.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Exp4Results {

namespace {

// The order matters: index 0 is horizontal and index 1 vertical, and pair_state_row() picks HH and
// VV by index.
const std::vector<std::string> HV = {"↔", "↕"};
constexpr std::uint64_t PROBE_SEED = 1;

QString whole(double degrees) { return QString::number(std::lround(degrees)); }

// For α = 60° and β = 30° the cosine is 0.866, its square 0.75 and the result 0.375.
double half_cos2(double alpha, double beta) {
    const double c = std::cos((alpha - beta) * std::numbers::pi / 180.0);
    return 0.5 * c * c;
}

// Puts the grid's largest count at half the pair rate, when both are above 0.
double grid_scale(const std::vector<GridRecord>& grid, double rate) {
    // The maximum is taken over the whole grid, not just the rows near α, so the scale stays the
    // same when α changes. A largest count of 200 at a rate of 1000 gives 500 / 200 = 2.5. The
    // fallback of 1 also avoids dividing by zero.
    double largest = 0.0;
    for (const GridRecord& row : grid)
        largest = std::max(largest, row.coinc);
    return largest > 0.0 && rate > 0.0 ? 0.5 * rate / largest : 1.0;
}

} // namespace

OrvaneSystem pair_probe(double pump_hwp_deg, double phase_deg) {
    OrvaneSystem probe = OrvaneSystem::with_seed(PROBE_SEED);
    probe.add_property("pump", HV);
    // Horizontal light through the plate at θ leaves at 2θ.
    probe.set_linear_polarization("pump", HV, 2.0 * pump_hwp_deg);
    // The pump's polarization must be set before this step, which makes the pair from it. At a
    // plate angle of 22.5° the pump is at 45° and both pair terms weigh the same; other angles can
    // shift the balance between HH and VV.
    probe.spdc("pump", HV, "pol1", "pol2", HV, phase_deg);
    return probe;
}

QString angles_row(double alpha, double beta) {
    return QStringLiteral("α = %1°, β = %2°, α − β = %3°")
        .arg(whole(alpha), whole(beta), whole(alpha - beta));
}

// The first number is the probability passed in, the second the ideal for a balanced pair from the
// angles alone, so an unbalanced pair can make them differ.
QString coincidence_row(double both, double alpha, double beta) {
    return QStringLiteral("%1   (½cos²(α−β) = %2)")
        .arg(both, 0, 'f', 3)
        .arg(half_cos2(alpha, beta), 0, 'f', 3);
}

QString singles_row(double s1, double s2) {
    return QStringLiteral("%1 / %2").arg(s1, 0, 'f', 2).arg(s2, 0, 'f', 2);
}

QString pair_state_row(const OrvaneSystem& probe) {
    const double vv = probe.probability({.is = {{"pol1", HV[1]}, {"pol2", HV[1]}}});
    const double hh = probe.probability({.is = {{"pol1", HV[0]}, {"pol2", HV[0]}}});
    return QStringLiteral("%1   (VV %2 %, HH %3 %)")
        .arg(QString::fromStdString(probe.ket_text()))
        .arg(100.0 * vv, 0, 'f', 0)
        .arg(100.0 * hh, 0, 'f', 0);
}

Curve lab_points(const std::vector<GridRecord>& grid, double alpha, double rate) {
    const double k = grid_scale(grid, rate);
    Curve points;
    for (const GridRecord& row : grid) {
        // The bound is strict: α = 30° takes rows with a above 25° and below 35°, and rows at
        // different a in that window are merged into one set of points.
        if (std::abs(row.a - alpha) < GRID_WINDOW_DEG) {
            points.xs.push_back(row.b);
            points.ys.push_back(row.coinc * k);
        }
    }
    return points;
}

// Uses the same row order and filter as lab_points(), so that error i belongs to point i; a change
// to one must be made in both. The root is taken of the raw count and then scaled: 100 counts at k
// = 2.5 give 250 ± 25.
std::vector<double> lab_point_errors(const std::vector<GridRecord>& grid, double alpha, double rate) {
    const double k = grid_scale(grid, rate);
    std::vector<double> errors;
    for (const GridRecord& row : grid)
        if (std::abs(row.a - alpha) < GRID_WINDOW_DEG)
            errors.push_back(std::sqrt(std::max(0.0, row.coinc)) * k);
    return errors;
}

Curve prediction(const OrvaneSystem& probe, double alpha, double rate) {
    const Query both{.alive = {"pol1", "pol2"}};
    Curve curve;
    curve.xs.reserve(CURVE_POINTS);
    curve.ys.reserve(CURVE_POINTS);
    for (int i = 0; i < CURVE_POINTS; ++i) {
        const double beta = CURVE_FROM_DEG + CURVE_STEP_DEG * i;
        // The polarizers change the system they act on, so each β starts from a fresh copy. The
        // last angle is −90 + 72 · 2.5 = 90°.
        OrvaneSystem pair = probe.duplicate();
        pair.polarizer("pol1", HV, beta, "lost@P1", {});
        pair.polarizer("pol2", HV, alpha, "lost@P2", {});
        curve.xs.push_back(beta);
        curve.ys.push_back(pair.probability(both) * rate);
    }
    return curve;
}

QString plot_title(double alpha) {
    return QStringLiteral("coincidences per second vs P1 angle β   (P2 fixed at α = %1°)").arg(whole(alpha));
}

QString note(const std::vector<GridRecord>& grid, bool simulated) {
    if (grid.empty())
        return QStringLiteral("No lab points: the angle scan file is missing or holds no rows.");
    // The grid's size as the file has it: its distinct settings of each polarizer.
    QSet<double> as;
    QSet<double> bs;
    for (const GridRecord& row : grid) {
        as.insert(row.a);
        bs.insert(row.b);
    }
    // Counts distinct angles, so the size equals the number of rows just when each combination
    // occurs once.
    const QString size = QStringLiteral("%1×%2").arg(as.size()).arg(bs.size());
    if (simulated)
        return QStringLiteral(
                   "Lab points: a simulated %1 angle scan (1 s windows) with a slightly unbalanced pair "
                   "(more VV than HH), as real crystal pairs often give — move the pump λ/2 off 22.5° "
                   "to reproduce it.")
            .arg(size);
    return QStringLiteral(
               "Lab points: the site's %1 angle scan (1 s windows). Note the real pair was unbalanced "
               "(more VV than HH) — try moving the pump λ/2 off 22.5° to reproduce that.")
        .arg(size);
}

} // namespace Exp4Results
