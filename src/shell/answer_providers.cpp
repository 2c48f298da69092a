#include "shell/answer_providers.h"

#include "engine/orvane_detector_pair.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_stats.h"
#include "engine/orvane_system.h"
#include "ui/kit/answer_registry.h"
#include "ui/widgets/coincidence_model.h"
#include "ui/widgets/eraser_model.h"

#include <QVariantList>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> HV{"↔", "↕"};
constexpr double SPEED_OF_LIGHT = 299792458.0; // m/s

// A number the exercise must give; NaN when it is missing, which no provider turns into an answer.
double number(const QVariantMap& params, const char* key) {
    const QVariant v = params.value(QLatin1String(key));
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? x : std::nan("");
}

// Share of light polarized at `input` degrees that passes polarizers at `axes`, in one run of
// the engine.
std::optional<double> chain(const QVariantMap& params) {
    const double input = number(params, "input");
    const QVariantList axes = params.value(QStringLiteral("axes")).toList();
    if (!std::isfinite(input) || axes.isEmpty())
        return std::nullopt;
    OrvaneSystem s;
    s.add_property("pol", HV);
    s.set_linear_polarization("pol", HV, input);
    for (int i = 0; i < axes.size(); ++i)
        s.polarizer("pol", HV, axes[i].toDouble(), "lost@P" + std::to_string(i + 1));
    return s.probability({.alive = {"pol"}});
}

OrvaneScreen bench(const QVariantMap& params) {
    OrvaneScreen screen;
    screen.set_double_slit(number(params, "lambda_nm") * 1e-9, number(params, "width_um") * 1e-6,
                           number(params, "separation_um") * 1e-6, number(params, "distance_m"), "A", "B");
    return screen;
}

// Visibility of two open slits as a detector behind a slit `detector_um` wide sees it.
std::optional<double> detector_slit_visibility(const QVariantMap& params) {
    if (!std::isfinite(number(params, "width_um")))
        return std::nullopt;
    const OrvaneScreen screen = bench(params);
    if (!screen.valid())
        return std::nullopt;
    OrvaneSystem s;
    s.add_property("path", {"S"});
    s.slits("path", "S", {"A", "B"});
    const std::optional<OrvaneProfile> profile =
        s.screen_profile("path", screen, OrvaneScreen::linspace(3e-3, 1201), {});
    const double detector = number(params, "detector_um") * 1e-6;
    if (!profile || !(detector >= 0.0))
        return std::nullopt;
    return detector > 0.0 ? profile->box_convolve(detector).visibility() : profile->visibility();
}

// Fringes behind films at 0° and at `angle`, lit at the angle halfway between, so both slits
// pass the same share.
std::optional<double> film_visibility(const QVariantMap& params) {
    const double angle = number(params, "angle");
    if (!std::isfinite(angle))
        return std::nullopt;
    OrvaneSystem s;
    s.add_property("pol", HV);
    s.set_linear_polarization("pol", HV, angle / 2.0);
    s.add_property("path", {"S"});
    s.slits("path", "S", {"A", "B"});
    s.polarizer("pol", HV, 0.0, "lost@PA", {.is = {{"path", "A"}}});
    s.polarizer("pol", HV, angle, "lost@PB", {.is = {{"path", "B"}}});
    OrvaneScreen screen;
    screen.set_double_slit(405e-9, 200e-6, 400e-6, 0.7, "A", "B");
    const std::optional<OrvaneProfile> profile =
        s.screen_profile("path", screen, OrvaneScreen::linspace(3e-3, 1201), {.alive = {"pol"}});
    return profile ? std::optional<double>(profile->visibility()) : std::nullopt;
}

// CHSH at the standard settings for `pairs` detected pairs per second in each setting, with
// `accidentals` per second added to each of the four outcome counts.
std::optional<double> chsh(const QVariantMap& params) {
    const double pairs = number(params, "pairs");
    const double acc = number(params, "accidentals");
    if (!(pairs > 0.0) || !(acc >= 0.0))
        return std::nullopt;
    const auto n = [&](double a, double b) { return pairs * CoincidenceModel::compute(a, b).joint + acc; };
    const auto quad = [&](double a, double b) {
        return orvane::CoincidenceQuad{n(a, b), n(a + 90, b + 90), n(a, b + 90), n(a + 90, b)};
    };
    return orvane::chsh(quad(0, 22.5), quad(0, 67.5), quad(45, 22.5), quad(45, 67.5)).s;
}

std::optional<double> eraser_visibility(const QVariantMap& params, bool entangled) {
    EraserModel::Settings s;
    s.entangled = entangled;
    s.p1_angle = entangled ? 45.0 : number(params, "p1");
    s.p2_angle = entangled ? number(params, "p2") : 45.0;
    if (!std::isfinite(s.p1_angle) || !std::isfinite(s.p2_angle))
        return std::nullopt;
    const EraserModel::Result r = EraserModel::compute(s);
    const std::optional<EraserModel::Curve>& curve = entangled ? r.coincidences : r.singles;
    return curve ? std::optional<double>(curve->visibility) : std::nullopt;
}

} // namespace

