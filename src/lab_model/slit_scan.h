#pragma once
#include <QList>
#include <QtGlobal>
#include <functional>

// One point of a detector scan: where the detector stood and what it counted there.
struct ScanPoint {
    double x_mm = 0.0;
    qint64 n = 0;  // the scanning detector's count
    qint64 nc = 0; // the coincidence count, 0 without a coincidence channel

    bool operator==(const ScanPoint&) const = default;
};

namespace SlitPlot {
// Which count of a scan point a plot shows.
enum class ScanKey { Singles, Coincidences };
} // namespace SlitPlot

// The motorised scan of a slit lab: `steps` points from −range to +range in equal steps, each
// counted for `dwell` seconds. It keeps the timing and the points; the lab moves the detector
// and draws the counts.
class SlitScan final {
public:
    static constexpr int STEPS = 41;
    static constexpr double DWELL = 0.5; // s

    enum class Step {
        Waiting,  // still counting at the current point
        Counted,  // a point was taken; the detector moves on to position(index())
        Finished, // the last point was taken; the scan stopped where it is
    };

    int steps = STEPS;
    double dwell = DWELL;

    bool running() const { return m_running; }
    const QList<ScanPoint>& points() const { return m_points; }
    // Points taken by the current scan.
    int index() const { return m_index; }

    // Forgets the old points and runs from the first position, which it returns: −range_mm.
    double start(double range_mm);
    // No longer running; the points stay.
    void stop() { m_running = false; }
    // No longer running, no points.
    void clear();

    // Position of point `index`: −range + 2·range·index / (steps − 1).
    double position(int index, double range_mm) const;

    // Adds dt to the time counted at the current point. Once it reaches the dwell, `count` gives
    // the point at the current position and the time beyond the dwell is kept for the next
    // point, so the scan follows simulated time whatever the frame rate; a frame takes one point
    // at most, a long one leaving its rest to the frames after it. Nothing while not running.
    Step advance(double dt, const std::function<ScanPoint()>& count);

private:
    bool m_running = false;
    QList<ScanPoint> m_points;
    int m_index = 0;
    double m_timer = 0.0;
};
