// The numbers of the notes on real apparatus: the labs' detector model, the far field of the
// slit mask, and a pump plate set a degree off.

#include "content/quoted.h"
#include "engine/orvane_detector.h"

#include <cmath>

namespace Quoted {

std::vector<Number> apparatus_numbers() {
    // Default values are the labs' model, so these phrases follow any change to it. The lambdas
    // that use it hold their own copies, since they outlive this function.
    const DetectorModel detector;
    return {
        {"exp1", "What a click means", "efficiency at 405 nm",
         [] {
             return QStringLiteral("about %1 at 405 nm").arg(pct(DetectorModel::silicon_efficiency(405), 0));
         }},
        {"exp1", "What a click means", "dark counts and stray light",
         [=] {
             return QStringLiteral("%1 and %2 clicks per second in the labs' model")
                 .arg(detector.dark_rate)
                 .arg(detector.background_rate);
         }},
        {"exp1", "What a click means", "dead time",
         [=] { return QStringLiteral("[b]dead time[/b], %1 ns").arg(detector.dead_time * 1e9); }},
        {"exp1", "What a click means", "dead-time losses at the open beam and at a million per second",
         [=] {
             // Gives the share of clicks lost. The engine call is used as the rate that remains,
             // hence one minus its ratio to n; n must not be zero.
             const auto lost = [&](double n) {
                 return 1.0 - DetectorModel::dead_time_loss(n, detector.dead_time) / n;
             };
             // The two losses need different scales: the small one at 1159 per second is given per
             // hundred thousand, the one at a million as a percentage.
             return QStringLiteral(
                        "loses about %1 clicks in a hundred thousand; at a million clicks per second "
                        "it would lose %2")
                 .arg(std::lround(1e5 * lost(1159)))
                 .arg(pct(lost(1e6), 1));
         }},
        {"exp2", "The set-up", "where the far field begins",
         [] {
             // The 400 µm run from centre to centre, so half a slit at each end makes 600 µm
             // across both. Then a²/λ = 3.6e-7 / 808e-9 ≈ 0.45 m.
             const double a = 200e-6 + 400e-6; // two slits 200 µm wide, 400 µm apart
             return QStringLiteral("a = %1, and a^2/λ = %2 m at 808 nm")
                 .arg(mm(a, 1))
                 .arg(fixed(a * a / 808e-9, 2));
         }},
        {"exp4", "An unbalanced pair", "pump plate 1° off",
         [] {
             OrvaneSystem s;
             s.add_property("pump", HV);
             // A half-wave plate turns the polarization by twice its own angle, so 23.5° gives 47°
             // where 22.5° would give an even 45°. The shares become cos² 47° ≈ 0.47 and sin² 47°
             // ≈ 0.53.
             s.set_linear_polarization("pump", HV, 2.0 * 23.5);
             const double hh = probability_of(s, "pump", "↔");
             return QStringLiteral("at 23.5°, already gives %1 against %2").arg(pct(hh, 0), pct(1.0 - hh, 0));
         }},
    };
}

} // namespace Quoted
