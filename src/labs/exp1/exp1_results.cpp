/*
 * Turns the state of the polarizer chain into the texts of the results panel and holds the table
 * of measured set-ups. setup() writes each table entry as a list of required settings, which the
 * lab compares with its components. terms() reads the fraction each enabled polarizer keeps from
 * the controller, and explanation() prints those fractions with their product. Apart from the
 * table, built once, nothing is stored between calls.
 */
#include "labs/exp1/exp1_results.h"

#include "lab/beam_renderer_refresh.h"
#include "lab/lab_controller.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "ui/kit/number_format.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Exp1Results {

namespace {

// The label Exp1Lab::build() gives its laser; a setting names its apparatus by label, so the two
// must agree.
const QString LASER = QStringLiteral("LASER");

// The polarizers of a measured set-up: which are in the beam and at what angle.
struct In {
    const char* label;
    double angle;
};

MeasuredSetup setup(const QString& name, std::initializer_list<In> in, const QString& reading) {
    MeasuredSetup s{name, {}, reading};
    // The last value is an absolute tolerance, so the relative one is multiplied out: 1159 × 0.01
    // = 11.59 photons/s.
    s.settings << MeasuredSetting{LASER, Optics::Laser::ON, true}
               << MeasuredSetting{LASER, Optics::Laser::POLARIZATION, 45.0, ANGLE_TOLERANCE}
               << MeasuredSetting{LASER, Optics::Laser::POWER, MEASURED_RATE,
                                  MEASURED_RATE * POWER_TOLERANCE};
    // Polarizers missing from the list are required to be out, not ignored; otherwise "P1 alone"
    // would also fit a chain with P3 in. The angle is required only of those in the beam. "P1
    // alone at 0°" gives seven settings: three for the laser, two for P1, one each for P2 and P3.
    for (const char* label : {"P1", "P2", "P3"}) {
        const auto it =
            std::find_if(in.begin(), in.end(), [label](const In& i) { return qstrcmp(i.label, label) == 0; });
        const QString l = QString::fromLatin1(label);
        s.settings << MeasuredSetting{l, Optics::Polarizer::ENABLED, it != in.end()};
        if (it != in.end())
            s.settings << MeasuredSetting{l, Optics::Polarizer::ANGLE, it->angle, ANGLE_TOLERANCE};
    }
    return s;
}

} // namespace

QString transmission(double p) { return NumberFormat::percent(p); }

QString count_rate(double p, double rate_scale) {
    const double rate = p * rate_scale;
    // An infinite or NaN rate cannot be rounded to a count, so it skips the choice between
    // singular and plural.
    if (!std::isfinite(rate))
        return NumberFormat::whole(rate) + QStringLiteral(" photons / s");
    return NumberFormat::counted(NumberFormat::round_half_away(rate), QStringLiteral("photon / s"),
                                 QStringLiteral("photons / s"));
}

const MeasuredSetups& measured_setups() {
    // Built on the first call and then shared, so the returned reference stays valid. The readings
    // are fixed texts; their "raw" shares agree with (rate − 322) / (1159 − 322), 322 being the
    // reading at −45°: 616 gives 294 / 837 = 35 %.
    static const MeasuredSetups setups{
        setup(QStringLiteral("no polarizer"), {}, QStringLiteral("1159 /s  (100 %)")),
        setup(QStringLiteral("P1 alone at 0°"), {{"P1", 0.0}},
              QStringLiteral("616 /s  (35 % raw, ≈50 % after background)")),
        setup(QStringLiteral("P1 alone at 22.5°"), {{"P1", 22.5}},
              QStringLiteral("884 /s  (67 % raw, ≈85 % after background)")),
        setup(QStringLiteral("P1 alone at 45°"), {{"P1", 45.0}}, QStringLiteral("1159 /s  (100 %)")),
        setup(QStringLiteral("P1 alone at −45°"), {{"P1", -45.0}},
              QStringLiteral("322 /s  (0 % after background)")),
        setup(QStringLiteral("P1 0° and P3 90°"), {{"P1", 0.0}, {"P3", 90.0}},
              QStringLiteral("439 /s  (≈0 % after background)")),
        setup(QStringLiteral("P1 0°, P2 45° and P3 90°"), {{"P1", 0.0}, {"P2", 45.0}, {"P3", 90.0}},
              QStringLiteral("564 /s  (≈12.5 % after background — 28.9 % raw)")),
    };
    return setups;
}

QString measured_note() {
    return QStringLiteral("Measured with the laser at 45° and %1 photons / s:  %2.")
        .arg(NumberFormat::whole(MEASURED_RATE))
        .arg(measured_names(measured_setups()));
}

std::vector<Term> terms(const LabController& controller, const Optics::Laser& laser,
                        const std::array<const Optics::Polarizer*, 3>& polarizers) {
    std::vector<Term> out;
    // The first enabled polarizer meets the laser's own polarization. One that is out is skipped
    // without touching this, so with P2 out P3 is compared with P1.
    double previous = laser.param_real(Optics::Laser::POLARIZATION);
    for (const Optics::Polarizer* p : polarizers) {
        if (!p || !p->param_bool(Optics::Polarizer::ENABLED))
            continue;
        const int i = int(BeamRefresh::index_of(controller.components(), p));
        const double before = controller.alive_after(i - 1);
        // The ratio of what is left after and before this polarizer, so losses further up cancel:
        // 0.25 after 0.5 gives 0.5. Behind a crossed pair nothing arrives, and the factor is set
        // to 0 instead of dividing by zero.
        const double factor = before > 0.0 ? controller.alive_after(i) / before : 0.0;
        const double angle = p->param_real(Optics::Polarizer::ANGLE);
        out.push_back({angle, previous, factor});
        previous = angle;
    }
    return out;
}

QString explanation(const std::vector<Term>& terms, bool source_on) {
    // Tested before the terms, which the lab passes in even with the shutter closed.
    if (!source_on)
        return QStringLiteral("Shutter closed: no photons reach the polarizers, so none is kept or "
                              "absorbed. Open the shutter in the laser's inspector to see what each "
                              "polarizer keeps.");
    if (terms.empty())
        return QStringLiteral("No polarizer: every photon reaches the detector.");
    QStringList parts;
    double product = 1.0;
    for (const Term& t : terms) {
        parts << QStringLiteral("cos²(%1° − %2°) = %3")
                     .arg(NumberFormat::whole_or_tenth(t.angle), NumberFormat::whole_or_tenth(t.previous),
                          NumberFormat::fixed(t.factor, 3));
        // Multiplies the unrounded factors; only the printed numbers are cut to three decimals.
        product *= t.factor;
    }
    return QStringLiteral("Each polarizer keeps cos²(angle difference) of the light that reaches "
                          "it, and leaves it polarized along its own axis:\n") +
           parts.join(QStringLiteral("  ×  ")) +
           QStringLiteral("  =  [b]%1[/b]").arg(NumberFormat::fixed(product, 3));
}

QString tally(int detected, int lost) {
    const int sent = detected + lost;
    // Also keeps the percentage below from dividing by zero.
    if (sent == 0)
        return QStringLiteral("photon mode: press Space to fire single photons");
    // The 100.0 makes the division a floating-point one: 1 of 8 gives 12.5, not 0.
    return QStringLiteral("single photons: %1 detected / %2 sent  (%3 %)")
        .arg(detected)
        .arg(sent)
        .arg(NumberFormat::fixed(100.0 * detected / sent, 1));
}

} // namespace Exp1Results
