/*
 * Models a wave plate whose delay and axis are both adjustable. The constructor registers the two
 * parameters, and apply and summary read their current values, so no copy has to be kept in step.
 */
#include "lab/optics/berek.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

namespace Optics {

Berek::Berek(const QString& label) {
    this->label = label;
    display_name = QStringLiteral("Berek compensator");
    model = QStringLiteral("berek_compensator");
    description = QStringLiteral(
        "A tiltable crystal plate acting as a variable wave plate. Tilting it changes the phase "
        "delay between the horizontal and vertical components of the pump, which fixes the sign "
        "and phase of the entangled state.");
    // Zero retardance, the starting value, means no delay between the components; 360° is a full
    // turn of phase.
    add_param(RETARDANCE, {.value = 0.0,
                           .label = QStringLiteral("Retardance δ"),
                           .min = 0.0,
                           .max = 360.0,
                           .step = 5.0,
                           .unit = QStringLiteral("°")});
    add_param(AXIS, {.value = 0.0,
                     .label = QStringLiteral("Axis angle"),
                     .min = -90.0,
                     .max = 90.0,
                     .step = 1.0,
                     .unit = QStringLiteral("°")});
}

void Berek::apply(OrvaneSystem& system, const LabContext& ctx) {
    // The axis goes before the retardance; both are plain numbers, so swapping them would still
    // compile.
    system.retarder(ctx.pol, ctx.live, param_real(AXIS), param_real(RETARDANCE));
}

QString Berek::summary() const {
    return QStringLiteral("%1 · δ = %2°").arg(label, NumberFormat::truncated(param_real(RETARDANCE)));
}

} // namespace Optics
