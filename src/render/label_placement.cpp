/*
 * Finds a free vertical slot for each label and supplies the scale and fade arithmetic. place()
 * goes through the boxes by falling priority and gives each the first slot that stays clear of
 * those already placed, so a label can be displaced only by ones handled before it. The last state
 * and slot come in with each box and nothing is kept between calls. Hysteresis makes moving or
 * reappearing harder than staying, which stops flicker near a limit.
 */
#include "render/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace LabelPlacement {

namespace {

// True if the rectangle keeps at least `room` from all those taken. Edges that just touch don't
// intersect in QRectF, so a distance of exactly `room` is enough.
bool is_free(const QRectF& rect, const std::vector<QRectF>& taken, double room) {
    const QRectF wanted = rect.adjusted(-room, -room, room, room);
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF& r) { return wanted.intersects(r); });
}

} // namespace

// The nearest slots come first, and up before down: 2 steps give 0, -1, 1, -2, 2.
std::vector<int> slot_order(int max_steps) {
    std::vector<int> order{0};
    for (int k = 1; k <= max_steps; ++k) {
        order.push_back(-k);
        order.push_back(k);
    }
    return order;
}

QRectF kept_inside(QPointF centre, QSizeF size, const QRectF& view, double margin) {
    const auto axis = [margin](double c, double extent, double lo, double hi) {
        const double from = lo + margin, to = hi - margin - extent;
        // Too large to fit: centre it and let it stick out equally on both sides. In a view from 0
        // to 100, an extent of 120 starts at -10. One of 20 with a margin of 4 may start anywhere
        // from 4 to 76.
        if (to < from)
            return (lo + hi - extent) * 0.5;
        return std::clamp(c - extent * 0.5, from, to);
    };
    return {axis(centre.x(), size.width(), view.left(), view.right()),
            axis(centre.y(), size.height(), view.top(), view.bottom()), size.width(), size.height()};
}

std::vector<Spot> place(const std::vector<Box>& boxes, const QRectF& view, const Rules& rules) {
    std::vector<Spot> spots(boxes.size());
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so equal priorities keep the caller's order; the results still go to each box's own
    // index.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxes[a].priority > boxes[b].priority; });
    const std::vector<int> tries = slot_order(std::max(rules.max_steps, 0));
    std::vector<QRectF> taken;
    taken.reserve(boxes.size());

    for (const size_t i : order) {
        const Box& box = boxes[i];
        // Includes the hysteresis so that neighbouring slots of equally tall labels pass the
        // stricter test too. With a height of 20, a gap of 4 and a hysteresis of 6, the step is 30
        // and leaves 10 between them.
        const double step = box.size.height() + rules.gap + rules.hysteresis;
        const auto rect_at = [&](int slot) {
            return kept_inside(box.anchor + QPointF(0.0, slot * step), box.size, view, rules.margin);
        };
        Spot& spot = spots[i];
        const bool shown = box.last == Last::Shown;
        spot.slot = shown ? box.previous_slot : 0;
        spot.centre = rect_at(spot.slot).center();
        // An anchor just outside (a label's height) is still this view's: its label is pulled in.
        const double reach = box.size.height();
        if (box.size.isEmpty() || !view.adjusted(-reach, -reach, reach, reach).contains(box.anchor))
            continue;

        const auto first_free = [&](double room) {
            const auto it = std::find_if(tries.begin(), tries.end(),
                                         [&](int s) { return is_free(rect_at(s), taken, rules.gap + room); });
            return it == tries.end() ? std::optional<int>() : std::optional<int>(*it);
        };
        std::optional<int> chosen;
        if (shown && is_free(rect_at(box.previous_slot), taken, rules.gap)) {
            // Stay put unless a better slot has clearly opened up.
            chosen = box.previous_slot;
            if (const std::optional<int> roomy = first_free(rules.hysteresis); roomy) {
                const auto rank = [&](int s) {
                    return std::find(tries.begin(), tries.end(), s) - tries.begin();
                };
                // Rank is the position in the order of tries. A previous slot that is no longer
                // among them ranks last, so any roomy slot beats it.
                if (rank(*roomy) < rank(box.previous_slot))
                    chosen = roomy;
            }
        } else {
            // A hidden label needs extra room to come back, while a new one needs just the gap.
            chosen = first_free(box.last == Last::Hidden ? rules.hysteresis : 0.0);
        }
        if (!chosen)
            continue;
        const QRectF rect = rect_at(*chosen);
        // Only placed labels are recorded, so a hidden one blocks nobody.
        taken.push_back(rect);
        spot.placed = true;
        spot.slot = *chosen;
        spot.centre = rect.center();
        const QPointF moved = spot.centre - box.anchor;
        spot.leader = std::hypot(moved.x(), moved.y()) > rules.leader_from * box.size.height();
    }
    return spots;
}

// With a font of 36 and a minimum of 12, the scale stays between 1/3 and 1. With a minimum of 72
// both limits are 2, so the image is magnified. A zero font or minimum sets no lower limit.
double on_screen_scale(double world_scale, double font_pixels, double min_text_pixels) {
    const double readable = font_pixels > 0.0 && min_text_pixels > 0.0 ? min_text_pixels / font_pixels : 0.0;
    // Should the design itself be smaller than readable, readability wins.
    return std::clamp(world_scale, readable, std::max(1.0, readable));
}

// A fade time of 0 gives a step of 1, which switches at once. Otherwise 0.045 s of a 0.18 s fade
// takes 0.5 to 0.75 when shown, or to 0.25 when hidden.
float fade(float alpha, bool shown, double dt, double fade_seconds) {
    const double step = fade_seconds > 0.0 ? std::max(dt, 0.0) / fade_seconds : 1.0;
    const double next = shown ? alpha + step : alpha - step;
    return float(std::clamp(next, 0.0, 1.0));
}

} // namespace LabelPlacement
