#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A plano-convex lens: it keeps the photons on the detector and leaves the state alone.
class Lens final : public Apparatus {
    Q_OBJECT
public:
    explicit Lens(const QString& label = QStringLiteral("L1"), double focal_mm = 500.0);

    double focal_mm; // shown in the summary only

    QString summary() const override;
};

} // namespace Optics
