/*
 * Computes the coincidence probabilities of a photon pair behind two polarizers and maps them to
 * the square, colours and texts of the heat map. The engine supplies the probabilities: bare_pair
 * builds the source, pair adds the polarizers, and grid and compute query the result. map_rect is
 * the common base of the geometry, so hit testing, dragging and drawing agree for the same canvas
 * size. There is no shared state.
 */
#include "ui/widgets/coincidence_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/theme/palette.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <algorithm>
#include <cmath>

namespace CoincidenceModel {
namespace {
// 37 grid values span 36 cells, since the values sit on the cell borders of the map, 0 and 180
// included.
constexpr double CELLS = GRID_N - 1;

QColor blend(const QColor& a, const QColor& b, double f) {
    const auto mix = [f](float x, float y) { return float(x + (y - x) * f); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()));
}

int whole(double x) { return NumberFormat::round_half_away(x); }
} // namespace

// The pump at 45° has equal horizontal and vertical parts, which the down-conversion turns into
// equal parts of the pair state.
OrvaneSystem bare_pair() {
    const auto& hv = WidgetKit::hv();
    OrvaneSystem sys;
    sys.add_property("pump", hv);
    sys.set_linear_polarization("pump", hv, 45.0);
    sys.spdc("pump", hv, "pol1", "pol2", hv, 0.0);
    return sys;
}

OrvaneSystem pair(double a, double b) {
    const auto& hv = WidgetKit::hv();
    OrvaneSystem sys = bare_pair();
    sys.polarizer("pol1", hv, a, "lost@A", {});
    sys.polarizer("pol2", hv, b, "lost@B", {});
    return sys;
}

// Builds a new system for each of the 37 · 37 = 1369 angle pairs, so call it rarely and keep the
// result. heat_image relies on the order: value (i, j) is at j · 37 + i.
std::vector<double> grid() {
    const Query both = KitExtras::alive({"pol1", "pol2"});
    std::vector<double> g;
    g.reserve(GRID_N * GRID_N);
    for (int j = 0; j < GRID_N; ++j)
        for (int i = 0; i < GRID_N; ++i)
            g.push_back(pair(GRID_STEP * i, GRID_STEP * j).probability(both));
    return g;
}

// The ket comes from the pair before the polarizers, so it is the same for all angles; only the
// probabilities depend on them.
Values compute(double alpha, double beta) {
    const OrvaneSystem sys = pair(alpha, beta);
    return {sys.probability(KitExtras::alive({"pol1", "pol2"})), sys.probability(KitExtras::alive({"pol1"})),
            sys.probability(KitExtras::alive({"pol2"})), WidgetKit::ket_text(bare_pair())};
}

// The percentage is the engine's `joint`, shown beside the formula and not computed from it. For α
// = 30 and β = 0 the formula gives ½ · 0.75, that is 37.5 %.
QString joint_text(double alpha, double beta, double joint) {
    return QString("P(both) = ½cos²(α−β)\n        = ½cos²(%1°) = %2")
        .arg(whole(alpha - beta))
        .arg(WidgetKit::fmt_pct(joint));
}

QString alone_text(const Values& v) {
    return QString("alone: P(α) = %1, P(β) = %2\n(no angle dependence)")
        .arg(WidgetKit::fmt_pct(v.alone_alpha), WidgetKit::fmt_pct(v.alone_beta));
}

QString pill_text(double alpha, double beta, double joint) {
    return QString("α=%1° β=%2°: %3").arg(whole(alpha)).arg(whole(beta)).arg(WidgetKit::fmt_pct(joint));
}

// Leaves 44 px on the left and 34 px below for the axis texts, and centres the square in the
// remaining width. A canvas of 600 × 400 gives a side of 356 at left = 44 + 92 = 136.
QRectF map_rect(const QSizeF& canvas) {
    const double s = std::max(40.0, std::min(canvas.width() - 60.0, canvas.height() - 44.0));
    return {44.0 + (canvas.width() - 60.0 - s) / 2.0, 10.0, s, s};
}

bool grabs(const QSizeF& canvas, QPointF p) {
    return map_rect(canvas).adjusted(-10, -10, 10, 10).contains(p);
}

// Clamping lets a drag continue outside the map along its nearest edge. y is flipped because β
// grows upward. 180 is not wrapped to 0, otherwise the point would jump to the opposite edge.
QPointF angles_at(const QSizeF& canvas, QPointF p) {
    const QRectF m = map_rect(canvas);
    const double fa = std::clamp((p.x() - m.left()) / m.width(), 0.0, 1.0);
    const double fb = std::clamp(1.0 - (p.y() - m.top()) / m.height(), 0.0, 1.0);
    return {std::round(fa * 180.0), std::round(fb * 180.0)};
}

QPointF point_of(const QSizeF& canvas, double alpha, double beta) {
    const QRectF m = map_rect(canvas);
    return {m.left() + alpha / 180.0 * m.width(), m.bottom() - beta / 180.0 * m.height()};
}

// Near the right edge the pill moves to the left of the point, and near the top it moves below, so
// that it stays on the canvas.
QPointF pill_offset(const QSizeF& canvas, QPointF point) {
    return {point.x() > canvas.width() - 110.0 ? -108.0 : 12.0, point.y() < 24.0 ? 24.0 : -10.0};
}

bool has_color_scale(const QSizeF& canvas) {
    const QRectF m = map_rect(canvas);
    return m.left() + m.width() + 8.0 + 14.0 < canvas.width();
}

// The scale ends at 0.5, the largest value ½cos² can take. The middle colour falls at p = 0.25,
// and anything above 0.5 keeps the top colour.
QColor heat_color(double p) {
    const double t = std::clamp(p / 0.5, 0.0, 1.0);
    return t < 0.5 ? blend(Palette::HEAT_LOW, Palette::PRIMARY, 2.0 * t)
                   : blend(Palette::PRIMARY, Palette::HEAT_HIGH, 2.0 * (t - 0.5));
}

QImage heat_image(const std::vector<double>& grid) {
    QImage image(GRID_N, GRID_N, QImage::Format_RGB32);
    // Pixels start at the colour of 0, so a grid shorter than expected leaves defined pixels.
    image.fill(heat_color(0.0));
    for (int j = 0; j < GRID_N; ++j)
        for (int i = 0; i < GRID_N; ++i) {
            const std::size_t k = std::size_t(j * GRID_N + i);
            if (k < grid.size())
                image.setPixelColor(i, GRID_N - 1 - j, heat_color(grid[k]));
        }
    return image;
}

// With a 360 px map a cell is 10 px, so 37 pixels cover 370 px from 5 px left of the map. Pixel i
// is then centred at 10 · i, right on its angle.
QRectF heat_target(const QRectF& map) {
    const double c = map.width() / CELLS;
    return map.adjusted(-c / 2.0, -c / 2.0, c / 2.0, c / 2.0);
}

} // namespace CoincidenceModel
