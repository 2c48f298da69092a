#pragma once
#include "lab_model/lab_results.h"

#include <QString>

class PatternPlot;

// A results plot's curves and points as series of the lab's results: the prediction curves and
// fits, and the measured points ("lab data" under `data_name` when it is given). The detector's
// marker line is no data, and the user's own scan the lab records as counted.
namespace PlotSeries {

// The names of the point sets a plot maker gives measured data and the user's scan.
inline const QString DATA_POINTS = QStringLiteral("lab data");
inline const QString SCAN_POINTS = QStringLiteral("your scan");

void record(LabResults& results, const PatternPlot& plot, const QString& x_unit, const QString& y_unit,
            const QString& data_name = {});

} // namespace PlotSeries
