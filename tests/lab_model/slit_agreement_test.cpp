// The agreement of counted points with a slit lab's prediction: the fitted visibility against
// the predicted one, the apparatus's offset and slit width, χ² and its p-value, and the texts
// the results panel shows. (The statistics of the fit itself are the engine's tests.)

#include "lab_model/slit_agreement.h"

#include "engine/orvane_random.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_system.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

OrvaneScreen screen(double width_m = 200e-6, double distance_m = 0.5) {
    OrvaneScreen s;
    s.set_double_slit(808e-9, width_m, 400e-6, distance_m, "A", "B");
    return s;
}

OrvaneSystem photon(const std::vector<std::string>& open) {
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", open);
    return system;
}

// The lab's pattern of experiment 2 (808 nm, 200 µm slits 400 µm apart, 0.5 m) over ±3 mm,
// through a 200 µm detector slit; one open slit gives the envelope alone.
OrvaneProfile pattern(const std::vector<std::string>& open, double width_m = 200e-6,
                      double distance_m = 0.5) {
    return photon(open)
        .screen_profile("path", screen(width_m, distance_m), OrvaneScreen::linspace(0.004, 641), {})
        ->box_convolve(200e-6);
}

// The prediction as a lab makes it: its shape for the fit, peak at `peak` counts per second.
std::optional<orvane::PatternShape> prediction(const std::vector<std::string>& open, double peak = 1000.0) {
    const OrvaneProfile nominal = pattern(open);
    std::optional<orvane::PatternShape> shape =
        orvane::pattern_shape(photon(open), "path", screen(), 0.003, {}, 200e-6);
    shape->rate_scale = peak / nominal.max();
    shape->predicted_visibility = nominal.visibility();
    return shape;
}

const std::vector<double>& ys() {
    static const std::vector<double> positions = OrvaneScreen::linspace(0.003, 481);
    return positions;
}

// A scan of 41 points over ±3 mm, 0.5 s each, of light through slits of the given width whose
// pattern centre lies `offset` (m) off, that interferes to the share `coherence` (the rest adds
// the envelope), at `peak` counts per second, over a background.
QList<ScanPoint> scan_of(const OrvaneProfile& p, double coherence, double peak, double background,
                         double offset, OrvaneRandom& dice) {
    QList<ScanPoint> scan;
    for (int i = 0; i < 41; ++i) {
        const double x_mm = -3.0 + 6.0 * i / 40.0;
        const double y = x_mm * 1e-3 - offset;
        double inc = 0.0;
        for (std::size_t k = 1; k < p.ys().size(); ++k)
            if (p.ys()[k] >= y) {
                const double t = (y - p.ys()[k - 1]) / (p.ys()[k] - p.ys()[k - 1]);
                inc = p.incoherent()[k - 1] + t * (p.incoherent()[k] - p.incoherent()[k - 1]);
                break;
            }
        const double shape = coherence * p.intensity_at(y) + (1.0 - coherence) * inc;
        scan.append({x_mm, dice.poisson((peak * shape / p.max() + background) * 0.5), 0});
    }
    return scan;
}

// The line as it reads: its parts are glued with no-break spaces so that a narrow panel
// wraps it between them.
QString shown(const SlitAgreement::Result& fit) {
    return SlitAgreement::text(fit).replace(QChar(0x00a0), u' ').remove(QChar(0x2060));
}

SlitAgreement::Points points_of(const QList<ScanPoint>& scan) {
    return SlitAgreement::from_scan(scan, SlitPlot::ScanKey::Singles, 0.5);
}

// The apparatus of the sample data: slits 3 % wide, the centre 25 µm off, 90 % coherent light.
// The fit finds all three within its uncertainties and passes the scan; the line says so.
TEST(SlitAgreement, APlantedOffsetWidthAndCoherenceAreRecovered) {
    const OrvaneProfile truth = pattern({"A", "B"}, 206e-6);
    const auto shape = prediction({"A", "B"});
    double passed = 0;
    constexpr int runs = 50;
    for (int seed = 1; seed <= runs; ++seed) {
        SCOPED_TRACE(seed);
        OrvaneRandom dice(std::uint64_t(seed) * 65537);
        const SlitAgreement::Result fit =
            SlitAgreement::fit(shape, ys(), points_of(scan_of(truth, 0.9, 4000.0, 200.0, 25e-6, dice)));
        ASSERT_TRUE(fit.ok);
        ASSERT_TRUE(fit.fringes);
        EXPECT_EQ(fit.used, 41);
        EXPECT_EQ(fit.dof, 36);
        EXPECT_EQ(fit.replicas, orvane::BOOTSTRAP_REPLICAS);
        EXPECT_NEAR(fit.offset_um, 25.0, 4.0 * fit.offset_sigma_um);
        EXPECT_NEAR(fit.width_percent, 3.0, 4.0 * fit.width_sigma_percent);
        EXPECT_NEAR(fit.visibility, 0.9 * truth.visibility(), 4.0 * fit.visibility_sigma);
        passed += fit.p_value > 0.01 ? 1 : 0;
    }
    EXPECT_GE(passed, runs - 3);
}