void register_answers() {
    AnswerRegistry::add(QStringLiteral("polarizer_chain"), [](const QVariantMap& p) {
        const std::optional<double> share = chain(p);
        return share ? std::optional<double>(100.0 * *share) : std::nullopt; // %
    });
    // The background a reading would need to agree with the predicted share exactly, /s.
    AnswerRegistry::add(QStringLiteral("background_needed"),
                        [](const QVariantMap& p) -> std::optional<double> {
                            const std::optional<double> share = chain(p);
                            if (!share || *share >= 1.0)
                                return std::nullopt;
                            return (number(p, "reading") - *share * number(p, "open")) / (1.0 - *share);
                        });
    AnswerRegistry::add(QStringLiteral("fringe_spacing"), [](const QVariantMap& p) -> std::optional<double> {
        OrvaneScreen screen = bench(p);
        const double spacing = screen.fringe_spacing();
        return spacing > 0.0 ? std::optional<double>(spacing * 1e3) : std::nullopt; // mm
    });
    AnswerRegistry::add(QStringLiteral("detector_slit_visibility"), detector_slit_visibility);
    AnswerRegistry::add(QStringLiteral("film_visibility"), film_visibility);
    // The relative uncertainty of a count, %.
    AnswerRegistry::add(
        QStringLiteral("poisson_relative"), [](const QVariantMap& p) -> std::optional<double> {
            const double n = number(p, "counts");
            return n > 0.0 ? std::optional<double>(100.0 * orvane::poisson_sigma(n) / n) : std::nullopt;
        });
    // The uncertainty of a count less a background counted as long: both scatter.
    AnswerRegistry::add(QStringLiteral("difference_sigma"),
                        [](const QVariantMap& p) -> std::optional<double> {
                            const double n = number(p, "counts"), b = number(p, "background");
                            if (!(n >= 0.0 && b >= 0.0))
                                return std::nullopt;
                            return std::hypot(orvane::poisson_sigma(n), orvane::poisson_sigma(b));
                        });
    AnswerRegistry::add(QStringLiteral("chi2_p_value"), [](const QVariantMap& p) -> std::optional<double> {
        const double chi2 = number(p, "chi2"), dof = number(p, "dof");
        if (!(dof >= 1.0) || dof != std::floor(dof))
            return std::nullopt;
        return orvane::chi2_p_value(chi2, int(dof));
    });
    AnswerRegistry::add(QStringLiteral("bell_coincidence"),
                        [](const QVariantMap& p) -> std::optional<double> {
                            const double alpha = number(p, "alpha"), beta = number(p, "beta");
                            if (!std::isfinite(alpha) || !std::isfinite(beta))
                                return std::nullopt;
                            return CoincidenceModel::compute(alpha, beta).joint;
                        });
    AnswerRegistry::add(QStringLiteral("accidentals"), [](const QVariantMap& p) -> std::optional<double> {
        const double r1 = number(p, "rate1"), r2 = number(p, "rate2"), window = number(p, "window_ns");
        if (!(r1 >= 0.0 && r2 >= 0.0 && window > 0.0))
            return std::nullopt;
        return DetectorPair::accidental_rate(r1, r2, window * 1e-9); // /s
    });
    AnswerRegistry::add(QStringLiteral("chsh"), chsh);
    // The visibility below which the Bell state's S no longer exceeds the local bound 2.
    AnswerRegistry::add(QStringLiteral("chsh_visibility_threshold"), [](const QVariantMap&) {
        return std::optional<double>(
            2.0 / *chsh({{QStringLiteral("pairs"), 1.0}, {QStringLiteral("accidentals"), 0.0}}));
    });
    // The distance over which the phase of light of wavelength λ turns by `turn_deg`, nm.
    AnswerRegistry::add(QStringLiteral("phase_distance"), [](const QVariantMap& p) -> std::optional<double> {
        const double lambda = number(p, "lambda_nm"), turn = number(p, "turn_deg");
        return lambda > 0.0 ? std::optional<double>(lambda * turn / 360.0) : std::nullopt;
    });
    AnswerRegistry::add(QStringLiteral("eraser_visibility"),
                        [](const QVariantMap& p) { return eraser_visibility(p, false); });
    AnswerRegistry::add(QStringLiteral("eraser_coincidence_visibility"),
                        [](const QVariantMap& p) { return eraser_visibility(p, true); });
    AnswerRegistry::add(QStringLiteral("flight_time"), [](const QVariantMap& p) {
        return std::optional<double>(number(p, "length_m") / SPEED_OF_LIGHT * 1e9); // ns
    });
    // The largest visibility that fringes can keep beside a which-way distinguishability D.
    AnswerRegistry::add(
        QStringLiteral("duality_visibility"), [](const QVariantMap& p) -> std::optional<double> {
            const double d = number(p, "distinguishability");
            return d >= 0.0 && d <= 1.0 ? std::optional<double>(std::sqrt(1.0 - d * d)) : std::nullopt;
        });
}
