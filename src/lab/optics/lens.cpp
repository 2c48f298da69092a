/*
 * Describes a lens that is scenery for the state: the focal length goes into the caption and
 * nowhere else.
 */
#include "lab/optics/lens.h"

#include "ui/kit/number_format.h"

namespace Optics {

Lens::Lens(const QString& label, double focal_mm) : focal_mm(focal_mm) {
    this->label = label;
    display_name = QStringLiteral("Plano-convex lens");
    model = QStringLiteral("lens_mount_f500");
    description = QStringLiteral(
        "Focuses or collimates the beam. It does not change the quantum state we track here; it "
        "only keeps the photons on the detector.");
}

QString Lens::summary() const {
    // focal_mm is a plain field, not a parameter added with add_param.
    return QStringLiteral("%1 · f = %2 mm").arg(label, NumberFormat::truncated(focal_mm));
}

} // namespace Optics
