/*
 * Places a laser, a lens, three polarizers and a detector along the beam and refills the results
 * panel after a rebuild. build() keeps pointers to the parts that are used later, and the presets
 * switch and turn the polarizers through them. on_rebuilt() reads the transmission from the
 * detector and lets Exp1Results make the texts. The photon tally lives here: _photon_arrived()
 * counts, on_counting_restarted() and the presets zero it, and on_rebuilt() makes a new label for
 * it.
 */
#include "labs/exp1/exp1_lab.h"

#include "lab/lab_camera.h"
#include "lab/lab_hud_kit.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "labs/exp1/exp1_results.h"
#include "ui/kit/text_kit.h"
#include "ui/kit/rich_text_label.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// The meter resolves 0.1 % of transmission: 12.5 % fills 125 of the 1000 steps.
constexpr int METER_STEPS = 1000;
constexpr int METER_HEIGHT = 10;
constexpr int NOTE_SIZE = 13;

} // namespace

Exp1Lab::Exp1Lab(const ScreenContext& context, const QString& chapter_id) : LabBase(context, chapter_id) {
    setObjectName(QStringLiteral("Exp1Lab"));
}

void Exp1Lab::build() {
    // The measured set-ups in Exp1Results ask for the same 45° and the same rate (I0 has the value
    // of MEASURED_RATE), so keep them in step or the lab opens away from its own measurements.
    m_laser = place(new Optics::Laser(405.0, 45.0, QStringLiteral("LASER"), I0), -0.52);
    place(new Optics::Lens(QStringLiteral("L1"), 500.0), -0.33);
    // The measured set-ups find the polarizers by these labels, and the places rise from P1 to P3,
    // the order on_rebuilt() relies on.
    m_p1 = place(new Optics::Polarizer(QStringLiteral("P1"), 0.0), -0.14);
    m_p2 = place(new Optics::Polarizer(QStringLiteral("P2"), 45.0), 0.05);
    m_p3 = place(new Optics::Polarizer(QStringLiteral("P3"), 90.0), 0.24);
    m_detector = place(new Optics::Detector(QStringLiteral("D1")), 0.48);
    m_p2->set_param(Optics::Polarizer::ENABLED, false, Apparatus::Notify::Silently);
    m_p3->set_param(Optics::Polarizer::ENABLED, false, Apparatus::Notify::Silently);
    // Has to stay equal to the wavelength given to the laser above; the two are separate literals.
    controller()->ctx.wavelength = 405.0;
    camera_rig()->set_home(QVector3D(0.0f, float(BEAM_HEIGHT), 0.0f), 1.45, -24.0, 22.0);

    add_polarizer_preset(QStringLiteral("No polarizer"), {false, 0.0}, {false, 45.0}, {false, 90.0},
                         QStringLiteral("Only the diagonal preparation: 100 % reaches the detector."));
    add_polarizer_preset(QStringLiteral("One (0°)"), {true, 0.0}, {false, 45.0}, {false, 90.0},
                         QStringLiteral("A horizontal polarizer: half the diagonal light passes."));
    add_polarizer_preset(QStringLiteral("Two (0°, 90°)"), {true, 0.0}, {false, 45.0}, {true, 90.0},
                         QStringLiteral("Crossed polarizers: nothing passes."));
    // Light at 45° meets 0°, 45° and 90°, a turn of 45° each time that keeps half: 0.5 × 0.5 × 0.5
    // = 0.125. With P2 out, the last turn is 90° and nothing is kept.
    add_polarizer_preset(QStringLiteral("Three (0°, 45°, 90°)"), {true, 0.0}, {true, 45.0}, {true, 90.0},
                         QStringLiteral("Insert a 45° polarizer between the crossed pair: 12.5 % passes!"));
}

