/*
 * Drawing helpers for lines, arrows, discs, typeset text and pills on a QPainter. Shapes save and
 * restore the painter, so pens, brushes and hints do not leak to the caller. Text passes through
 * typeset(), which splits a string into base, subscript and superscript runs and either draws or
 * only measures them, so measured and drawn positions agree. Arrows, texts and pills are also
 * reported to DrawLog once drawn. Positions of texts are baseline points, with y growing
 * downwards.
 */
#include "ui/widget_kit/kit_drawing.h"

#include "ui/widget_kit/draw_log.h"
#include "ui/widget_kit/kit_notation.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WidgetKit {
namespace {

double length(QPointF d) { return std::hypot(d.x(), d.y()); }

// Qt rejects pixel sizes of 0 or less, hence the floor of 1.
QFont sized(QFont font, int size) {
    font.setPixelSize(std::max(1, size));
    return font;
}

// Flat caps end a stroke exactly at its end point; a square or round cap would lengthen dashes and
// push an arrow's shaft into its head.
QPen flat_pen(const QColor& color, double width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Gives n + 1 points, the last back at the first, so that drawPolyline() closes the outline. Fewer
// than 3 segments are raised to 3, the least that encloses an area.
QPolygonF ring(QPointF at, double r, int segments) {
    const int n = std::max(3, segments);
    QPolygonF points;
    points.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = 2.0 * std::numbers::pi * i / n;
        points << at + QPointF(r * std::cos(t), r * std::sin(t));
    }
    return points;
}

// Typeset parts: smaller, their baseline lowered or raised by a share of the base size.
constexpr double SCRIPT_SCALE = 0.72;
constexpr double SUB_DROP = 0.22;
constexpr double SUPER_RISE = 0.4;

// Size 15 gives scripts of 15 · 0.72 = 10.8, rounded to 11 px.
int run_size(const NotationRun& run, int size) {
    return run.shift == NotationRun::Shift::Base ? size : std::max(1, int(std::lround(size * SCRIPT_SCALE)));
}

// Added to the baseline's y, so positive lowers: at size 15 a subscript drops by 3.3 px and a
// superscript rises by 6 px. Both are shares of the base size, not of the smaller script size.
double run_offset(const NotationRun& run, int size) {
    switch (run.shift) {
    case NotationRun::Shift::Sub:
        return SUB_DROP * size;
    case NotationRun::Shift::Super:
        return -SUPER_RISE * size;
    case NotationRun::Shift::Base:
        break;
    }
    return 0.0;
}

// Draws the runs of `s` from `pos` (unless `paint` is false) and returns the ink box of all of
// them, in the painter's coordinates.
QRectF typeset(QPainter* c, const QFont& font, QPointF pos, const QString& s, int size, const QColor& color) {
    QRectF ink;
    double x = pos.x();
    for (const NotationRun& run : notation_runs(s)) {
        const QFont f = sized(font, run_size(run, size));
        const QFontMetricsF metrics(f);
        const QPointF at(x, pos.y() + run_offset(run, size));
        if (c) {
            c->save();
            c->setFont(f);
            c->setPen(color);
            c->drawText(at, run.text);
            c->restore();
        }
        // The tight box covers the glyphs only. Blank runs add nothing to the ink, yet still move
        // x by their advance below, so spaces keep their width.
        const QRectF box = metrics.tightBoundingRect(run.text).translated(at);
        if (!run.text.trimmed().isEmpty())
            ink = ink.isNull() ? box : ink.united(box);
        x += metrics.horizontalAdvance(run.text);
    }
    return ink;
}

// The advance width and the line height of `s`, typeset.
QSizeF typeset_size(const QFont& font, const QString& s, int size) {
    double w = 0.0;
    for (const NotationRun& run : notation_runs(s))
        w += QFontMetricsF(sized(font, run_size(run, size))).horizontalAdvance(run.text);
    // The height comes from the base size alone, so a string with scripts is as high as one
    // without and lines stay evenly spaced.
    return {w, QFontMetricsF(sized(font, size)).height()};
}

} // namespace

QColor pill_bg() { return Palette::BG_PILL; }

QColor with_alpha(const QColor& color, double alpha) {
    QColor out = color;
    out.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return out;
}

void line(QPainter& c, QPointF from, QPointF to, const QColor& color, double width) {
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setPen(flat_pen(color, width));
    c.drawLine(from, to);
    c.restore();
}

