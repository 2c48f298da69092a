#include "angle_grid.h"

#include "csv_table.h"
#include "scan_plan.h"

#include "engine/orvane_detector_pair.h"
#include "engine/orvane_system.h"

namespace {

const std::vector<std::string> HV = {"\u2194", "\u2195"}; // ↔, ↕

// The pair of a pump polarized at `pump_deg`, the signal through a polarizer at b and the
// idler through one at a: column a is the lab's α (P2), column b its β (P1).
OrvaneSystem analysed_pair(double pump_deg, double a, double b) {
    OrvaneSystem pair;
    pair.add_property("pump", HV);
    pair.set_linear_polarization("pump", HV, pump_deg);
    pair.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    pair.polarizer("pol1", HV, b, "lost@P1");
    pair.polarizer("pol2", HV, a, "lost@P2");
    return pair;
}

} // namespace

namespace AngleGrid {

std::string bell_pair_scan() {
    // Share of the pairs in a coherent superposition of |↔↔⟩ and |↕↕⟩; the rest is a mixture of
    // the two with the same weights (imperfect overlap of the two crystals' emission).
    constexpr double COHERENCE = 0.93;
    constexpr double PAIRS = 9.0e5;    // pairs per second made in the collected modes
    constexpr double COLLECTED = 0.11; // share of each photon that reaches its detector
    constexpr double WINDOW_S = 1.0;

    DetectorPair detectors;
    detectors.first.efficiency = 0.55; // detector A, the idler's
    detectors.first.dark_rate = 400.0;
    detectors.second.efficiency = 0.60; // detector B, the signal's

    const Query both = {.alive = {"pol1", "pol2"}};
    const double pump = 2.0 * PUMP_PLATE_DEG;
    OrvaneSystem source;
    source.add_property("pump", HV);
    source.set_linear_polarization("pump", HV, pump);
    source.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    const double hh_share = source.probability({.is = {{"pol1", HV[0]}, {"pol2", HV[0]}}});
    const double vv_share = source.probability({.is = {{"pol1", HV[1]}, {"pol2", HV[1]}}});

    CsvTable table(
        sample_title("Bell-pair polarizer scan; pump half-wave plate at " + CsvTable::number(PUMP_PLATE_DEG) +
                     " deg (more VV than HH); 810 nm pairs; 1 s per setting; 10 ns coincidence window"),
        {"a (deg)", "b (deg)", "singles A", "singles B", "coincidences"});
    OrvaneRandom dice(0x4000);
    for (int i = 0; i < 19; ++i) {
        for (int j = 0; j < 19; ++j) {
            const double a = -90.0 + 10.0 * i;
            const double b = -90.0 + 10.0 * j;
            const OrvaneSystem coherent = analysed_pair(pump, a, b);
            const OrvaneSystem hh = analysed_pair(0.0, a, b);
            const OrvaneSystem vv = analysed_pair(90.0, a, b);
            const double p_both =
                COHERENCE * coherent.probability(both) +
                (1.0 - COHERENCE) * (hh_share * hh.probability(both) + vv_share * vv.probability(both));
            const double ideal_a = PAIRS * COLLECTED * coherent.probability({.alive = {"pol2"}});
            const double ideal_b = PAIRS * COLLECTED * coherent.probability({.alive = {"pol1"}});
            const DetectorPair::Rates rates =
                detectors.measured(ideal_a, ideal_b, PAIRS * COLLECTED * COLLECTED * p_both);
            table.add_row({std::int64_t(a), std::int64_t(b), count(dice, rates.singles_first, WINDOW_S),
                           count(dice, rates.singles_second, WINDOW_S),
                           count(dice, rates.coincidences, WINDOW_S)});
        }
    }
    return table.text();
}

} // namespace AngleGrid
