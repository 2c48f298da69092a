/*
 * Starts the optical state: apply creates the polarization property that later elements act on and
 * gives it the prepared angle. Shutter and power are ordinary parameters that apply does not
 * consult, so they change the label here but not the state.
 */
#include "lab/optics/laser.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

namespace Optics {

// The parameter wavelength_nm hides the field of the same name; the field is initialised from it,
// and both hold the same value in the body.
Laser::Laser(double wavelength_nm, double polarization, const QString& label, double power)
    : wavelength_nm(wavelength_nm) {
    this->label = label;
    display_name = QStringLiteral("Diode laser (%1 nm)").arg(NumberFormat::truncated(wavelength_nm));
    // The model stays the same whatever wavelength is passed; only the display name and summary
    // follow it.
    model = QStringLiteral("laser_405");
    description = QStringLiteral(
        "A laser diode. Its light is prepared with a definite polarization before it reaches the "
        "first element. Close the shutter to stop the experiment; the power sets how many photons "
        "per second go down the beam.");
    add_param(ON, {.type = ParamType::Bool,
                   .value = true,
                   .label = QStringLiteral("Shutter open"),
                   .help = QStringLiteral("Close the shutter to stop the beam: no photons, no counts. "
                                          "Every other setting is kept.")});
    add_param(POWER, {.value = power,
                      .label = QStringLiteral("Power"),
                      .min = 50.0,
                      .max = 5000.0,
                      .step = 10.0,
                      .unit = QStringLiteral(" photons/s"),
                      .help = QStringLiteral("Photons per second leaving the preparation stage. All "
                                             "predicted rates and the live counts scale with it.")});
    // −90° and 90° are both vertical, so the range covers each linear polarization.
    add_param(POLARIZATION, {.value = polarization,
                             .label = QStringLiteral("Prepared polarization"),
                             .min = -90.0,
                             .max = 90.0,
                             .step = 0.5,
                             .unit = QStringLiteral("°"),
                             .help = QStringLiteral("The polarization angle of the photons leaving the "
                                                    "preparation stage (0° = horizontal ↔, 90° = vertical ↕, "
                                                    "45° = diagonal ↗↙).")});
}

bool Laser::is_on() const { return param_bool(ON); }

void Laser::apply(OrvaneSystem& system, const LabContext& ctx) {
    // The property must exist before its polarization can be set, so this call comes first.
    system.add_property(ctx.pol, ctx.live);
    system.set_linear_polarization(ctx.pol, ctx.live, param_real(POLARIZATION));
}

QString Laser::summary() const {
    // A closed shutter replaces wavelength and power in the label; the power parameter keeps its
    // value for reopening.
    if (!is_on())
        return QStringLiteral("%1 · shutter closed").arg(label);
    return QStringLiteral("%1 · %2 nm · %3 /s")
        .arg(label, NumberFormat::truncated(wavelength_nm), NumberFormat::whole(param_real(POWER)));
}

bool Laser::is_source() const { return true; }

} // namespace Optics
