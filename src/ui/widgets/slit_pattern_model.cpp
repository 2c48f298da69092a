/*
 * Turns a slit geometry given in nanometres, micrometres and metres into engine objects in metres,
 * and their screen profiles into curves on one common scale. compute() sends one screen through
 * two systems, with every slit open and with the chosen cover state, and divides both results by
 * the open maximum. The slit names, the offsets and the cover rule are shared by the engine setup
 * and by mask_slits(), so the drawing shows the arrangement that was calculated.
 */
#include "ui/widgets/slit_pattern_model.h"

#include "engine/orvane_system.h"
#include "ui/theme/palette.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <algorithm>
#include <cmath>

namespace SlitPatternModel {

Geometry geometry_from(double wavelength_nm, double slit_width_um, double separation_um, int slits,
                       double distance_m) {
    // The reals are only checked for being finite, not for their range; the slit count is forced
    // into 1 to 6, so 0 becomes 1 and 9 becomes 6.
    const Geometry d;
    return {KitExtras::finite_or(wavelength_nm, d.wavelength_nm),
            KitExtras::finite_or(slit_width_um, d.slit_width_um),
            KitExtras::finite_or(separation_um, d.separation_um), std::clamp(slits, MIN_SLITS, MAX_SLITS),
            KitExtras::finite_or(distance_m, d.distance_m)};
}

QString slit_name(int i) { return QString(QChar(char16_t(65 + i))); }

QStringList slit_names(int n) {
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << slit_name(i);
    return names;
}

// Dividing by 2.0 keeps the half for even counts: two slits sit at -0.5 and 0.5, three at -1, 0
// and 1.
double slit_offset(int i, int n) { return i - (n - 1) / 2.0; }

// A lone slit is never covered, since that would leave no open path.
bool covers(bool cover, int slits) { return cover && slits >= 2; }

OrvaneSystem make_system(int slits, bool covered) {
    OrvaneSystem sys;
    sys.add_property("path", {"S"});
    sys.slits("path", "S", KitExtras::to_std(slit_names(slits)), 1.0, 0.0, "");
    if (covered) {
        Query rest;
        // "A" is slit_name(0), the same slit that mask_slits() marks as covered; the two have to
        // stay in step.
        rest.is_not = {{"path", "A"}};
        sys.project(rest);
    }
    return sys;
}

OrvaneScreen make_screen(const Geometry& g) {
    OrvaneScreen screen;
    screen.set_wavelength(g.wavelength_nm * 1e-9);
    screen.set_slit_width(g.slit_width_um * 1e-6);
    screen.set_distance(g.distance_m);
    screen.clear_slits();
    // The offset is in separations, so it is scaled to metres here: two slits 400 µm apart go to
    // -0.0002 and 0.0002.
    for (int i = 0; i < g.slits; ++i)
        screen.add_slit(slit_name(i).toStdString(), slit_offset(i, g.slits) * g.separation_um * 1e-6);
    return screen;
}

std::optional<Pattern> compute(const Geometry& g, bool cover) {
    const OrvaneScreen screen = make_screen(g);
    const std::vector<double> ys = OrvaneScreen::linspace(HALF_WIDTH, POSITIONS);
    const auto full = make_system(g.slits, false).screen_profile("path", screen, ys, {});
    // The cover state affects only this second profile; the first stays the reference for the
    // scale.
    const auto shown = make_system(g.slits, covers(cover, g.slits)).screen_profile("path", screen, ys, {});
    if (!full || !shown)
        return std::nullopt;

    // The tiny floor keeps the divisions below defined when the open profile is zero everywhere.
    const double norm = std::max(1e-300, full->max());
    Pattern p;
    p.visibility = shown->visibility();
    for (std::size_t i = 0; i < ys.size(); ++i) {
        p.xs_mm.append(ys[i] * 1000.0);
        p.intensity.append(shown->intensity()[i] / norm);
        p.envelope.append(shown->incoherent()[i] / norm);
    }
    return p;
}

QString pattern_name(const Geometry& g, bool cover) {
    return covers(cover, g.slits) ? QString("pattern (one slit covered)")
                                  : QString("pattern (N = %1)").arg(g.slits);
}

QString readout_text(const Geometry& g, double visibility) {
    const double lambda = g.wavelength_nm * 1e-9;
    // With the default 808 nm, 0.5 m and 400 µm this gives 1.01 mm; the 200 µm slit width doubles
    // that to 2.02 mm for the envelope.
    const double period_mm = lambda * g.distance_m / (g.separation_um * 1e-6) * 1000.0;
    const double envelope_mm = lambda * g.distance_m / (g.slit_width_um * 1e-6) * 1000.0;
    using WidgetKit::fmt_num;
    return QString("fringe period λL/d = %1 mm\nenvelope half-width λL/w = %2 mm\nL = %3 m   visibility = %4")
        .arg(fmt_num(period_mm, 2), fmt_num(envelope_mm, 2), fmt_num(g.distance_m, 2),
             fmt_num(visibility, 2));
}

QColor pattern_color(double wavelength_nm) {
    const QColor c = Palette::is_visible(wavelength_nm) ? QColor(Palette::wavelength_to_color(wavelength_nm))
                                                        : Palette::LASER_RED;
    // Weighted brightness, in which green counts most and blue least. Pure blue scores 0.07 and is
    // lightened to stay readable on the plot; pure green scores 0.72 and is kept.
    const double luminance = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    return luminance < 0.25 ? KitExtras::lighten(c, 0.4) : c;
}

QVector<MaskSlit> mask_slits(const Geometry& g, bool cover, double x0, double width) {
    const double n = g.slits;
    const double w = g.slit_width_um, d = g.separation_um;
    // Micrometres across the whole strip. Two slits of 200 µm at 400 µm give 600 × 2.4 + 300 =
    // 1740, so on 348 px each micrometre takes 0.2 px and the centres lie 40 px either side of the
    // middle.
    const double span = std::max(d * (n - 1) + w, w) * 2.4 + 300.0;
    QVector<MaskSlit> out;
    for (int i = 0; i < g.slits; ++i) {
        MaskSlit s;
        s.centre_x = x0 + width / 2.0 + slit_offset(i, g.slits) * d * width / span;
        // At least 1 px each way, so a narrow slit on a small strip remains visible.
        s.half_width = std::max(1.0, w * width / span / 2.0);
        s.covered = i == 0 && covers(cover, g.slits);
        s.caption = slit_name(i) + (s.covered ? " ✕" : "");
        out.append(s);
    }
    return out;
}

} // namespace SlitPatternModel
