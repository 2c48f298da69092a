#include "lab/optics/lens.h"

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
    return QStringLiteral("%1 · f = %2 mm").arg(label, QString::number(qint64(focal_mm)));
}

} // namespace Optics
