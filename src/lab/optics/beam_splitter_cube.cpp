/*
 * Acts as a polarizer with nothing to adjust: the constructor adds no parameters and apply passes
 * constants to the engine.
 */
#include "lab/optics/beam_splitter_cube.h"

#include "engine/orvane_system.h"

namespace Optics {

BeamSplitterCube::BeamSplitterCube(const QString& label) {
    this->label = label;
    display_name = QStringLiteral("Polarizing beam-splitter cube");
    model = QStringLiteral("pbs_cube");
    description =
        QStringLiteral("A cube that transmits horizontally polarized light and reflects vertically polarized "
                       "light into a beam dump. Together with the half-wave plate it prepares a clean "
                       "polarization.");
}

void BeamSplitterCube::apply(OrvaneSystem& system, const LabContext& ctx) {
    // 0.0 is the horizontal axis, and the empty condition makes the cube act everywhere.
    system.polarizer(ctx.pol, ctx.live, 0.0, lost_label(), {});
}

} // namespace Optics
