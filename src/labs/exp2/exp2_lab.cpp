/*
 * Builds the slit experiment on top of SlitLabBase, which is given the mask, the scanning
 * detector, the wavelength and the distance and runs the shared part of the lab. This class adds
 * the optics in front of the mask, three measured data sets and the presets that pair a mask mode
 * with one of them. On a rebuild it fills the summary rows and then hands over to the base class.
 */
#include "labs/exp2/exp2_lab.h"

#include "lab/lab_camera.h"
#include "lab/optics/beam_dump.h"
#include "lab/optics/beam_splitter_cube.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "labs/exp2/exp2_summary.h"

namespace {

// The three files share one column layout, positions in column 0 and counts in column 2; only the
// name, the file and the centre differ, and the centre is given in µm.
OverlayOption data_set(const char* name, const char* file, double centre_um) {
    return {.name = QString::fromUtf8(name),
            .file = QStringLiteral("data/lab/experiment-2/") + QString::fromUtf8(file),
            .pos_col = 0,
            .count_col = 2,
            .window = 1.0,
            .centre_um = centre_um};
}

} // namespace

Exp2Lab::Exp2Lab(const ScreenContext& context, const QString& chapter_id) : SlitLabBase(context, chapter_id) {
    setObjectName(QStringLiteral("Exp2Lab"));
}

void Exp2Lab::build() {
    m_laser = new Optics::Laser(WAVELENGTH_NM, 0.0, QStringLiteral("LASER"), POWER);
    m_laser->model = QStringLiteral("laser_808");
    place(m_laser, -0.54);
    m_cube = place(new Optics::BeamSplitterCube(QStringLiteral("BS")), -0.44);
    // A half-wave plate turns linear polarization by twice its own angle, so 22.5° takes the
    // laser's 0° to 45°.
    place(new Optics::HalfWavePlate(QStringLiteral("λ/2"), 22.5), -0.34);
    place(new Optics::Lens(QStringLiteral("L1"), 500.0), -0.20);
    auto* mask = place(new Optics::SlitMask(QStringLiteral("SLIT"), 200.0, 400.0), -0.02);
    auto* scanner = place(new Optics::ScanningDetector(QStringLiteral("D1"), 3.0), 0.50);
    // Stands at the cube's place along the beam, −0.44, but off to the side, where it ends the
    // stray beam that leaves the cube.
    auto* dump = place_decor(new Optics::BeamDump(QStringLiteral("BD")), -0.44, -0.1, 90.0);
    add_stray_beam(m_cube, dump, WAVELENGTH_NM, QStringLiteral("blocked"));

    // Comes after the mask and the scanner are placed, since it takes both. The distance is the
    // constant DISTANCE_M, not worked out from their places, so moving either does not change it.
    setup_slit_lab(mask, scanner, WAVELENGTH_NM, DISTANCE_M);
    set_overlays({data_set("double slit", "double_slit_-_calib_123_(1).csv", 20500.0),
                  data_set("left slit only", "Single_slit_-_left_slit.csv", 20000.0),
                  data_set("right slit only", "Single_slit_-_right_slit.csv", 20000.0)});
    // Counts from 1 in the order of the list above, as the presets do: 1 is the double slit, 2 the
    // left slit, 3 the right. Reordering the list means changing these numbers too.
    overlay_index = 1;

    add_mask_preset(QStringLiteral("Double slit"), QStringLiteral("double"), 1,
                    QStringLiteral("Both slits open: interference fringes under the diffraction envelope."));
    // Far behind the mask a slit's place only turns the phase of its light, so either slit
    // alone gives the same envelope, centred on the axis.
    add_mask_preset(
        QStringLiteral("Slit A only"), QStringLiteral("A only"), 2,
        QStringLiteral("Cover slit B: only the single-slit envelope remains, centred on the axis."));
    add_mask_preset(QStringLiteral("Slit B only"), QStringLiteral("B only"), 3,
                    QStringLiteral("Cover slit A: the same envelope as slit A alone — far from the mask, a "
                                   "slit's position does not move its pattern."));

    camera_rig()->set_home(QVector3D(0.05f, float(BEAM_HEIGHT), 0.0f), 1.3, -30.0, 20.0);
}

void Exp2Lab::add_mask_preset(const QString& text, const QString& mode, int data_set,
                              const QString& tooltip) {
    add_preset(
        text,
        [this, mode, data_set] {
            // Mask mode and data set change together, so the measured points shown belong to the
            // slits that are open.
            mask()->set_param(Optics::SlitMask::MODE, mode, Apparatus::Notify::Silently);
            overlay_index = data_set;
        },
        tooltip);
}

void Exp2Lab::on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) {
    const std::optional<SlitResult> slit = SlitResult::from_map(result);
    // Without a slit result in the map the rows are made from a null geometry. They are set before
    // the base class runs, so whatever it reads there belongs to this rebuild.
    _summary_rows = Exp2Summary::rows(slit ? &slit->geometry : nullptr);
    SlitLabBase::on_rebuilt(snapshots, result);
}
