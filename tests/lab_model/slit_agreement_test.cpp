// The agreement of counted points with a slit lab's prediction: the fitted visibility against
// the predicted one, χ² and its p-value, and the texts the results panel shows.

#include "lab_model/slit_agreement.h"

#include "engine/orvane_random.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_system.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The lab's pattern of experiment 2 (808 nm, 200 µm slits 400 µm apart, 0.5 m) over ±3 mm,
// through a 200 µm detector slit; one open slit gives the envelope alone.
OrvaneProfile pattern(const std::vector<std::string>& open, double distance_m = 0.5) {
    OrvaneScreen screen;
    screen.set_double_slit(808e-9, 200e-6, 400e-6, distance_m, "A", "B");
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", open);
    return system.screen_profile("path", screen, OrvaneScreen::linspace(0.003, 481), {})
        ->box_convolve(200e-6);
}

// A scan of 41 points over ±3 mm, 0.5 s each, of light that interferes to the share `coherence`
// (the rest adds the envelope), at `peak` counts per second, over a background.
QList<ScanPoint> scan_of(const OrvaneProfile& p, double coherence, double peak, double background,
                         OrvaneRandom& dice) {
    double top = 0.0;
    for (double v : p.intensity())
        top = std::max(top, v);
    const double dwell = 0.5;
    QList<ScanPoint> scan;
    for (int i = 0; i < 41; ++i) {
        const double x_mm = -3.0 + 6.0 * i / 40.0;
        double inc = 0.0;
        for (std::size_t k = 1; k < p.ys().size(); ++k)
            if (p.ys()[k] >= x_mm * 1e-3) {
                const double t = (x_mm * 1e-3 - p.ys()[k - 1]) / (p.ys()[k] - p.ys()[k - 1]);
                inc = p.incoherent()[k - 1] + t * (p.incoherent()[k] - p.incoherent()[k - 1]);
                break;
            }
        const double shape = coherence * p.intensity_at(x_mm * 1e-3) + (1.0 - coherence) * inc;
        const double mean = (peak * shape / top + background) * dwell;
        scan.append({x_mm, dice.poisson(mean), 0});
    }
    return scan;
}

// Over many scans the fitted visibility scatters about the truth by its own stated uncertainty,
// whatever the coherence, and the p-values spread as they should.
TEST(SlitAgreement, AScanGivesTheVisibilityOfItsLightWithinItsUncertainty) {
    const OrvaneProfile p = pattern({"A", "B"});
    const double predicted = p.visibility();
    EXPECT_NEAR(predicted, 0.94, 0.005); // the detector slit alone lowers it from 1
    for (const double coherence : {1.0, 0.9, 0.6}) {
        SCOPED_TRACE(coherence);
        double pull_sum = 0.0, pull_sq = 0.0, p_sum = 0.0;
        constexpr int runs = 300;
        for (int seed = 1; seed <= runs; ++seed) {
            OrvaneRandom dice(std::uint64_t(seed) * 65537);
            const auto points = SlitAgreement::from_scan(scan_of(p, coherence, 1200.0, 300.0, dice),
                                                         SlitPlot::ScanKey::Singles, 0.5);
            const SlitAgreement::Result fit = SlitAgreement::fit(p, points);
            ASSERT_TRUE(fit.ok);
            ASSERT_TRUE(fit.fringes);
            EXPECT_EQ(fit.used, 41);
            EXPECT_EQ(fit.dof, 38);
            const double pull = (fit.visibility - coherence * predicted) / fit.visibility_sigma;
            pull_sum += pull;
            pull_sq += pull * pull;
            p_sum += fit.p_value / runs;
        }
        const double mean = pull_sum / runs;
        EXPECT_NEAR(mean, 0.0, 0.2);
        EXPECT_NEAR(std::sqrt(pull_sq / runs - mean * mean), 1.0, 0.15);
        EXPECT_NEAR(p_sum, 0.5, 0.06);
    }
}

TEST(SlitAgreement, TheFittedCurveFollowsThePointsPerSecond) {
    const OrvaneProfile p = pattern({"A", "B"});
    OrvaneRandom dice(11);
    const QList<ScanPoint> scan = scan_of(p, 0.9, 2000.0, 100.0, dice);
    const SlitAgreement::Result fit =
        SlitAgreement::fit(p, SlitAgreement::from_scan(scan, SlitPlot::ScanKey::Singles, 0.5));
    ASSERT_TRUE(fit.ok);
    ASSERT_EQ(fit.curve_mm.size(), p.ys().size());
    EXPECT_DOUBLE_EQ(fit.curve_mm.front(), -3.0);
    // At the centre the curve stands near the centre point's rate (2100 /s before noise).
    const double centre = fit.curve_rates[fit.curve_rates.size() / 2];
    EXPECT_NEAR(centre, double(scan[20].n) / 0.5, 4.0 * std::sqrt(double(scan[20].n)) / 0.5);
}

