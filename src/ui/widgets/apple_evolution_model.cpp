/*
 * Turns a time between 0 and 1 into the numbers, texts and bar layout of the apple evolution.
 * compute maps the time to an angle, sets the state in a fresh engine system and reads
 * probabilities, amplitudes and ket back from it. Nothing is kept between calls, so the caller
 * holds the time and feeds it through time_from or advance.
 */
#include "ui/widgets/apple_evolution_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace AppleEvolutionModel {
namespace {
constexpr double GAP = 24.0;
}

double time_from(double given) { return std::clamp(KitExtras::finite_or(given, 0.0), 0.0, 1.0); }

// A negative or non-finite dt counts as 0, so a bad frame leaves t where it is.
double advance(double t, double dt) {
    return std::min(1.0, t + RATE * std::max(0.0, KitExtras::finite_or(dt, 0.0)));
}

// Turns a weight of 2/3 from "red" to "rotten" while "eaten" keeps 1/3, so the squares sum to 1 at
// every t. At t = 0.5, θ is 45° and all three amplitudes are about 0.577, each with probability
// 1/3.
Values compute(double t) {
    const double theta = qDegreesToRadians(90.0 * t);
    const double w = std::sqrt(2.0 / 3.0);
    OrvaneSystem sys;
    sys.add_property("apple", KitExtras::to_std(LABELS));
    sys.set_state({{{"red"}, w * std::cos(theta), 0.0},
                   {{"rotten"}, w * std::sin(theta), 0.0},
                   {{"eaten"}, 1.0 / std::sqrt(3.0), 0.0}});

    Values v;
    const std::vector<Marginal> marginals = sys.marginals("apple");
    for (int i = 0; i < 3; ++i) {
        v.probabilities[i] = KitExtras::marginal_of(marginals, LABELS[i]);
        // The state is set with zero imaginary parts, so the real part is the whole amplitude,
        // sign included.
        v.amplitudes[i] = WidgetKit::amplitude_of(sys, {LABELS[i].toStdString()}).x();
    }
    v.ket = WidgetKit::ket_text(sys);
    return v;
}

QString angle_text(double t) {
    return QString("θ = t · 90° = %1°   amplitudes  √⅔·cos θ,  √⅔·sin θ,  1/√3")
        .arg(WidgetKit::fmt_num(90.0 * t, 1));
}

QString state_text(double t, const QString& ket) {
    QString time = WidgetKit::fmt_num(t, 2);
    // Drops up to two trailing zeros, then a bare point: "0.50" becomes "0.5", "1.00" becomes "1",
    // "0.25" stays.
    for (int i = 0; i < 2 && time.endsWith('0'); ++i)
        time.chop(1);
    if (time.endsWith('.'))
        time.chop(1);
    return QString("|Ψ_%1⟩ = %2").arg(time, ket);
}

QString play_caption(bool playing) { return playing ? "❚❚ Pause" : "▶ Play"; }

double Geometry::bar_x(int i) const { return GAP + i * (bar_width + GAP); }

Geometry geometry(double width, double height) {
    Geometry g;
    g.bottom = height - 40.0;
    g.height = std::max(10.0, g.bottom - g.top);
    // Three bars and four gaps fill the width: 600 px gives bars of 168 px, starting at 24, 216
    // and 408.
    g.bar_width = std::max(20.0, (width - 4.0 * GAP) / 3.0);
    return g;
}

} // namespace AppleEvolutionModel
