/*
 * Computes how much light a chain of polarizers lets through and works out its texts, layout and
 * hit testing, in functions that keep no state between calls. max_from, angles_from and
 * input_angle_from turn parameters into usable values, compute runs the engine on them, and the
 * text functions format the resulting Values. pick and turned build the same geometry as the
 * drawing from canvas size and chain length, so callers must pass the size the canvas has at that
 * moment.
 */
#include "ui/widgets/polarizer_chain_model.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/kit_ket_text.h"
#include "ui/kit/number_format.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/widget_kit.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace PolarizerChainModel {
namespace {

const Query ALIVE = KitExtras::alive({"pol"});

// Each polarizer has its own label, numbered from 1 like the drawn names: index 0 gives lost@P1.
std::string lost_label(std::size_t i) { return "lost@P" + std::to_string(i + 1); }

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

} // namespace

int max_from(int given) { return std::clamp(given, 1, MAX_POLARIZERS); }

std::vector<double> angles_from(const QVariant& polarizers, int max) {
    const bool is_list = polarizers.typeId() == QMetaType::QVariantList;
    const QVariantList list = is_list ? polarizers.toList() : QVariantList{};
    // An empty list is a valid chain and has to return before the conversion, which is given the
    // default chain to fall back on.
    if (is_list && list.isEmpty())
        return {};
    // Cut before converting, so that a huge list costs nothing.
    std::vector<double> angles =
        WidgetKit::to_floats(is_list ? QVariant(list.mid(0, max)) : QVariant(), DEFAULT_CHAIN);
    // The default chain has not been cut yet, so this matters when max is 1 or 2: a max of 2
    // leaves 0 and 45.
    if (angles.size() > std::size_t(max))
        angles.resize(std::size_t(max));
    return angles;
}

double input_angle_from(double given) { return KitExtras::wrap(given, 180.0, DEFAULT_INPUT_ANGLE); }

bool can_add(const std::vector<double>& angles, int max) { return int(angles.size()) < max; }

bool can_remove(const std::vector<double>& angles) { return !angles.empty(); }

double next_angle(const std::vector<double>& angles) {
    // Adding repeatedly after 90 gives 135, then 0, since 180 wraps, then 45.
    return angles.empty() ? 45.0 : WidgetKit::wrap(angles.back() + 45.0, 180.0);
}

// All polarizers act in beam order on one system, so stages[i] includes the losses at polarizers 0
// to i. Input 45 with the chain 0, 45, 90 gives 0.5, 0.25 and 0.125.
Values compute(const std::vector<double>& angles, double input_angle) {
    const auto& hv = WidgetKit::hv();
    OrvaneSystem sys;
    sys.add_property("pol", hv);
    sys.set_linear_polarization("pol", hv, input_angle);
    Values v;
    v.stages.resize(angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        sys.polarizer("pol", hv, angles[i], lost_label(i), {});
        v.stages[i] = sys.probability(ALIVE);
    }
    // Asked outside the loop so that an empty chain gets its value too; otherwise it equals the
    // last stage.
    v.final_probability = sys.probability(ALIVE);
    v.ket = WidgetKit::ket_text(sys);
    return v;
}

QString formula(const std::vector<double>& angles, double input_angle, const Values& v) {
    if (angles.empty())
        return QStringLiteral("no polarizer: transmission = ") + WidgetKit::fmt_pct(v.final_probability);
    QStringList factors;
    double before = input_angle;
    for (const double angle : angles) {
        // Each factor holds the angle to the axis just before it: input 45 and the chain 0, 45, 90
        // show -45, 45 and 45. Rounding affects only this text, as the result comes from v.
        factors << QStringLiteral("cos²(%1°)").arg(NumberFormat::round_half_away(angle - before));
        before = angle;
    }
    return QStringLiteral("transmission = ") + factors.join(QStringLiteral(" · ")) + QStringLiteral(" = ") +
           WidgetKit::fmt_pct(v.final_probability);
}

QString detector_text(const Values& v) {
    return NumberFormat::short_percent(v.final_probability) + QStringLiteral("%");
}

QString ket_line(const Values& v) { return QStringLiteral("state at D1:  ") + v.ket; }

Geometry geometry(QSizeF canvas, int polarizers) {
    Geometry g;
    const double W = canvas.width();
    const double H = canvas.height();
    g.beam_y = 0.46 * H;
    // On a narrow canvas laser and detector shrink, their labels and the percentage go under
    // them, and the discs get the width.
    g.compact = W < COMPACT_WIDTH;
    if (g.compact) {
        g.laser = QRectF(8.0, g.beam_y - 12.0, 30.0, 24.0);
        g.x0 = 44.0;
        g.x1 = W - 40.0;
    } else {
        g.laser = QRectF(14.0, g.beam_y - 16.0, 64.0, 32.0);
        g.x0 = 86.0;
        g.x1 = W - 104.0;
    }
    // The preparation and n polarizers fill n + 1 slots, and n + 2 parts leave one step free at
    // either end. A canvas 800 wide with three polarizers has x0 = 86, x1 = 696 and a step of 122,
    // so slot 0 is at 208.
    g.step = (g.x1 - g.x0) / (std::max(0, polarizers) + 2);
    // In that example at height 300 the smaller bound is 43.9, clamped to 40. With 32 polarizers
    // the step is about 17.9 and the bound for neighbours falls below zero, so MIN_RADIUS decides.
    g.radius = std::clamp(std::min(0.36 * g.step, 0.22 * H), 14.0, 40.0);
    // The handles (7 px) of neighbours turned towards each other never meet.
    g.radius = std::max(MIN_RADIUS, std::min(g.radius, (g.step - 18.0) / 2.0));
    g.detector = g.compact ? QRectF(g.x1 + 8.0, g.beam_y - 34.0, 24.0, 68.0)
                           : QRectF(g.x1 + 10.0, g.beam_y - 46.0, 34.0, 92.0);
    return g;
}

// The index is not checked here; callers pass one within the chain.
QPointF handle(const Geometry& g, const std::vector<double>& angles, int index) {
    return g.slot(index + 1) + g.radius * WidgetKit::direction(angles[std::size_t(index)]);
}

int pick(QPointF press, QSizeF canvas, const std::vector<double>& angles) {
    const int n = int(angles.size());
    const Geometry g = geometry(canvas, n);
    int best = -1;
    double best_distance = HANDLE_PICK_RADIUS;
    for (int i = 0; i < n; ++i) {
        const double d = distance(press, handle(g, angles, i));
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    // A handle wins over the discs, so on a crowded canvas the dot that was aimed at is taken even
    // when it lies close to another disc.
    if (best >= 0)
        return best;
    for (int i = 0; i < n; ++i) {
        if (distance(press, g.slot(i + 1)) <= g.radius + DISC_PICK_MARGIN)
            best = i;
    }
    return best;
}

std::optional<double> turned(int index, QPointF pointer, QSizeF canvas, const std::vector<double>& angles) {
    // Also covers a polarizer that was removed while it was being dragged.
    if (index < 0 || index >= int(angles.size()))
        return std::nullopt;
    const Geometry g = geometry(canvas, int(angles.size()));
    // The period is 180 because a polarizer's axis is the same after half a turn.
    return WidgetKit::angle_from_pointer(pointer, g.slot(index + 1), DEAD_RADIUS, 180.0);
}

} // namespace PolarizerChainModel
