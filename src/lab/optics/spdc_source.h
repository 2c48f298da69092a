#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A pair of BBO crystals: the pump polarization (ctx.pol) becomes a photon pair, "pol1" (signal)
// and "pol2" (idler), both ↔ or both ↕ with the relative "phase"; the idler's path starts at
// "D2" in "idler_path". The beams after it are 810 nm, and its "pairs" become the lab's rate.
class SPDCSource final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString PHASE = QStringLiteral("phase");
    static inline const QString PAIRS = QStringLiteral("pairs");
    static constexpr double PAIR_WAVELENGTH = 810.0;
    static constexpr char SIGNAL_POL[] = "pol1";
    static constexpr char IDLER_POL[] = "pol2";
    static constexpr char IDLER_PATH[] = "idler_path";
    static constexpr char IDLER_AT_DETECTOR[] = "D2";

    explicit SPDCSource(const QString& label = QStringLiteral("BBO"));

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    bool is_source() const override;
    // "BBO · φ = 0°".
    QString summary() const override;
};

} // namespace Optics
