/*
 * Turns the phasor widget's mode, wavelength and slider value into arrows, curves, readout texts
 * and pixel positions, with no window involved. Settings is the only input state: compute()
 * derives Values from it by running small engine systems, and the text functions format the two
 * together. Distances are held in wavelengths, and the mode decides which of the two stored
 * distances counts. geometry() maps the complex plane to pixels, and wind() uses the same mapping
 * backwards to turn a pointer position into a new value.
 */
#include "ui/widgets/phasor_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/widget_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PhasorModel {
namespace {

const std::vector<std::string> LABEL_A{"A"};
const std::vector<std::string> LABEL_B{"B"};
const std::vector<std::string> LABEL_S{"S"};
const std::vector<std::string> PATHS{"A", "B"};

double norm2(QPointF z) { return z.x() * z.x() + z.y() * z.y(); }

} // namespace

Settings settings_from(const QString& mode, double wavelength_nm) {
    Settings s;
    s.mode = mode == MODES[1] ? Mode::Sum : Mode::Single;
    const double nm =
        std::isfinite(wavelength_nm) && wavelength_nm > 0.0 ? wavelength_nm : DEFAULT_WAVELENGTH_NM;
    s.wavelength = nm * 1e-9;
    return s;
}

int mode_index(Mode mode) { return mode == Mode::Sum ? 1 : 0; }

Mode mode_at(int index) { return index == 1 ? Mode::Sum : Mode::Single; }

double value(const Settings& s) { return s.mode == Mode::Sum ? s.delta : s.s; }

// The conditional yields a reference to the chosen field, so the other mode's value stays
// untouched.
void set_value(Settings& s, double v) { (s.mode == Mode::Sum ? s.delta : s.s) = v; }

double range_top(Mode mode) { return mode == Mode::Sum ? 2.0 : 3.0; }

QString slider_caption(Mode mode) {
    return mode == Mode::Sum ? QStringLiteral("path difference Δ = b − a") : QStringLiteral("distance s");
}

double k(const Settings& s) { return 2.0 * std::numbers::pi / s.wavelength; }

// The value is in wavelengths, so value·λ gives metres and λ cancels: a value of 0.25 gives π/2
// for any wavelength.
double phase(const Settings& s) { return k(s) * value(s) * s.wavelength; }

QPointF single_arrow(double wavelength, double x) {
    OrvaneSystem sys;
    sys.add_property("path", LABEL_A);
    sys.phase("path", "A", 2.0 * std::numbers::pi / wavelength * x * wavelength);
    return WidgetKit::amplitude_of(sys, LABEL_A);
}

void two_paths(double wavelength, double x, QPointF& a, QPointF& b) {
    OrvaneSystem sys;
    sys.add_property("path", LABEL_S);
    sys.slits("path", "S", PATHS, 1.0, 0.0, "");
    // Only path B gets a phase, so arrow a stays still while b turns. wind() relies on this for
    // its fixed pivot.
    sys.phase("path", "B", 2.0 * std::numbers::pi / wavelength * x * wavelength);
    // The factor √2 scales equal halves of a normalised split to length 1, which norm_line's
    // formula 2(1 + cos kΔ) assumes.
    a = std::numbers::sqrt2 * WidgetKit::amplitude_of(sys, LABEL_A);
    b = std::numbers::sqrt2 * WidgetKit::amplitude_of(sys, LABEL_B);
}

Values compute(const Settings& s) {
    Values v;
    const double span = range_top(s.mode);
    v.curve_x.resize(SAMPLES);
    v.curve_y.resize(SAMPLES);
    // Both ends are included: index 0 gives 0 and index 180 the full span, in steps of 1/60
    // wavelength (single) or 1/90 (sum).
    for (int i = 0; i < SAMPLES; ++i)
        v.curve_x[std::size_t(i)] = span * i / (SAMPLES - 1);
    if (s.mode == Mode::Single) {
        v.arrow = single_arrow(s.wavelength, s.s);
        for (int i = 0; i < SAMPLES; ++i)
            v.curve_y[std::size_t(i)] = single_arrow(s.wavelength, v.curve_x[std::size_t(i)]).x();
        return v;
    }
    two_paths(s.wavelength, s.delta, v.path_a, v.path_b);
    // Separate locals keep the sweep from overwriting the current arrows in v.
    QPointF a;
    QPointF b;
    for (int i = 0; i < SAMPLES; ++i) {
        two_paths(s.wavelength, v.curve_x[std::size_t(i)], a, b);
        v.curve_y[std::size_t(i)] = norm2(a + b);
    }
    return v;
}

int travelled(const Settings& s) {
    // With s = 0.25 this gives 15 + 1 = 16 samples, the last at x = 0.25. The clamp keeps the
    // result usable as an element count of the curve.
    return std::clamp(NumberFormat::round_half_away(s.s / 3.0 * 180.0) + 1, 1, SAMPLES);
}

