/*
 * Holds the settings of a detector that scans across a pattern, and shows them. It has no apply of
 * its own: the rate is written into last_rate from outside, and summary prints it next to the
 * position. refresh_visual moves the drawn model, with the travel magnified to be visible.
 */
#include "lab/optics/scanning_detector.h"

#include "ui/kit/number_format.h"

namespace Optics {

ScanningDetector::ScanningDetector(const QString& label, double half_range_mm) {
    this->label = label;
    display_name = QStringLiteral("Scanning single-photon detector");
    model = QStringLiteral("spcm_detector");
    description = QStringLiteral(
        "A single-photon counting module behind a 200 µm slit, carried by a motorised stage that "
        "steps across the beam. Counting at each step builds up the pattern.");
    // A half-range of 3 gives −3 to 3 mm, which is 120 steps of 0.05 mm.
    add_param(POSITION, {.value = 0.0,
                         .label = QStringLiteral("Detector position"),
                         .min = -half_range_mm,
                         .max = half_range_mm,
                         .step = 0.05,
                         .unit = QStringLiteral(" mm"),
                         .help = QStringLiteral(
                             "Move the detector across the pattern; the count rate follows the curve.")});
    // Units differ between the parameters: this one is in µm, the position in mm and the distance
    // in m. Convert before combining them: 200 µm is 0.2 mm or 0.0002 m.
    add_param(SLIT, {.value = 200.0,
                     .label = QStringLiteral("Detector slit"),
                     .min = 50.0,
                     .max = 500.0,
                     .step = 10.0,
                     .unit = QStringLiteral(" µm"),
                     .help = QStringLiteral("A wider slit collects more light but blurs fine fringes.")});
    // Starts at the constructor's half-range but can be changed later, without moving the bounds
    // given to the position above.
    add_param(RANGE, {.value = half_range_mm,
                      .label = QStringLiteral("Scan half-range"),
                      .min = 1.0,
                      .max = 6.0,
                      .step = 0.5,
                      .unit = QStringLiteral(" mm")});
    add_param(DISTANCE, {.value = 0.5,
                         .label = QStringLiteral("Effective slit → detector distance L"),
                         .min = 0.2,
                         .max = 2.0,
                         .step = 0.05,
                         .unit = QStringLiteral(" m"),
                         .help = QStringLiteral("With a lens between the slits and the detector, L is the "
                                                "focal length (the far-field pattern forms in the focal "
                                                "plane).")});
}

bool ScanningDetector::is_detector() const { return true; }

QString ScanningDetector::summary() const {
    // last_rate is 0 until it is set from outside, and it is not recomputed when the position
    // changes.
    return QStringLiteral("%1 · %2 mm · %3 /s")
        .arg(label, NumberFormat::fixed(param_real(POSITION), 2), NumberFormat::whole(last_rate));
}

void ScanningDetector::refresh_visual() {
    Apparatus::refresh_visual();
    // Dividing by 1000 turns mm into m. One step of 0.05 mm is 0.00005 m and is drawn as 0.002 m.
    slide_model(param_real(POSITION) / 1000.0 * SHOWN_TRAVEL);
}

} // namespace Optics
