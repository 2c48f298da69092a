/*
 * Lays out the polarized double-slit bench along the beam, hands mask and scanner to the slit-lab
 * base, and offers presets for the third polarizer. build() must run first, since it sets the
 * polarizer pointers that the presets and on_rebuilt() dereference. A preset writes into P1 and
 * picks the overlay. After a rebuild the angles are read back from the polarizers to make the
 * summary rows.
 */
#include "labs/exp3/exp3_lab.h"

#include "lab/lab_camera.h"
#include "lab/optics/beam_dump.h"
#include "lab/optics/beam_splitter_cube.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "labs/exp3/exp3_summary.h"

#include <QCoreApplication>

namespace {

const QString FILM = QStringLiteral("polarizer_film");

// The scans share one column layout, window and centre, so a data set differs just in label and
// file. The label goes through fromUtf8 because it holds characters such as ° and −.
OverlayOption data_set(const char* name, const char* file) {
    return {.name = QString::fromUtf8(name),
            .file = QStringLiteral("data/lab/experiment-3/") + QString::fromUtf8(file),
            .pos_col = 2,
            .count_col = 3,
            .window = 2.0,
            .centre_um = 20000.0};
}

} // namespace

Exp3Lab::Exp3Lab(const ScreenContext& context, const QString& chapter_id) : SlitLabBase(context, chapter_id) {
    setObjectName(QStringLiteral("Exp3Lab"));
}

void Exp3Lab::build() {
    place(new Optics::Laser(WAVELENGTH_NM, 0.0, QStringLiteral("LASER"), POWER), -0.54);
    auto* cube = place(new Optics::BeamSplitterCube(QStringLiteral("BS")), -0.44);
    // A half-wave plate turns linear polarization by twice its own angle: at 22.5° horizontal
    // light leaves at 45°, of which films at 0° and 90° pass half each.
    place(new Optics::HalfWavePlate(QStringLiteral("λ/2"), 22.5), -0.37);
    place(new Optics::Lens(QStringLiteral("L1"), 500.0), -0.29);
    auto* mask = place(new Optics::SlitMask(QStringLiteral("SLIT"), 200.0, 400.0), -0.20);
    // The query limits this film to the part of the state on path A, and PB's to path B. The side
    // offsets have opposite signs, so the films stand next to each other just behind the mask.
    m_pa = place(new Optics::Polarizer(QStringLiteral("PA"), 0.0, Query{.is = {{"path", "A"}}}, FILM), -0.188,
                 FILM_SIDE);
    m_pa->display_name = QCoreApplication::translate("Exp3Lab", "Polarizer film on slit A");
    m_pb = place(new Optics::Polarizer(QStringLiteral("PB"), 90.0, Query{.is = {{"path", "B"}}}, FILM),
                 -0.188, -FILM_SIDE);
    m_pb->display_name = QCoreApplication::translate("Exp3Lab", "Polarizer film on slit B");
    place(new Optics::Lens(QStringLiteral("L2"), 500.0), 0.0);
    m_p1 = place(new Optics::Polarizer(QStringLiteral("P1"), 45.0), 0.2);
    m_p1->display_name = QCoreApplication::translate("Exp3Lab", "Third polarizer (eraser)");
    auto* scanner = place(new Optics::ScanningDetector(QStringLiteral("D1"), 3.0), 0.5);
    auto* dump = place_decor(new Optics::BeamDump(QStringLiteral("BD")), -0.44, -0.1, 90.0);
    add_stray_beam(cube, dump, WAVELENGTH_NM, QStringLiteral("blocked"));

    // Mask and scanner must be placed before this call. DISTANCE_M has to follow their positions:
    // 0.5 − (−0.20) = 0.7.
    setup_slit_lab(mask, scanner, WAVELENGTH_NM, DISTANCE_M);
    // The presets below refer to these entries by position, counted from 1, and pass 0 when P1 is
    // out. Reordering the list means changing their numbers too.
    set_overlays({data_set("lab: P1 = 45°", "Data_exp3_-_data_45.csv"),
                  data_set("lab: P1 = −45°", "Data_exp3_-_data_-45.csv"),
                  data_set("lab: P1 = 0°", "Data_exp3_-_data_0.csv"),
                  data_set("lab: P1 = 90°", "Data_exp3_-_data_90.csv")});
    // Entry 1 is the 45° scan, matching the angle P1 is placed with.
    overlay_index = 1;

    add_eraser_preset(QStringLiteral("P1 45°"), 45.0, 1,
                      QStringLiteral("Erase which-way information: fringes return."));
    add_eraser_preset(QStringLiteral("P1 −45°"), -45.0, 2,
                      QStringLiteral("The complementary fringes: maxima and minima swap."));
    add_eraser_preset(QStringLiteral("P1 0°"), 0.0, 3,
                      QStringLiteral("Select photons from slit A only: no fringes."));
    add_eraser_preset(QStringLiteral("P1 90°"), 90.0, 4,
                      QStringLiteral("Select photons from slit B only: no fringes."));
    add_eraser_preset(QStringLiteral("P1 out"), std::nullopt, 0,
                      QStringLiteral("Which-way information intact: flat envelope at half intensity."));

    camera_rig()->set_home(QVector3D(0.0f, float(BEAM_HEIGHT), 0.0f), 1.35, -30.0, 20.0);
}

void Exp3Lab::add_eraser_preset(const QString& text, std::optional<double> angle, int data_set,
                                const QString& tooltip) {
    add_preset(
        text,
        [this, angle, data_set] {
            // The lambda runs long after this function has returned, so it holds the angle and
            // index by value. Without an angle P1 is disabled but keeps its last angle, which the
            // summary then leaves unused.
            m_p1->set_param(Optics::Polarizer::ENABLED, angle.has_value(), Apparatus::Notify::Silently);
            if (angle)
                m_p1->set_param(Optics::Polarizer::ANGLE, *angle, Apparatus::Notify::Silently);
            overlay_index = data_set;
        },
        tooltip);
}

void Exp3Lab::on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) {
    // The rows are renewed before the base class handles the rebuild, from the live parameters, so
    // angles set by hand count as much as a preset's.
    _summary_rows = Exp3Summary::rows(
        m_pa->param_real(Optics::Polarizer::ANGLE), m_pb->param_real(Optics::Polarizer::ANGLE),
        m_p1->param_bool(Optics::Polarizer::ENABLED), m_p1->param_real(Optics::Polarizer::ANGLE));
    SlitLabBase::on_rebuilt(snapshots, result);
}
