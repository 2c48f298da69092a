#include "labs/exp1/exp1_results.h"

#include "lab/beam_renderer_refresh.h"
#include "lab/lab_controller.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "ui/kit/number_format.h"

#include <QStringList>
#include <cmath>

namespace Exp1Results {

namespace {

bool near(double a, double b) { return std::abs(a - b) < ANGLE_TOLERANCE; }

QString one_polarizer_reference(double a) {
    if (near(a, 0.0))
        return QStringLiteral("616 /s  (35 % raw, ≈50 % after background)");
    if (near(a, 22.5))
        return QStringLiteral("884 /s  (67 % raw, ≈85 % after background)");
    if (near(a, 45.0))
        return QStringLiteral("1159 /s  (100 %)");
    if (near(a, -45.0))
        return QStringLiteral("322 /s  (0 % after background)");
    return {};
}

} // namespace

QString transmission(double p) { return NumberFormat::percent(p); }

QString count_rate(double p, double rate_scale) {
    return QStringLiteral("%1 photons / s").arg(NumberFormat::whole(p * rate_scale));
}

QString reference(int in_beam, bool p1_in, double p1_angle) {
    switch (in_beam) {
    case 0:
        return QStringLiteral("1159 /s  (100 %)");
    case 1:
        return one_polarizer_reference(p1_in ? p1_angle : 0.0);
    case 2:
        return QStringLiteral("439 /s  (≈0 % after background)");
    case 3:
        return QStringLiteral("564 /s  (≈12.5 % after background — 28.9 % raw)");
    default:
        return {};
    }
}

std::vector<Term> terms(const LabController& controller, const Optics::Laser& laser,
                        const std::array<const Optics::Polarizer*, 3>& polarizers) {
    std::vector<Term> out;
    double previous = laser.param_real(QStringLiteral("polarization"));
    for (const Optics::Polarizer* p : polarizers) {
        if (!p || !p->param_bool(QStringLiteral("enabled")))
            continue;
        const int i = int(BeamRefresh::index_of(controller.components(), p));
        const double before = controller.alive_after(i - 1);
        const double factor = before > 0.0 ? controller.alive_after(i) / before : 0.0;
        const double angle = p->param_real(QStringLiteral("angle"));
        out.push_back({angle, previous, factor});
        previous = angle;
    }
    return out;
}

QString explanation(const std::vector<Term>& terms) {
    if (terms.empty())
        return QStringLiteral("No polarizer: every photon reaches the detector.");
    QStringList parts;
    double product = 1.0;
    for (const Term& t : terms) {
        parts << QStringLiteral("cos²(%1° − %2°) = %3")
                     .arg(NumberFormat::whole_or_tenth(t.angle), NumberFormat::whole_or_tenth(t.previous),
                          NumberFormat::fixed(t.factor, 3));
        product *= t.factor;
    }
    return QStringLiteral("Each polarizer keeps cos²(angle difference) of the light that reaches "
                          "it, and leaves it polarized along its own axis:\n") +
           parts.join(QStringLiteral("  ×  ")) +
           QStringLiteral("  =  [b]%1[/b]").arg(NumberFormat::fixed(product, 3));
}

QString tally(int detected, int lost) {
    const int sent = detected + lost;
    if (sent == 0)
        return QStringLiteral("photon mode: press Space to fire single photons");
    return QStringLiteral("single photons: %1 detected / %2 sent  (%3 %)")
        .arg(detected)
        .arg(sent)
        .arg(NumberFormat::fixed(100.0 * detected / sent, 1));
}

} // namespace Exp1Results
