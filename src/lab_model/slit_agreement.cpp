#include "lab_model/slit_agreement.h"

#include "engine/orvane_stats.h"
#include "ui/kit/number_format.h"

#include <algorithm>
#include <numeric>

namespace SlitAgreement {

namespace {

constexpr int MIN_POINTS = 4;

// Linear interpolation of `values` sampled at `ys`, the end values beyond them.
double sample_at(const std::vector<double>& ys, const std::vector<double>& values, double y) {
    const std::size_t n = std::min(ys.size(), values.size());
    if (n == 0)
        return 0.0;
    if (y <= ys.front())
        return values.front();
    if (y >= ys[n - 1])
        return values[n - 1];
    const auto upper = std::upper_bound(ys.begin(), ys.begin() + std::ptrdiff_t(n), y);
    const std::size_t j = std::size_t(upper - ys.begin());
    const std::size_t i = j - 1;
    const double t = (y - ys[i]) / (ys[j] - ys[i]);
    return values[i] + t * (values[j] - values[i]);
}

} // namespace

Points from_scan(const QList<ScanPoint>& scan, SlitPlot::ScanKey key, double dwell) {
    Points points;
    if (!(dwell > 0.0))
        return points;
    for (const ScanPoint& p : scan) {
        points.x_mm.push_back(p.x_mm);
        points.counts.push_back(double(key == SlitPlot::ScanKey::Singles ? p.n : p.nc));
        points.exposure.push_back(dwell);
    }
    return points;
}

Points from_overlay(const ScanRecord& overlay) {
    Points points;
    const std::size_t n = overlay.xs.size();
    if (overlay.counts.size() < n || overlay.exposure.size() < n)
        return points;
    points.x_mm = overlay.xs;
    points.counts.assign(overlay.counts.begin(), overlay.counts.begin() + std::ptrdiff_t(n));
    points.exposure.assign(overlay.exposure.begin(), overlay.exposure.begin() + std::ptrdiff_t(n));
    return points;
}

Result fit(const OrvaneProfile& profile, const Points& points) {
    Result result;
    const std::vector<double>& ys = profile.ys();
    if (ys.size() < 2)
        return result;
    std::vector<double> envelope, model, counts, ones;
    double exposure = 0.0;
    for (std::size_t i = 0; i < points.x_mm.size(); ++i) {
        const double y = points.x_mm[i] * 0.001;
        const double t = points.exposure[i];
        if (y < ys.front() || y > ys.back() || !(t > 0.0))
            continue;
        envelope.push_back(sample_at(ys, profile.incoherent(), y) * t);
        model.push_back(profile.intensity_at(y) * t);
        counts.push_back(points.counts[i]);
        ones.push_back(1.0);
        exposure += t;
    }
    result.used = int(counts.size());
    result.predicted = profile.visibility();
    if (result.used < MIN_POINTS)
        return result;
    exposure /= result.used;

    // The fitted pattern per second: the shape's terms at the positions of the prediction, the
    // background (fitted in counts per point) over the mean counting time.
    double scale = 0.0, fringe = 0.0, background = 0.0;
    const orvane::FringeFit fringes = orvane::fit_fringes(envelope, model, counts, result.predicted);
    if (fringes.ok && result.predicted > 0.0) {
        result.ok = result.fringes = true;
        result.visibility = fringes.visibility;
        result.visibility_sigma = fringes.visibility_sigma;
        result.chi2 = fringes.chi2;
        result.dof = fringes.dof;
        result.p_value = fringes.p_value;
        scale = fringes.scale;
        fringe = fringes.fringe;
        background = fringes.background;
    } else {
        const orvane::LinearFit flat = orvane::fit_linear({model, ones}, counts);
        if (!flat.ok)
            return result;
        result.ok = true;
        result.chi2 = flat.chi2;
        result.dof = flat.dof;
        result.p_value = flat.p_value;
        scale = fringe = flat.params[0];
        background = flat.params[1];
    }
    const std::vector<double>& intensity = profile.intensity();
    const std::vector<double>& incoherent = profile.incoherent();
    for (std::size_t i = 0; i < ys.size() && i < intensity.size() && i < incoherent.size(); ++i) {
        result.curve_mm.push_back(ys[i] * 1000.0);
        result.curve_rates.push_back(scale * incoherent[i] + fringe * (intensity[i] - incoherent[i]) +
                                     background / exposure);
    }
    return result;
}

QString p_text(double p) {
    if (p >= 0.01)
        return QStringLiteral("p = %1").arg(NumberFormat::fixed(p, 2));
    if (p >= 0.001)
        return QStringLiteral("p = %1").arg(NumberFormat::fixed(p, 3));
    return QStringLiteral("p < 0.001");
}

QString text(const Result& result) {
    if (!result.ok)
        return result.used < MIN_POINTS ? QStringLiteral("too few points in the pattern to fit")
                                        : QStringLiteral("the points cannot fix a fit");
    const QString chi2 = QStringLiteral("χ²/dof = %1, %2")
                             .arg(NumberFormat::fixed(result.chi2 / result.dof, 1), p_text(result.p_value));
    if (!result.fringes)
        return QStringLiteral("no fringes predicted · ") + chi2;
    return QStringLiteral("V = %1 (predicted %2) · %3")
        .arg(NumberFormat::uncertain(result.visibility, result.visibility_sigma),
             NumberFormat::fixed(result.predicted, 2), chi2);
}

} // namespace SlitAgreement
