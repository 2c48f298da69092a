/*
 * Finds places for labels that cover as little as possible of what is already drawn. Shapes,
 * arrows and texts are first recorded as taken polygons; a label is then tried at several
 * positions, and the one with the least covered area wins. Each placed label is recorded in turn,
 * so the order of calls matters: a label avoids only what was taken before it.
 */
#include "ui/widget_kit/label_placer.h"

#include "ui/widget_kit/kit_drawing.h"

#include <cmath>
#include <limits>

LabelPlacer::LabelPlacer(QSizeF area, double margin) : m_area(QPointF(0, 0), area), m_margin(margin) {}

void LabelPlacer::take(const QPolygonF& shape) { m_taken.push_back(shape); }

void LabelPlacer::take_arrow(QPointF from, QPointF to, double width, double head) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len < 0.5)
        return;
    const QPointF u = d / len;
    // Follows the measures of WidgetKit::arrow: 0.42 · h on either side makes the head 0.84 · h
    // wide. For a length of 10 and a head of 12, h is 10 and the shaft shrinks to nothing.
    const double h = std::min(head, len);
    const QPointF base = to - h * u;
    const QPointF n = 0.42 * h * QPointF(-u.y(), u.x());
    const QPointF half = (width / 2.0) * QPointF(-u.y(), u.x());
    take(QPolygonF({from + half, base + half, base + n, to, base - n, base - half, from - half}));
}

void LabelPlacer::take_text(const QFont& font, QPointF pos, const QString& s, int size) {
    take(box_of(font, pos, s, size, false));
}

QRectF LabelPlacer::box_of(const QFont& font, QPointF pos, const QString& s, int size, bool pill) const {
    if (!pill)
        return WidgetKit::ink_box(font, pos, s, size);
    const QSizeF m = WidgetKit::text_size(font, s, size);
    // The same box that WidgetKit::pill draws around its text; the two have to change together.
    return {pos.x() - 5.0, pos.y() - m.height() + 2.0, m.width() + 10.0, m.height() + 4.0};
}

double LabelPlacer::covered(const QRectF& box) const {
    // The margin is added to the label's box, so a shape that is merely close already counts.
    // Shapes that overlap each other are counted once each, which makes crowded spots cost more.
    const QPolygonF grown(box.adjusted(-m_margin, -m_margin, m_margin, m_margin));
    double sum = 0.0;
    for (const QPolygonF& shape : m_taken)
        sum += WidgetKit::polygon_area(grown.intersected(shape));
    // Whatever leaves the drawing counts as covered too.
    const QRectF inside = box.intersected(m_area);
    // Uses the box without its margin, so a label may touch the edge of the area at no cost.
    sum += box.width() * box.height() - (inside.isValid() ? inside.width() * inside.height() : 0.0);
    return sum;
}

QPointF LabelPlacer::place(const QFont& font, const QString& s, int size,
                           const std::vector<QPointF>& candidates, bool pill) {
    QPointF best = candidates.empty() ? QPointF() : candidates.front();
    double least = std::numeric_limits<double>::infinity();
    for (const QPointF& at : candidates) {
        const double c = covered(box_of(font, at, s, size, pill));
        // A later candidate must be better by more than rounding noise, so on a tie the earlier
        // one stays: the order of the candidates is their order of preference.
        if (c < least - 1e-9) {
            least = c;
            best = at;
        }
        if (c <= 0.0)
            break;
    }
    // The label is recorded even when its best place still covers something.
    take(box_of(font, best, s, size, pill));
    return best;
}

QPointF LabelPlacer::place_near(const QFont& font, const QString& s, int size, QPointF first, QPointF anchor,
                                bool pill) {
    const QSizeF m = WidgetKit::text_size(font, s, size);
    std::vector<QPointF> candidates{first};
    // Widening rings around the anchor, eight positions each, tried only after `first`; near
    // places therefore win ties. A pill needs 5 px more because its box reaches that far past the
    // text.
    for (const double gap : {8.0, 14.0, 20.0, 27.0, 34.0, 43.0, 52.0, 64.0, 76.0, 96.0, 120.0})
        for (const QPointF p : around(anchor, gap + (pill ? 5.0 : 0.0), m.width(), m.height() * 0.7))
            candidates.push_back(p);
    return place(font, s, size, candidates, pill);
}

void LabelPlacer::take_lines(double y, int lines, int size, bool upward) {
    const double step = size + 3.0;
    // Two lines of size 15 with y = 100 advance by 18 px. Upward, top is 100 − 15 − 18 = 67 and
    // the strip runs from 65 to 105; downward it runs from 83 to 123.
    const double top = upward ? y - size - step * (lines - 1) : y - size;
    take(QRectF(0.0, top - 2.0, m_area.width(), step * lines + 4.0));
}

std::vector<QPointF> LabelPlacer::around(QPointF anchor, double gap, double w, double h, int first) {
    // Baseline positions of a box w × h (baseline near its bottom) beside the anchor.
    const QPointF offsets[8] = {
        {gap, h / 2.0},      // right
        {gap, -gap},         // upper right
        {-w / 2.0, -gap},    // above
        {-w - gap, -gap},    // upper left
        {-w - gap, h / 2.0}, // left
        {-w - gap, h + gap}, // lower left
        {-w / 2.0, h + gap}, // below
        {gap, h + gap},      // lower right
    };
    std::vector<QPointF> out;
    // `first` rotates the order without dropping a position: 2 starts above the anchor and ends at
    // the upper right.
    for (int i = 0; i < 8; ++i)
        out.push_back(anchor + offsets[(first + i) % 8]);
    return out;
}
