/*
 * Fills in the names and description of a purely decorative element; no behaviour is added to
 * Apparatus.
 */
#include "lab/optics/beam_dump.h"

namespace Optics {

BeamDump::BeamDump(const QString& label) {
    this->label = label;
    display_name = QStringLiteral("Beam dump");
    model = QStringLiteral("beam_dump");
    description = QStringLiteral("Absorbs the unwanted reflected beam from the polarizing beam splitter.");
}

} // namespace Optics
