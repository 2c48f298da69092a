#pragma once
// A maximum-likelihood fit of a model to Poisson counts, for models that are not linear in
// their parameters (a pattern that shifts, widens and loses contrast).
//
// The fit minimises the Poisson deviance D = 2 Σ [μ − n + n ln(n/μ)] with Eigen's
// Levenberg–Marquardt on the deviance residuals; bounds are kept by a change of variables.
// Uncertainties come from the curvature: the inverse of the Fisher information Σ ∂μ∂μᵀ/μ at
// the optimum. Goodness of fit is Pearson's χ² with the model's variances, and its p-value is
// a parametric bootstrap: scans simulated from the fitted model, each refitted to first order,
// give χ²'s distribution, which at a few counts per point is no longer the asymptotic law.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace orvane {

// The expected counts of every point for the parameters p.
using CountModel = std::function<std::vector<double>(const std::vector<double>& p)>;

struct FitParameter {
    double start = 0.0;
    double lower = -std::numeric_limits<double>::infinity();
    double upper = std::numeric_limits<double>::infinity();
    double scale = 1.0; // a typical change of the parameter, for steps and derivatives
    bool fixed = false; // held at `start`
};

struct PoissonFit {
    bool ok = false; // false: too few points, a model that is not finite, or parameters the points cannot fix
    std::vector<double> params, sigmas;
    std::vector<std::vector<double>> covariance; // of the parameters that are free and off their bounds
    std::vector<bool> at_bound;                  // the optimum lies on the parameter's bound
    double deviance = 0.0;
    double chi2 = 0.0; // Pearson: Σ (n − μ)²/μ at the fit
    int dof = 0;       // points less the parameters free and off their bounds
    double p_value = 0.0;
    int replicas = 0; // simulated scans behind p
    std::vector<double> fitted;
};

inline constexpr int BOOTSTRAP_REPLICAS = 1000;

PoissonFit fit_poisson(const CountModel& model, const std::vector<double>& counts,
                       const std::vector<FitParameter>& params, int replicas = BOOTSTRAP_REPLICAS);

// The values below and above the fit at which the deviance minimised over the other parameters
// has risen by 1: the 68 % interval of a likelihood that need not be a parabola (at a few
// counts per point it is not). NaN for a parameter that is fixed or on a bound.
struct ProfileInterval {
    double lower = 0.0, upper = 0.0;
};
ProfileInterval profile_interval(const CountModel& model, const std::vector<double>& counts,
                                 const std::vector<FitParameter>& params, const PoissonFit& fit,
                                 std::size_t index);

// For a parameter that the fit left on a bound: the value, off the bound, at which the deviance
// minimised over the other parameters has risen by `rise` (2.71 for a one-sided 95 % limit).
// NaN when the fit is not ok or the parameter is not on a bound.
double one_sided_limit(const CountModel& model, const std::vector<double>& counts,
                       const std::vector<FitParameter>& params, const PoissonFit& fit, std::size_t index,
                       double rise = 2.71);

} // namespace orvane
