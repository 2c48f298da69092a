#pragma once
#include "engine/orvane_types.h"
#include "lab/apparatus.h"

namespace Optics {

// A linear polarizer: the component along its axis passes, polarized along it; the rest goes
// to "lost@" + label. Taken out of the beam ("enabled" false) it leaves the state alone and its
// model slides `out_offset` sideways.
class Polarizer final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString ANGLE = QStringLiteral("angle");
    static inline const QString ENABLED = QStringLiteral("enabled");
    static constexpr double OUT_OFFSET = 0.09;
    static constexpr double FILM_OUT_OFFSET = 0.02;

    explicit Polarizer(const QString& label = QStringLiteral("P1"), double angle = 0.0,
                       const Query& when = {},
                       const QString& model = QStringLiteral("polarizer_rotation_mount"));

    // Acts only where this holds (a slit film: {.is = {{"path", "A"}}}); empty: everywhere.
    Query when;
    double out_offset = OUT_OFFSET;

    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    // "P1 · 45°", "P1 · 22.5°", "P1 · out".
    QString summary() const override;
    // The Rotor turned to −angle; the model at z 0 in the beam, `out_offset` out of it.
    void refresh_visual() override;
};

} // namespace Optics
