#pragma once
#include "lab/apparatus.h"

namespace Optics {

// A laser diode whose photons leave with a prepared linear polarization. The shutter and the
// power are not optical: the controller reads them (is_on, the "power" parameter).
class Laser final : public Apparatus {
    Q_OBJECT
public:
    // Its parameters' names.
    static inline const QString ON = QStringLiteral("on");
    static inline const QString POWER = QStringLiteral("power");
    static inline const QString POLARIZATION = QStringLiteral("polarization");
    explicit Laser(double wavelength_nm = 405.0, double polarization = 45.0,
                   const QString& label = QStringLiteral("LASER"), double power = 1159.0);

    // Shown in the display name and summary only; the beam's colour is the controller's ctx.
    double wavelength_nm;

    // The "on" parameter: the shutter is open.
    bool is_on() const;

    // A new ctx.pol property with ctx.live, linearly polarized at "polarization".
    void apply(OrvaneSystem& system, const LabContext& ctx) override;
    bool is_source() const override;
    QString summary() const override;
};

} // namespace Optics
