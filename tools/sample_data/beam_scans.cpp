#include "beam_scans.h"

#include "csv_table.h"
#include "scan_plan.h"
#include "slit_pattern.h"

#include "engine/orvane_detector.h"
#include "engine/orvane_system.h"

#include <optional>

namespace {

const std::vector<std::string> HV = {"\u2194", "\u2195"}; // ↔, ↕

struct BeamScan {
    SlitGeometry geometry;
    SetupFlaws flaws;
    ScanPlan plan;
    double photon_rate = 0.0; // photons per second that reach the mask
    DetectorModel detector;
    std::uint64_t seed = 0;
};

// A laser photon made diagonal by the half-wave plate, through the open slits (a covered one
// absorbs its half, as the lab's mask does), optionally marked by the films and filtered by
// the third polarizer.
OrvaneSystem slit_photon(const std::vector<std::string>& open, bool films, std::optional<double> p1) {
    OrvaneSystem photon;
    photon.add_property("pol", HV);
    photon.set_linear_polarization("pol", HV, 0.0);
    photon.half_wave_plate("pol", HV, 22.5);
    photon.add_property("path", {"S"});
    const bool covered = open.size() < 2;
    photon.slits("path", "S", open, covered ? 0.5 : 1.0, 0.0, covered ? "lost@SLIT" : "");
    photon.add_label("path", "A");
    photon.add_label("path", "B");
    if (films) {
        photon.polarizer("pol", HV, 0.0, "lost@PA", {.is = {{"path", "A"}}});
        photon.polarizer("pol", HV, 90.0, "lost@PB", {.is = {{"path", "B"}}});
    }
    if (p1)
        photon.polarizer("pol", HV, *p1, "lost@P1");
    return photon;
}

// Counts at every stage position, one acquisition each.
template <typename Row>
void scan(const BeamScan& set, const OrvaneSystem& photon, Row&& row) {
    const SlitPattern pattern(photon, "path", {.alive = {"pol", "path"}}, set.geometry, set.flaws,
                              set.plan.half_range_mm);
    OrvaneRandom dice(set.seed);
    const auto positions = set.plan.positions_um();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const double ideal = pattern.rate_at(set.plan.offset_mm(positions[i]), set.photon_rate);
        row(i, positions[i], count(dice, set.detector.measured_rate(ideal), set.plan.window_s));
    }
}

// The 808 nm set-up: 200 µm slits 400 µm apart, detector 0.5 m behind them.
BeamScan infrared(double centre_um, double offset_mm, double rate, std::uint64_t seed) {
    BeamScan set;
    set.geometry = {.wavelength_nm = 808.0, .width_um = 200.0, .separation_um = 400.0, .distance_m = 0.5};
    set.flaws = {.coherence = 0.94, .width_error = 0.035, .centre_offset_mm = offset_mm};
    set.plan = {.centre_um = centre_um, .half_range_mm = 3.0, .step_um = 50.0, .window_s = 1.0};
    set.photon_rate = rate;
    set.detector.efficiency = DetectorModel::silicon_efficiency(808.0);
    set.seed = seed;
    return set;
}

std::string infrared_file(const std::string& what, const BeamScan& set,
                          const std::vector<std::string>& open) {
    CsvTable table(sample_title(what + "; 808 nm; slits 200 um wide and 400 um apart; L = 0.5 m; "
                                       "200 um detector slit; 1 s per position"),
                   {"position (um)", "time (s)", "counts"});
    scan(set, slit_photon(open, false, std::nullopt),
         [&](std::size_t i, std::int64_t position, std::int64_t n) {
             table.add_row({position, set.plan.start_s(i), n});
         });
    return table.text();
}

// Photons per second at the mask: the lab's laser, whose light the cube and the half-wave
// plate pass whole.
constexpr double LASER_RATE = 3000.0;

} // namespace

namespace BeamScans {

std::string double_slit() {
    return infrared_file("double slit", infrared(20500.0, 0.028, LASER_RATE, 0x2d0b1e), {"A", "B"});
}

std::string left_slit() {
    return infrared_file("left slit only (right slit covered)",
                         infrared(20000.0, -0.015, LASER_RATE, 0x2a1e), {"A"});
}

std::string right_slit() {
    return infrared_file("right slit only (left slit covered)",
                         infrared(20000.0, 0.022, LASER_RATE, 0x2b1e), {"B"});
}

std::string polarized_slit(double p1) {
    BeamScan set;
    set.geometry = {.wavelength_nm = 405.0, .width_um = 200.0, .separation_um = 400.0, .distance_m = 0.7};
    // Each eraser setting was a separate alignment: the centring differs a little every time.
    const double offset = p1 == 45.0 ? 0.018 : p1 == -45.0 ? -0.012 : p1 == 0.0 ? 0.030 : -0.024;
    set.flaws = {.coherence = 0.93, .width_error = -0.025, .centre_offset_mm = offset};
    set.plan = {.centre_um = 20000.0, .half_range_mm = 3.0, .step_um = 50.0, .window_s = 2.0};
    set.photon_rate = LASER_RATE;
    set.detector.efficiency = DetectorModel::silicon_efficiency(405.0);
    set.seed = 0x3000 + std::uint64_t(p1 + 90.0);

    const std::string angle = CsvTable::number(p1);
    CsvTable table(
        sample_title("polarized double slit; film 0 deg on slit A and 90 deg on slit B; third polarizer "
                     "P1 at " +
                     angle +
                     " deg; 405 nm; slits 200 um wide and 400 um apart; L = 0.7 m; 200 um detector "
                     "slit; 2 s per position"),
        {"point", "time (s)", "position (um)", "counts (2 s)"});
    scan(set, slit_photon({"A", "B"}, true, p1), [&](std::size_t i, std::int64_t position, std::int64_t n) {
        table.add_row({std::int64_t(i), set.plan.start_s(i), position, n});
    });
    return table.text();
}

} // namespace BeamScans
