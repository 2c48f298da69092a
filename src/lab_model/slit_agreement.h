#pragma once
#include "engine/orvane_pattern_fit.h"
#include "lab_model/lab_data.h"
#include "lab_model/slit_scan.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// How well counted points agree with a slit lab's predicted pattern: a Poisson fit of the
// predicted pattern with what a real apparatus gets a little wrong left free (its centre, its
// slit width, a background, the rate and the fringe visibility), the fitted visibility beside
// the predicted one, and χ² with its p-value. Where no fringes are predicted the visibility is
// held at 0 and the rest is fitted.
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
    bool nothing_predicted = false; // no light is predicted where the points were counted
    bool fringes = false;           // the visibility was fitted; false: none predicted
    double visibility = 0.0, visibility_sigma = 0.0;
    // Below and above the visibility: its 68 % interval from the likelihood (lopsided at low
    // counts), 0 where there is none.
    double visibility_minus = 0.0, visibility_plus = 0.0;
    // The fitted visibility lies on 0 or 1: the interval is one-sided, its 95 % limit here.
    bool visibility_at_bound = false;
    double visibility_limit = 0.0;
    double predicted = 0.0;                                // the predicted pattern's visibility
    double offset_um = 0.0, offset_sigma_um = 0.0;         // the pattern's centre off the nominal one
    double width_percent = 0.0, width_sigma_percent = 0.0; // the slits wider than nominal by
    double chi2 = 0.0;
    int dof = 0;
    double p_value = 0.0;
    int replicas = 0; // simulated scans behind p
    int used = 0;     // points inside the predicted pattern's range
    // The fitted pattern across the prediction's positions, in counts per second.
    std::vector<double> curve_mm;
    std::vector<double> curve_rates;
};

// The pattern `shape` fitted to the points inside the positions `ys` (m), the fitted curve
// given at them. Not ok without a shape, with fewer than six points inside, or with points
// that cannot fix the fit.
Result fit(const std::optional<orvane::PatternShape>& shape, const std::vector<double>& ys,
           const Points& points);

// "V = 0.91 ± 0.02 (predicted 0.94) · centre +18 ± 2 µm, width +3.1 ± 0.4 % · χ²/dof = 1.1,
// p = 0.31"; "V = 0.91 +0.03 −0.05 …" for a lopsided interval; "V > 0.97 (95 %) …" on a bound; "no fringes
// predicted · …" without fringes; what is missing when the fit is not ok.
QString text(const Result& result);
// "p = 0.31"; "p = 0.004" below 0.01; "p < 0.001" below that.
QString p_text(double p);
// How p is obtained, for the agreement line's tooltip.
QString p_method(const Result& result);

} // namespace SlitAgreement
