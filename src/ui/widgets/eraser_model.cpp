/*
 * Turns one Settings value into the curves, ket text and readout strings of the eraser display.
 * compute is the way in: it has make_system build a fresh engine system, then curve queries that
 * system over one shared list of screen positions. Nothing is kept between calls, so a changed
 * setting means building and sampling the system again from the start.
 */
#include "ui/widgets/eraser_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <algorithm>

namespace EraserModel {
namespace {
constexpr double DEFAULT_ANGLE = 45.0;

Query on_path(const char* slit) {
    Query q;
    q.is = {{"path", slit}};
    return q;
}

// The shape over the screen comes from the profile, the rate from the same query without the
// screen. When the engine gives no profile for the query, the result is empty and not a flat
// curve.
std::optional<Curve> curve(const OrvaneSystem& sys, const OrvaneScreen& screen, const std::vector<double>& ys,
                           const Query& query, double norm) {
    const auto profile = sys.screen_profile("path", screen, ys, query);
    if (!profile)
        return std::nullopt;
    Curve c;
    for (double v : profile->intensity())
        c.ys.append(v / norm);
    c.visibility = profile->visibility();
    c.rate = sys.probability(query);
    return c;
}
} // namespace

double angle_from(double given) { return KitExtras::wrap(given, 180.0, DEFAULT_ANGLE); }

OrvaneSystem make_system(const Settings& s) {
    const auto& hv = WidgetKit::hv();
    OrvaneSystem sys;
    if (s.entangled) {
        sys.add_property("pump", hv);
        sys.set_linear_polarization("pump", hv, 45.0);
        sys.spdc("pump", hv, "pol1", "pol2", hv, 0.0);
    } else {
        sys.add_property("pol1", hv);
        sys.set_linear_polarization("pol1", hv, 45.0);
    }
    // The marker films are conditioned on path A or B, and those values first arise when slits
    // splits S, so the slits must come before them.
    sys.add_property("path", {"S"});
    sys.slits("path", "S", {"A", "B"}, 1.0, 0.0, "");
    if (s.markers) {
        sys.polarizer("pol1", hv, 90.0, "lost@MA", on_path("A"));
        sys.polarizer("pol1", hv, 0.0, "lost@MB", on_path("B"));
    }
    if (s.p1_in)
        sys.polarizer("pol1", hv, s.p1_angle, "lost@P1", {});
    // pol2 is created by spdc in the entangled branch alone, so p2_in has no effect with single
    // photons.
    if (s.entangled && s.p2_in)
        sys.polarizer("pol2", hv, s.p2_angle, "lost@P2", {});
    return sys;
}

Result compute(const Settings& s) {
    OrvaneScreen screen;
    screen.set_double_slit(WAVELENGTH, SLIT_WIDTH, SEPARATION, DISTANCE, "A", "B");
    const std::vector<double> ys = OrvaneScreen::linspace(HALF_WIDTH, POSITIONS);
    const OrvaneSystem sys = make_system(s);

    Result r;
    for (double y : ys)
        r.xs_mm.append(y * 1000.0);
    // The whole state keeps its total whatever the polarizers do, so the curves keep one scale.
    double norm = 1.0;
    // Index 401 / 2 = 200 is the middle sample. The floor keeps the division in curve defined when
    // that sample is zero; without a profile the norm stays 1.
    if (const auto whole = sys.screen_profile("path", screen, ys, {}))
        norm = std::max(1e-300, whole->incoherent()[POSITIONS / 2]);
    r.singles = curve(sys, screen, ys, KitExtras::alive({"pol1"}), norm);
    if (s.entangled)
        r.coincidences = curve(sys, screen, ys, KitExtras::alive({"pol1", "pol2"}), norm);
    r.ket = WidgetKit::ket_text(sys, {{"pol1/↔", "↔"}, {"pol1/↕", "↕"}, {"pol2/↔", "↔"}, {"pol2/↕", "↕"}});
    return r;
}

QString singles_text(const Curve& c) {
    return QString("singles: visibility %1, rate %2")
        .arg(WidgetKit::fmt_num(c.visibility, 2), WidgetKit::fmt_pct(c.rate));
}

QString coincidences_text(const Curve& c) {
    return QString("coincidences: visibility %1, rate %2")
        .arg(WidgetKit::fmt_num(c.visibility, 2), WidgetKit::fmt_pct(c.rate));
}

QString single_mode_hint() { return "P1 at 45° erases the marks; at 0°/90° it reads the slit"; }

} // namespace EraserModel