QString k_line(const Settings& s) {
    return QStringLiteral("k = 2π/λ = %1 × 10⁷ rad/m   (λ = %2 nm)")
        .arg(WidgetKit::fmt_num(k(s) / 1e7, 3))
        .arg(NumberFormat::round_half_away(s.wavelength * 1e9));
}

QString phase_line(const Settings& s) {
    const double phi = phase(s);
    // Only the degrees are wrapped to one turn: s = 1.25 reads 7.85 rad but 90°.
    const int degrees = NumberFormat::round_half_away(WidgetKit::wrap(phi * 180.0 / std::numbers::pi, 360.0));
    const QString start =
        s.mode == Mode::Sum ? QStringLiteral("kΔ = 2π·Δ/λ = ") : QStringLiteral("ks = 2π·s/λ = ");
    return start + QStringLiteral("%1 rad = %2°").arg(WidgetKit::fmt_num(phi, 2)).arg(degrees);
}

QString value_lines(const Settings& s, const Values& v) {
    if (s.mode == Mode::Sum) {
        const QPointF z = v.sum();
        return QStringLiteral("sum = %1 + %2 i   |sum| = %3")
            .arg(WidgetKit::fmt_amp(z.x()), WidgetKit::fmt_amp(z.y()),
                 WidgetKit::fmt_num(std::sqrt(norm2(z)), 3));
    }
    return QStringLiteral("e^{iks} = cos ks + i sin ks\n       = %1 + %2 i")
        .arg(WidgetKit::fmt_amp(v.arrow.x()), WidgetKit::fmt_amp(v.arrow.y()));
}

QString norm_line(const Settings& s, const Values& v) {
    if (s.mode == Mode::Sum)
        return QStringLiteral("|sum|² = 2(1 + cos kΔ) = ") + WidgetKit::fmt_num(norm2(v.sum()), 3);
    return QStringLiteral("|e^{iks}|² = %1  (always 1)").arg(WidgetKit::fmt_num(norm2(v.arrow), 3));
}

QString x_caption(Mode mode) {
    return mode == Mode::Sum ? QStringLiteral("path difference Δ (wavelengths)")
                             : QStringLiteral("distance s (wavelengths)");
}

QString y_caption(Mode mode) {
    return mode == Mode::Sum ? QStringLiteral("|sum|²") : QStringLiteral("Re e^{iks} = cos ks");
}

double y_top(Mode mode) { return mode == Mode::Sum ? 4.3 : 1.15; }

double y_bottom(Mode mode) { return mode == Mode::Sum ? 0.0 : -1.15; }

Geometry geometry(QSizeF canvas, Mode mode) {
    Geometry g;
    g.origin = QPointF(canvas.width() / 2.0, canvas.height() / 2.0 + 8.0);
    const double shortest = std::min(canvas.width(), canvas.height()) - 48.0;
    // The sum mode needs four units across, as two unit arrows reach 2 on either side. A 400 × 300
    // canvas leaves 252 px, so u is 126 (single) or 63 (sum).
    g.unit = std::max(20.0, shortest / (mode == Mode::Sum ? 4.0 : 2.0));
    return g;
}

std::optional<double> wind(QPointF pointer, QSizeF canvas, const Settings& s) {
    const Geometry g = geometry(canvas, s.mode);
    const QPointF pivot = s.mode == Mode::Sum ? g.to_px(QPointF(1.0, 0.0)) : g.origin;
    const QPointF d = pointer - pivot;
    // So close to the pivot, a tiny movement would swing the angle widely.
    if (std::hypot(d.x(), d.y()) < DEAD_RADIUS)
        return std::nullopt;
    // Pixel y grows downwards, hence -d.y(). A pointer straight above the pivot gives 90° and f =
    // 0.25.
    const double f = WidgetKit::wrap(std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi, 360.0) / 360.0;
    const double v = value(s);
    const double w = std::floor(v);
    // The angle fixes only the fraction f, so the turns before, at and after the current one
    // compete. From v = 0.95 with f = 0.05 the candidates are -0.95, 0.05 and 1.05; 1.05 wins, and
    // the drag carries on into the next turn.
    double best = w - 1.0 + f;
    for (const double candidate : {w + f, w + 1.0 + f}) {
        if (std::abs(candidate - v) < std::abs(best - v))
            best = candidate;
    }
    // The clamp comes after the choice of turn, so a drag below zero stops there: v = 0.02 with f
    // = 0.98 picks -0.02 and returns 0, not 0.98.
    return std::clamp(std::round(best * 100.0) / 100.0, 0.0, range_top(s.mode));
}

} // namespace PhasorModel
