/*
 * Sends light of one linear polarization through a single polarizer in the engine and reads off
 * what gets through. compute gathers the numbers for the current setting together with the whole
 * transmission curve; the text functions only format these values. geometry and drag_angle share
 * one centre, so that a pointer is measured from the same pivot the drawing uses.
 */
#include "ui/widgets/malus_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace MalusModel {
namespace {

const Query ALIVE = KitExtras::alive({"pol"});

// Each angle gets its own system, because applying the polarizer changes the state. The blocked
// part goes to "lost@P1", so the probability of ALIVE is the transmitted share.
OrvaneSystem through_p1(double theta_in, double phi) {
    const auto& hv = WidgetKit::hv();
    OrvaneSystem sys;
    sys.add_property("pol", hv);
    sys.set_linear_polarization("pol", hv, theta_in);
    sys.polarizer("pol", hv, phi, "lost@P1", {});
    return sys;
}

} // namespace

double angle_from(double given, double fallback) { return KitExtras::wrap(given, 180.0, fallback); }

double transmission_at(double theta_in, double phi) { return through_p1(theta_in, phi).probability(ALIVE); }

Values compute(double theta_in, double theta_p) {
    const auto& hv = WidgetKit::hv();
    const OrvaneSystem sys = through_p1(theta_in, theta_p);
    Values v;
    v.transmission = sys.probability(ALIVE);
    const double phi = qDegreesToRadians(theta_p);
    // Projects the state behind P1 onto the polarizer axis, which keeps the sign that the
    // probability loses. For θ_in = 0° and θ_P = 135° the components are 0.5 and -0.5, giving 0.5
    // · (-0.707) - 0.5 · 0.707 = -0.707 = cos 135°.
    v.amplitude = WidgetKit::amplitude_of(sys, {hv[0]}).x() * std::cos(phi) +
                  WidgetKit::amplitude_of(sys, {hv[1]}).x() * std::sin(phi);
    v.ket = WidgetKit::ket_text(sys);
    v.curve_x.resize(SAMPLES);
    v.curve_y.resize(SAMPLES);
    for (int i = 0; i < SAMPLES; ++i) {
        // The index is the angle in whole degrees, so 181 samples reach 180° itself.
        v.curve_x[std::size_t(i)] = i;
        v.curve_y[std::size_t(i)] = transmission_at(theta_in, i);
    }
    return v;
}

QString delta_text(double theta_in, double theta_p) {
    return QStringLiteral("Δ = θ_P − θ_in = %1°").arg(NumberFormat::round_half_away(theta_p - theta_in));
}

QString amplitude_text(const Values& v) {
    return QStringLiteral("amplitude  cos Δ = ") + WidgetKit::fmt_amp(v.amplitude);
}

QString transmission_text(const Values& v) {
    return QStringLiteral("transmission  cos²Δ = ") + WidgetKit::fmt_pct(v.transmission);
}

QString ket_line(const Values& v) { return QStringLiteral("after P1:  ") + v.ket; }

// The lower limit keeps the radius positive on a tiny canvas. A canvas of 300 × 260 gives min(190,
// 160) / 2 = 80.
Geometry geometry(QSizeF canvas, double theta_p) {
    Geometry g;
    const double W = canvas.width();
    const double H = canvas.height();
    g.centre = QPointF(W / 2.0, H / 2.0 + 4.0);
    // Room around the circle for the axis kets and the pills, and for a text line above and below.
    g.radius = std::max(24.0, std::min(W - 110.0, H - 100.0) / 2.0);
    g.handle = g.centre + g.radius * WidgetKit::direction(theta_p);
    return g;
}

std::optional<double> drag_angle(QPointF pointer, QSizeF canvas) {
    // The centre does not depend on the polarizer angle, so any angle would do here.
    return WidgetKit::angle_from_pointer(pointer, geometry(canvas, 0.0).centre, DEAD_RADIUS, 180.0);
}

} // namespace MalusModel
