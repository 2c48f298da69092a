/*
 * Fits a model's expected counts to observed Poisson counts and judges the result. The optimiser
 * works on unbounded variables, and every model call first turns these back into the caller's
 * parameters, so a trial step cannot leave the bounds. After the optimum, fit_core decides which
 * parameters lie on a bound, takes uncertainties from the curvature in the remaining ones and
 * optionally bootstraps a p-value. The profile functions reuse the same core: they hold one
 * parameter at trial values, refit the others and compare deviances. They therefore need the
 * model, counts and parameter list that produced the fit passed to them.
 */
#include "engine/orvane_poisson_fit.h"

#include "engine/orvane_random.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace orvane {

namespace {

// Expectations this small still take part, but never divide by zero.
constexpr double TINY_MEAN = 1e-12;
// A parameter this close to a bound that the likelihood pushes against lies on it.
constexpr double ON_BOUND_SIGMAS = 0.05;

// Between a parameter and the unbounded variable the optimiser moves: a sine for two bounds,
// a hyperbola for one (as MINUIT does), a plain scaling for none.
struct Transform {
    const FitParameter& p;

    bool lower() const { return std::isfinite(p.lower); }
    bool upper() const { return std::isfinite(p.upper); }

    // With two bounds the sine sweeps the whole range. With one, the hyperbola touches the bound
    // at u = 0 and grows about linearly in |u|, in steps of `scale`.
    double external(double u) const {
        if (lower() && upper())
            return p.lower + (p.upper - p.lower) * (std::sin(u) + 1.0) / 2.0;
        if (lower())
            return p.lower + p.scale * (std::sqrt(u * u + 1.0) - 1.0);
        if (upper())
            return p.upper - p.scale * (std::sqrt(u * u + 1.0) - 1.0);
        return p.start + p.scale * u;
    }
    // Starts a little inside a bound: on it the variable has no slope to follow.
    double internal(double x) const {
        if (lower() && upper()) {
            // Maps [lower, upper] onto [-1, 1], the sine's range. With bounds 0 and 1, a start at
            // 1 gives t = 1, cut to 0.98, so the optimiser sets out from 0.99.
            const double t = 2.0 * (x - p.lower) / (p.upper - p.lower) - 1.0;
            return std::asin(std::clamp(t, -0.98, 0.98));
        }
        if (lower() || upper()) {
            // The distance from the bound is kept to at least 0.05 scales, since the slope
            // vanishes at u = 0. A start on the bound gives d = 1.05 and u ≈ 0.32, which
            // `external` turns back into 0.05 scales inside.
            const double d = std::max(lower() ? x - p.lower : p.upper - x, 0.05 * p.scale) / p.scale + 1.0;
            return std::sqrt(d * d - 1.0);
        }
        return (x - p.start) / p.scale;
    }
};

// An empty point contributes 2μ, the limit of the formula as n goes to 0, where evaluating the
// logarithm would give NaN. For n = 0 and μ = 1.5 the term is 3.
double deviance_term(double n, double mu) {
    mu = std::max(mu, TINY_MEAN);
    return 2.0 * (mu - n + (n > 0.0 ? n * std::log(n / mu) : 0.0));
}

// Links the optimiser's short vector to the full parameter list. It keeps references, so the
// model, counts and parameters must outlive it. Entry k of the optimiser's vector belongs to
// parameter free[k], and this order also sets the columns of the first Jacobian in fit_core.
struct Problem {
    const CountModel& model;
    const std::vector<double>& counts;
    const std::vector<FitParameter>& params;
    std::vector<std::size_t> free; // indices of the parameters the optimiser moves

    Problem(const CountModel& m, const std::vector<double>& n, const std::vector<FitParameter>& p)
        : model(m), counts(n), params(p) {
        for (std::size_t i = 0; i < p.size(); ++i)
            if (!p[i].fixed)
                free.push_back(i);
    }

