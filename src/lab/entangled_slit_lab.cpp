/*
 * Places the optics of the entangled double-slit lab on both arms of the pair source and sets the
 * conditions under which clicks count. The constructor only widens the results panel;
 * build_entangled_slit does the rest, from the pump through the two arms to the final layout and
 * the slit predictions. The distance from slit to detector fixes the positions on the signal arm
 * through arm_fractions, while the idler arm uses constant fractions.
 */
#include "lab/entangled_slit_lab.h"

#include "lab/optics/detector.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/optics/wall.h"

namespace {

const QString FILM = QStringLiteral("polarizer_film");
// The lens stands this far (as a fraction of the arm) before the slit.
constexpr double LENS_BEFORE_SLIT = 0.14;

} // namespace

EntangledSlitLab::EntangledSlitLab(const ScreenContext& context, const QString& chapter_id, QWidget* parent)
    : EntangledLabBase(context, chapter_id, parent) {
    // Set here and not while building: LabBase::start creates the HUD with this width before it
    // calls build().
    results_width = RESULTS_WIDTH;
}

EntangledSlitLab::~EntangledSlitLab() = default;

// Turns metres into fractions of the arm, with the eraser midway between slit and detector. On a 1
// m arm with 0.43 m to the detector: slit 0.57, lens 0.43, films 0.582, eraser 0.785. The lens
// fraction turns negative once the distance exceeds 0.86 of the arm.
EntangledSlitLab::ArmFractions EntangledSlitLab::arm_fractions(double slit_to_detector_m) {
    const double arm = signal_arm_length();
    const double slit = 1.0 - slit_to_detector_m / arm;
    return {.lens = slit - LENS_BEFORE_SLIT,
            .slit = slit,
            .films = slit + FILM_GAP / arm,
            .eraser = slit + 0.5 * (1.0 - slit)};
}

void EntangledSlitLab::build_entangled_slit(bool with_p2, bool with_wall, double slit_to_detector_m) {
    build_pump();

    const ArmFractions at = arm_fractions(slit_to_detector_m);
    on_signal(new Optics::Lens(QStringLiteral("L4"), 500.0), at.lens);
    auto* mask = on_signal(new Optics::SlitMask(QStringLiteral("SLIT"), 200.0, 400.0), at.slit);
    // The films stand at the same distance but on opposite sides of the arm, each bound to one
    // path. Their axes, 90 and 0 degrees, are orthogonal, so polarization marks the slit; P1 at 45
    // degrees weights both equally.
    m_pa = on_signal(new Optics::Polarizer(QStringLiteral("PA"), 90.0, Query{.is = {{"path", "A"}}}, FILM),
                     at.films, FILM_SIDE);
    m_pa->display_name = QStringLiteral("Polarizer film on slit A");
    m_pb = on_signal(new Optics::Polarizer(QStringLiteral("PB"), 0.0, Query{.is = {{"path", "B"}}}, FILM),
                     at.films, -FILM_SIDE);
    m_pb->display_name = QStringLiteral("Polarizer film on slit B");
    m_p1 = on_signal(new Optics::Polarizer(QStringLiteral("P1"), 45.0), at.eraser);
    m_p1->display_name = QStringLiteral("Eraser polarizer on the signal");
    auto* scanner = on_signal(new Optics::ScanningDetector(QStringLiteral("D1"), SCAN_HALF_RANGE_MM), 1.0);

    on_idler(new Optics::Lens(QStringLiteral("L5"), 500.0), 0.25);
    // The wall at 0.45 comes before P2 at 0.62 and D2 at the end, so it blocks the idler ahead of
    // both.
    if (with_wall)
        m_wall = on_idler(new Optics::Wall(QStringLiteral("WALL")), 0.45);
    if (with_p2) {
        m_p2 = on_idler(new Optics::Polarizer(QStringLiteral("P2"), 45.0), 0.62);
        m_p2->display_name = QStringLiteral("Idler polarizer (basis choice)");
    }
    m_d2 = on_idler(new Optics::Detector(QStringLiteral("D2")), 1.0);
    m_d2->extra_alive = {idler_path_prop};
    m_d2->description =
        QStringLiteral("Stationary detector for the idler photon. Its clicks are compared with "
                       "D1's in a coincidence counter (10 ns window).");

    finish_layout();
    setup_slit_lab(mask, scanner, PAIR_NM, slit_to_detector_m);
    // The pattern is the pairs' (810 nm); the beams start at the pump's colour.
    controller()->ctx.wavelength = PUMP_NM;
    // Singles ask only that the signal photon survives, whatever became of the idler; coincidences
    // also need the idler alive and on the path to D2.
    post_select = Query{.alive = {"pol1"}};
    coincidence_pred = Query{.alive = {"pol1", "pol2"}, .is = {{idler_path_prop, "D2"}}};
}
