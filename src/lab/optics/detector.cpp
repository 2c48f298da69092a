/*
 * Reads the click probability from the state without altering it; apply stores the result and
 * summary displays it, so the label is as recent as the last apply.
 */
#include "lab/optics/detector.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

namespace Optics {

Detector::Detector(const QString& label) {
    this->label = label;
    display_name = QStringLiteral("Single-photon detector");
    model = QStringLiteral("spcm_detector");
    description =
        QStringLiteral("A single-photon counting module. Every photon that is not lost on the way produces a "
                       "click; the click rate is the beam intensity.");
}

void Detector::apply(OrvaneSystem& system, const LabContext& ctx) {
    Query reaches{.alive = {ctx.pol}};
    // The extra properties join ctx.pol in one query, giving the joint probability rather than
    // separate ones.
    reaches.alive.insert(reaches.alive.end(), extra_alive.begin(), extra_alive.end());
    last_probability = system.probability(reaches);
}

bool Detector::is_detector() const { return true; }

QString Detector::summary() const {
    return QStringLiteral("%1 · %2 %").arg(label, NumberFormat::short_percent(last_probability));
}

} // namespace Optics
