#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A black wall on the idler arm. Put in ("enabled"), it absorbs the idler: "idler_path" moves
// from "D2" to "wall", a sink, so nothing that needs the idler alive happens any more.
class Wall final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString ENABLED = QStringLiteral("enabled");
    static constexpr double OUT_OFFSET = 0.09;
    static constexpr char ABSORBED[] = "wall";

    explicit Wall(const QString& label = QStringLiteral("WALL"));

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    // "WALL · in" or "WALL · out".
    QString summary() const override;
    // The model holder at z 0 when in, OUT_OFFSET when out.
    void refresh_visual() override;
};

} // namespace Optics
