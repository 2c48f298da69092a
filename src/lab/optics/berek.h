#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A Berek compensator: a wave plate of variable retardance δ with its axis at "axis".
class Berek final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString RETARDANCE = QStringLiteral("retardance");
    static inline const QString AXIS = QStringLiteral("axis");
    explicit Berek(const QString& label = QStringLiteral("Berek"));

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    // "Berek · δ = 0°".
    QString summary() const override;
};

} // namespace Optics
