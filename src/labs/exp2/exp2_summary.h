#pragma once
#include <QList>
#include <QPair>
#include <QString>

class OrvaneScreen;

// The summary rows of the single and double slit lab, from the geometry of a rebuild.
namespace Exp2Summary {

// "Fringe spacing λL/d", "First envelope zero λL/w" and "Light"; both lengths 0.00 without a
// geometry.
QList<QPair<QString, QString>> rows(const OrvaneScreen* geometry);

} // namespace Exp2Summary