// From (0, 0) to (20, 0) with head 8, the head's base lies at (12, 0) and its corners 0.42 · 8 =
// 3.36 px to either side. An arrow shorter than its head shrinks the head to its length and has no
// shaft.
void arrow(QPainter& c, QPointF from, QPointF to, const QColor& color, double width, double head) {
    const QPointF d = to - from;
    const double len = length(d);
    // Too short to have a usable direction; written as a negation so that a NaN length also
    // returns here.
    if (!(len >= 0.5))
        return;
    const QPointF u = d / len;
    const double h = std::min(head, len);
    const QPointF base = to - h * u;
    const QPointF n = 0.42 * h * QPointF(-u.y(), u.x());
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    if (h < len) {
        c.setPen(flat_pen(color, width));
        c.drawLine(from, base);
    }
    c.setPen(Qt::NoPen);
    c.setBrush(color);
    const QPointF head_points[3] = {to, base + n, base - n};
    c.drawPolygon(head_points, 3);
    c.restore();
    const QPointF half = (width / 2.0) * QPointF(-u.y(), u.x());
    // The outline runs along one side of the shaft, round the head and back along the other side,
    // so the log tests the real shape instead of a bounding box that a slanted arrow would mostly
    // leave empty.
    DrawLog::arrow(c,
                   QPolygonF({from + half, base + half, base + n, to, base - n, base - half, from - half}));
}

void dashed(QPainter& c, QPointF from, QPointF to, const QColor& color, double width, double dash) {
    const QPointF d = to - from;
    const double len = length(d);
    // A dash of 0 would never advance the loop below.
    if (!(len >= 0.5) || !(dash > 0.0))
        return;
    const QPointF u = d / len;
    QVarLengthArray<QLineF, 64> dashes;
    // Dash and gap are equally long, and the last dash is cut at the end: length 7 with dash 3
    // gives 0 to 3 and 6 to 7.
    for (double s = 0.0; s < len; s += 2.0 * dash)
        dashes.append(QLineF(from + s * u, from + std::min(s + dash, len) * u));
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setPen(flat_pen(color, width));
    c.drawLines(dashes.data(), int(dashes.size()));
    c.restore();
}

// The rim is centred on the radius, so half of rim_width lies outside r.
void rimmed_disc(QPainter& c, QPointF at, double r, const QColor& fill, const QColor& rim, double rim_width,
                 int segments) {
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setPen(Qt::NoPen);
    c.setBrush(fill);
    c.drawEllipse(at, r, r);
    c.setBrush(Qt::NoBrush);
    c.setPen(flat_pen(rim, rim_width));
    c.drawPolyline(ring(at, r, segments));
    c.restore();
}

void handle(QPainter& c, QPointF at, double r) {
    rimmed_disc(c, at, r, Palette::PINK, Palette::WHITE, 1.3, 28);
}

void disc(QPainter& c, QPointF at, double r, const QColor& color) {
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setPen(Qt::NoPen);
    c.setBrush(color);
    c.drawEllipse(at, r, r);
    c.restore();
}

void circle(QPainter& c, QPointF at, double r, const QColor& color, double width, int segments) {
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setBrush(Qt::NoBrush);
    c.setPen(flat_pen(color, width));
    c.drawPolyline(ring(at, r, segments));
    c.restore();
}

// Both ends are included: 0 to 90 in 3 segments gives points at 0, 30, 60 and 90 degrees. If
// to_deg is below from_deg, the arc runs the other way.
void arc(QPainter& c, QPointF at, double r, double from_deg, double to_deg, const QColor& color, double width,
         int segments) {
    const int n = std::max(1, segments);
    QPolygonF points;
    points.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        points << at + r * direction(from_deg + (to_deg - from_deg) * i / n);
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setBrush(Qt::NoBrush);
    c.setPen(flat_pen(color, width));
    c.drawPolyline(points);
    c.restore();
}

// Seven parallel chords a quarter radius apart, the middle one being the emphasised axis. For r =
// 40 the outermost lie 30 px from the centre, and half their length is √(1600 − 900) ≈ 26.5 px, so
// they end on the rim. This relies on direction() returning a unit vector.
void polarizer_disc(QPainter& c, QPointF at, double r, double angle_deg, const QColor& color,
                    double side_alpha) {
    disc(c, at, r, with_alpha(color, 0.16));
    circle(c, at, r, with_alpha(color, 0.9), 2.0, 64);
    const QPointF u = direction(angle_deg);
    const QPointF n(-u.y(), u.x());
    for (int k = -3; k <= 3; ++k) {
        const double offset = k * r / 4.0;
        const double half = std::sqrt(std::max(0.0, r * r - offset * offset));
        const QPointF mid = at + offset * n;
        if (k == 0)
            line(c, mid - half * u, mid + half * u, with_alpha(color, 0.95), 2.5);
        else
            line(c, mid - half * u, mid + half * u, with_alpha(color, side_alpha), 1.2);
    }
}

