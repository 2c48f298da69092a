#include "engine/orvane_pattern_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvane {

namespace {

using P = PatternParameter;

constexpr std::size_t MIN_POINTS = 6;
// The shape is sampled finely enough that interpolating a fringe is exact to 10⁻⁴, and far
// enough that an offset of a tenth of the envelope stays inside it.
constexpr int SHAPE_POINTS = 4001;
constexpr double MAX_OFFSET_ENVELOPES = 0.1;
// Below this the prediction has no fringes worth a visibility of their own.
constexpr double MIN_VISIBILITY = 1e-3;
// Eight-point Gauss–Legendre nodes and weights on [−1, 1]: exact for the envelope and fringes
// across a detector slit narrower than a fringe.
constexpr std::array<double, 8> NODES = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                         -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                         0.7966664774136267,  0.9602898564975363};
constexpr std::array<double, 8> WEIGHTS = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                           0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                           0.2223810344533745, 0.1012285362903763};

// Linear interpolation on evenly spaced positions (the shape's own), the end values beyond.
double interpolate(const std::vector<double>& ys, const std::vector<double>& f, double y) {
    const std::size_t n = std::min(ys.size(), f.size());
    if (n == 0)
        return 0.0;
    if (n == 1 || y <= ys.front())
        return f.front();
    const double at = (y - ys.front()) / (ys[n - 1] - ys.front()) * double(n - 1);
    if (!(at < double(n - 1)))
        return f[n - 1];
    const auto i = std::size_t(at);
    const double t = at - double(i);
    return f[i] + t * (f[i + 1] - f[i]);
}

double sinc2(double a) {
    if (std::abs(a) < 1e-8)
        return 1.0;
    const double s = std::sin(a) / a;
    return s * s;
}

// The pattern's intensity at y for a relative slit width (1 + width) and a fringe term
// scaled by `fringe`, averaged over the detector slit.
double intensity(const PatternShape& shape, double y, double width, double fringe) {
    const std::vector<double>& ys = shape.point_slits.ys();
    const double rate = std::numbers::pi * (1.0 + width) / shape.envelope_zero;
    const auto at = [&](double v) {
        const double weight = interpolate(ys, shape.point_slits.incoherent(), v);
        const double interference = interpolate(ys, shape.point_slits.intensity(), v) - weight;
        return sinc2(rate * v) * (weight + fringe * interference);
    };
    if (!(shape.detector_slit > 0.0))
        return at(y);
    double sum = 0.0;
    for (std::size_t k = 0; k < NODES.size(); ++k)
        sum += WEIGHTS[k] * at(y + 0.5 * shape.detector_slit * NODES[k]);
    return 0.5 * sum;
}

double fringe_factor(const PatternShape& shape, double visibility) {
    return shape.predicted_visibility >= MIN_VISIBILITY ? visibility / shape.predicted_visibility : 0.0;
}

} // namespace

std::optional<PatternShape> pattern_shape(const OrvaneSystem& system, std::string_view path,
                                          const OrvaneScreen& screen, double half_range, const Query& query,
                                          double detector_slit) {
    // Slits a millionth of their width: the envelope is flat across any screen, and what is
    // left is the interference the state makes.
    OrvaneScreen points = screen;
    points.set_slit_width(screen.slit_width() * 1e-6);
    const double reach = std::abs(half_range) + detector_slit + MAX_OFFSET_ENVELOPES * screen.envelope_zero();
    std::optional<OrvaneProfile> profile =
        system.screen_profile(path, points, OrvaneScreen::linspace(reach, SHAPE_POINTS), query);
    if (!profile || !(screen.envelope_zero() > 0.0))
        return std::nullopt;
    PatternShape shape;
    shape.point_slits = std::move(*profile);
    shape.envelope_zero = screen.envelope_zero();
    shape.detector_slit = std::max(0.0, detector_slit);
    return shape;
}

std::vector<double> pattern_rates(const PatternShape& shape, const std::vector<double>& p,
                                  const std::vector<double>& ys) {
    std::vector<double> out;
    if (p.size() < P::COUNT || !(shape.envelope_zero > 0.0))
        return out;
    const double fringe = fringe_factor(shape, p[P::VISIBILITY]);
    out.reserve(ys.size());
    for (double y : ys)
        out.push_back(p[P::SCALE] * shape.rate_scale *
                          intensity(shape, y - p[P::OFFSET], p[P::WIDTH], fringe) +
                      p[P::BACKGROUND]);
    return out;
}

PatternFit fit_pattern(const PatternShape& shape, const std::vector<double>& x,
                       const std::vector<double>& counts, const std::vector<double>& exposure, int replicas) {
    PatternFit out;
    std::vector<double> xs, ns, ts;
    for (std::size_t i = 0; i < x.size() && i < counts.size() && i < exposure.size(); ++i)
        if (exposure[i] > 0.0 && std::isfinite(x[i])) {
            xs.push_back(x[i]);
            ns.push_back(counts[i]);
            ts.push_back(exposure[i]);
        }
    if (xs.size() < MIN_POINTS || !(shape.envelope_zero > 0.0) || !(shape.rate_scale > 0.0) ||
        shape.point_slits.ys().empty())
        return out;
    out.fringes = shape.predicted_visibility >= MIN_VISIBILITY;

    // Starts: the prediction's shape scaled to the counts, a little background.
    const double v0 = out.fringes ? std::clamp(shape.predicted_visibility, 0.05, 0.95) : 0.0;
    const std::vector<double> nominal = pattern_rates(shape, {1.0, 0.0, v0, 0.0, 0.0}, xs);
    double counted = 0.0, expected = 0.0, peak = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        counted += ns[i];
        expected += nominal[i] * ts[i];
        peak = std::max(peak, nominal[i]);
    }
    if (!(expected > 0.0) || !(peak > 0.0))
        return out;
    const double scale = std::max(counted / expected, 1e-6);
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<FitParameter> params(P::COUNT);
    params[P::SCALE] = {.start = scale, .lower = 0.0, .upper = inf, .scale = 0.05 * scale};
    params[P::BACKGROUND] = {
        .start = 0.02 * scale * peak, .lower = 0.0, .upper = inf, .scale = 0.02 * scale * peak};
    params[P::VISIBILITY] = {.start = v0, .lower = 0.0, .upper = 1.0, .scale = 0.05, .fixed = !out.fringes};
    params[P::OFFSET] = {.start = 0.0, .scale = 0.01 * shape.envelope_zero};
    params[P::WIDTH] = {.start = 0.0, .lower = -0.5, .upper = 0.5, .scale = 0.02};

    const CountModel model = [&](const std::vector<double>& p) {
        std::vector<double> mu = pattern_rates(shape, p, xs);
        for (std::size_t i = 0; i < mu.size(); ++i)
            mu[i] *= ts[i];
        return mu;
    };
    out.poisson = fit_poisson(model, ns, params, replicas);
    out.ok = out.poisson.ok;
    if (out.visibility_at_bound())
        out.visibility_limit = one_sided_limit(model, ns, params, out.poisson, P::VISIBILITY);
    else if (out.ok && out.fringes)
        out.visibility_interval = profile_interval(model, ns, params, out.poisson, P::VISIBILITY);
    return out;
}

} // namespace orvane
