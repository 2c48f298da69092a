/*
 * Builds a double-slit experiment on the signal arm of an entangled pair source, with the idler
 * arm as its partner. The pump line is built first, then the signal and idler apparatus are placed
 * at fractions of their arms, and finish_layout() closes the placement before the lab receives its
 * mask and scanner. Last come the queries that choose which photons and pairs count.
 */
#include "lab/entangled_slit.h"

#include "lab/slit_lab_base.h"

#include "lab/optics/detector.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/optics/wall.h"

#include <QCoreApplication>

namespace {

const QString FILM = QStringLiteral("polarizer_film");
// The lens stands this far (as a fraction of the arm) before the slit.
constexpr double LENS_BEFORE_SLIT = 0.14;

} // namespace

EntangledSlit::EntangledSlit(SlitLabBase& lab) : m_lab(lab), m_pump(lab) {
    lab.results_width = RESULTS_WIDTH;
}

// Fractions run from the crystal towards the detector at 1. With an arm of 0.70 m and the slit
// 0.35 m before the detector, the slit is at 0.5, the lens at 0.36 and the eraser at 0.75. The
// lens fraction stays non-negative only while the distance is at most 0.86 of the arm.
EntangledSlit::ArmFractions EntangledSlit::arm_fractions(double slit_to_detector_m) {
    const double arm = PumpLine::signal_arm_length();
    const double slit = 1.0 - slit_to_detector_m / arm;
    return {.lens = slit - LENS_BEFORE_SLIT,
            .slit = slit,
            .films = slit + FILM_GAP / arm,
            .eraser = slit + 0.5 * (1.0 - slit)};
}

void EntangledSlit::build(const Options& options) {
    m_pump.build();

    const ArmFractions at = arm_fractions(options.slit_to_detector_m);
    m_pump.on_signal(new Optics::Lens(QStringLiteral("L4"), 500.0), at.lens);
    auto* mask = m_pump.on_signal(new Optics::SlitMask(QStringLiteral("SLIT"), 200.0, 400.0), at.slit);
    // Each film acts on one path only, and the two stand side by side at the same fraction. Their
    // axes, 90° and 0°, are perpendicular, so polarization marks the slit taken.
    m_pa = m_pump.on_signal(
        new Optics::Polarizer(QStringLiteral("PA"), 90.0, Query{.is = {{"path", "A"}}}, FILM), at.films,
        FILM_SIDE);
    m_pa->display_name = QCoreApplication::translate("EntangledSlit", "Polarizer film on slit A");
    m_pb =
        m_pump.on_signal(new Optics::Polarizer(QStringLiteral("PB"), 0.0, Query{.is = {{"path", "B"}}}, FILM),
                         at.films, -FILM_SIDE);
    m_pb->display_name = QCoreApplication::translate("EntangledSlit", "Polarizer film on slit B");
    // At 45° to both films, this passes half of the light from either one and leaves it with the
    // same polarization, which erases the mark.
    m_p1 = m_pump.on_signal(new Optics::Polarizer(QStringLiteral("P1"), 45.0), at.eraser);
    m_p1->display_name = QCoreApplication::translate("EntangledSlit", "Eraser polarizer on the signal");
    auto* scanner =
        m_pump.on_signal(new Optics::ScanningDetector(QStringLiteral("D1"), SCAN_HALF_RANGE_MM), 1.0);

    m_pump.on_idler(new Optics::Lens(QStringLiteral("L5"), 500.0), 0.25);
    // m_wall and m_p2 are assigned only when their options ask for them.
    if (options.wall)
        m_wall = m_pump.on_idler(new Optics::Wall(QStringLiteral("WALL")), 0.45);
    if (options.idler_polarizer) {
        m_p2 = m_pump.on_idler(new Optics::Polarizer(QStringLiteral("P2"), 45.0), 0.62);
        m_p2->display_name = QCoreApplication::translate("EntangledSlit", "Idler polarizer (basis choice)");
    }
    m_d2 = m_pump.on_idler(new Optics::Detector(QStringLiteral("D2")), 1.0);
    m_d2->extra_alive = {IDLER_PATH_PROP};
    m_d2->description =
        QStringLiteral("Stationary detector for the idler photon. Its clicks are compared with "
                       "D1's in a coincidence counter (10 ns window).");

    // Has to follow the last placement on both arms.
    m_pump.finish_layout();
    m_lab.setup_slit_lab(mask, scanner, PAIR_NM, options.slit_to_detector_m);
    // The pattern is the pairs' (810 nm); the beams start at the pump's colour.
    m_lab.controller()->ctx.wavelength = PumpLine::PUMP_NM;
    m_lab.post_select = Query{.alive = {"pol1"}};
    // Singles need only a surviving signal photon. A coincidence needs both photons alive and the
    // idler's path property equal to "D2", the property also listed in that detector's
    // extra_alive.
    m_lab.coincidence_pred = Query{.alive = {"pol1", "pol2"}, .is = {{IDLER_PATH_PROP, "D2"}}};
}
