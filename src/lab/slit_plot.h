#pragma once
#include "engine/orvane_profile.h"
#include "lab_model/lab_data.h"
#include "lab_model/slit_scan.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// One plot of a slit lab's results panel: the predicted pattern in counts per second and its
// no-interference envelope, measured points scaled to the predicted peak, the user's scan
// points and the detector marker.
namespace SlitPlot {

struct Inputs {
    const OrvaneProfile* profile = nullptr;
    double scale = 0.0;                  // profile intensity → counts/s
    const ScanRecord* overlay = nullptr; // measured points for this plot, or none
    double x_mm = 0.0;                   // the detector
    QString title;
    QColor color;
    const QList<ScanPoint>* scan = nullptr;
    ScanKey key = ScanKey::Singles;
    double dwell = 0.5; // s per scan point
    // With realistic detectors: the prediction and its envelope as recorded (counts/s at the
    // profile's positions). The ideal prediction then stays beside them, dimmed.
    std::vector<double> recorded = {};
    std::vector<double> recorded_envelope = {};
    // Further curves (fits), drawn after the prediction and before the detector marker.
    std::vector<PatternPlot::Series> extra = {};
};

// The name of the dimmed ideal curve beside a recorded prediction.
inline const QString IDEAL_SERIES = QStringLiteral("ideal detectors");

// Factor that puts the overlay's peak at the model's: model ÷ overlay, 1 when either is 0.
double overlay_factor(double model_peak, double overlay_peak);
// The measured points scaled, in PINK, or WARNING on a plot drawn in PINK; with their ±√N bars
// (scaled alike) when the record carries its counts.
PatternPlot::PointSet overlay_points(const ScanRecord& overlay, double model_peak, const QColor& plot_color);
// The scan's counts as rates, each with its ±√N bar.
PatternPlot::PointSet scan_points(const QList<ScanPoint>& scan, ScanKey key, double dwell);

// A plot with the series, the points and the marker set, at least PLOT_MIN_HEIGHT tall,
// expanding in both directions.
PatternPlot* make(const Inputs& in, int min_height);

} // namespace SlitPlot
