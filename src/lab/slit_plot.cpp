/*
 * Turns a predicted profile, measured data and the user's scan into one plot widget in millimetres
 * and counts per second. make() drives the rest: it builds the curves, finds the highest predicted
 * value and hands that peak to overlay_points(), which scales the measured data to it, while
 * scan_points() converts raw counts to rates. The detector marker comes last because its height is
 * taken from the plot's own range. Each call returns a new widget without a parent, which the
 * caller has to place or delete.
 */
#include "lab/slit_plot.h"

#include "lab/plot_series.h"
#include "ui/theme/palette.h"

#include <algorithm>
#include <cmath>

namespace SlitPlot {

namespace {

constexpr double MODEL_WIDTH = 2.2;
constexpr double ENVELOPE_WIDTH = 1.5;
constexpr double ENVELOPE_ALPHA = 0.8;
constexpr double MARKER_WIDTH = 1.0;
constexpr double OVERLAY_RADIUS = 2.5;
constexpr double SCAN_RADIUS = 3.0;
constexpr double IDEAL_ALPHA = 0.35;
constexpr double IDEAL_WIDTH = 1.5;

QColor with_alpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

} // namespace

double overlay_factor(double model_peak, double overlay_peak) {
    return model_peak > 0.0 && overlay_peak > 0.0 ? model_peak / overlay_peak : 1.0;
}

PatternPlot::PointSet overlay_points(const ScanRecord& overlay, double model_peak, const QColor& plot_color) {
    // One factor for all points changes their height but not the contrast of the fringes. With a
    // model peak of 800 and an overlay peak of 200, k is 4 and a point at 50 is drawn at 200.
    const double k = overlay_factor(model_peak, overlay.peak);
    PatternPlot::PointSet set;
    set.xs = overlay.xs;
    set.ys.reserve(overlay.ys.size());
    for (double y : overlay.ys)
        set.ys.push_back(y * k);
    // Bars need a count and an exposure for every point; if either list is shorter, errors stays
    // empty. 400 counts in 2 s with k = 0.5 give a bar of 20 / 2 * 0.5 = 5.
    if (overlay.counts.size() >= overlay.ys.size() && overlay.exposure.size() >= overlay.ys.size())
        for (std::size_t i = 0; i < overlay.ys.size(); ++i)
            set.errors.push_back(overlay.exposure[i] > 0.0
                                     ? std::sqrt(std::max(0.0, overlay.counts[i])) / overlay.exposure[i] * k
                                     : 0.0);
    set.color = plot_color == Palette::PINK ? Palette::WARNING : Palette::PINK;
    set.radius = OVERLAY_RADIUS;
    set.name = PlotSeries::DATA_POINTS;
    return set;
}

PatternPlot::PointSet scan_points(const QList<ScanPoint>& scan, ScanKey key, double dwell) {
    PatternPlot::PointSet set;
    for (const ScanPoint& p : scan) {
        set.xs.push_back(p.x_mm);
        const double n = double(key == ScanKey::Singles ? p.n : p.nc);
        // 16 counts in a dwell of 0.5 s become 32 per second with a bar of 8.
        set.ys.push_back(dwell > 0.0 ? n / dwell : 0.0);
        set.errors.push_back(dwell > 0.0 ? std::sqrt(n) / dwell : 0.0);
    }
    set.color = Palette::SUCCESS;
    set.radius = SCAN_RADIUS;
    set.name = PlotSeries::SCAN_POINTS;
    return set;
}

PatternPlot* make(const Inputs& in, int min_height) {
    auto* plot = new PatternPlot;
    plot->setMinimumHeight(min_height);
    plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    plot->title = in.title;
    plot->x_label = QStringLiteral("distance on the screen (mm)");
    plot->y_label = QStringLiteral("counts / s");

    PatternPlot::Series model{
        .color = in.color, .width = MODEL_WIDTH, .name = QStringLiteral("quantum prediction")};
    PatternPlot::Series envelope{.color = with_alpha(Palette::TEXT_DIM, ENVELOPE_ALPHA),
                                 .width = ENVELOPE_WIDTH,
                                 .dashed = true,
                                 .name = QStringLiteral("no-interference envelope")};
    double model_peak = 0.0;
    if (in.profile) {
        const std::vector<double>& ys = in.profile->ys();
        const std::vector<double>& intensity = in.profile->intensity();
        const std::vector<double>& incoherent = in.profile->incoherent();
        for (size_t i = 0; i < ys.size(); ++i) {
            model.xs.push_back(ys[i] * 1000.0);
            envelope.xs.push_back(ys[i] * 1000.0);
            // A sample that the profile has no intensity for is drawn as 0, which keeps ys as long
            // as xs.
            model.ys.push_back(i < intensity.size() ? intensity[i] * in.scale : 0.0);
            envelope.ys.push_back(i < incoherent.size() ? incoherent[i] * in.scale : 0.0);
            model_peak = std::max(model_peak, model.ys.back());
        }
    }
    std::vector<PatternPlot::Series> series;
    // The recorded curve borrows the model's positions, so it is used only with exactly one value
    // per sample. Without a profile the model is empty and the test fails.
    const bool recorded = !in.recorded.empty() && in.recorded.size() == model.ys.size();
    if (recorded) {
        // The ideal curve stays for comparison, dimmed; the prediction is what the detector records.
        PatternPlot::Series ideal = model;
        ideal.color = with_alpha(in.color, IDEAL_ALPHA);
        ideal.width = IDEAL_WIDTH;
        ideal.name = IDEAL_SERIES;
        model.ys = in.recorded;
        if (in.recorded_envelope.size() == envelope.ys.size())
            envelope.ys = in.recorded_envelope;
        // Measured points must now meet the recorded peak. If the ideal peak is 1000, the recorded
        // one 800 and the overlay's 400, the factor is 2, not 2.5.
        model_peak = 0.0;
        for (double y : model.ys)
            model_peak = std::max(model_peak, y);
        series.push_back(std::move(ideal));
    }
    series.push_back(std::move(model));
    series.push_back(std::move(envelope));
    for (const PatternPlot::Series& extra : in.extra)
        series.push_back(extra);
    plot->set_series(series);

    std::vector<PatternPlot::PointSet> points;
    if (in.overlay)
        points.push_back(overlay_points(*in.overlay, model_peak, in.color));
    if (in.scan && !in.scan->isEmpty())
        points.push_back(scan_points(*in.scan, in.key, in.dwell));
    if (!points.empty())
        plot->set_points(std::move(points));

    // Curves and points have to be set before the range is read, so series is passed once without
    // the marker, and kept, then again with it.
    const double top = plot->y_range.to;
    series.push_back({.xs = {in.x_mm, in.x_mm},
                      .ys = {0.0, top},
                      .color = Palette::WARNING,
                      .width = MARKER_WIDTH,
                      .dashed = true,
                      .name = QStringLiteral("detector")});
    plot->set_series(std::move(series));
    return plot;
}

} // namespace SlitPlot
