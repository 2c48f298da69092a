#include "pair_scans.h"

#include "csv_table.h"
#include "scan_plan.h"
#include "slit_pattern.h"

#include "engine/orvane_detector_pair.h"
#include "engine/orvane_system.h"

#include <optional>

namespace {

const std::vector<std::string> HV = {"\u2194", "\u2195"}; // ↔, ↕

// What stands in the two arms.
struct PairConfig {
    bool films = false;                      // PA 90° on slit A, PB 0° on slit B (signal)
    std::optional<double> p1 = std::nullopt; // eraser polarizer on the signal
    std::optional<double> p2 = std::nullopt; // polarizer on the idler
    bool wall = false;                       // absorbs the idler before D2
    bool plugged = true;                     // D2 connected to the coincidence counter
};

// Pairs from the crystal and the share of each photon that each arm collects: the lab's pair
// rate, each photon of a pair reaching its arm's optics (the detectors' efficiencies come on top).
struct PairSource {
    double pairs = 1500.0;   // pairs per second made in the collected modes
    double signal_arm = 1.0; // share of signal photons that reach the slit mask
    double idler_arm = 1.0;  // share of idler photons that reach D2 when nothing blocks them
};

struct PairScan {
    SlitGeometry geometry;
    SetupFlaws flaws;
    ScanPlan plan;
    PairConfig config;
    PairSource source;
    DetectorPair detectors;
    std::uint64_t seed = 0;
};

// The pair from a diagonal pump, (|↔↔⟩ + |↕↕⟩)/√2, through the apparatus of both arms.
OrvaneSystem pair_state(const PairConfig& config) {
    OrvaneSystem pair;
    pair.add_property("pump", HV);
    pair.set_linear_polarization("pump", HV, 45.0);
    pair.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    pair.add_property("idler_path", {"D2"});
    pair.add_property("path", {"S"});
    pair.slits("path", "S", {"A", "B"}, 1.0, 0.0, "");
    if (config.films) {
        pair.polarizer("pol1", HV, 90.0, "lost@PA", {.is = {{"path", "A"}}});
        pair.polarizer("pol1", HV, 0.0, "lost@PB", {.is = {{"path", "B"}}});
    }
    if (config.p1)
        pair.polarizer("pol1", HV, *config.p1, "lost@P1");
    if (config.wall) {
        pair.relabel("idler_path", "D2", "wall");
        pair.mark_sink("idler_path", "wall");
    }
    if (config.p2)
        pair.polarizer("pol2", HV, *config.p2, "lost@P2");
    return pair;
}

// Counts of one position: D1 singles, D2 singles, coincidences.
struct Counts {
    std::int64_t d1 = 0;
    std::int64_t d2 = 0;
    std::int64_t coincidences = 0;
};

// The plan's acquisitions at every stage position, in scan order.
template <typename Row>
void scan(const PairScan& set, Row&& row) {
    const OrvaneSystem pair = pair_state(set.config);
    const Query singles = {.alive = {"pol1", "path"}};
    const Query coincident = {.alive = {"pol1", "pol2", "path"}, .is = {{"idler_path", "D2"}}};
    const SlitPattern signal(pair, "path", singles, set.geometry, set.flaws, set.plan.half_range_mm);
    const SlitPattern both(pair, "path", coincident, set.geometry, set.flaws, set.plan.half_range_mm);
    const double idler_ideal =
        set.source.pairs * set.source.idler_arm * pair.probability({.alive = {"pol2", "idler_path"}});
    const double both_arms = set.source.pairs * set.source.signal_arm * set.source.idler_arm;

    OrvaneRandom dice(set.seed);
    const auto positions = set.plan.positions_um();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const double x = set.plan.offset_mm(positions[i]);
        const double signal_ideal = signal.rate_at(x, set.source.pairs * set.source.signal_arm);
        const DetectorPair::Rates rates =
            set.detectors.measured(signal_ideal, idler_ideal, both.rate_at(x, both_arms));
        std::vector<Counts> counts;
        for (int k = 0; k < set.plan.acquisitions; ++k) {
            Counts c;
            c.d1 = count(dice, rates.singles_first, set.plan.window_s);
            // Unplugged, D2 still clicks and its own channel counts, but the coincidence counter
            // hears nothing from it.
            c.d2 = count(dice, rates.singles_second, set.plan.window_s);
            c.coincidences = set.config.plugged ? count(dice, rates.coincidences, set.plan.window_s) : 0;
            counts.push_back(c);
        }
        row(i, positions[i], counts);
    }
}

