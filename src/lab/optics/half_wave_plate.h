#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A half-wave plate: linear polarization at θ from the fast axis leaves at −θ from it.
class HalfWavePlate final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString ANGLE = QStringLiteral("angle");
    explicit HalfWavePlate(const QString& label = QStringLiteral("λ/2"), double angle = 22.5);

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    // The angle always with one decimal: "λ/2 · 22.5°", "λ/2 · 0.0°".
    QString summary() const override;
    // The Rotor turned to −angle.
    void refresh_visual() override;
};

} // namespace Optics