void Exp1Lab::add_polarizer_preset(const QString& text, Setting a, Setting b, Setting c,
                                   const QString& tooltip) {
    add_preset(
        text,
        [this, a, b, c] {
            // Both values are written for all three polarizers, also those left out, so nothing of
            // the previous set-up remains: "One (0°)" takes P3 out and still turns it to 90°. The
            // silent writes announce no half-applied chain.
            const std::pair<Optics::Polarizer*, Setting> settings[] = {{m_p1, a}, {m_p2, b}, {m_p3, c}};
            for (const auto& [polarizer, setting] : settings) {
                polarizer->set_param(Optics::Polarizer::ENABLED, setting.in, Apparatus::Notify::Silently);
                polarizer->set_param(Optics::Polarizer::ANGLE, setting.angle, Apparatus::Notify::Silently);
            }
            // Photons counted with the old settings would distort the detected share of the new
            // ones.
            m_tally = {};
        },
        tooltip);
}

void Exp1Lab::on_rebuilt(const QList<Snapshot>&, const QVariantMap&) {
    const double p = m_detector->last_probability;
    const double rate = p * controller()->rate_scale();
    results().add({.label = QStringLiteral("Transmission to D1"),
                   .text = Exp1Results::transmission(p),
                   .value = p,
                   .tone = LabResults::Tone::Accent,
                   .key = QStringLiteral("transmission")});
    // The text is rounded but the value is not: p = 0.5 at 1159 photons/s reads 580 and stores
    // 579.5.
    results().add({.label = QStringLiteral("Predicted count rate"),
                   .text = Exp1Results::count_rate(p, controller()->rate_scale()),
                   .value = rate,
                   .unit = QStringLiteral("photons/s")});

    // Must be in beam order: terms() takes the polarization reaching a polarizer from the enabled
    // one before it in this array.
    const std::array<const Optics::Polarizer*, 3> polarizers{m_p1, m_p2, m_p3};
    const bool open = controller()->source_on();
    // Null when the current components match none of the measured set-ups; then a fallback text
    // replaces the reading and the note below lists the set-ups that were measured.
    const MeasuredSetup* measured = find_measured(Exp1Results::measured_setups(), controller()->components());
    const QString not_measured =
        open ? QStringLiteral("not measured for this set-up") : QStringLiteral("shutter closed");
    results().add({.label = QStringLiteral("Measured in the lab"),
                   .text = measured ? measured->reading : not_measured,
                   .kind = LabResults::Kind::Measured,
                   .tone = LabResults::Tone::Dim});
    if (!measured) {
        QLabel* note = HudKit::label(Exp1Results::measured_note(), QStringLiteral("Muted"), NOTE_SIZE);
        note->setObjectName(QStringLiteral("MeasuredNote"));
        note->setWordWrap(true);
        add_result_control(note);
    }

    auto* meter = new QProgressBar;
    meter->setObjectName(QStringLiteral("TransmissionMeter"));
    meter->setRange(0, METER_STEPS);
    // Clamped because a value outside the range set above would not be taken by the progress bar.
    meter->setValue(qRound(std::clamp(p, 0.0, 1.0) * METER_STEPS));
    meter->setTextVisible(false);
    meter->setFixedHeight(METER_HEIGHT);
    add_result_control(meter);

    RichTextLabel* explanation = TextKit::rich_text(
        Exp1Results::explanation(Exp1Results::terms(*controller(), *m_laser, polarizers), open));
    explanation->setObjectName(QStringLiteral("Explanation"));
    explanation->set_default_color(Palette::TEXT_DIM);
    add_result_control(explanation);

    // Created empty and filled by refresh_tally(), so the counts so far reappear in the new label.
    m_tally_label = HudKit::label({}, QStringLiteral("Mono"));
    m_tally_label->setObjectName(QStringLiteral("PhotonTally"));
    m_tally_label->setWordWrap(true);
    add_result_control(m_tally_label);
    refresh_tally();
}

void Exp1Lab::on_counting_restarted() {
    m_tally = {};
    refresh_tally();
}

// Only an arrival at a detector counts as detected; a photon that ends at another apparatus, or at
// none (null), is lost. The two counts therefore add up to the photons sent.
void Exp1Lab::_photon_arrived(const Photon&, Apparatus* at) {
    if (at && at->is_detector())
        ++m_tally.detected;
    else
        ++m_tally.lost;
    refresh_tally();
}

void Exp1Lab::refresh_tally() {
    // The QPointer is null before the first rebuild and again once the label has been deleted; the
    // counts are kept and shown by the next label.
    if (m_tally_label)
        m_tally_label->setText(Exp1Results::tally(m_tally.detected, m_tally.lost));
}
