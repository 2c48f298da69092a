#pragma once
// How sure a count or a curve is: Poisson uncertainties, a weighted fit of curves that are
// linear in their parameters with its χ² and p-value, and the CHSH value of a pair experiment.
// (Patterns that shift and widen are fitted in orvane_pattern_fit.)
//
// The fit is linear in its parameters, so it is solved in closed form (normal equations);
// nothing iterates and nothing can fail to converge.

#include <array>
#include <vector>

namespace orvane {

// √N: the standard deviation of a Poisson count of N (0 for N ≤ 0).
double poisson_sigma(double counts);

// The probability that a χ² variable with `dof` degrees of freedom is at least `chi2`: the
// regularised upper incomplete gamma function Q(dof/2, chi2/2). 1 for chi2 ≤ 0; NaN for dof < 1.
double chi2_p_value(double chi2, int dof);

// counts ≈ Σ p_k·columns[k]: the linear least-squares fit (a correlation curve with a free
// contrast, say). It is solved twice in closed form: first weighted by the counts'
// Poisson variance max(N, 1), then by that of the first fit's curve, max(f, 1), which does not
// favour the points that happened to fall low. χ² is taken with the second weights.
struct LinearFit {
    bool ok = false; // false with no more points than parameters, or columns the points cannot tell apart
    std::vector<double> params, sigmas;
    std::vector<std::vector<double>> covariance;
    double chi2 = 0;
    int dof = 0;
    double p_value = 0;
    std::vector<double> fitted; // the fitted curve at each point
};

LinearFit fit_linear(const std::vector<std::vector<double>>& columns, const std::vector<double>& counts);

// A pair experiment's coincidence counts at polarizer settings (a, b), with a's and b's
// orthogonal settings: n[0] at (a, b), n[1] at (a⊥, b⊥), n[2] at (a, b⊥), n[3] at (a⊥, b).
using CoincidenceQuad = std::array<double, 4>;

struct Correlation {
    double value = 0; // E = (n0 + n1 − n2 − n3) ÷ (n0 + n1 + n2 + n3); 0 with no counts
    double sigma = 0; // its Poisson uncertainty
};
Correlation correlation(const CoincidenceQuad& n);

// S = E(a, b) − E(a, b') + E(a', b) + E(a', b'), from the four settings in that order; its
// uncertainty adds the four independent ones in quadrature. |S| ≤ 2 for every local theory,
// 2√2 for the ideal Bell state at a = 0°, a' = 45°, b = 22.5°, b' = 67.5°.
struct Chsh {
    double s = 0;
    double sigma = 0;
};
Chsh chsh(const CoincidenceQuad& ab, const CoincidenceQuad& ab_prime, const CoincidenceQuad& a_prime_b,
          const CoincidenceQuad& a_prime_b_prime);

} // namespace orvane
