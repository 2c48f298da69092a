/*
 * Sets up a mirror that is pure scenery: names, description and a starting yaw.
 */
#include "lab/optics/mirror.h"

namespace Optics {

Mirror::Mirror(const QString& label, double yaw_degrees) {
    this->label = label;
    display_name = QStringLiteral("Mirror in kinematic mount");
    model = QStringLiteral("mirror_kinematic");
    description =
        QStringLiteral("A dielectric mirror on a two-axis kinematic mount; it only folds the beam to fit the "
                       "table.");
    // In degrees; 45 by default, which folds a beam through 90°.
    set_yaw(yaw_degrees);
}

} // namespace Optics
