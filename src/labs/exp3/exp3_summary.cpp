#include "labs/exp3/exp3_summary.h"

#include <QtMath>
#include <cmath>

namespace Exp3Summary {

QList<QPair<QString, QString>> rows(double pa_deg, double pb_deg, bool p1_in, double theta_deg) {
    const bool orthogonal = std::abs(std::abs(pa_deg - pb_deg) - 90.0) <= ORTHOGONAL_TOLERANCE;
    const QString marking =
        QStringLiteral("PA %1°, PB %2° (%3)")
            .arg(qint64(std::trunc(pa_deg)))
            .arg(qint64(std::trunc(pb_deg)))
            .arg(orthogonal ? QStringLiteral("orthogonal") : QStringLiteral("not orthogonal"));
    const double s = std::sin(2.0 * qDegreesToRadians(theta_deg));
    const QString visibility =
        p1_in ? QStringLiteral("|sin 2θ| = %1").arg(std::abs(s), 0, 'f', 2) : QStringLiteral("0 (no P1)");
    // Against the bare double slit's centre: each film passes half of the diagonal light and the
    // two halves add without interference, ¼; P1 keeps cos θ and sin θ of the two amplitudes,
    // which add again, (cos θ + sin θ)² / 8 = (1 + sin 2θ) / 8.
    const double centre_share = p1_in ? (1.0 + s) / 8.0 : 0.25;
    // + 0.0 turns a negative zero into the zero that reads "0.000".
    const QString centre = QStringLiteral("%1").arg(centre_share + 0.0, 0, 'f', 3);
    return {{QStringLiteral("Which-way marking"), marking},
            {QStringLiteral("Predicted fringe visibility"), visibility},
            {QStringLiteral("Centre intensity / double-slit max"), centre}};
}

} // namespace Exp3Summary