    // Fills in the start values first, so fixed parameters keep theirs and only the free ones are
    // overwritten.
    std::vector<double> external(const Eigen::VectorXd& u) const {
        std::vector<double> x;
        for (const FitParameter& p : params)
            x.push_back(p.start);
        for (std::size_t k = 0; k < free.size(); ++k)
            x[free[k]] = Transform{params[free[k]]}.external(u(Eigen::Index(k)));
        return x;
    }
    Eigen::VectorXd internal() const {
        Eigen::VectorXd u(Eigen::Index(free.size()));
        for (std::size_t k = 0; k < free.size(); ++k)
            u(Eigen::Index(k)) = Transform{params[free[k]]}.internal(params[free[k]].start);
        return u;
    }
};

// The deviance residuals sign(n − μ)·√(deviance term), whose squares sum to the deviance.
struct Residuals {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    // A pointer, because NumericalDiff takes its own copy of this functor; the copy still reads
    // the same Problem, which has to live until the optimiser is done.
    const Problem* problem = nullptr;

    int inputs() const { return int(problem->free.size()); }
    int values() const { return int(problem->counts.size()); }
    int operator()(const Eigen::VectorXd& u, Eigen::VectorXd& f) const {
        const std::vector<double> mu = problem->model(problem->external(u));
        for (std::size_t i = 0; i < problem->counts.size(); ++i) {
            const double n = problem->counts[i];
            // A missing or non-finite expectation counts as nearly zero instead of spreading NaN
            // through the optimiser. Where something was counted this is a steep penalty: n = 5
            // against 1e-12 gives a deviance term of about 282, which drives the step back.
            const double m = i < mu.size() && std::isfinite(mu[i]) ? mu[i] : TINY_MEAN;
            // Rounding can leave the term slightly negative when n and μ nearly agree, and the
            // square root would then be NaN.
            const double d = std::sqrt(std::max(0.0, deviance_term(n, m)));
            // The sign lets the residual pass smoothly through zero at n = μ; the bare root would
            // have a kink there and mislead the derivatives.
            f(Eigen::Index(i)) = n >= m ? d : -d;
        }
        return 0;
    }
};

// ∂μ/∂x for the parameters `which`, by central differences; one-sided, inwards, on a bound.
Eigen::MatrixXd jacobian(const Problem& problem, const std::vector<double>& x,
                         const std::vector<std::size_t>& which) {
    const auto rows = Eigen::Index(problem.counts.size());
    Eigen::MatrixXd j(rows, Eigen::Index(which.size()));
    for (std::size_t k = 0; k < which.size(); ++k) {
        const FitParameter& p = problem.params[which[k]];
        const double h = 1e-5 * p.scale;
        std::vector<double> up = x, down = x;
        up[which[k]] = std::min(x[which[k]] + h, p.upper);
        down[which[k]] = std::max(x[which[k]] - h, p.lower);
        const std::vector<double> a = problem.model(up), b = problem.model(down);
        // The step actually taken, which is h rather than 2h when one side was cut at a bound.
        const double step = up[which[k]] - down[which[k]];
        for (Eigen::Index i = 0; i < rows; ++i)
            j(i, Eigen::Index(k)) = (a[std::size_t(i)] - b[std::size_t(i)]) / step;
    }
    return j;
}

// Expects every μ to be positive; fit_core raises them to TINY_MEAN before calling.
Eigen::MatrixXd fisher(const Eigen::MatrixXd& j, const Eigen::VectorXd& mu) {
    return j.transpose() * mu.cwiseInverse().asDiagonal() * j;
}

// The observed information: half the deviance's curvature at the counts themselves,
// Jᵀ·diag(n/μ²)·J − Σ (n/μ − 1)·∇²μ.
Eigen::MatrixXd observed(const Problem& problem, const std::vector<double>& x,
                         const std::vector<std::size_t>& which, const Eigen::MatrixXd& j,
                         const Eigen::VectorXd& mu, const Eigen::VectorXd& n) {
    Eigen::MatrixXd h = j.transpose() * n.cwiseQuotient(mu.cwiseProduct(mu)).asDiagonal() * j;
    const Eigen::VectorXd excess = n.cwiseQuotient(mu) - Eigen::VectorXd::Ones(mu.size());
    for (std::size_t b = 0; b < which.size(); ++b) {
        const FitParameter& p = problem.params[which[b]];
        // A hundred times the step inside `jacobian`: differencing values that are themselves
        // difference quotients magnifies their rounding error, and a wider step keeps it down.
        const double step = 1e-3 * p.scale;
        std::vector<double> up = x, down = x;
        up[which[b]] += step;
        down[which[b]] -= step;
        const Eigen::MatrixXd curvature =
            (jacobian(problem, up, which) - jacobian(problem, down, which)) / (2.0 * step);
        // Row i of `curvature` holds the second derivatives of point i's expectation with respect
        // to parameter b and each of the others, so the product with the excess sums over the
        // points and yields column b.
        h.col(Eigen::Index(b)) -= curvature.transpose() * excess;
    }
    // The mixed derivatives come from different finite differences and disagree slightly across
    // the diagonal; averaging restores the symmetry that the LDLT factorisation relies on.
    return 0.5 * (h + h.transpose());
}

// The inverse of an information matrix, or none where the points leave a parameter undecided.
// Parameters of very different sizes (metres beside counts) are compared as correlations.
std::optional<Eigen::MatrixXd> inverse(const Eigen::MatrixXd& info) {
    const Eigen::VectorXd diagonal = info.diagonal();
    // Written as a negated "greater than", so that a NaN on the diagonal is refused as well.
    if (!(diagonal.array() > 0.0).all() || !diagonal.allFinite())
        return std::nullopt;
    const Eigen::VectorXd norm = diagonal.cwiseSqrt().cwiseInverse();
    const Eigen::MatrixXd correlation = norm.asDiagonal() * info * norm.asDiagonal();
    const Eigen::LDLT<Eigen::MatrixXd> solver(correlation);
    // With a unit diagonal the pivots are free of units. Two parameters with correlation r leave a
    // second pivot of 1 − r², so they count as indistinguishable once r² comes within 1e-10 of 1.
    if (solver.info() != Eigen::Success || (solver.vectorD().array() <= 1e-10).any())
        return std::nullopt;
    return norm.asDiagonal() * solver.solve(Eigen::MatrixXd::Identity(info.rows(), info.cols())) *
           norm.asDiagonal();
}

// The seed depends on the counts alone, so refitting the same scan starts the bootstrap from the
// same seed.
std::uint64_t seed_of(const std::vector<double>& counts) {
    std::uint64_t h = 0xcbf29ce484222325ULL; // FNV-1a over the counts' bits
    for (double n : counts) {
        // memcpy, not std::bit_cast: the browser build's standard library has no bit_cast.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &n, sizeof bits);
        h ^= bits;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The share of scans simulated from μ whose χ², once refitted to first order (the fitted
// parameters' linear response, J·A⁻¹·Jᵀ·W), is at least the observed one.
double bootstrap_p(const Eigen::VectorXd& mu, const Eigen::MatrixXd& j, double chi2, int replicas,
                   std::uint64_t seed) {
    const Eigen::VectorXd weight = mu.cwiseInverse();
    const Eigen::MatrixXd weighted = weight.asDiagonal() * j; // W·J
    // With every free parameter on a bound the Jacobian has no columns. The matrix then stays
    // empty, the correction below is zero and χ² is used without any refit.
    Eigen::MatrixXd inverse = Eigen::MatrixXd::Zero(j.cols(), j.cols());
    if (j.cols() > 0)
        inverse = (j.transpose() * weighted).ldlt().solve(Eigen::MatrixXd::Identity(j.cols(), j.cols()));
    OrvaneRandom dice(seed);
    int above = 0;
    Eigen::VectorXd r(mu.size());
    for (int k = 0; k < replicas; ++k) {
        for (Eigen::Index i = 0; i < mu.size(); ++i)
            r(i) = double(dice.poisson(mu(i))) - mu(i);
        const Eigen::VectorXd b = weighted.transpose() * r;
        // The refit is not run: a weighted linear fit lowers the residuals' χ² by exactly
        // bᵀ·A⁻¹·b, which costs one small product per simulated scan.
        const double refitted = r.cwiseProduct(r).dot(weight) - b.dot(inverse * b);
        above += refitted >= chi2 ? 1 : 0;
    }
    // Counting the observed scan among the simulated ones keeps p above zero: with 1000 replicas
    // and none as extreme, p is 1/1001.
    return double(above + 1) / double(replicas + 1);
}

// `observed_curvature`: the uncertainties from the curvature at the counts themselves; a profile's
// refits need only the optimum, and take the cheaper expected curvature.
PoissonFit fit_core(const CountModel& model, const std::vector<double>& counts,
                    const std::vector<FitParameter>& params, int replicas, bool observed_curvature) {
    PoissonFit fit;
    const Problem problem(model, counts, params);
    // At least one more point than free parameters is required, and at least one parameter to
    // move. Each early return hands back a fit whose `ok` is still false.
    if (counts.size() <= problem.free.size() || problem.free.empty())
        return fit;
    for (double n : counts)
        if (!std::isfinite(n) || n < 0.0)
            return fit;

    Residuals residuals{.problem = &problem};
    Eigen::NumericalDiff<Residuals> differences(residuals);
    Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Residuals>> optimiser(differences);
    optimiser.parameters.maxfev = 400 * int(problem.free.size() + 1);
    optimiser.parameters.xtol = 1e-10;
    optimiser.parameters.ftol = 1e-12;
    Eigen::VectorXd u = problem.internal();
    optimiser.minimize(u);
    std::vector<double> x = problem.external(u);

    // The curvature, and whether a bounded parameter ended on its bound.
    std::vector<double> mu = model(x);
    if (mu.size() != counts.size())
        return fit;
    Eigen::VectorXd m(Eigen::Index(mu.size()));
    for (std::size_t i = 0; i < mu.size(); ++i) {
        if (!std::isfinite(mu[i]))
            return fit;
        m(Eigen::Index(i)) = std::max(mu[i], TINY_MEAN);
    }
    // Differentiated in the parameters themselves, not the optimiser's variables, whose slope
    // vanishes at a bound. The covariance thus comes out in the parameters' own units.
    Eigen::MatrixXd j = jacobian(problem, x, problem.free);
    const std::optional<Eigen::MatrixXd> all_covariance = inverse(fisher(j, m));
    if (!all_covariance)
        return fit;
    Eigen::VectorXd n(Eigen::Index(counts.size()));
    for (std::size_t i = 0; i < counts.size(); ++i)
        n(Eigen::Index(i)) = counts[i];
    // The gradient of the log-likelihood: a positive entry means that raising the parameter would
    // fit the counts better.
    const Eigen::VectorXd score = j.transpose() * (n.cwiseQuotient(m) - Eigen::VectorXd::Ones(m.size()));

    fit.at_bound.assign(params.size(), false);
    std::vector<std::size_t> active;
    for (std::size_t k = 0; k < problem.free.size(); ++k) {
        const std::size_t a = problem.free[k];
        const double sigma = std::sqrt((*all_covariance)(Eigen::Index(k), Eigen::Index(k)));
        const double push = score(Eigen::Index(k));
        // Both conditions are needed: a parameter near its bound that the counts pull inwards
        // remains an ordinary one. With lower bound 0 and sigma 0.2, a value of 0.004 with a
        // negative push is set to 0, as the margin is 0.01. An infinite bound leaves an infinite
        // distance and never matches.
        if (x[a] - params[a].lower < ON_BOUND_SIGMAS * sigma && push < 0.0) {
            x[a] = params[a].lower;
            fit.at_bound[a] = true;
        } else if (params[a].upper - x[a] < ON_BOUND_SIGMAS * sigma && push > 0.0) {
            x[a] = params[a].upper;
            fit.at_bound[a] = true;
        } else {
            active.push_back(a);
        }
    }
    // Moving parameters onto their bounds changed the expectations, so these and the Jacobian are
    // taken again, now over the active parameters only.
    mu = model(x);
    for (std::size_t i = 0; i < mu.size(); ++i)
        m(Eigen::Index(i)) = std::max(mu[i], TINY_MEAN);
    j = jacobian(problem, x, active);
    Eigen::MatrixXd covariance = Eigen::MatrixXd::Zero(j.cols(), j.cols());
    if (j.cols() > 0) {
        std::optional<Eigen::MatrixXd> c;
        if (observed_curvature)
            c = inverse(observed(problem, x, active, j, m, n));
        // The observed information need not be positive definite, as its second-derivative part
        // can outweigh the first; the expected information then stands in.
        if (!c)
            c = inverse(fisher(j, m));
        if (!c)
            return fit;
        covariance = *c;
    }

    fit.ok = true;
    fit.params = x;
    fit.sigmas.assign(params.size(), 0.0);
    // Sigmas are indexed like `params`, with 0 for fixed and bound parameters, whereas covariance
    // rows follow `active`. Of five free parameters with the third on its bound, covariance row 2
    // belongs to parameter 3.
    for (std::size_t a = 0; a < active.size(); ++a) {
        fit.sigmas[active[a]] = std::sqrt(std::max(0.0, covariance(Eigen::Index(a), Eigen::Index(a))));
        const Eigen::VectorXd row = covariance.row(Eigen::Index(a));
        fit.covariance.emplace_back(row.data(), row.data() + row.size());
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        fit.deviance += deviance_term(counts[i], mu[i]);
        const double r = counts[i] - m(Eigen::Index(i));
        fit.chi2 += r * r / m(Eigen::Index(i));
    }
    fit.dof = int(counts.size()) - int(active.size());
    fit.fitted = mu;
    if (replicas > 0) {
        fit.replicas = replicas;
        // `j` has columns for the active parameters only, so the simulated scans are refitted with
        // the same freedom that `dof` counts.
        fit.p_value = bootstrap_p(m, j, fit.chi2, replicas, seed_of(counts));
    }
    return fit;
}

} // namespace

PoissonFit fit_poisson(const CountModel& model, const std::vector<double>& counts,
                       const std::vector<FitParameter>& params, int replicas) {
    // A negative replica count becomes 0, which skips the bootstrap and leaves p_value at 0.
    return fit_core(model, counts, params, std::max(replicas, 0), true);
}

namespace {

// The value `direction` (±1) of the fit at which the deviance, minimised over the other
// parameters, has risen by `rise`; the bound where that comes first. The rise is about
// quadratic in the distance, so its root is close to linear, which a few secant-like steps
// follow.
double profile_crossing(const CountModel& model, const std::vector<double>& counts,
                        const std::vector<FitParameter>& params, const PoissonFit& fit, std::size_t index,
                        double direction, double rise) {
    const FitParameter& p = params[index];
    const double from = fit.params[index];
    const double room = direction > 0.0 ? p.upper - from : from - p.lower;
    std::vector<FitParameter> held = params;
    // Each refit starts the other parameters from the optimum already found, which lies near the
    // constrained one for small displacements.
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i].start = fit.params[i];
    held[index].fixed = true;
    // For a parabola the deviance rises by `rise` at √rise sigmas, about 1.65 for 2.71. A
    // parameter on a bound has sigma 0 and starts from a tenth of its scale instead.
    double distance = fit.sigmas[index] > 0.0 ? fit.sigmas[index] * std::sqrt(rise) : 0.1 * p.scale;
    for (int step = 0; step < 12; ++step) {
        distance = std::min(distance, room);
        held[index].start = from + direction * distance;
        const PoissonFit off = fit_core(model, counts, held, 0, false);
        if (!off.ok)
            return std::numeric_limits<double>::quiet_NaN();
        // The floor keeps the ratio below finite when the refit's deviance equals the original or
        // falls under it.
        const double gained = std::max(off.deviance - fit.deviance, 1e-9);
        // Assumes a quadratic rise: if a distance of 0.1 gained 4 where 1 is wanted, the next
        // trial is 0.05.
        const double next = distance * std::sqrt(rise / gained);
        // Ends when the distance settles to within one percent, or when the trial already stands
        // on the bound and the crossing would lie at or beyond it.
        if (std::abs(next - distance) < 1e-2 * distance || (next >= room && distance >= room))
            return held[index].start;
        distance = next;
    }
    return from + direction * distance;
}

} // namespace

ProfileInterval profile_interval(const CountModel& model, const std::vector<double>& counts,
                                 const std::vector<FitParameter>& params, const PoissonFit& fit,
                                 std::size_t index) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // `ok` is tested before `at_bound` is indexed, since a failed fit may have left that vector
    // empty.
    if (!fit.ok || index >= params.size() || params[index].fixed || fit.at_bound[index])
        return {nan, nan};
    return {profile_crossing(model, counts, params, fit, index, -1.0, 1.0),
            profile_crossing(model, counts, params, fit, index, 1.0, 1.0)};
}

double one_sided_limit(const CountModel& model, const std::vector<double>& counts,
                       const std::vector<FitParameter>& params, const PoissonFit& fit, std::size_t index,
                       double rise) {
    if (!fit.ok || index >= params.size() || index >= fit.at_bound.size() || !fit.at_bound[index] ||
        !(rise > 0))
        return std::numeric_limits<double>::quiet_NaN();
    // Exact comparison works because fit_core assigns the bound itself to such a parameter. The
    // search then runs inwards: down from an upper bound, up from a lower one.
    return profile_crossing(model, counts, params, fit, index,
                            fit.params[index] == params[index].upper ? -1.0 : 1.0, rise);
}

} // namespace orvane
