/*
 * Adds, reads back and removes the inspector parameters of a realistic detector and of a
 * coincidence counter. The presence of EFFICIENCY stands for the whole detector set, and WINDOW
 * for the counter's, so no separate flag is kept. Models hold fractions and seconds while the
 * parameters hold percent and nanoseconds; show() and show_window() convert one way, model() and
 * window() the other.
 */
#include "lab/detector_params.h"

#include "lab/apparatus.h"
#include "lab/optics/detector.h"

namespace DetectorParams {

namespace {

constexpr double NS = 1e-9;

} // namespace

void show(Apparatus& detector, const DetectorModel& model) {
    // Values already on display win: a second call with another model changes nothing. To apply a
    // new model, call hide() first.
    if (detector.param_spec(EFFICIENCY))
        return;
    // Must stay the first of the four, because hide() removes the parameters starting from this
    // one. A model efficiency of 0.6 is shown as 60.
    detector.add_param(EFFICIENCY,
                       {.value = 100.0 * model.efficiency,
                        .label = QStringLiteral("Detection efficiency η"),
                        .min = 1.0,
                        .max = 100.0,
                        .step = 1.0,
                        .unit = QStringLiteral(" %"),
                        .help = QStringLiteral("The share of the photons reaching the detector that make a "
                                               "click. A silicon SPCM detects about 60 % at 810 nm and 30 % "
                                               "at 405 nm.")});
    detector.add_param(DARK_RATE,
                       {.value = model.dark_rate,
                        .label = QStringLiteral("Dark counts"),
                        .min = 0.0,
                        .max = 2000.0,
                        .step = 10.0,
                        .unit = QStringLiteral(" /s"),
                        .help = QStringLiteral("Clicks per second in total darkness, from heat in the "
                                               "diode.")});
    detector.add_param(BACKGROUND,
                       {.value = model.background_rate,
                        .label = QStringLiteral("Stray light"),
                        .min = 0.0,
                        .max = 2000.0,
                        .step = 10.0,
                        .unit = QStringLiteral(" /s"),
                        .help = QStringLiteral("Clicks per second from room light that leaks in, whatever "
                                               "the source does.")});
    // The formula in the help text needs τ in seconds. At n = 1,000,000 per second and τ = 50 ns,
    // n·τ is 0.05 and about 952,000 clicks per second are recorded.
    detector.add_param(DEAD_TIME,
                       {.value = model.dead_time / NS,
                        .label = QStringLiteral("Dead time τ"),
                        .min = 0.0,
                        .max = 200.0,
                        .step = 1.0,
                        .unit = QStringLiteral(" ns"),
                        .help = QStringLiteral("After each click the detector is blind for τ: at a true rate "
                                               "n it records n / (1 + n·τ).")});
}

// A parameter added after the detector's set would be removed along with it, so other parameters
// belong before show().
void hide(Apparatus& detector) { detector.remove_params_from(EFFICIENCY); }

std::optional<DetectorModel> model(const Apparatus& detector) {
    if (!detector.param_spec(EFFICIENCY))
        return std::nullopt;
    // Only EFFICIENCY was checked; the other three are read on the strength of show() adding all
    // four together.
    return DetectorModel{.efficiency = detector.param_real(EFFICIENCY) / 100.0,
                         .dark_rate = detector.param_real(DARK_RATE),
                         .background_rate = detector.param_real(BACKGROUND),
                         .dead_time = detector.param_real(DEAD_TIME) * NS};
}

void show_window(Apparatus& counter, double window_s) {
    if (counter.param_spec(WINDOW))
        return;
    // For the accidental rate, take R1 = R2 = 10,000 per second and τc = 10 ns: 2 · 1e-8 · 1e8
    // gives 2 chance pairs per second.
    counter.add_param(WINDOW, {.value = window_s / NS,
                               .label = QStringLiteral("Coincidence window τc"),
                               .min = 1.0,
                               .max = 100.0,
                               .step = 1.0,
                               .unit = QStringLiteral(" ns"),
                               .help = QStringLiteral("Two clicks closer than τc count as a pair. Unrelated "
                                                      "clicks then meet by chance, 2·τc·R1·R2 times a "
                                                      "second: the accidental coincidences.")});
}

void hide_window(Apparatus& counter) { counter.remove_params_from(WINDOW); }

std::optional<double> window(const Apparatus& counter) {
    if (!counter.param_spec(WINDOW))
        return std::nullopt;
    return counter.param_real(WINDOW) * NS;
}

bool reaches_counter(const Apparatus& detector) {
    // A detector without the PLUGGED parameter counts as connected; only a value that is present
    // and converts to false cuts it off.
    const QVariant plugged = detector.get_param(Optics::Detector::PLUGGED);
    return !plugged.isValid() || plugged.toBool();
}

} // namespace DetectorParams
