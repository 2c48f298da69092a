#include "lab_model/slit_scan.h"

#include <algorithm>

double SlitScan::start(double range_mm) {
    m_points.clear();
    m_index = 0;
    m_timer = 0.0;
    m_running = true;
    return -range_mm;
}

void SlitScan::clear() {
    m_running = false;
    m_points.clear();
    m_index = 0;
    m_timer = 0.0;
}

double SlitScan::position(int index, double range_mm) const {
    return -range_mm + 2.0 * range_mm * double(index) / double(std::max(steps - 1, 1));
}

SlitScan::Step SlitScan::advance(double dt, const std::function<ScanPoint()>& count) {
    if (!m_running || !(dt > 0.0))
        return Step::Waiting;
    // Dwell is simulated time: what a frame counts beyond the dwell belongs to the next point,
    // so a scan takes steps × dwell at any frame rate. The slack absorbs the rounding of frame
    // times that add up to the dwell exactly.
    m_timer += dt;
    if (m_timer < dwell * (1.0 - 1e-9))
        return Step::Waiting;
    m_timer = std::max(0.0, m_timer - dwell);
    m_points.append(count ? count() : ScanPoint{});
    ++m_index;
    if (m_index >= steps) {
        m_running = false;
        return Step::Finished;
    }
    return Step::Counted;
}
