/*
 * Projects the light onto an adjustable axis, in two mechanical forms, a rotation mount and a
 * film. The constructor picks the form from the model name. The "enabled" parameter then governs
 * apply, summary and refresh_visual alike, so state, label and picture agree on whether the
 * polarizer is in the beam.
 */
#include "lab/optics/polarizer.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

namespace Optics {

Polarizer::Polarizer(const QString& label, double angle, const Query& when, const QString& model)
    : when(when) {
    this->label = label;
    this->model = model;
    display_name = QStringLiteral("Linear polarizer ") + label;
    // An exact match on the model name selects the film, which slides out by 0.02 instead of 0.09;
    // any other name keeps the mount's offset.
    if (model == QStringLiteral("polarizer_film")) {
        out_offset = FILM_OUT_OFFSET;
        display_name = QStringLiteral("Polarizer film ") + label;
    }
    description =
        QStringLiteral("Transmits the component of the light polarized along its axis and absorbs the "
                       "perpendicular component. Rotate it with the slider.");
    add_param(ANGLE, {.value = angle,
                      .label = QStringLiteral("Axis angle"),
                      .min = -90.0,
                      .max = 90.0,
                      .step = 0.5,
                      .unit = QStringLiteral("°"),
                      .help = QStringLiteral(
                          "0° transmits horizontal ↔, 90° transmits vertical ↕, ±45° the diagonals.")});
    add_param(ENABLED, {.type = ParamType::Bool,
                        .value = true,
                        .label = QStringLiteral("In the beam"),
                        .help = QStringLiteral(
                            "Lift the polarizer out of the beam to remove it from the experiment.")});
}

void Polarizer::apply(OrvaneSystem& system, const LabContext& ctx) {
    // Out of the beam nothing is sent to the engine, so no light is lost here, whatever the angle.
    if (!param_bool(ENABLED))
        return;
    system.polarizer(ctx.pol, ctx.live, param_real(ANGLE), lost_label(), when);
}

QString Polarizer::summary() const {
    if (!param_bool(ENABLED))
        return QStringLiteral("%1 · out").arg(label);
    const double angle = param_real(ANGLE);
    return QStringLiteral("%1 · %2°").arg(label, NumberFormat::whole_or_tenth(angle));
}

void Polarizer::refresh_visual() {
    Apparatus::refresh_visual();
    turn_rotor(-param_real(ANGLE));
    // Returns to 0.0 when enabled, so putting the polarizer back undoes the slide.
    slide_model(param_bool(ENABLED) ? 0.0 : out_offset);
}

} // namespace Optics
