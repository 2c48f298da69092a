// The numbers that the chapter on entangled pairs (experiment 4) quotes from its coincidence
// widget, and from the reasoning it sets beside it. What it quotes from the lab is read off the
// lab itself (lab_numbers_test.cpp).

#include "content/quoted.h"
#include "engine/orvane_stats.h"
#include "ui/widgets/coincidence_model.h"

#include <QStringList>

#include <cmath>
#include <functional>

namespace Quoted {
namespace {

// Both names must match the properties that definite_both adds. A pair counts as a coincidence
// only while neither photon has been absorbed by its polarizer.
const Query BOTH{.alive = {"pol1", "pol2"}};

// The lab's crystal, in detected pairs per second (the lab's own figure is checked against the
// chapter in lab_numbers_test.cpp).
constexpr double PAIR_RATE = 1500.0;

// CHSH at the four standard settings, one second each at `rate` pairs per second.
orvane::Chsh chsh_at(double rate) {
    // The model's joint probability times the rate is the expected count for one second, with no
    // random scatter added, so the results are the same on every run.
    const auto n = [rate](double a, double b) { return rate * CoincidenceModel::compute(a, b).joint; };
    const auto quad = [n](double a, double b) {
        // The two parallel outcomes come first, then the two crossed ones. A photon blocked at a
        // would pass at a + 90°, so these four counts cover every outcome of one pair of settings.
        // Swapping a parallel count with a crossed one would turn the sign of the correlation.
        return orvane::CoincidenceQuad{n(a, b), n(a + 90, b + 90), n(a, b + 90), n(a + 90, b)};
    };
    // The order of the four settings matters. For a correlation of cos 2(a − b), the second
    // setting (0°, 67.5°) gives cos 135° ≈ −0.71 and the other three give +0.71, so it has to be
    // the term that CHSH subtracts: 4 × 0.71 ≈ 2.83.
    return orvane::chsh(quad(0, 22.5), quad(0, 67.5), quad(45, 22.5), quad(45, 67.5));
}

// The visibility of the correlation in the basis θ, θ + 90°, from the four coincidence counts.
double basis_visibility(const std::function<double(double, double)>& both, double theta) {
    // Dividing by the sum cancels a common scale, so `both` may return probabilities or counts. At
    // least one of the four must be above zero, or the result is NaN.
    const double parallel = both(theta, theta) + both(theta + 90, theta + 90);
    const double crossed = both(theta, theta + 90) + both(theta + 90, theta);
    return (parallel - crossed) / (parallel + crossed);
}

// Whole angles lose their decimals and others keep one: 120 gives "120°" and 22.5 gives "22.5°".
QString deg(double a) { return fixed(a, a == std::round(a) ? 0 : 1) + QStringLiteral("°"); }

// Pairs of definite polarizations, both photons at `pol` degrees, analysed at a and b.
double definite_both(double pol, double a, double b) {
    // Each photon meets only its own polarizer and the two share no superposition, so the result
    // is the product cos²(a − pol) · cos²(b − pol). With pol = 0 and a = b = 45 that is ½ × ½ = ¼.
    OrvaneSystem s;
    s.add_property("pol1", HV);
    s.add_property("pol2", HV);
    s.set_linear_polarization("pol1", HV, pol);
    s.set_linear_polarization("pol2", HV, pol);
    s.polarizer("pol1", HV, a, "lost@P1");
    s.polarizer("pol2", HV, b, "lost@P2");
    return s.probability(BOTH);
}

} // namespace

std::vector<Number> pair_numbers() {
    // Where the quoted words hold a claim and not just a number, the entry tests the claim first
    // and returns an empty string if it fails. Without that test, fixed words would match the page
    // whatever the engine says.
    return {
        {"exp4", "Exploring the coincidences", "where the coincidences vanish",
         [] {
             // Scans β in whole degrees and keeps only the first dark point for each α, a right
             // angle further on: 90° for α = 0° and 120° for α = 30°. An α without a dark point
             // adds nothing, so the size check below also keeps found[0] and found[1] in range.
             QStringList found;
             for (double alpha : {0.0, 30.0})
                 for (int b = 0; b <= 180; ++b)
                     if (CoincidenceModel::compute(alpha, b).joint < 1e-12) {
                         found << deg(b);
                         break;
                     }
             return found.size() == 2
                        ? QStringLiteral("vanish at β = %1. With α = 30° the dark point moves to β = %2")
                              .arg(found[0], found[1])
                        : QString();
         }},
        {"exp4", "Exploring the coincidences", "the singles in the widget",
         [] {
             // Two unequal settings, so that equal singles show they do not depend on the angle.
             const CoincidenceModel::Values v = CoincidenceModel::compute(0, 37);
             return std::abs(v.alone_alpha - v.alone_beta) < 1e-12
                        ? QStringLiteral("singles read ") + pct(v.alone_alpha, 1)
                        : QString();
         }},
        {"exp4", "What a change of basis changes", "a mixture of definite pairs at 45°, 45°",
         [] {
             // A mixture adds probabilities, not amplitudes. At 45°, 45° each half gives ¼, so the
             // sum is 0.5 × ¼ + 0.5 × ¼ = ¼, where the Bell state gives ½.
             const auto mixture = [](double a, double b) {
                 return 0.5 * definite_both(0, a, b) + 0.5 * definite_both(90, a, b);
             };
             const auto bell = [](double a, double b) { return CoincidenceModel::compute(a, b).joint; };
             // At 0°, 0° the mixture gives 0.5 × 1 + 0.5 × 0 = ½, just like the Bell state. The
             // contrast at 45° says something only because the two agree here.
             const bool same_at_zero = std::abs(mixture(0, 0) - bell(0, 0)) < 1e-12;
             return same_at_zero && std::abs(mixture(45, 45) - 0.25) < 1e-12 &&
                            std::abs(bell(45, 45) - 0.5) < 1e-12
                        ? QStringLiteral("½ × ½ = ¼ of the pairs, not in ½")
                        : QString();
         }},
        {"exp4", "What the sample data show", "CHSH of the Bell state",
         [] { return QStringLiteral("2√2 = ") + fixed(chsh_at(PAIR_RATE).s, 2); }},
        {"exp4", "What the sample data show", "CHSH uncertainty at the lab's pair rate",
         [] {
             return QStringLiteral("about ±%1 at %2 pairs per second")
                 .arg(fixed(chsh_at(PAIR_RATE).sigma, 2))
                 .arg(PAIR_RATE, 0, 'f', 0);
         }},
        {"exp4", "Loopholes, and fair sampling", "detection efficiency a local model needs",
         [] { return QStringLiteral("2(√2 − 1) ≈ ") + pct(2.0 * (std::sqrt(2.0) - 1.0), 1); }},
        {"exp4", "Loopholes, and fair sampling", "pairs caught at the lab's efficiency",
         [] { return QStringLiteral("η² ≈ ") + fixed(0.6 * 0.6, 2); }},
        {"exp4", "Two bases as an entanglement witness", "the Bell state in both bases",
         [] {
             const auto bell = [](double a, double b) { return CoincidenceModel::compute(a, b).joint; };
             // The exact comparison works when the crossed counts are zero or a residue too small
             // to change the parallel sum: numerator and denominator are then the same number,
             // even if that number is not exactly 1.
             return basis_visibility(bell, 0) == 1.0 && basis_visibility(bell, 45) == 1.0
                        ? QStringLiteral("The Bell state has the visibility 1 in both bases")
                        : QString();
         }},
        {"exp4", "Two bases as an entanglement witness", "half |↔↔⟩, half |↕↕⟩",
         [] {
             const auto mixture = [](double a, double b) {
                 return 0.5 * definite_both(0, a, b) + 0.5 * definite_both(90, a, b);
             };
             // At 0° the crossed counts vanish, which gives 1. At 45° all four are ¼, which gives
             // 0, and fixed() drops the sign if rounding leaves a tiny negative value.
             return QStringLiteral("the visibility %1 at 0° and %2 at 45°")
                 .arg(fixed(basis_visibility(mixture, 0), 0), fixed(basis_visibility(mixture, 45), 0));
         }},
        {"exp4", "Two bases as an entanglement witness", "pairs at every angle",
         [] {
             // Both photons at a common angle, spread evenly over half a turn.
             const auto spread = [](double a, double b) {
                 // The average of cos²(a − φ) · cos²(b − φ) over half a turn is ¼ + ⅛ cos 2(a −
                 // b): ⅜ for equal settings and ⅛ for crossed ones. The visibility is then (¾ − ¼)
                 // / (¾ + ¼) = ½ in any basis. Equal 1° steps give this average exactly, apart
                 // from rounding.
                 double sum = 0.0;
                 for (int phi = 0; phi < 180; ++phi)
                     sum += definite_both(phi, a, b) / 180.0;
                 return sum;
             };
             const double v0 = basis_visibility(spread, 0), v45 = basis_visibility(spread, 45);
             return std::abs(v0 - 0.5) < 1e-9 && std::abs(v45 - 0.5) < 1e-9
                        ? QStringLiteral("each visibility ½: the sum is again 1")
                        : QString();
         }},
        {"exp4", "Two bases as an entanglement witness", "the visibility S > 2 needs",
         [] { return QStringLiteral("above 1/√2 ≈ ") + fixed(2.0 / chsh_at(PAIR_RATE).s, 2); }},
    };
}

} // namespace Quoted