TEST(SlitAgreement, TheFittedCurveFollowsThePointsPerSecond) {
    OrvaneRandom dice(11);
    const QList<ScanPoint> scan = scan_of(pattern({"A", "B"}), 0.9, 2000.0, 100.0, 0.0, dice);
    const SlitAgreement::Result fit = SlitAgreement::fit(prediction({"A", "B"}), ys(), points_of(scan));
    ASSERT_TRUE(fit.ok);
    ASSERT_EQ(fit.curve_mm.size(), ys().size());
    ASSERT_EQ(fit.curve_rates.size(), ys().size());
    EXPECT_DOUBLE_EQ(fit.curve_mm.front(), -3.0);
    // At the centre the curve stands near the centre point's rate (2100 /s before noise).
    const double centre = fit.curve_rates[fit.curve_rates.size() / 2];
    EXPECT_NEAR(centre, double(scan[20].n) / 0.5, 4.0 * std::sqrt(double(scan[20].n)) / 0.5);
}

TEST(SlitAgreement, WithoutPredictedFringesTheShapeIsJudgedAndOtherFringesAreRefused) {
    OrvaneRandom dice(3);
    const SlitAgreement::Points flat = points_of(scan_of(pattern({"A"}), 1.0, 800.0, 50.0, 10e-6, dice));
    const SlitAgreement::Result fit = SlitAgreement::fit(prediction({"A"}), ys(), flat);
    ASSERT_TRUE(fit.ok);
    EXPECT_FALSE(fit.fringes);
    EXPECT_EQ(fit.dof, 37);
    EXPECT_TRUE(shown(fit).startsWith(QStringLiteral("no fringes predicted · centre ")))
        << shown(fit).toStdString();

    // The double-slit prediction against points without fringes: the fit finds no fringe depth.
    const SlitAgreement::Result none = SlitAgreement::fit(prediction({"A", "B"}), ys(), flat);
    ASSERT_TRUE(none.ok);
    EXPECT_LT(none.visibility_at_bound ? none.visibility_limit : none.visibility, 0.1);
    // Fringes of another spacing (the detector at 0.7 m) cannot be fitted: refused by the χ².
    OrvaneRandom other(4);
    const SlitAgreement::Result wrong = SlitAgreement::fit(
        prediction({"A", "B"}), ys(),
        points_of(scan_of(pattern({"A", "B"}, 200e-6, 0.7), 1.0, 800.0, 50.0, 0.0, other)));
    ASSERT_TRUE(wrong.ok);
    EXPECT_LT(wrong.p_value, 1e-2);
    const SlitAgreement::Result nothing = SlitAgreement::fit(std::nullopt, ys(), flat);
    EXPECT_FALSE(nothing.ok); // no light predicted (a wall, an unplugged cable): nothing to fit
    EXPECT_EQ(shown(nothing), QStringLiteral("no counts predicted here: nothing to fit"));
}

TEST(SlitAgreement, PointsOutsideThePatternOrTooFewAreNotFitted) {
    const auto shape = prediction({"A", "B"});
    SlitAgreement::Points points{{-5.0, -4.0, 0.0, 0.5, 1.0, 1.5, 2.0, 4.0},
                                 {10, 10, 300, 200, 250, 100, 30, 10},
                                 {1, 1, 1, 1, 1, 1, 1, 1}};
    SlitAgreement::Result fit = SlitAgreement::fit(shape, ys(), points);
    EXPECT_FALSE(fit.ok);
    EXPECT_EQ(fit.used, 5);
    EXPECT_EQ(shown(fit), QStringLiteral("too few points in the pattern to fit"));
    EXPECT_FALSE(SlitAgreement::fit(shape, ys(), {}).ok);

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
    fit.offset_um = 18.3;
    fit.offset_sigma_um = 2.1;
    fit.width_percent = 3.14;
    fit.width_sigma_percent = 0.42;
    fit.chi2 = 39.6;
    fit.dof = 36;
    fit.p_value = 0.3071;
    EXPECT_EQ(shown(fit), QStringLiteral("V = 0.91 ± 0.02 (predicted 0.94) · centre +18 ± 2 µm, "
                                         "width +3.1 ± 0.4 % · χ²/dof = 1.1, p = 0.31"));
    // It wraps only between its parts, and after the comma between centre and width.
    EXPECT_EQ(SlitAgreement::text(fit).count(u' '), 5);
    // The likelihood's own interval: shown as ± where both sides round alike, else as two.
    fit.visibility_minus = 0.0214;
    fit.visibility_plus = 0.0191;
    EXPECT_TRUE(shown(fit).startsWith(QStringLiteral("V = 0.91 ± 0.02 (predicted")));
    fit.visibility_minus = 0.0452;
    EXPECT_TRUE(shown(fit).startsWith(QStringLiteral("V = 0.91 +0.02 −0.05 (predicted")))
        << shown(fit).toStdString();
    // Departures below nominal keep their sign; a visibility on a bound gives its 95 % limit.
    fit.offset_um = -7.6;
    fit.width_percent = -0.04;
    fit.visibility_at_bound = true;
    fit.visibility = 1.0;
    fit.visibility_limit = 0.9712;
    EXPECT_EQ(shown(fit), QStringLiteral("V > 0.97 (95 %; predicted 0.94) · centre -8 ± 2 µm, "
                                         "width 0.0 ± 0.4 % · χ²/dof = 1.1, p = 0.31"));
    fit.visibility = 0.0;
    fit.visibility_limit = 0.031;
    EXPECT_TRUE(shown(fit).startsWith(QStringLiteral("V < 0.03 (95 %; predicted 0.94)")));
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
