// The numbers that the interlude on reading data quotes, from the engine's statistics and the
// detector pair's accidentals, for the counts each example states.

#include "content/quoted.h"
#include "engine/orvane_detector_pair.h"
#include "engine/orvane_pattern_fit.h"
#include "engine/orvane_stats.h"
#include "ui/kit/number_format.h"

#include <cmath>

namespace Quoted {
namespace {

// A difference of two independent counts, as the course writes it: "125 ± 32".
QString difference(double a, double b) {
    // hypot adds the two errors in quadrature, which for counts is the root of their sum: 564 and
    // 439 give √1003 ≈ 31.7. Both arguments must be raw counts, not rates averaged over a longer
    // time.
    return NumberFormat::uncertain(a - b, std::hypot(orvane::poisson_sigma(a), orvane::poisson_sigma(b)));
}

// The text quotes χ² per degree of freedom, but the engine takes the total: 1.5 over 38 becomes
// 57, and 1.2 over 380 becomes 456. The latter's p is below 0.005, so it needs three decimals to
// show as more than 0.00.
QString p_value(double chi2_per_dof, int dof, int decimals) {
    return QStringLiteral("p = ") + fixed(orvane::chi2_p_value(chi2_per_dof * dof, dof), decimals);
}

} // namespace

std::vector<Number> analysis_numbers() {
    // Computed once for both entries on accidentals, so the rate quoted and the count subtracted
    // cannot drift apart. Their lambdas copy it because they outlive this call.
    const double accidentals = DetectorPair::accidental_rate(2000.0, 40000.0, 10e-9); // /s
    return {
        {"analysis", "Reading the data", "five times the photons",
         [] {
             // The phrase has no digits, so the number guards the words: √5 ≈ 2.24 lies between 2
             // and 2.5. Outside that range the entry yields an empty string instead of a false
             // phrase.
             const double smoother = std::sqrt(5000.0 / 1000.0);
             return smoother > 2.0 && smoother < 2.5 ? QStringLiteral("a little more than twice as smooth")
                                                     : QString();
         }},
        {"analysis", "The uncertainty of a count", "a point of 400 counts",
         [] {
             // √400 = 20, which is 5 % of the count.
             const double sigma = orvane::poisson_sigma(400);
             return QStringLiteral("400 counts is uncertain by %1, or %2")
                 .arg(sigma)
                 .arg(pct(sigma / 400, 0));
         }},
        {"analysis", "The uncertainty of a count", "counts for 1 %",
         [] {
             // The relative error 1/√n equals 0.01 at n = 10 000, which is 25 times 400. Only the
             // factor is computed; the 10 000 is part of the wording.
             const double n = std::pow(1.0 / 0.01, 2);
             return QStringLiteral("needs 10 000 counts: %1 times as long").arg(n / 400);
         }},
        {"analysis", "The uncertainty of a count", "two readings compared",
         [] { return QStringLiteral("The difference is ") + difference(564, 439); }},
        {"analysis", "The uncertainty of a count", "the difference in standard deviations",
         [] {
             // The difference of 125 over √1003 ≈ 31.7 gives 3.9.
             const double sigma = std::hypot(orvane::poisson_sigma(564), orvane::poisson_sigma(439));
             return fixed((564 - 439) / sigma, 1) + QStringLiteral(" standard deviations");
         }},
        {"analysis", "The uncertainty of a count", "no count where 2 are expected",
         [] { return QStringLiteral("0 counts in %1 of the runs").arg(pct(std::exp(-2.0), 1)); }},
        {"analysis", "Taking out a background", "a background counted for one second",
         [] { return QStringLiteral("the signal is ") + difference(564, 322); }},
        {"analysis", "Taking out a background", "a background counted for ten seconds",
         [] {
             // Ten seconds give 3220 counts, or 322 per second, and dividing a count by 10 divides
             // its variance by 100. The error is √(564 + 32.2) ≈ 24.4, against √886 ≈ 29.8 for one
             // second. The helper difference would take 322 as a raw count and miss this gain.
             return QStringLiteral("the signal becomes ") +
                    NumberFormat::uncertain(564 - 3220 / 10.0, std::sqrt(564 + 3220 / 100.0));
         }},
        {"analysis", "Taking out a background", "the two dark set-ups of experiment 1",
         [] { return QStringLiteral("differ by %1 counts per second").arg(439 - 322); }},
        {"analysis", "Accidentals and the delayed window", "accidentals on a bright fringe",
         [=] {
             return QStringLiteral(
                        "Chance gives %1 accidentals per second, or %2 in one 20-second acquisition")
                 .arg(fixed(accidentals, 1))
                 .arg(std::lround(accidentals * 20));
         }},
        {"analysis", "Accidentals and the delayed window", "true pairs after the delayed window",
         [=] {
             // Rounded to whole counts like the number in the entry above, so the reader can
             // repeat the subtraction with the figure quoted there.
             return QStringLiteral("the true pairs are ") + difference(200, std::round(accidentals * 20));
         }},
        {"analysis", "Fits with nuisance parameters", "degrees of freedom of a scan",
         [] {
             // COUNT serves as the number of fitted parameters, so adding one to the enum changes
             // this phrase and the next. There two parameters are held fixed, which gives two
             // degrees of freedom back.
             const int free = int(orvane::PatternParameter::COUNT);
             return QStringLiteral("41 − %1 = %2 degrees of freedom").arg(free).arg(41 - free);
         }},
        {"analysis", "Fits with nuisance parameters", "with the centre and the width held",
         [] { return QStringLiteral("and %1 remain").arg(41 - (int(orvane::PatternParameter::COUNT) - 2)); }},
        {"analysis", "Poisson likelihood or χ²", "no count where 2 are expected",
         [] {
             // With nothing counted and 2 expected, the deviance is 2·2 = 4. The squared miss is
             // also 4: divided by an error of one count it stays 4, divided by the model's
             // variance of 2 it becomes 2.
             const double f = 2.0;
             const double deviance = 2.0 * f; // N ln(N/f) vanishes at N = 0
             return QStringLiteral(
                        "adds %1 to the deviance; to χ² it adds %2 with the lab's floor of one count "
                        "for the error, %3 with the model's error")
                 .arg(deviance)
                 .arg(f * f / 1.0)
                 .arg(f * f / f);
         }},
        {"analysis", "Reading a p-value", "χ²/dof = 1.5 over 38", [] { return p_value(1.5, 38, 2); }},
        {"analysis", "Reading a p-value", "χ²/dof = 1.2 over 380",
         [] { return QStringLiteral("1.2 already gives ") + p_value(1.2, 380, 3); }},
    };
}

} // namespace Quoted
