/*
 * Compares measured slit scans with the predicted pattern and puts the outcome into words.
 * from_scan() and from_overlay() bring both sources of data into the same three parallel lists,
 * fit() selects the usable points and runs the pattern fit, and text() and p_method() describe its
 * Result. A fit that cannot be made is no error: fit() returns early with `ok` unset, and text()
 * finds the reason in the fields filled by then. Positions are millimetres in the points and the
 * returned curve, but metres in `ys` and inside the fit.
 */
#include "lab_model/slit_agreement.h"

#include "ui/kit/number_format.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace SlitAgreement {

namespace {

using Parameter = orvane::PatternParameter;

// One more than the five quantities that p_method() names as free in the fit.
constexpr int MIN_POINTS = 6;

QString tr(const char* text) { return QCoreApplication::translate("SlitAgreement", text); }

// "+18 ± 2": a departure, signed, with its uncertainty.
QString departure(double value, double sigma) {
    const QString text = NumberFormat::uncertain(value, sigma);
    const QString number = text.section(u' ', 0, 0);
    // True when the number consists of zeros and a point only. "18 ± 2" gets a plus, while "0.0 ±
    // 0.3" gets none, as a rounded zero has no direction.
    const bool zero = number.count(u'0') + number.count(u'.') == number.size();
    return text.startsWith(u'-') || zero ? text : u'+' + text;
}

// "0.91 ± 0.02", or "0.91 +0.02 −0.04" where the two sides differ in the digits shown.
QString interval(const Result& r) {
    // fit() sets the two sides only from a finite interval; otherwise the symmetric sigma is
    // shown. Written with "!" so that a NaN side also ends here.
    if (!(r.visibility_minus > 0.0) || !(r.visibility_plus > 0.0))
        return NumberFormat::uncertain(r.visibility, r.visibility_sigma);
    // The smaller side sets the digits for all three numbers, so that it is not rounded away
    // beside the larger one.
    const int digits = NumberFormat::uncertainty_decimals(std::min(r.visibility_minus, r.visibility_plus));
    const QString minus = NumberFormat::fixed(r.visibility_minus, digits);
    const QString plus = NumberFormat::fixed(r.visibility_plus, digits);
    const QString value = NumberFormat::fixed(r.visibility, digits);
    // The rounded texts are compared, not the numbers: at two decimals 0.021 and 0.024 both read
    // 0.02 and are shown as one "±".
    if (minus == plus)
        return QStringLiteral("%1 ± %2").arg(value, plus);
    return QStringLiteral("%1 +%2 −%3").arg(value, plus, minus);
}

// The parts of a line, each kept whole where the line wraps ("\n" marks a break inside one).
QString joined(const QStringList& parts) {
    QStringList glued;
    // The order matters: the blanks become no-break blanks first, and only then does "\n" become
    // an ordinary blank. The other way round, the wanted break would be glued as well.
    for (QString part : parts)
        glued << part.replace(u' ', QChar(0x00a0))
                     .replace(u'/', QStringLiteral("/\u2060")) // no break after the slash of χ²/dof
                     .replace(u'\n', u' ');
    return glued.join(QStringLiteral(" · "));
}

} // namespace

Points from_scan(const QList<ScanPoint>& scan, SlitPlot::ScanKey key, double dwell) {
    Points points;
    // Without a positive dwell time counts cannot be turned into rates, so there are no points and
    // fit() finds too few.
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
    // The positions set the length. Longer lists are cut to it below, but a shorter one gives no
    // points at all.
    if (overlay.counts.size() < n || overlay.exposure.size() < n)
        return points;
    points.x_mm = overlay.xs;
    points.counts.assign(overlay.counts.begin(), overlay.counts.begin() + std::ptrdiff_t(n));
    points.exposure.assign(overlay.exposure.begin(), overlay.exposure.begin() + std::ptrdiff_t(n));
    return points;
}

