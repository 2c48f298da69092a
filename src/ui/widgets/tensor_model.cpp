/*
 * Calculates two independent two-level states and their product with the engine, and supplies the
 * texts and rectangles that show them. compute() sets up the product as one system with two
 * properties and each factor as a system of its own, then gathers everything in Values, where
 * cell() finds a product term by its pair of labels. The functions index labels 0 and 1 directly,
 * so label lists should first pass through pair_from(). The layout runs from table() to
 * cell_rect() to probability_square().
 */
#include "ui/widgets/tensor_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <algorithm>
#include <cmath>

namespace TensorModel {
namespace {
using WidgetKit::fmt_amp;
using WidgetKit::ket;

// One factor alone: its two amplitudes and its ket text.
QString factor(const char* name, const QStringList& labels, double angle, double (&out)[2]) {
    const std::vector<std::string> ls = KitExtras::to_std(labels);
    OrvaneSystem sys;
    sys.add_property(name, ls);
    sys.set_linear_polarization(name, ls, angle);
    // Only the x component of each amplitude is kept, and both labels must exist because they are
    // indexed without a check.
    out[0] = WidgetKit::amplitude_of(sys, {ls[0]}).x();
    out[1] = WidgetKit::amplitude_of(sys, {ls[1]}).x();
    return WidgetKit::ket_text(sys);
}
} // namespace

QStringList pair_from(const QStringList& given, const QStringList& defaults) {
    // A single "H" is completed to "H", "↕" from the left defaults. A single "↕" would give the
    // same label twice, so the whole default pair is used. `defaults` itself must hold two
    // entries.
    const QStringList pair{given.value(0, defaults[0]), given.value(1, defaults[1])};
    return KitExtras::usable_labels(pair) ? pair : defaults;
}

Term Values::cell(const QStringList& left, const QStringList& right, int i, int j) const {
    // Left comes before right here, matching the order in which compute() adds the two properties.
    const QStringList key{left[i], right[j]};
    const auto it =
        std::find_if(terms.begin(), terms.end(), [&key](const Term& t) { return t.labels == key; });
    // The zero term still carries its labels, so the cell can be captioned like the others.
    return it == terms.end() ? Term{key, 0.0, 0.0} : *it;
}

Values compute(const QStringList& left, const QStringList& right, double theta, double phi) {
    Values v;
    const std::vector<std::string> ls = KitExtras::to_std(left), rs = KitExtras::to_std(right);
    OrvaneSystem product;
    product.add_property("left", ls);
    product.add_property("right", rs);
    // With 30° and 60° the factors are about (0.87, 0.5) and (0.5, 0.87). The four products are
    // 0.43, 0.75, 0.25 and 0.43, and their squares add up to 1.
    product.set_linear_polarization("left", ls, theta);
    product.set_linear_polarization("right", rs, phi);
    for (const Amplitude& a : product.amplitudes()) {
        Term t{{}, a.re, a.prob};
        for (const std::string& l : a.labels)
            t.labels << QString::fromStdString(l);
        v.terms.append(t);
    }
    v.ket_product = WidgetKit::ket_text(product);
    // factor() also fills the array it is handed, so these two calls set v.l and v.r as well as
    // the ket texts.
    v.ket_left = factor("left", left, theta, v.l);
    v.ket_right = factor("right", right, phi, v.r);
    return v;
}

QString heading(const QString& which, const QStringList& labels) {
    return QString("%1  (%2, %3)").arg(which, ket(labels[0]), ket(labels[1]));
}

QString slider_caption(const QString& angle, const QStringList& labels) {
    return QString("angle: cos %1 %2 + sin %1 %3").arg(angle, ket(labels[0]), ket(labels[1]));
}

QString product_line(const QStringList& left, const QStringList& right, const Values& v) {
    // All eight texts go into one arg() call, which replaces the markers in a single pass; a label
    // that itself contains "%1" is therefore left alone.
    return QString("( %1 %2 + %3 %4 )  ⊗  ( %5 %6 + %7 %8 )")
        .arg(fmt_amp(v.l[0]), ket(left[0]), fmt_amp(v.l[1]), ket(left[1]), fmt_amp(v.r[0]), ket(right[0]),
             fmt_amp(v.r[1]), ket(right[1]));
}

QString header_text(double amplitude, const QString& label) {
    return QString("%1 %2").arg(fmt_amp(amplitude), ket(label));
}

QString term_text(const Term& t) {
    return QString("%1 %2%3").arg(fmt_amp(t.amplitude), ket(t.labels.value(0)), ket(t.labels.value(1)));
}

QString factors_text(double l, double r) { return QString("%1 × %2").arg(fmt_amp(l), fmt_amp(r)); }

// Leaves 100 px on the left, 80 on top, 10 on the right and 8 below. A 460 × 288 canvas gives a
// table of 350 × 200 and cells of 175 × 100.
QRectF table(const QSizeF& canvas) { return {100.0, 80.0, canvas.width() - 110.0, canvas.height() - 88.0}; }

QRectF cell_rect(const QSizeF& canvas, int i, int j) {
    const QRectF t = table(canvas);
    const double cw = t.width() / 2.0, ch = t.height() / 2.0;
    // i selects the row and moves down, j the column and moves right.
    return {t.left() + j * cw, t.top() + i * ch, cw, ch};
}

QRectF probability_square(const QRectF& cell, double probability) {
    // The square root makes the area, not the side, proportional to the probability: in a cell
    // whose shorter side is 100, P = 0.25 gives a side of 40 and P = 1 a side of 80. The max()
    // keeps a slightly negative value out of sqrt().
    const double side = std::sqrt(std::max(0.0, probability)) * std::min(cell.width(), cell.height()) * 0.8;
    return {cell.right() - 6.0 - side, cell.bottom() - 6.0 - side, side, side};
}

} // namespace TensorModel
