// The pattern fit: its model is the engine's own pattern under an offset, a slit width and a
// loss of contrast; over many simulated scans its estimates scatter by their stated
// uncertainties and its p-values are uniform, at a few counts per point as at many.

#include "engine/orvane_pattern_fit.h"
#include "engine/orvane_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace orvane;
using P = PatternParameter;

namespace {

// The entangled labs' slits: 810 nm, 200 µm slits 400 µm apart, 0.32 m, a 200 µm detector slit.
constexpr double WAVELENGTH = 810e-9, SLIT_WIDTH = 200e-6, SEPARATION = 400e-6, DISTANCE = 0.32;
constexpr double DETECTOR = 200e-6, RANGE = 2e-3;

OrvaneScreen screen(double width = SLIT_WIDTH) {
    OrvaneScreen s;
    s.set_double_slit(WAVELENGTH, width, SEPARATION, DISTANCE, "A", "B");
    return s;
}

OrvaneSystem photon() {
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    return system;
}

// The engine's pattern at y − offset for slits of the given width, through the detector slit.
OrvaneProfile engine_pattern(double width) {
    return photon()
        .screen_profile("path", screen(width), OrvaneScreen::linspace(RANGE + 1e-3, 4001), {})
        ->box_convolve(DETECTOR);
}

PatternShape shape(double rate_scale = 1.0) {
    PatternShape s = *pattern_shape(photon(), "path", screen(), RANGE, {}, DETECTOR);
    s.rate_scale = rate_scale;
    s.predicted_visibility = engine_pattern(SLIT_WIDTH).visibility();
    return s;
}

std::vector<double> positions(int n = 41) {
    std::vector<double> x;
    for (int i = 0; i < n; ++i)
        x.push_back(-RANGE + 2.0 * RANGE * i / (n - 1));
    return x;
}

double incoherent_at(const OrvaneProfile& profile, double y) {
    const std::vector<double>& ys = profile.ys();
    const std::size_t j = std::size_t(std::upper_bound(ys.begin(), ys.end(), y) - ys.begin());
    if (j == 0 || j >= ys.size())
        return j == 0 ? profile.incoherent().front() : profile.incoherent().back();
    const double t = (y - ys[j - 1]) / (ys[j] - ys[j - 1]);
    return profile.incoherent()[j - 1] + t * (profile.incoherent()[j] - profile.incoherent()[j - 1]);
}

// The uncertainty on the side of the truth: the visibility's from its likelihood interval, the
// others' from the curvature.
double sigma_toward(const PatternFit& fit, std::size_t p, double truth) {
    if (p != P::VISIBILITY)
        return fit.sigma(p);
    const double v = fit.value(p);
    return truth > v ? fit.visibility_interval.upper - v : v - fit.visibility_interval.lower;
}

// Kolmogorov–Smirnov distance of sorted values from the uniform law on [0, 1].
double ks_uniform(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double d = 0.0;
    const double n = double(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        d = std::max({d, std::abs(v[i] - double(i) / n), std::abs(double(i + 1) / n - v[i])});
    return d;
}

} // namespace

// With nominal parameters the rebuilt pattern is the engine's; a wider slit, an offset and a
// partly coherent source give what the engine gives for them: the coherent pattern of that
// slit width, mixed with its envelope, shifted.
TEST(OrvanePatternFit, TheModelIsTheEnginesPatternUnderItsParameters) {
    const PatternShape s = shape();
    const double v0 = s.predicted_visibility;
    ASSERT_GT(v0, 0.8);
    const struct {
        const char* name;
        std::vector<double> p; // scale, background, visibility, offset, width
        double width, coherence;
    } cases[] = {
        {"nominal", {1.0, 0.0, v0, 0.0, 0.0}, SLIT_WIDTH, 1.0},
        {"3 % wider", {1.0, 0.0, v0, 0.0, 0.03}, 1.03 * SLIT_WIDTH, 1.0},
        {"centre 20 µm up", {1.0, 0.0, v0, 20e-6, 0.0}, SLIT_WIDTH, 1.0},
        {"90 % coherent, scaled, background, off centre",
         {2.5, 0.1, 0.9 * v0, -15e-6, -0.02},
         0.98 * SLIT_WIDTH,
         0.9},
        {"no fringes", {1.0, 0.0, 0.0, 0.0, 0.0}, SLIT_WIDTH, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OrvaneProfile truth = engine_pattern(c.width);
        const std::vector<double> xs = positions(81);
        const std::vector<double> rates = pattern_rates(s, c.p, xs);
        ASSERT_EQ(rates.size(), xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double y = xs[i] - c.p[P::OFFSET];
            const double expected = c.p[P::SCALE] * (c.coherence * truth.intensity_at(y) +
                                                     (1.0 - c.coherence) * incoherent_at(truth, y)) +
                                    c.p[P::BACKGROUND];
            EXPECT_NEAR(rates[i], expected, 1e-4 * c.p[P::SCALE]) << xs[i];
        }
    }
    EXPECT_TRUE(pattern_rates(s, {1.0, 0.0}, positions()).empty()); // parameters missing
}

// Pull distributions over a thousand simulated scans, at about ten counts per point (a short
// coincidence scan) and at ten thousand at the peak: each estimate's pull (fit − truth) / σ has
// mean 0 ± 0.1 and width 0.9 … 1.1, and the p-values pass a Kolmogorov–Smirnov test for
// uniformity at 1 %. The visibility's σ is its likelihood interval's side towards the truth.
TEST(OrvanePatternFit, PullsAreStandardAndPValuesUniformAtLowAndHighCounts) {
    const PatternShape s = shape();
    const std::vector<double> xs = positions();
    const struct {
        const char* name;
        double mean_counts, exposure, visibility, background_share;
        bool background_pull; // off its bound often enough to have a pull
    } regimes[] = {{"about 10 counts per point", 10.0, 0.5, 0.75, 0.05, false},
                   {"10⁴ counts at the peak", 4000.0, 1.0, 0.80, 0.02, true}};
    constexpr int RUNS = 1000;
    for (const auto& r : regimes) {
        SCOPED_TRACE(r.name);
        // The truth: rate scaled to the wanted counts, off centre, slits 3 % wide, partly coherent.
        std::vector<double> truth = {1.0, 0.0, r.visibility, 18e-6, 0.03};
        const std::vector<double> unit = pattern_rates(s, truth, xs);
        double sum = 0.0, peak = 0.0;
        for (double u : unit) {
            sum += u * r.exposure;
            peak = std::max(peak, u);
        }
        truth[P::SCALE] = r.mean_counts * double(xs.size()) / sum;
        truth[P::BACKGROUND] = r.background_share * truth[P::SCALE] * peak;
        const std::vector<double> rates = pattern_rates(s, truth, xs);
        const std::vector<double> exposure(xs.size(), r.exposure);

        std::vector<std::size_t> checked = {P::SCALE, P::VISIBILITY, P::OFFSET, P::WIDTH};
        if (r.background_pull)
            checked.push_back(P::BACKGROUND);
        std::vector<double> sum_pull(P::COUNT), sum_sq(P::COUNT), p_values;
        std::vector<int> used(P::COUNT);
        OrvaneRandom dice(0x5eed + 17 * std::uint64_t(r.mean_counts));
        for (int run = 0; run < RUNS; ++run) {
            std::vector<double> counts;
            for (double rate : rates)
                counts.push_back(double(dice.poisson(rate * r.exposure)));
            const PatternFit fit = fit_pattern(s, xs, counts, exposure);
            ASSERT_TRUE(fit.ok);
            p_values.push_back(fit.poisson.p_value);
            for (std::size_t p : checked) {
                if (fit.poisson.at_bound[p])
                    continue; // its limit is one-sided, not a pull
                const double pull = (fit.value(p) - truth[p]) / sigma_toward(fit, p, truth[p]);
                sum_pull[p] += pull;
                sum_sq[p] += pull * pull;
                ++used[p];
            }
        }
        for (std::size_t p : checked) {
            SCOPED_TRACE(int(p));
            ASSERT_GT(used[p], RUNS * 9 / 10);
            const double mean = sum_pull[p] / used[p];
            const double width = std::sqrt(sum_sq[p] / used[p] - mean * mean);
            EXPECT_NEAR(mean, 0.0, 0.1);
            EXPECT_GE(width, 0.9);
            EXPECT_LE(width, 1.1);
        }
        EXPECT_LT(ks_uniform(p_values), 1.628 / std::sqrt(double(RUNS)));
    }
}

// What the points cannot decide is refused, not guessed: too few points, counts that are not
// counts, a pattern without light; and a prediction without fringes holds the visibility at 0.
TEST(OrvanePatternFit, RefusesWhatThePointsCannotDecideAndFitsNoFringesWithoutThem) {
    const PatternShape s = shape(100.0);
    const std::vector<double> xs = positions();
    const std::vector<double> exposure(xs.size(), 1.0);
    std::vector<double> counts = pattern_rates(s, {1.0, 2.0, 0.8, 0.0, 0.0}, xs);
    for (double& n : counts)
        n = std::round(n);
    ASSERT_TRUE(fit_pattern(s, xs, counts, exposure).ok);

    const std::vector<double> five(xs.begin(), xs.begin() + 5);
    EXPECT_FALSE(fit_pattern(s, five, counts, exposure).ok);
    const std::vector<double> no_time(xs.size(), 0.0);
    EXPECT_FALSE(fit_pattern(s, xs, counts, no_time).ok);
    std::vector<double> broken = counts;
    broken[3] = NAN;
    EXPECT_FALSE(fit_pattern(s, xs, broken, exposure).ok);
    broken[3] = -1.0;
    EXPECT_FALSE(fit_pattern(s, xs, broken, exposure).ok);
    PatternShape dark = s;
    dark.rate_scale = 0.0;
    EXPECT_FALSE(fit_pattern(dark, xs, counts, exposure).ok);

    // One slit open: no fringes predicted, and none fitted; the rest still is.
    OrvaneSystem one;
    one.add_property("path", {"S"});
    one.slits("path", "S", {"A"});
    PatternShape single = *pattern_shape(one, "path", screen(), RANGE, {}, DETECTOR);
    single.rate_scale = 100.0;
    std::vector<double> envelope = pattern_rates(single, {1.0, 1.0, 0.0, 10e-6, 0.02}, xs);
    for (double& n : envelope)
        n = std::round(n);
    const PatternFit flat = fit_pattern(single, xs, envelope, exposure);
    ASSERT_TRUE(flat.ok);
    EXPECT_FALSE(flat.fringes);
    EXPECT_EQ(flat.value(P::VISIBILITY), 0.0);
    EXPECT_NEAR(flat.value(P::OFFSET), 10e-6, 4.0 * flat.sigma(P::OFFSET));
    EXPECT_EQ(flat.poisson.dof, int(xs.size()) - 4);
}

// Counts whose fringes lie beyond what a visibility can be — deeper than full contrast, or in
// anti-phase — leave the fitted visibility on its bound: the fit says so and gives a one-sided
// limit instead of a curvature error.
TEST(OrvanePatternFit, AVisibilityOnItsBoundGetsAOneSidedLimit) {
    const PatternShape s = shape(2000.0);
    const std::vector<double> xs = positions();
    const std::vector<double> exposure(xs.size(), 1.0);
    const struct {
        const char* name;
        double truth; // the fringes of the counts, as a visibility
        double bound;
    } cases[] = {{"past full contrast", 1.06, 1.0}, {"anti-phase fringes", -0.06, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> counts = pattern_rates(s, {1.0, 5.0, c.truth, 0.0, 0.0}, xs);
        for (double& n : counts)
            n = std::max(0.0, std::round(n));
        const PatternFit fit = fit_pattern(s, xs, counts, exposure);
        ASSERT_TRUE(fit.ok);
        ASSERT_TRUE(fit.visibility_at_bound());
        EXPECT_EQ(fit.value(P::VISIBILITY), c.bound);
        EXPECT_EQ(fit.sigma(P::VISIBILITY), 0.0);
        EXPECT_EQ(fit.poisson.dof, int(xs.size()) - 4);
        // Inside the allowed range, close to the bound.
        EXPECT_GT(fit.visibility_limit, 0.0);
        EXPECT_LT(fit.visibility_limit, 1.0);
        EXPECT_LT(std::abs(fit.visibility_limit - c.bound), 0.1);
    }
}
