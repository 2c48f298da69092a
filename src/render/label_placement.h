#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// Where the floating labels of one frame go, so that none covers another: pure arithmetic on
// rectangles in widget pixels, with the last frame's outcome passed back in for stability.
namespace LabelPlacement {

// What became of a label last frame.
enum class Last { Unseen, Shown, Hidden };

// One label as the camera sees it this frame.
struct Box {
    QPointF anchor;   // where its centre falls when left alone
    QSizeF size;      // on screen
    int priority = 0; // higher is placed first; equal priorities keep their input order
    Last last = Last::Unseen;
    int previous_slot = 0; // where it was, when Shown
};

struct Spot {
    bool placed = false; // false: no free place this frame (fade it out)
    int slot = 0;        // 0 at its anchor, −k k steps up, +k k steps down
    QPointF centre;      // where it goes (for a label not placed, where it would have gone)
    bool leader = false; // moved far enough from its anchor to need a line back to it
};

struct Rules {
    double gap = 2.0;    // px kept free between two labels
    int max_steps = 3;   // slots tried above and below the anchor
    double margin = 4.0; // px kept free along the view's edges
    // px of extra room a label needs to leave its slot or to reappear; slots are this much
    // further apart than the gap, so that a stack of labels has that room between them.
    double hysteresis = 6.0;
    double leader_from = 0.75; // a leader once moved more than this many label heights
};

// The slots in the order they are tried: 0, −1, +1, −2, +2, … up to `max_steps`. Labels stand
// above their apparatus, so up is tried before down.
std::vector<int> slot_order(int max_steps);

// Places every box, by priority: each takes the first slot (clamped inside `view`) that touches
// no label placed before it. A box that was shown last frame keeps its slot while that is free
// unless an earlier one is free by `hysteresis` more; a box that was hidden comes back only
// with that much room. A box whose anchor lies outside `view` by more than its height is not
// placed and takes no room. The result
// has one spot per box, in input order.
std::vector<Spot> place(const std::vector<Box>& boxes, const QRectF& view, const Rules& rules = {});

// The rectangle of `size` centred on `centre`, shifted to lie inside `view` less `margin` on
// each side (centred across a view too small to hold it).
QRectF kept_inside(QPointF centre, QSizeF size, const QRectF& view, double margin);

// How many widget pixels one image pixel of a world-sized label covers: `world_scale`, the
// size its metres give at this distance, held between a readable text and its design size.
// A label whose font is `font_pixels` tall never shows its text smaller than `min_text_pixels`
// (0 for no minimum) and never magnifies its image (at most 1).
double on_screen_scale(double world_scale, double font_pixels, double min_text_pixels);

// Moves `alpha` towards 1 (shown) or 0 (hidden) by `dt` ÷ `fade_seconds`.
float fade(float alpha, bool shown, double dt, double fade_seconds);

} // namespace LabelPlacement
