/*
 * Checks how a double-slit profile, a measured overlay and a list of scan points become the
 * curves, point sets and ranges of a plot. The expected curves are not written down as numbers:
 * they come from a profile the engine computes, multiplied by the scale handed to the plot. The
 * overlay scaling is tested alone first, then all inputs go through SlitPlot::make together, and a
 * last test repeats that with a scale of zero. The plots come back as bare pointers, so each test
 * takes ownership of its own.
 */
#include "lab/slit_plot.h"

#include "engine/orvane_screen.h"
#include "engine/orvane_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The double-slit pattern of one photon, 0.5 m behind slits 200 µm wide and 400 µm apart.
OrvaneProfile double_slit() {
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"}, 1.0, 0.0, "");
    OrvaneScreen screen;
    // Lengths are in metres. The names A and B tie the two slits of the geometry to the paths that
    // slits() made out of S.
    screen.set_double_slit(808e-9, 200e-6, 400e-6, 0.5, "A", "B");
    // 481 points over ±3 mm are 0.0125 mm apart and put index 240 exactly on the centre, which the
    // tests below read. An even number of points would have none there.
    return *system.screen_profile("path", screen, OrvaneScreen::linspace(0.003, 481), {});
}

ScanRecord measured(std::vector<double> xs, std::vector<double> ys) {
    ScanRecord r{.xs = std::move(xs), .ys = std::move(ys)};
    // The count is taken from r.xs, because the parameter xs has already been moved from.
    r.n = int(r.xs.size());
    // An empty scan gets peak 0, as max_element would return the end iterator, which must not be
    // dereferenced.
    r.peak = r.ys.empty() ? 0.0 : *std::max_element(r.ys.begin(), r.ys.end());
    return r;
}

// The list must not be empty.
double largest(const std::vector<double>& ys) { return *std::max_element(ys.begin(), ys.end()); }

} // namespace

TEST(SlitPlot, OverlayIsScaledSoThatItsPeakMeetsThePredictedPeak) {
    struct Case {
        double model_peak, overlay_peak, factor;
    };
    // 600 ÷ 150 gives 4. A peak of zero on either side gives 1: the plain quotient would flatten
    // the overlay to zero in the second case and divide by zero in the third.
    for (const Case& c : {Case{600.0, 150.0, 4.0}, Case{0.0, 150.0, 1.0}, Case{600.0, 0.0, 1.0}}) {
        SCOPED_TRACE(c.model_peak);
        EXPECT_DOUBLE_EQ(SlitPlot::overlay_factor(c.model_peak, c.overlay_peak), c.factor);
    }
    // The peak of 150 is raised to 600, so every rate is multiplied by 4: 50 becomes 200 and 75
    // becomes 300.
    const ScanRecord overlay = measured({-0.1, 0.0, 0.1}, {50.0, 150.0, 75.0});
    const PatternPlot::PointSet points = SlitPlot::overlay_points(overlay, 600.0, Palette::ACCENT_SOFT);
    EXPECT_EQ(points.xs, overlay.xs);
    EXPECT_EQ(points.ys, (std::vector<double>{200.0, 600.0, 300.0}));
    EXPECT_EQ(points.color, Palette::PINK);
    EXPECT_DOUBLE_EQ(points.radius, 2.5);
    // On a plot drawn in pink the measured points turn amber to stay visible.
    EXPECT_EQ(SlitPlot::overlay_points(overlay, 600.0, Palette::PINK).color, Palette::WARNING);
}

