/*
 * Compares the pair state's predictions with counts, either from the angle scan or drawn at
 * random. shares() analyses a copy of the probe at one pair of angles, and the recorded curve, the
 * scan fit and the CHSH counts are all built on it. A caller's recorder turns ideal rates into
 * recorded ones for the curve and the CHSH counts; the fit works on bare shares. A failed fit is
 * reported through its ok flag, which fit_text() checks first.
 */
#include "labs/exp4/exp4_statistics.h"

#include "lab_model/slit_agreement.h"
#include "ui/kit/number_format.h"

#include <algorithm>
#include <cmath>

namespace Exp4Statistics {

namespace {

const std::vector<std::string> HV = {"↔", "↕"};

} // namespace

// Alpha turns the idler's polarizer and beta the signal's. The singles come from the same analysed
// copy as the pair share, and the result is ordered signal, idler, both.
Shares shares(const OrvaneSystem& probe, double alpha, double beta) {
    OrvaneSystem pair = probe.duplicate();
    pair.polarizer("pol1", HV, beta, "lost@P1", {});
    pair.polarizer("pol2", HV, alpha, "lost@P2", {});
    return {pair.probability({.alive = {"pol1"}}), pair.probability({.alive = {"pol2"}}),
            pair.probability({.alive = {"pol1", "pol2"}})};
}

// Steps through the same β values as Exp4Results::prediction(), so the two curves can be laid over
// each other. It needs the singles as well, because a recorder may depend on them.
Exp4Results::Curve recorded_prediction(const OrvaneSystem& probe, double alpha, double rate,
                                       const Recorder& recorder) {
    Exp4Results::Curve curve;
    for (int i = 0; i < Exp4Results::CURVE_POINTS; ++i) {
        const double beta = Exp4Results::CURVE_FROM_DEG + Exp4Results::CURVE_STEP_DEG * i;
        const Shares s = shares(probe, alpha, beta);
        curve.xs.push_back(beta);
        curve.ys.push_back(recorder(rate * s.signal, rate * s.idler, rate * s.both));
    }
    return curve;
}

GridFit fit_grid(const OrvaneSystem& probe, const std::vector<GridRecord>& grid) {
    GridFit fit;
    std::vector<double> flat, contrast, counts;
    // The extremes start at opposite ends of the probability range, so the first row replaces
    // them.
    double lowest = 1.0, highest = 0.0;
    for (const GridRecord& row : grid) {
        // Column a belongs to the idler's polarizer, b to the signal's.
        const Shares s = shares(probe, row.a, row.b);
        // The model is count = A · flat + B · contrast. For a balanced pair with parallel
        // polarizers the shares are 0.5, 0.5 and 0.5, giving flat 0.25 and contrast 0.25; crossed
        // ones give 0.25 and −0.25.
        const double uncorrelated = s.signal * s.idler;
        flat.push_back(uncorrelated);
        contrast.push_back(s.both - uncorrelated);
        counts.push_back(row.coinc);
        lowest = std::min(lowest, s.both);
        highest = std::max(highest, s.both);
    }
    // Without rows or without a positive pair share, the division below would have nothing to
    // stand on.
    if (counts.empty() || !(highest > 0.0))
        return fit;
    fit.predicted = (highest - lowest) / (highest + lowest);
    const orvane::LinearFit linear = orvane::fit_linear({flat, contrast}, counts);
    // A is the divisor of the ratio. The predicted visibility is already set here, but ok stays
    // false.
    if (!linear.ok || linear.params[0] == 0.0)
        return fit;
    fit.ok = true;
    const double a = linear.params[0], b = linear.params[1];
    // The ratio is 1 when the counts vary as strongly as predicted and 0 when they follow the
    // product of the singles. With A = 1000, B = 900 and a predicted visibility of 1, V is 0.9.
    const double ratio = b / a;
    // V = V0·B/A; its variance from the covariance of (A, B).
    const double d_a = -ratio / a, d_b = 1.0 / a;
    const double variance = d_a * d_a * linear.covariance[0][0] + d_b * d_b * linear.covariance[1][1] +
                            2.0 * d_a * d_b * linear.covariance[0][1];
    fit.visibility = fit.predicted * ratio;
    // Rounding can leave a tiny negative variance, which would make the root NaN, so it is cut at
    // 0.
    fit.visibility_sigma = fit.predicted * std::sqrt(std::max(0.0, variance));
    fit.chi2 = linear.chi2;
    fit.dof = linear.dof;
    fit.p_value = linear.p_value;
    return fit;
}

QString fit_text(const GridFit& fit) {
    if (!fit.ok)
        return QStringLiteral("no angle scan to fit");
    return QStringLiteral("V = %1 (predicted %2) · χ²/dof = %3, %4")
        .arg(NumberFormat::uncertain(fit.visibility, fit.visibility_sigma),
             NumberFormat::fixed(fit.predicted, 2), NumberFormat::fixed(fit.chi2 / fit.dof, 1),
             SlitAgreement::p_text(fit.p_value));
}

// Turning a polarizer by 90° passes what it blocked before, so four settings cover the four
// outcomes. The two like outcomes come first, then the two unlike ones. The recorder works on
// rates, so the time is multiplied in after it.
orvane::CoincidenceQuad expected_quad(const OrvaneSystem& probe, double alpha, double beta, double rate,
                                      double seconds, const Recorder& recorder) {
    const auto counts = [&](double a, double b) {
        const Shares s = shares(probe, a, b);
        return recorder(rate * s.signal, rate * s.idler, rate * s.both) * seconds;
    };
    return {counts(alpha, beta), counts(alpha + 90.0, beta + 90.0), counts(alpha, beta + 90.0),
            counts(alpha + 90.0, beta)};
}

ChshReading chsh(const OrvaneSystem& probe, double rate, const Recorder& recorder,
                 const std::function<double(double mean)>& draw) {
    orvane::CoincidenceQuad expected[4];
    orvane::CoincidenceQuad counted[4];
    // In the order S = E(a, b) − E(a, b') + E(a', b) + E(a', b').
    const double settings[4][2] = {{CHSH_ALPHA[0], CHSH_BETA[0]},
                                   {CHSH_ALPHA[0], CHSH_BETA[1]},
                                   {CHSH_ALPHA[1], CHSH_BETA[0]},
                                   {CHSH_ALPHA[1], CHSH_BETA[1]}};
    for (int k = 0; k < 4; ++k) {
        // The expected counts already went through the recorder, so the predicted S includes the
        // detectors' effects and differs from the counted one just by the random draws. The order
        // of the settings fixes which correlation gets the minus sign.
        expected[k] = expected_quad(probe, settings[k][0], settings[k][1], rate, CHSH_SECONDS, recorder);
        for (int i = 0; i < 4; ++i)
            counted[k][i] = draw(expected[k][i]);
    }
    return {orvane::chsh(counted[0], counted[1], counted[2], counted[3]),
            orvane::chsh(expected[0], expected[1], expected[2], expected[3])};
}

QString chsh_text(const ChshReading& reading) {
    // An uncertainty is shown for the counted S alone, since the predicted one comes from the
    // undrawn means.
    return QStringLiteral("S = %1 (predicted %2) · S > 2 is what no local theory allows")
        .arg(NumberFormat::uncertain(reading.counted.s, reading.counted.sigma),
             NumberFormat::fixed(reading.predicted.s, 2));
}

} // namespace Exp4Statistics
