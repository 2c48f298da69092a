#include "engine/orvane_stats.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {

double poisson_sigma(double counts) { return counts > 0 && std::isfinite(counts) ? std::sqrt(counts) : 0.0; }

namespace {

// Q(a, x) by its series (x < a + 1) or its continued fraction (Lentz), as the numerical
// literature gives them; both converge to full double precision within a few hundred terms.
double upper_gamma_q(double a, double x) {
    const double log_prefactor = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1.0) {
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000 && std::abs(term) > std::abs(sum) * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return std::clamp(1.0 - sum * std::exp(log_prefactor), 0.0, 1.0);
    }
    constexpr double tiny = 1e-300;
    double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        d = std::abs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::abs(c) < tiny ? tiny : c;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1.0) < 1e-16)
            break;
    }
    return std::clamp(std::exp(log_prefactor) * h, 0.0, 1.0);
}

// The weighted least-squares solution of design · p = y and its covariance; false where a
// parameter is left that no point decides (a shape without fringes, say, or without any
// variation).
bool solve_weighted(const Eigen::MatrixXd& design, const Eigen::VectorXd& weight, const Eigen::VectorXd& y,
                    Eigen::VectorXd& p, Eigen::MatrixXd& covariance) {
    const Eigen::MatrixXd normal = design.transpose() * weight.asDiagonal() * design;
    const Eigen::LDLT<Eigen::MatrixXd> solver(normal);
    const double largest = normal.diagonal().maxCoeff();
    if (solver.info() != Eigen::Success || !(largest > 0) ||
        (solver.vectorD().array().abs() < 1e-12 * largest).any())
        return false;
    p = solver.solve(design.transpose() * weight.asDiagonal() * y);
    covariance = solver.solve(Eigen::MatrixXd::Identity(design.cols(), design.cols()));
    return true;
}

} // namespace

double chi2_p_value(double chi2, int dof) {
    if (dof < 1)
        return std::numeric_limits<double>::quiet_NaN();
    if (!(chi2 > 0))
        return 1.0;
    if (std::isinf(chi2))
        return 0.0;
    return upper_gamma_q(0.5 * dof, 0.5 * chi2);
}

LinearFit fit_linear(const std::vector<std::vector<double>>& columns, const std::vector<double>& counts) {
    LinearFit fit;
    const std::size_t n = counts.size();
    const std::size_t k = columns.size();
    if (k == 0 || n <= k)
        return fit;
    for (const std::vector<double>& column : columns)
        if (column.size() != n)
            return fit;
    const auto rows = static_cast<Eigen::Index>(n);
    const auto cols = static_cast<Eigen::Index>(k);
    Eigen::MatrixXd design(rows, cols);
    Eigen::VectorXd y(rows), weight(rows);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
            if (!std::isfinite(columns[j][i]))
                return fit;
            design(Eigen::Index(i), Eigen::Index(j)) = columns[j][i];
        }
        if (!std::isfinite(counts[i]))
            return fit;
        y(Eigen::Index(i)) = counts[i];
        weight(Eigen::Index(i)) = 1.0 / std::max(counts[i], 1.0);
    }
    // Two passes: weights from the counts themselves favour the points that fell low, so the
    // second pass weighs each point by the first fit's curve there (its expected variance).
    Eigen::VectorXd p;
    Eigen::MatrixXd covariance;
    Eigen::VectorXd fitted;
    for (int pass = 0; pass < 2; ++pass) {
        if (!solve_weighted(design, weight, y, p, covariance))
            return fit;
        fitted = design * p;
        if (pass == 0)
            weight = fitted.array().max(1.0).inverse().matrix();
    }
    const Eigen::VectorXd residual = y - fitted;
    fit.ok = true;
    fit.params.assign(p.data(), p.data() + p.size());
    fit.covariance.assign(k, std::vector<double>(k, 0.0));
    for (std::size_t a = 0; a < k; ++a) {
        fit.sigmas.push_back(std::sqrt(std::max(0.0, covariance(Eigen::Index(a), Eigen::Index(a)))));
        for (std::size_t b = 0; b < k; ++b)
            fit.covariance[a][b] = covariance(Eigen::Index(a), Eigen::Index(b));
    }
    fit.chi2 = residual.cwiseProduct(residual).dot(weight);
    fit.dof = int(n) - int(k);
    fit.p_value = chi2_p_value(fit.chi2, fit.dof);
    fit.fitted.assign(fitted.data(), fitted.data() + fitted.size());
    return fit;
}

Correlation correlation(const CoincidenceQuad& n) {
    const double same = std::max(0.0, n[0]) + std::max(0.0, n[1]);
    const double crossed = std::max(0.0, n[2]) + std::max(0.0, n[3]);
    const double total = same + crossed;
    if (!(total > 0))
        return {};
    // E = (S − C)/(S + C); with S and C Poisson, σ_E² = 4·S·C/(S + C)³.
    return {(same - crossed) / total, std::sqrt(4.0 * same * crossed / (total * total * total))};
}

Chsh chsh(const CoincidenceQuad& ab, const CoincidenceQuad& ab_prime, const CoincidenceQuad& a_prime_b,
          const CoincidenceQuad& a_prime_b_prime) {
    const Correlation e[] = {correlation(ab), correlation(ab_prime), correlation(a_prime_b),
                             correlation(a_prime_b_prime)};
    double variance = 0;
    for (const Correlation& c : e)
        variance += c.sigma * c.sigma;
    return {e[0].value - e[1].value + e[2].value + e[3].value, std::sqrt(variance)};
}

} // namespace orvane
