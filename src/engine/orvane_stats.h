#pragma once
// How sure a count or a curve is: Poisson uncertainties, a weighted fit of a predicted fringe
// shape to counted points with its χ² and p-value, and the CHSH value of a pair experiment.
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

// counts(x) ≈ scale·envelope(x) + fringe·(model(x) − envelope(x)) + background: the predicted
// pattern `model` with its no-interference `envelope`, both in counts for the same window as
// `counts`. scale = fringe means the fringes are as deep as predicted; fringe = 0 means none.
// Points are weighted by their Poisson variance, max(N, 1).
struct FringeFit {
    bool ok = false; // false with fewer than four points or a shape the points cannot fix
    double scale = 0, fringe = 0, background = 0;
    double scale_sigma = 0, fringe_sigma = 0, background_sigma = 0;
    // The predicted visibility times fringe ÷ scale: the fringe contrast of the points once
    // the fitted background is taken away, with its uncertainty.
    double visibility = 0, visibility_sigma = 0;
    double chi2 = 0;
    int dof = 0;
    double p_value = 0;
    std::vector<double> fitted; // the fitted curve at each point
};

FringeFit fit_fringes(const std::vector<double>& envelope, const std::vector<double>& model,
                      const std::vector<double>& counts, double predicted_visibility);

// counts ≈ Σ p_k·columns[k]: the general linear least-squares fit for shapes that are not a
// fringe pattern (a predicted curve with a free scale and background, or a correlation curve
// with a free contrast). It is solved twice in closed form: first weighted by the counts'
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