TEST(SlitPlot, PredictionEnvelopeScanAndDetectorMarker) {
    const OrvaneProfile profile = double_slit();
    const ScanRecord overlay = measured({0.0, 0.5}, {10.0, 20.0});
    // Each scan point holds a position and two counts. The key chosen below picks the last one, so
    // with a dwell of 0.5 s the 3 and 5 become 6 and 10 per second, and the 40 and 60 must not
    // show up.
    const QList<ScanPoint> scan{{-3.0, 40, 3}, {-2.85, 60, 5}};
    const double k = 1000.0;
    std::unique_ptr<PatternPlot> plot(SlitPlot::make({.profile = &profile,
                                                      .scale = k,
                                                      .overlay = &overlay,
                                                      .x_mm = 0.75,
                                                      .color = Palette::ACCENT_SOFT,
                                                      .scan = &scan,
                                                      .key = SlitPlot::ScanKey::Coincidences,
                                                      .dwell = 0.5},
                                                     170));
    EXPECT_EQ(plot->minimumHeight(), 170);
    EXPECT_EQ(plot->x_label, QStringLiteral("distance on the screen (mm)"));
    EXPECT_EQ(plot->y_label, QStringLiteral("counts / s"));
    // The series are reached by index below, so their number and order are part of what the test
    // fixes.
    ASSERT_EQ(plot->series.size(), 3u);
    const PatternPlot::Series& model = plot->series[0];
    const PatternPlot::Series& envelope = plot->series[1];
    const PatternPlot::Series& marker = plot->series[2];
    EXPECT_EQ(model.name, QStringLiteral("quantum prediction"));
    EXPECT_DOUBLE_EQ(model.width, 2.2);
    EXPECT_DOUBLE_EQ(model.xs.front(), -3.0);
    EXPECT_DOUBLE_EQ(model.ys[240], profile.intensity()[240] * k);
    EXPECT_EQ(envelope.name, QStringLiteral("no-interference envelope"));
    EXPECT_TRUE(envelope.dashed);
    EXPECT_DOUBLE_EQ(envelope.ys[240], profile.incoherent()[240] * k);

    // The marker reaches the top of the range the curves gave (1.08 × their peak); the plot
    // then fits that marker, so the final top is 1.08 times higher again.
    const double top = 1.08 * largest(model.ys);
    EXPECT_EQ(marker.name, QStringLiteral("detector"));
    EXPECT_TRUE(marker.dashed);
    EXPECT_EQ(marker.color, Palette::WARNING);
    EXPECT_EQ(marker.xs, (std::vector<double>{0.75, 0.75}));
    EXPECT_NEAR(marker.ys[1], top, 1e-9 * top);
    // Seen from the curves, the final top is 1.08 × 1.08 = 1.1664 times their peak.
    EXPECT_NEAR(plot->y_range.to, 1.08 * top, 1e-9 * top);

    ASSERT_EQ(plot->points.size(), 2u);
    // The overlay's second point is its highest, 20, so after scaling it must sit on the highest
    // point of the prediction.
    EXPECT_NEAR(plot->points[0].ys[1], largest(model.ys), 1e-9 * top);
    const PatternPlot::PointSet& green = plot->points[1];
    EXPECT_EQ(green.color, Palette::SUCCESS);
    EXPECT_DOUBLE_EQ(green.radius, 3.0);
    EXPECT_EQ(green.xs, (std::vector<double>{-3.0, -2.85}));
    EXPECT_EQ(green.ys, (std::vector<double>{6.0, 10.0})); // the coincidence counts per second
}

TEST(SlitPlot, WithTheShutterClosedTheCurvesAreFlatAndOverlaysKeepTheirRates) {
    const OrvaneProfile profile = double_slit();
    const ScanRecord overlay = measured({0.0}, {150.0});
    std::unique_ptr<PatternPlot> plot(SlitPlot::make(
        {.profile = &profile, .scale = 0.0, .overlay = &overlay, .x_mm = 0.0, .color = Palette::ACCENT_SOFT},
        170));
    EXPECT_EQ(largest(plot->series[0].ys), 0.0);
    EXPECT_EQ(largest(plot->series[1].ys), 0.0);
    EXPECT_DOUBLE_EQ(plot->series[2].ys[1], 1.0); // the marker up to the (0, 1) range of flat curves
    EXPECT_DOUBLE_EQ(plot->y_range.to, 1.08);
    // No scan was passed, so only the overlay's point set is there.
    ASSERT_EQ(plot->points.size(), 1u);
    // With a predicted peak of 0 the factor is 1 and the point stays at 150, far above the range
    // top of 1.08: measured points take no part in fitting the range.
    EXPECT_EQ(plot->points[0].ys, (std::vector<double>{150.0}));
}