TEST(SlitAgreement, WithoutPredictedFringesOnlyTheShapeIsJudged) {
    const OrvaneProfile envelope = pattern({"A"});
    EXPECT_LT(envelope.visibility(), 1e-9);
    OrvaneRandom dice(3);
    const auto points =
        SlitAgreement::from_scan(scan_of(envelope, 1.0, 800.0, 50.0, dice), SlitPlot::ScanKey::Singles, 0.5);
    const SlitAgreement::Result fit = SlitAgreement::fit(envelope, points);
    ASSERT_TRUE(fit.ok);
    EXPECT_FALSE(fit.fringes);
    EXPECT_EQ(fit.dof, 39);
    EXPECT_TRUE(SlitAgreement::text(fit).startsWith(QStringLiteral("no fringes predicted · χ²/dof = ")));

    // The double-slit prediction against points without fringes: the fit finds no fringe depth.
    const SlitAgreement::Result none = SlitAgreement::fit(pattern({"A", "B"}), points);
    ASSERT_TRUE(none.ok);
    EXPECT_NEAR(none.visibility, 0.0, 3.0 * none.visibility_sigma);
    // Fringes of another spacing (the detector at 0.7 m) cannot be fitted: refused by the χ².
    OrvaneRandom other(4);
    const SlitAgreement::Result wrong = SlitAgreement::fit(
        pattern({"A", "B"}),
        SlitAgreement::from_scan(scan_of(pattern({"A", "B"}, 0.7), 1.0, 800.0, 50.0, other),
                                 SlitPlot::ScanKey::Singles, 0.5));
    ASSERT_TRUE(wrong.ok);
    EXPECT_LT(wrong.p_value, 1e-3);
}

TEST(SlitAgreement, PointsOutsideThePatternOrTooFewAreNotFitted) {
    const OrvaneProfile p = pattern({"A", "B"});
    SlitAgreement::Points points{
        {-5.0, -4.0, 0.0, 0.5, 1.0, 4.0}, {10, 10, 300, 200, 250, 10}, {1, 1, 1, 1, 1, 1}};
    SlitAgreement::Result fit = SlitAgreement::fit(p, points);
    EXPECT_FALSE(fit.ok);
    EXPECT_EQ(fit.used, 3);
    EXPECT_EQ(SlitAgreement::text(fit), QStringLiteral("too few points in the pattern to fit"));
    EXPECT_FALSE(SlitAgreement::fit(p, {}).ok);

    // A data set carries its counts and seconds; one without them gives no points.
    ScanRecord overlay;
    overlay.xs = {0.0, 1.0};
    overlay.ys = {5.0, 6.0};
    EXPECT_TRUE(SlitAgreement::from_overlay(overlay).x_mm.empty());
    overlay.counts = {100.0, 120.0};
    overlay.exposure = {20.0, 20.0};
    EXPECT_EQ(SlitAgreement::from_overlay(overlay).counts, (std::vector<double>{100.0, 120.0}));
}

TEST(SlitAgreement, TheAgreementLineAsThePanelWritesIt) {
    SlitAgreement::Result fit;
    fit.ok = fit.fringes = true;
    fit.used = 41;
    fit.visibility = 0.9123;
    fit.visibility_sigma = 0.0211;
    fit.predicted = 0.9387;
    fit.chi2 = 41.8;
    fit.dof = 38;
    fit.p_value = 0.3071;
    EXPECT_EQ(SlitAgreement::text(fit),
              QStringLiteral("V = 0.91 ± 0.02 (predicted 0.94) · χ²/dof = 1.1, p = 0.31"));
    const struct {
        double p;
        const char* text;
    } cases[] = {{0.3071, "p = 0.31"},
                 {0.01, "p = 0.01"},
                 {0.0042, "p = 0.004"},
                 {2e-5, "p < 0.001"},
                 {1.0, "p = 1.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(SlitAgreement::p_text(c.p), QString::fromUtf8(c.text)) << c.p;
}

} // namespace
