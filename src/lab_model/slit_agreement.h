#pragma once
#include "engine/orvane_profile.h"
#include "lab_model/lab_data.h"
#include "lab_model/slit_scan.h"

#include <QList>
#include <QString>
#include <vector>

// How well counted points agree with a slit lab's predicted pattern: a weighted fit of the
// predicted shape (free scale, fringe depth and background) to the counts, the fitted fringe
// visibility beside the predicted one, and χ² with its p-value. Where no fringes are predicted
// the shape is fitted with a free scale and background only.
namespace SlitAgreement {

// Counted points: position (mm), clicks, and the seconds they were counted for.
struct Points {
    std::vector<double> x_mm;
    std::vector<double> counts;
    std::vector<double> exposure;
};

Points from_scan(const QList<ScanPoint>& scan, SlitPlot::ScanKey key, double dwell);
// The data set's counts; none when the record does not carry them.
Points from_overlay(const ScanRecord& overlay);

struct Result {
    bool ok = false;
    bool fringes = false; // the fringe fit; false: only scale and background were fitted
    double visibility = 0.0, visibility_sigma = 0.0;
    double predicted = 0.0; // the predicted pattern's visibility
    double chi2 = 0.0;
    int dof = 0;
    double p_value = 0.0;
    int used = 0; // points inside the predicted pattern's range
    // The fitted pattern across the prediction's positions, in counts per second.
    std::vector<double> curve_mm;
    std::vector<double> curve_rates;
};

// Not ok with fewer than four points inside the pattern, or points that cannot fix the fit.
Result fit(const OrvaneProfile& profile, const Points& points);

// "V = 0.91 ± 0.02 (predicted 0.94) · χ²/dof = 1.1, p = 0.31", or without fringes "no fringes
// predicted · χ²/dof = 1.0, p = 0.52"; what is missing when the fit is not ok.
QString text(const Result& result);
// "p = 0.31"; "p = 0.004" below 0.01; "p < 0.001" below that.
QString p_text(double p);

} // namespace SlitAgreement