PairScan entangled(double distance_m, double centre_um, const PairConfig& config, double offset_mm,
                   std::uint64_t seed) {
    PairScan set;
    set.geometry = {
        .wavelength_nm = 810.0, .width_um = 200.0, .separation_um = 400.0, .distance_m = distance_m};
    set.flaws = {.coherence = 0.93, .width_error = 0.03, .centre_offset_mm = offset_mm};
    set.plan = {
        .centre_um = centre_um, .half_range_mm = 2.0, .step_um = 50.0, .window_s = 20.0, .move_s = 2.0};
    set.config = config;
    // D2 is a second module of the same kind, a little less efficient and noisier.
    set.detectors.second.efficiency = 0.55;
    set.detectors.second.dark_rate = 400.0;
    set.seed = seed;
    return set;
}

std::string describe(const PairScan& set, const std::string& what) {
    return sample_title(what + "; 810 nm pairs from a 405 nm pump; slits 200 um wide and 400 um apart; L = " +
                        CsvTable::number(set.geometry.distance_m) + " m; 200 um detector slit; " +
                        CsvTable::number(set.plan.window_s) + " s per acquisition; 10 ns coincidence window");
}

// Two acquisitions at every position, one row each: point, time, position, window, D1, D2, D1·D2.
std::string two_passes(PairScan set, const std::string& what) {
    set.plan.acquisitions = 2;
    CsvTable table(describe(set, what), {"point", "time (s)", "position (um)", "window (s)", "D1 singles",
                                         "D2 singles", "coincidences"});
    std::int64_t point = 0;
    const auto window = std::int64_t(set.plan.window_s);
    scan(set, [&](std::size_t i, std::int64_t position, const std::vector<Counts>& counts) {
        for (std::size_t k = 0; k < counts.size(); ++k)
            table.add_row({point++, set.plan.start_s(i, int(k)), position, window, counts[k].d1, counts[k].d2,
                           counts[k].coincidences});
    });
    return table.text();
}

} // namespace

namespace PairScans {

std::string bare_slits() {
    return two_passes(entangled(0.43, 18600.0, {}, 0.020, 0x5100),
                      "entangled pairs; bare slits (no polarizers)");
}

std::string marked_slits() {
    return two_passes(entangled(0.43, 19000.0, {.films = true}, -0.018, 0x5200),
                      "entangled pairs; films PA 90 deg on slit A and PB 0 deg on slit B");
}

std::string marked_slits_signal_eraser() {
    return two_passes(entangled(0.43, 18450.0, {.films = true, .p1 = 45.0}, 0.026, 0x5300),
                      "entangled pairs; films PA 90 deg and PB 0 deg; eraser P1 at 45 deg on the signal; "
                      "no idler polarizer");
}

std::string delayed_choice(double p2) {
    const double offset = p2 == 45.0 ? 0.015 : p2 == -45.0 ? -0.020 : p2 == 0.0 ? 0.010 : -0.012;
    const double centre = p2 == 45.0 ? 18300.0 : 18450.0;
    PairScan set = entangled(0.32, centre, {.films = true, .p1 = 45.0, .p2 = p2}, offset,
                             0x6000 + std::uint64_t(p2 + 90.0));
    set.flaws.coherence = 0.92;

    std::vector<std::string> columns = {"point", "time (s)", "position (um)"};
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        columns.insert(columns.end(), {"D1 singles " + n, "D2 singles " + n, "coincidences " + n});
    }
    const std::string angle = CsvTable::number(p2 < 0.0 ? p2 + 180.0 : p2);
    CsvTable table(
        describe(set, "delayed-choice eraser; films PA 90 deg and PB 0 deg; eraser P1 at 45 deg on "
                      "the signal; idler polarizer P2 at " +
                          angle + " deg; five acquisitions per position"),
        columns);
    set.plan.acquisitions = 5;
    scan(set, [&](std::size_t i, std::int64_t position, const std::vector<Counts>& counts) {
        std::vector<std::int64_t> row = {std::int64_t(i), set.plan.start_s(i), position};
        for (const Counts& c : counts)
            row.insert(row.end(), {c.d1, c.d2, c.coincidences});
        table.add_row(row);
    });
    return table.text();
}

std::string wall_on_idler() {
    return two_passes(
        entangled(0.36, 18600.0, {.films = true, .p1 = 45.0, .p2 = 90.0, .wall = true}, 0.017, 0x7100),
        "entangled pairs; films PA 90 deg and PB 0 deg; eraser P1 at 45 deg; idler polarizer P2 at "
        "90 deg; a wall absorbs the idler before D2");
}

std::string idler_unplugged() {
    return two_passes(
        entangled(0.36, 18600.0, {.films = true, .p1 = 45.0, .p2 = 90.0, .plugged = false}, -0.021, 0x7200),
        "entangled pairs; films PA 90 deg and PB 0 deg; eraser P1 at 45 deg; idler polarizer P2 at 90 deg; "
        "D2 unplugged from the coincidence counter (D2 singles still counted, no coincidences)");
}

} // namespace PairScans