Result fit(const std::optional<orvane::PatternShape>& shape, const std::vector<double>& ys,
           const Points& points) {
    Result result;
    // The first and last of `ys` bound the points used, so they have to ascend.
    if (ys.size() < 2)
        return result;
    std::vector<double> x, counts, exposure;
    for (std::size_t i = 0; i < points.x_mm.size() && i < points.counts.size() && i < points.exposure.size();
         ++i) {
        const double y = points.x_mm[i] * 0.001;
        // A point beyond the curve's range or without exposure is left out, not clamped. The
        // position is in metres by now: 2.5 mm is compared as 0.0025.
        if (y < ys.front() || y > ys.back() || !(points.exposure[i] > 0.0))
            continue;
        x.push_back(y);
        counts.push_back(points.counts[i]);
        exposure.push_back(points.exposure[i]);
    }
    // Set before the early returns, because text() needs it to tell too few points from a fit that
    // failed.
    result.used = int(x.size());
    // A wall or an unplugged cable: no light reaches the counter, so there is no pattern.
    result.nothing_predicted = !shape || !(shape->point_slits.max() > 0.0);
    if (result.nothing_predicted)
        return result;
    result.predicted = shape->predicted_visibility;
    if (result.used < MIN_POINTS)
        return result;
    const orvane::PatternFit fit = orvane::fit_pattern(*shape, x, counts, exposure);
    if (!fit.ok)
        return result;
    result.ok = true;
    result.fringes = fit.fringes;
    result.visibility = fit.value(Parameter::VISIBILITY);
    result.visibility_sigma = fit.sigma(Parameter::VISIBILITY);
    // The distances are taken from the fitted value, which need not lie in the middle: 0.91 within
    // 0.87 to 0.93 gives 0.04 below and 0.02 above.
    if (std::isfinite(fit.visibility_interval.lower) && std::isfinite(fit.visibility_interval.upper) &&
        fit.visibility_interval.upper > fit.visibility_interval.lower) {
        result.visibility_minus = result.visibility - fit.visibility_interval.lower;
        result.visibility_plus = fit.visibility_interval.upper - result.visibility;
    }
    result.visibility_at_bound = fit.visibility_at_bound();
    result.visibility_limit = fit.visibility_limit;
    // Metres become micrometres and fractions become per cent: 1.8e-5 is shown as 18 µm and 0.03
    // as 3 %. Each sigma takes the same factor as its value.
    result.offset_um = fit.value(Parameter::OFFSET) * 1e6;
    result.offset_sigma_um = fit.sigma(Parameter::OFFSET) * 1e6;
    result.width_percent = fit.value(Parameter::WIDTH) * 100.0;
    result.width_sigma_percent = fit.sigma(Parameter::WIDTH) * 100.0;
    result.chi2 = fit.poisson.chi2;
    result.dof = fit.poisson.dof;
    result.p_value = fit.poisson.p_value;
    result.replicas = fit.poisson.replicas;
    for (double y : ys)
        result.curve_mm.push_back(y * 1000.0);
    // Evaluated at the same `ys` as curve_mm, so the two lists pair up by index.
    result.curve_rates = orvane::pattern_rates(*shape, fit.poisson.params, ys);
    return result;
}

QString p_text(double p) {
    // Small values get a third decimal, since two would show 0.004 as 0.00. So 0.034 reads "p =
    // 0.03" and 0.004 reads "p = 0.004".
    if (p >= 0.01)
        return QStringLiteral("p = %1").arg(NumberFormat::fixed(p, 2));
    if (p >= 0.001)
        return QStringLiteral("p = %1").arg(NumberFormat::fixed(p, 3));
    return QStringLiteral("p < 0.001");
}

QString p_method(const Result& result) {
    return tr("χ² with the fitted pattern's own variances; p is the share of %1 scans simulated from the "
              "fitted pattern, each fitted again, whose χ² is at least as large (a parametric bootstrap). "
              "Free in the fit: rate, background, visibility, centre and slit width.")
        .arg(result.replicas);
}

QString text(const Result& result) {
    // Tested before `ok`, which is unset in this case too; otherwise a blocked beam would be
    // reported as a failed fit.
    if (result.nothing_predicted)
        return tr("no counts predicted here: nothing to fit");
    if (!result.ok)
        return result.used < MIN_POINTS ? tr("too few points in the pattern to fit")
                                        : tr("the points cannot fix a fit");
    const QString chi2 =
        tr("χ²/dof = %1, %2").arg(NumberFormat::fixed(result.chi2 / result.dof, 1), p_text(result.p_value));
    // The "\n" put after the comma lets joined() leave one place to wrap, between centre and
    // width. It is done after the numbers are filled in, so each of them stays with its unit.
    const QString apparatus = tr("centre %1 µm, width %2 %")
                                  .arg(departure(result.offset_um, result.offset_sigma_um),
                                       departure(result.width_percent, result.width_sigma_percent))
                                  .replace(QStringLiteral(", "), QStringLiteral(",\n"));
    // Without predicted fringes a visibility would say nothing, so only the position, the width
    // and the quality of the fit are given.
    if (!result.fringes)
        return joined({tr("no fringes predicted"), apparatus, chi2});
    const QString predicted = NumberFormat::fixed(result.predicted, 2);
    QString visibility;
    // At a bound a "±" would reach past the possible values, so a one-sided limit is shown. The
    // half in which the value lies tells the bound: near 1 it reads like "V > 0.97", near 0 like
    // "V < 0.05".
    if (result.visibility_at_bound)
        visibility = tr("V %1 %2 (95 %; predicted %3)")
                         .arg(result.visibility > 0.5 ? QStringLiteral(">") : QStringLiteral("<"))
                         .arg(NumberFormat::fixed(result.visibility_limit, 2), predicted);
    else
        visibility = tr("V = %1 (predicted %2)").arg(interval(result), predicted);
    return joined({visibility, apparatus, chi2});
}

} // namespace SlitAgreement
