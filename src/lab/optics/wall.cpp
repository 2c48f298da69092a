/*
 * Blocks the idler arm on demand: one Bool parameter, false at first, decides whether apply()
 * rewrites the idler's path label, what summary() prints and where refresh_visual() slides the
 * model.
 */
#include "lab/optics/wall.h"

#include "engine/orvane_system.h"
#include "lab/optics/spdc_source.h"

namespace Optics {

Wall::Wall(const QString& label) {
    this->label = label;
    display_name = QStringLiteral("Black wall (beam block)");
    model = QStringLiteral("beam_dump");
    description =
        QStringLiteral("An opaque screen that absorbs the idler photon before it can reach D2. It can be "
                       "anywhere on the idler path — 1 cm or 22 km from the crystal.");
    add_param(ENABLED,
              {.type = ParamType::Bool, .value = false, .label = QStringLiteral("Wall in the beam")});
}

void Wall::apply(OrvaneSystem& system, const LabContext&) {
    // With the wall out the state is left as it came, so the idler path keeps its "D2" label.
    if (!param_bool(ENABLED))
        return;
    system.relabel(SPDCSource::IDLER_PATH, SPDCSource::IDLER_AT_DETECTOR, ABSORBED, {});
    system.mark_sink(SPDCSource::IDLER_PATH, ABSORBED);
}

QString Wall::summary() const {
    return QStringLiteral("%1 · %2").arg(label,
                                         param_bool(ENABLED) ? QStringLiteral("in") : QStringLiteral("out"));
}

void Wall::refresh_visual() {
    Apparatus::refresh_visual();
    slide_model(param_bool(ENABLED) ? 0.0 : OUT_OFFSET);
}

} // namespace Optics
