/*
 * Builds the shared optics of the pair labs in stages that must run in order: build() places the
 * pump line and creates the crystal, place_on_arm() adds apparatus to either arm, and
 * finish_layout() copies the collected paths into the lab. Apparatus added to an arm after that
 * would be missing from beam_paths. Positions are QPointF in the table plane, whose y is the
 * scene's z.
 */
#include "lab/pump_line.h"

#include "lab/lab_base.h"

#include "lab/lab_camera.h"
#include "lab/optics/beam_dump.h"
#include "lab/optics/beam_splitter_cube.h"
#include "lab/optics/berek.h"
#include "lab/optics/coincidence_counter.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/mirror.h"
#include "lab/optics/spdc_source.h"
#include "render/label_node.h"

#include <QLineF>
#include <cmath>

namespace {

// The mirror that folds the pump back towards the crystal is aimed at the second mirror and
// then turned a further 45°.
constexpr double FOLD_TURN = 45.0;
constexpr double SECOND_MIRROR_YAW = 135.0;
// The pump dump stands 0.2 m past the crystal, where the undepleted pump leaves it.
constexpr double PUMP_DUMP_GAP = 0.2;
constexpr double PUMP_DUMP_LIGHT = 0.85;
const QPointF COUNTER_POS{0.52, -0.26};
constexpr double COUNTER_YAW = 180.0;

} // namespace

// From (0.12, 0) to (-0.56, 0.16) this is √(0.68² + 0.16²) ≈ 0.699 m.
double PumpLine::signal_arm_length() { return QLineF(BBO_POS, SIGNAL_END).length(); }

void PumpLine::build() {
    m_lab.controller()->ctx.pol = "pump";
    const double z = PUMP_Z;

    auto* laser = m_lab.place(new Optics::Laser(PUMP_NM, 0.0, QStringLiteral("LASER")), -0.55, z);
    auto* cube = m_lab.place(new Optics::BeamSplitterCube(QStringLiteral("BS")), -0.45, z);
    auto* cube_dump = m_lab.place_decor(new Optics::BeamDump(QStringLiteral("BD")), -0.45, 0.275, -90.0);
    m_lab.add_stray_beam(cube, cube_dump, PUMP_NM, QStringLiteral("blocked"));
    auto* power_plate = m_lab.place(new Optics::HalfWavePlate(QStringLiteral("λ/2"), 0.0), -0.37, z);
    power_plate->description =
        QStringLiteral("First half-wave plate: with the beam splitter it controls the pump intensity.");
    auto* l1 = m_lab.place(new Optics::Lens(QStringLiteral("L1"), 100.0), -0.28, z);
    auto* l2 = m_lab.place(new Optics::Lens(QStringLiteral("L2"), 25.0), -0.16, z);

    auto* m1 = m_lab.place(new Optics::Mirror(QStringLiteral("M1"), 0.0), FOLD_POS.x(), z);
    m_lab.aim(m1, FOLD_POS);
    // aim() must come first, because the turn is added to the yaw it leaves.
    m1->set_yaw(m1->yaw() + FOLD_TURN);
    auto* m2 = m_lab.place(new Optics::Mirror(QStringLiteral("M2"), 0.0), FOLD_POS.x(), FOLD_POS.y(),
                           SECOND_MIRROR_YAW);

    auto* l3 = m_lab.place_on(new Optics::Lens(QStringLiteral("L3"), 250.0), FOLD_POS, BBO_POS, 0.3);
    m_pump_hwp =
        m_lab.place_on(new Optics::HalfWavePlate(QStringLiteral("λ/2 pump"), 22.5), FOLD_POS, BBO_POS, 0.55);
    m_pump_hwp->description = QStringLiteral(
        "Sets the pump polarization: 22.5° makes it diagonal, so the crystal pair produces equal |↕↕⟩ and "
        "|↔↔⟩ amplitudes (a balanced Bell state). Move it to see the state become unbalanced — exactly what "
        "happened in the real lab.");
    auto* berek = m_lab.place_on(new Optics::Berek(QStringLiteral("Berek")), FOLD_POS, BBO_POS, 0.78);

    m_bbo = m_lab.place(new Optics::SPDCSource(QStringLiteral("BBO")), BBO_POS.x(), BBO_POS.y());
    m_lab.aim(m_bbo, QPointF(-1.0, 0.0));
    // The pump crosses the crystal towards -x, so the dump stands at x = 0.12 - 0.2 = -0.08.
    auto* pump_dump = m_lab.place_decor(new Optics::BeamDump(QStringLiteral("PD")),
                                        BBO_POS.x() - PUMP_DUMP_GAP, BBO_POS.y(), 180.0);
    pump_dump->description = QStringLiteral(
        "Beam dump for the pump: only about one pump photon in a billion is converted into a pair, so the "
        "violet beam continues straight through the crystal and has to be stopped here.");
    m_lab.add_stray_beam(m_bbo, pump_dump, PUMP_NM, QStringLiteral("fixed"), PUMP_DUMP_LIGHT);

    // The list is in order of flight, because photon mode flies from one entry to the next. The
    // crystal comes last: a pump photon whose flight ends there is turned into a pair. The two
    // dumps stay off the list.
    m_pump_path = {laser, cube, power_plate, l1, l2, m1, m2, l3, m_pump_hwp, berek, m_bbo};
}

