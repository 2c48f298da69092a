/*
 * Turns labels and an angle into amplitudes, probabilities, texts and drawing points, keeping no
 * state between calls. Raw content passes first through labels_from(), angle_from() and
 * mode_from(); compute() then runs the engine, and its result feeds the text functions and
 * geometry(). Angles are in degrees.
 */
#include "ui/widgets/vector_playground_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <algorithm>
#include <cmath>

namespace VectorPlaygroundModel {
QStringList labels_from(const QStringList& given) {
    // The size test protects the indexing of entries 0 and 1 further down. A longer list is kept
    // whole.
    return given.size() >= 2 && KitExtras::usable_labels(given) ? given : DEFAULT_LABELS;
}

double angle_from(double given) { return KitExtras::wrap(given, 360.0, DEFAULT_ANGLE); }

QString mode_from(const QString& given) { return MODES.contains(given) ? given : MODES.first(); }

Values compute(const QStringList& labels, double theta) {
    const std::vector<std::string> ls = KitExtras::to_std(labels);
    OrvaneSystem sys;
    sys.add_property("v", ls);
    sys.set_linear_polarization("v", ls, theta);

    Values v;
    // Amplitudes keep the sign that probabilities lose: at θ = 120°, c_a is −0.5 while p_a is
    // 0.25.
    v.c_a = WidgetKit::amplitude_of(sys, {ls[0]}).x();
    v.c_b = WidgetKit::amplitude_of(sys, {ls[1]}).x();
    const std::vector<Marginal> marginals = sys.marginals("v");
    v.p_a = KitExtras::marginal_of(marginals, labels[0]);
    v.p_b = KitExtras::marginal_of(marginals, labels[1]);
    v.ket = WidgetKit::ket_text(sys);

    OrvaneSystem diagonal = sys.duplicate();
    // Turning the state by −45° brings the 45° direction onto the first basis state, so the same
    // two reads now give the diagonal components. For θ = 60° they are cos 15° ≈ 0.966 and sin 15°
    // ≈ 0.259.
    diagonal.rotate_polarization("v", ls, -45.0);
    v.c_d = WidgetKit::amplitude_of(diagonal, {ls[0]}).x();
    v.c_e = WidgetKit::amplitude_of(diagonal, {ls[1]}).x();
    v.ket_diagonal = WidgetKit::ket_text(diagonal, {{"v/" + ls[0], "↗↙"}, {"v/" + ls[1], "↘↖"}});
    return v;
}

QString amplitude_text(const Values& v) {
    return QString("cos θ = %1    sin θ = %2").arg(WidgetKit::fmt_amp(v.c_a), WidgetKit::fmt_amp(v.c_b));
}

QString length_text(const Values& v) {
    using WidgetKit::fmt_num;
    return QString("length √(cos²θ + sin²θ) = √(%1 + %2) = %3")
        .arg(fmt_num(v.c_a * v.c_a, 3), fmt_num(v.c_b * v.c_b, 3),
             fmt_num(std::sqrt(v.c_a * v.c_a + v.c_b * v.c_b), 3));
}

QString probability_text(const QStringList& labels, const Values& v) {
    // All four texts go in through one arg() call, so a label that itself contains "%2" is not
    // taken for a placeholder.
    return QString("P(%1) = %2    P(%3) = %4")
        .arg(labels[0], WidgetKit::fmt_pct(v.p_a), labels[1], WidgetKit::fmt_pct(v.p_b));
}

QString ket_line(const QString& mode, const Values& v) {
    if (mode == "basis_change")
        return QString("|ψ⟩ = %1\n     = %2").arg(v.ket, v.ket_diagonal);
    return "|ψ⟩ = " + v.ket;
}

QString footer_text(const QString& mode) {
    return mode == "unit" ? "unit arrow: every point of the circle is a valid state"
                          : "length = √(cos²θ + sin²θ) = 1";
}

Geometry geometry(const QSizeF& canvas, double c_a, double c_b) {
    Geometry g;
    g.origin = {canvas.width() / 2.0, canvas.height() / 2.0 - 4.0};
    // Leaves 30 px around the circle, but the radius stops shrinking once the shorter side is
    // under 120 px. A 300 × 200 canvas gives origin (150, 96) and radius 70.
    g.radius = std::max(30.0, std::min(canvas.width(), canvas.height()) / 2.0 - 30.0);
    // Canvas y grows downward, hence the minus sign on c_b.
    g.tip = g.origin + g.radius * QPointF(c_a, -c_b);
    g.foot_x = {g.tip.x(), g.origin.y()};
    g.foot_y = {g.origin.x(), g.tip.y()};
    return g;
}

QPointF theta_label_at(const Geometry& g, double theta) {
    // Half of θ points through the middle of the arc. The last offset shifts the text, because the
    // point is where its baseline starts and not its centre.
    return g.origin + (0.22 * g.radius + 14.0) * WidgetKit::direction(theta / 2.0) + QPointF(-8, 5);
}

QString theta_label(double theta) { return QString("θ = %1°").arg(NumberFormat::round_half_away(theta)); }

QPointF diagonal_d() { return WidgetKit::direction(45.0); }
QPointF diagonal_e() { return WidgetKit::direction(135.0); }

std::optional<double> pointer_angle(const QPointF& pointer, const QPointF& pivot) {
    return WidgetKit::angle_from_pointer(pointer, pivot, DEAD_RADIUS, 360.0);
}

} // namespace VectorPlaygroundModel
