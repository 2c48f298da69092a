/*
 * Turns one pump photon into an entangled pair. apply replaces the pump's role with signal and
 * idler polarizations, gives the idler a path, and records the new wavelength. The pump
 * polarization must already be in the state, so a source such as the laser has to act first.
 */
#include "lab/optics/spdc_source.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

namespace Optics {

SPDCSource::SPDCSource(const QString& label) {
    this->label = label;
    display_name = QStringLiteral("BBO crystal pair (SPDC source)");
    model = QStringLiteral("bbo_crystal");
    description = QStringLiteral(
        "Two thin beta-barium-borate crystals glued with their axes at 90°. Very rarely, a 405 nm "
        "pump photon splits into two 810 nm photons whose polarizations are entangled: both "
        "vertical or both horizontal, with the amplitudes set by the pump polarization.");
    // The range spans a full turn, with −180° and 180° giving the same phase.
    add_param(PHASE, {.value = 0.0,
                      .label = QStringLiteral("Relative phase φ"),
                      .min = -180.0,
                      .max = 180.0,
                      .step = 5.0,
                      .unit = QStringLiteral("°"),
                      .help = QStringLiteral("The phase between the |↕↕⟩ and |↔↔⟩ parts. The Berek "
                                             "compensator before the crystal is used to set it to zero "
                                             "(|Φ⁺⟩).")});
    // The pair rate is not passed to the engine in apply; it sets a scale, not the state.
    add_param(PAIRS, {.value = 1500.0,
                      .label = QStringLiteral("Detected pair rate"),
                      .min = 50.0,
                      .max = 5000.0,
                      .step = 50.0,
                      .unit = QStringLiteral(" pairs/s"),
                      .help = QStringLiteral(
                          "Photon pairs per second that reach the detectors when nothing blocks them. A "
                          "real source makes many more singles than pairs (most partners miss the "
                          "detectors); here both are counted per pair so the ratios are exact.")});
}

void SPDCSource::apply(OrvaneSystem& system, const LabContext& ctx) {
    system.spdc(ctx.pol, ctx.live, SIGNAL_POL, IDLER_POL, ctx.live, param_real(PHASE));
    // The path starts with a single label, so the idler is at its detector unless a later element
    // changes that.
    system.add_property(IDLER_PATH, {IDLER_AT_DETECTOR});
    // Set on every apply, whatever the pump. Each photon of an equal split has half the energy and
    // so twice the wavelength: 405 nm gives 810 nm.
    wavelength_after = PAIR_WAVELENGTH;
}

QString SPDCSource::summary() const {
    return QStringLiteral("%1 · φ = %2°").arg(label, NumberFormat::truncated(param_real(PHASE)));
}

// Counts as a source although it needs a pump, so a chain with a laser contains two.
bool SPDCSource::is_source() const { return true; }

} // namespace Optics
