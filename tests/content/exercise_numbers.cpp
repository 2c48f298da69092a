// The numbers that the worked solutions of the exercises reach on the way to their answers (the
// answers themselves are checked against their providers by the content check).

#include "content/quoted.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_stats.h"
#include "ui/widgets/coincidence_model.h"

#include <cmath>
#include <numbers>

namespace Quoted {
namespace {

// Recomputes the intermediate results of the exercises and sets them into the sentences that
// should print them, each tied to a chapter, a page title and a short label. The figures come from
// the polarizer chain, the double-slit geometry, the CHSH sum and counting statistics. Entries
// share no state, so one can be added or moved alone. Where the wording is a judgement, such as
// "about five stripes", the entry tests it first and gives an empty string if it no longer holds.
double sinc(double x) { return std::sin(x) / x; }

// Takes the units the exercises use and passes metres on: 633 nm becomes 633e-9 and 100 µm becomes
// 1e-4.
OrvaneScreen bench(double lambda_nm, double width_um, double separation_um, double distance_m) {
    OrvaneScreen s;
    s.set_double_slit(lambda_nm * 1e-9, width_um * 1e-6, separation_um * 1e-6, distance_m, "A", "B");
    return s;
}

double sin_deg(double d) { return std::sin(d * std::numbers::pi / 180.0); }

// S of the Bell state at the standard settings, with `accidentals` added to each of the four
// outcomes of `pairs`.
double chsh_with(double pairs, double accidentals) {
    // A constant background leaves the differences between outcomes unchanged but raises their
    // sum, so it pulls each correlation towards zero.
    const auto n = [&](double a, double b) {
        return pairs * CoincidenceModel::compute(a, b).joint + accidentals;
    };
    const auto quad = [&](double a, double b) {
        // The counts go in by position: the two equal outcomes first, then the two mixed ones. An
        // outcome's partner is the same polarizer turned by 90°.
        return orvane::CoincidenceQuad{n(a, b), n(a + 90, b + 90), n(a, b + 90), n(a + 90, b)};
    };
    return orvane::chsh(quad(0, 22.5), quad(0, 67.5), quad(45, 22.5), quad(45, 67.5)).s;
}

} // namespace

std::vector<Number> exercise_numbers() {
    const char* const EX = "Problems to work through";
    return {
        {"exp1", EX, "three polarizers at 0°, 30°, 90°: the factors",
         [] {
             return QStringLiteral(
                        "keeps cos^2 45° = %1. It leaves P1 at 0° and meets P2 at 30°: cos^2 30° = %2. "
                        "It leaves P2 at 30° and meets P3 60° away: cos^2 60° = %3")
                 .arg(chain(45, {0}))
                 .arg(chain(0, {30}))
                 .arg(chain(30, {90}));
         }},
        {"exp1", EX, "three polarizers at 0°, 30°, 90°: the product",
         [] {
             return QStringLiteral("= %1, so 9.4 % of the light, a little less than the %2 with P2 at 45°")
                 .arg(chain(45, {0, 30, 90}))
                 .arg(pct(chain(45, {0, 45, 90}), 1));
         }},
        {"exp1", EX, "ten polarizers: one step and nine",
         [] {
             // The step is printed twice because the ninth power needs the fourth digit: 0.9698^9
             // gives 0.759, while the rounded 0.970^9 would give 0.760.
             const double step = chain(0, {10});
             return QStringLiteral("cos^2 10° = %1 of it. Nine steps keep %2^9 = %3")
                 .arg(fixed(step, 3), fixed(step, 4), fixed(std::pow(step, 9), 3));
         }},
        {"exp1", EX, "the background a reading would need",
         [] { return QStringLiteral("B = (616 − %1)/0.5").arg(chain(45, {0}) * 1159.0); }},
        {"exp2", EX, "the envelope of the red-laser slits",
         [] {
             const OrvaneScreen s = bench(633, 100, 250, 1.2);
             // Counts the central stripe plus the whole spacings that fit before the envelope zero
             // on both sides. Here 7.6 mm / 3.04 mm = 2.5, so 2 · 2 + 1 = 5.
             const int stripes = 2 * int(std::floor(s.envelope_zero() / s.fringe_spacing())) + 1;
             return stripes == 5
                        ? QStringLiteral("λL/w = %1: about five stripes").arg(mm(s.envelope_zero(), 1))
                        : QString();
         }},
        {"exp2", EX, "the detector slit over the lab's stripes",
         [] {
             // x = πs/p for a detector slit s = 0.2 mm and a period p = 1.01 mm, which gives 0.622
             // and a factor of 0.937.
             const double x = std::numbers::pi * 0.2e-3 / bench(808, 200, 400, 0.5).fringe_spacing();
             return QStringLiteral("= %1. sin(%1) = %2, and %2/%1 = %3")
                 .arg(fixed(x, 3), fixed(std::sin(x), 3), fixed(sinc(x), 3));
         }},
        {"exp2", EX, "the detector slit at L = 1.0 m",
         [] {
             const double x = std::numbers::pi * 0.2e-3 / bench(808, 200, 400, 1.0).fringe_spacing();
             return QStringLiteral("the factor rises to ") + fixed(sinc(x), 2);
         }},
        {"exp3", EX, "distinguishability of marks 60° apart",
         [] {
             const double d = sin_deg(60);
             return QStringLiteral("D = sin 60° = %1, and D^2 + V^2 = %2 + %3 = 1")
                 .arg(fixed(d, 2), fixed(d * d, 2), fixed(1.0 - d * d, 2));
         }},
        {"exp4", EX, "every correlation shrunk by the accidentals",
         [] {
             // The four outcomes gain 25 each, so 1500 pairs become 1600 counts and S shrinks by
             // 1500/1600 = 0.9375.
             const double ratio = chsh_with(1500, 25) / chsh_with(1500, 0);
             // The share of the excess over the classical limit 2 that is lost: S falls from 2.83
             // to 2.65, and 0.18/0.83 is about 0.21, inside the band around one fifth tested
             // below.
             const double margin = (chsh_with(1500, 0) - chsh_with(1500, 25)) / (chsh_with(1500, 0) - 2.0);
             return std::abs(margin - 0.2) < 0.05 ? QStringLiteral("1500/1600 = %1").arg(ratio) : QString();
         }},
        {"exp4", EX, "S at a visibility of 0.9",
         [] {
             // One pair is enough here, since without accidentals the number of pairs cancels out
             // of the correlations.
             return QStringLiteral("A visibility of 0.9, common in teaching labs, gives S = ") +
                    fixed(0.9 * chsh_with(1, 0), 2);
         }},
        {"exp5", EX, "the period and the detector slit of experiment 5",
         [] {
             const double p = bench(810, 200, 400, 0.43).fringe_spacing();
             const double x = std::numbers::pi * 0.2e-3 / p;
             return QStringLiteral("400 µm = %1. Averaging").arg(mm(p, 2)) +
                    QStringLiteral(
                        " 1 + cos(2πy/p) over s = 0.2 mm multiplies the cosine by sin(x)/x with x = πs/p = "
                        "%1: sin(%1)/%1 = %2")
                        .arg(fixed(x, 2), fixed(sinc(x), 2));
         }},
        {"exp5", EX, "distinguishability of films 80° apart",
         [] { return QStringLiteral("D = sin 80° = ") + fixed(sin_deg(80), 2); }},
        {"analysis", EX, "a count of 625",
         [] {
             return QStringLiteral("from %1 to %2")
                 .arg(pct(orvane::poisson_sigma(625) / 625, 0), pct(orvane::poisson_sigma(2500) / 2500, 0));
         }},
        {"analysis", EX, "the signal's relative uncertainty beside its counts'",
         [] {
             // The signal 564 − 322 = 242 has the errors of both counts added in quadrature: √886
             // = 29.8, or 12 %. The first of the two single shares is printed as a bare number
             // because the sentence puts the percent sign after the second.
             const double sigma = std::hypot(orvane::poisson_sigma(564), orvane::poisson_sigma(322));
             return QStringLiteral("a %1 uncertainty although each count alone is known to %2 or %3")
                 .arg(pct(sigma / 242, 0), fixed(100 / std::sqrt(564.0), 0), pct(1 / std::sqrt(322.0), 0));
         }},
    };
}

} // namespace Quoted
