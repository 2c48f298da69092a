/*
 * Rotates linear polarization by an adjustable plate angle. One parameter feeds the engine, the
 * label and the drawn rotor, so the three agree once the visual is refreshed.
 */
#include "lab/optics/half_wave_plate.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

namespace Optics {

HalfWavePlate::HalfWavePlate(const QString& label, double angle) {
    this->label = label;
    display_name = QStringLiteral("Half-wave plate");
    model = QStringLiteral("half_wave_plate");
    description = QStringLiteral(
        "A birefringent plate that rotates linear polarization: light at angle θ to its fast axis "
        "comes out at −θ (so the plate at 22.5° turns horizontal into diagonal). It does not "
        "absorb light.");
    // At 22.5° horizontal light lies at −22.5° from the axis and leaves at +22.5° from it, which
    // is 45° on the table. The half-degree step makes this setting reachable.
    add_param(ANGLE, {.value = angle,
                      .label = QStringLiteral("Fast-axis angle"),
                      .min = -90.0,
                      .max = 90.0,
                      .step = 0.5,
                      .unit = QStringLiteral("°")});
}

void HalfWavePlate::apply(OrvaneSystem& system, const LabContext& ctx) {
    system.half_wave_plate(ctx.pol, ctx.live, param_real(ANGLE));
}

QString HalfWavePlate::summary() const {
    return QStringLiteral("%1 · %2°").arg(label, NumberFormat::fixed(param_real(ANGLE), 1));
}

void HalfWavePlate::refresh_visual() {
    Apparatus::refresh_visual();
    turn_rotor(-param_real(ANGLE));
}

} // namespace Optics
