/*
 * Turns what a plot shows into result series: curves become predictions and point sets become
 * data, each name prefixed with the plot's title if it has one.
 */
#include "lab/plot_series.h"

#include "ui/widget_kit/pattern_plot.h"

#include <algorithm>

namespace PlotSeries {

void record(LabResults& results, const PatternPlot& plot, const QString& x_unit, const QString& y_unit,
            const QString& data_name) {
    const QString prefix = plot.title.isEmpty() ? QString() : plot.title + QStringLiteral(": ");
    const auto add = [&](LabResults::SeriesKind kind, const QString& name, const std::vector<double>& xs,
                         const std::vector<double>& ys) {
        // Lists of unequal length are cut to the shorter one, so each x keeps its y.
        const size_t n = std::min(xs.size(), ys.size());
        results.add_series({.kind = kind,
                            .name = prefix + name,
                            .x_unit = x_unit,
                            .y_unit = y_unit,
                            .xs = {xs.begin(), xs.begin() + qsizetype(n)},
                            .ys = {ys.begin(), ys.begin() + qsizetype(n)}});
    };
    for (const PatternPlot::Series& s : plot.series) {
        // A dashed vertical line such as xs {0.3, 0.3} counts as the marker; the size test comes
        // first so that both elements exist.
        const bool marker = s.xs.size() == 2 && s.dashed && s.xs[0] == s.xs[1];
        if (!marker)
            add(LabResults::SeriesKind::Prediction, s.name, s.xs, s.ys);
    }
    for (const PatternPlot::PointSet& set : plot.points) {
        if (set.name == SCAN_POINTS)
            continue;
        // data_name replaces only the standard name; other point sets keep their own.
        const bool lab_data = set.name == DATA_POINTS && !data_name.isEmpty();
        add(LabResults::SeriesKind::Data, lab_data ? data_name : set.name, set.xs, set.ys);
    }
}

} // namespace PlotSeries
