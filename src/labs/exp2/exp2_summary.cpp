/*
 * Formats the slit lab's fringe spacing, first envelope zero and light as label and value pairs.
 */
#include "labs/exp2/exp2_summary.h"

#include "engine/orvane_screen.h"

namespace Exp2Summary {

QList<QPair<QString, QString>> rows(const OrvaneScreen* geometry) {
    // Metres become millimetres, and a null geometry gives 0.00. For λ = 808 nm, L = 0.5 m and d =
    // 0.4 mm the spacing reads 1.01 mm.
    const double spacing = geometry ? geometry->fringe_spacing() * 1000.0 : 0.0;
    const double zero = geometry ? geometry->envelope_zero() * 1000.0 : 0.0;
    return {{QStringLiteral("Fringe spacing λL/d"), QStringLiteral("%1 mm").arg(spacing, 0, 'f', 2)},
            {QStringLiteral("First envelope zero λL/w"), QStringLiteral("±%1 mm").arg(zero, 0, 'f', 2)},
            {QStringLiteral("Light"),
             QStringLiteral("808 nm — infrared, invisible to the eye (shown dark red)")}};
}

} // namespace Exp2Summary