// Shoelace formula: the corners (0, 0), (2, 0), (2, 3), (0, 3) sum to 12, so the area is 6. The
// absolute value makes the winding irrelevant, a repeated closing point adds 0, and an empty
// polygon gives 0.
double polygon_area(const QPolygonF& p) {
    double twice = 0.0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0;
}

QSizeF text_size(const QFont& font, const QString& s, int size) { return typeset_size(font, s, size); }

// A null painter makes typeset() measure without drawing, so the colour passed is irrelevant.
QRectF ink_box(const QFont& font, QPointF pos, const QString& s, int size) {
    return typeset(nullptr, font, pos, s, size, {});
}

void text(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size, const QColor& color) {
    const QRectF ink = typeset(&c, font, pos, s, size, color);
    DrawLog::text(c, ink, s, size, false);
}

// Centres the advance width, not the ink: a width of 40 at x = 100 starts at 80.
void text_centered(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size,
                   const QColor& color) {
    const double w = text_size(font, s, size).width();
    text(c, font, {pos.x() - w / 2.0, pos.y()}, s, size, color);
}

void text_right(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size,
                const QColor& color) {
    const double w = text_size(font, s, size).width();
    text(c, font, {pos.x() - w, pos.y()}, s, size, color);
}

// Greedy: a word joins the line while the result still fits. A single word wider than max_width is
// kept whole on its own line, and an empty string gives one empty line, so the result is never
// empty.
QStringList wrapped_lines(const QFont& font, const QString& s, double max_width, int size) {
    QStringList lines;
    QString line;
    for (const QString& word : s.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && typeset_size(font, longer, size).width() > max_width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

// Upward, `pos` is the baseline of the last line and drawing goes from bottom to top, so the text
// still reads downwards: three lines at size 12 sit at y, y − 15 and y − 30, the first line
// highest.
void text_wrapped(QPainter& c, const QFont& font, QPointF pos, const QString& s, double max_width, int size,
                  const QColor& color, bool upward) {
    const QStringList lines = wrapped_lines(font, s, max_width, size);
    const double step = (upward ? -1.0 : 1.0) * (size + 3);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype at = upward ? lines.size() - 1 - i : i;
        text(c, font, pos + QPointF(0, step * double(i)), lines[at], size, color);
    }
}

void pill(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size, const QColor& color,
          const QColor& bg) {
    const QSizeF m = text_size(font, s, size);
    // The box ends 6 px below the baseline whatever the text height. A text 40 × 16 at (100, 50)
    // gets the box from (95, 36) to (145, 56).
    const QRectF box(pos.x() - 5.0, pos.y() - m.height() + 2.0, m.width() + 10.0, m.height() + 4.0);
    c.save();
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setPen(Qt::NoPen);
    c.setBrush(bg);
    c.drawRoundedRect(box, 6.0, 6.0);
    c.restore();
    // Calls typeset() rather than text(), which would log the string a second time and make the
    // pill overlap its own text.
    typeset(&c, font, pos, s, size, color);
    DrawLog::text(c, box, s, size, true);
}

// The bounds apply to the text position, not the box, which starts 5 px further left: for W = 200
// and w = 40, x stays within 6 to 154 and the box within 1 to 199. The inner std::max keeps the
// upper bound from falling below the lower one, as std::clamp requires; on a surface too narrow, x
// is 6.
QPointF clamped_pill_position(QPointF pos, double w, double h, double W, double H) {
    const double x = std::clamp(pos.x(), 6.0, std::max(6.0, W - w - 6.0));
    const double y = std::clamp(pos.y(), h + 2.0, std::max(h + 2.0, H - 4.0));
    return {x, y};
}

// The limits come from the device's size and ignore the painter's transform, so `pos` has to be in
// the surface's own logical coordinates. Without a device both sizes are 0 and the lower bounds
// decide the position.
void pill_clamped(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size,
                  const QColor& color) {
    const QSizeF m = text_size(font, s, size);
    const QPaintDevice* device = c.device();
    // A widget measures in logical pixels already; images and pixmaps in device pixels.
    const double scale =
        !device || device->devType() == QInternal::Widget ? 1.0 : device->devicePixelRatioF();
    const double W = device ? device->width() / scale : 0.0;
    const double H = device ? device->height() / scale : 0.0;
    pill(c, font, clamped_pill_position(pos, m.width(), m.height(), W, H), s, size, color);
}

} // namespace WidgetKit