void PumpLine::place_on_arm(Apparatus* app, Arm arm, double t, double side) {
    const bool signal = arm == Arm::Signal;
    const QPointF end = signal ? SIGNAL_END : IDLER_END;
    app->ctx_overrides.pol = signal ? "pol1" : "pol2";
    // An idler that a wall absorbed keeps its polarization: its light is gone all the same.
    if (!signal)
        app->ctx_overrides.extra_alive = std::vector<std::string>{Optics::SPDCSource::IDLER_PATH};
    m_lab.place_on(app, BBO_POS, end, t);
    if (side != 0.0) {
        const QPointF d = end - BBO_POS;
        const double length = std::hypot(d.x(), d.y());
        const double dx = d.x() / length;
        const double dz = d.y() / length;
        // Shifts at right angles to the arm, after place_on() has set the position. The signal
        // arm's direction is about (-0.973, 0.229), so a side of 0.05 moves x by -0.011 and z by
        // -0.049, towards the table's middle line.
        app->set_position(app->position() + QVector3D(float(-dz * side), 0.0f, float(dx * side)));
    }
    (signal ? m_signal_path : m_idler_path).append(app);
}

void PumpLine::finish_layout() {
    // PhotonMode reads these by index, so the order pump, signal, idler matters. The crystal is
    // put in front of both arms to make the pair's flights start where the pump's ends;
    // m_signal_path and m_idler_path themselves do not hold it.
    m_lab.beam_paths = {m_pump_path, QList<Apparatus*>{m_bbo} + m_signal_path,
                        QList<Apparatus*>{m_bbo} + m_idler_path};

    // Neighbours on the arms stand close together: three label heights keep them apart.
    int i = 0;
    for (const QList<Apparatus*>* arm : {&m_signal_path, &m_idler_path}) {
        for (Apparatus* app : *arm) {
            if (LabelNode* label = app->billboard()) {
                QVector3D at = label->position();
                // The count i runs on across both arms and includes apparatus without a label. The
                // offsets go 0.06, 0.09, 0.12 and then 0.06 again; after four apparatus on the
                // signal arm, the first on the idler arm has 4 mod 3 = 1 and gets 0.09.
                at.setY(float(LabBase::BEAM_HEIGHT + LABEL_BASE + LABEL_STEP * (i % 3)));
                label->set_position(at);
            }
            ++i;
        }
    }

    m_counter = m_lab.place_decor(new Optics::CoincidenceCounter(QStringLiteral("CC")), COUNTER_POS.x(),
                                  COUNTER_POS.y(), COUNTER_YAW);
    m_lab.counting().display = m_counter;

    m_lab.camera_rig()->set_home(QVector3D(-0.05f, float(LabBase::BEAM_HEIGHT), 0.0f), 1.5, 150.0, 26.0);
}
