#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The summary rows of the polarized double slit, from the polarizer angles alone (whether the
// films are in the beam does not enter).
namespace Exp3Summary {

// Films closer than this to 90° apart count as orthogonal.
inline constexpr double ORTHOGONAL_TOLERANCE = 0.000001;

// "Which-way marking", "Predicted fringe visibility" and "Centre intensity / double-slit max";
// `p1_in` tells whether the eraser P1 stands in the beam at `theta` degrees.
QList<QPair<QString, QString>> rows(double pa_deg, double pb_deg, bool p1_in, double theta_deg);

} // namespace Exp3Summary
