#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A single-photon detector behind a slit on a motorised stage that steps across the pattern.
// The slit lab reads its parameters and sets `last_rate`; it leaves the state alone.
class ScanningDetector final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString POSITION = QStringLiteral("position");
    static inline const QString SLIT = QStringLiteral("slit");
    static inline const QString RANGE = QStringLiteral("range");
    static inline const QString DISTANCE = QStringLiteral("distance");
    // The model travels this many times the real displacement (±3 mm shows as ±0.12 m).
    static constexpr double SHOWN_TRAVEL = 40.0;

    // `half_range_mm` fixes the bounds of "position" for good and is the first "range".
    explicit ScanningDetector(const QString& label = QStringLiteral("D1"), double half_range_mm = 3.0);

    double last_rate = 0.0; // counts/s at the current position

    bool is_detector() const override;
    // "D1 · 0.00 mm · 0 /s".
    QString summary() const override;
    // The model holder at z = position (mm) / 1000 × SHOWN_TRAVEL.
    void refresh_visual() override;
};

} // namespace Optics
