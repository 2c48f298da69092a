/*
 * Maps series and point sets from data units to pixels and paints them as a framed plot.
 * set_series and set_points store the data and request a repaint; paintEvent then opens a painter
 * on the widget and draw paints the layers from back to front. Ticks and labels are not stored:
 * each paint derives them again from the public members and the current size, so a changed member
 * needs only update(). The ranges differ, as they are refitted in set_series alone. Grid, labels,
 * points and curves share the mapping in to_px, which keeps them aligned.
 */
#include "ui/widget_kit/pattern_plot.h"

#include "ui/kit/number_format.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TEXT_SIZE = 12;
constexpr int MIN_CAPTION_SIZE = 9;
constexpr double LABEL_GAP = 6.0;       // between neighbouring tick labels
constexpr double CAPTION_EDGE = 4.0;    // kept free at the control's left and right
constexpr double TICK_TOLERANCE = 1e-9; // of a step: a tick on the range's end still counts
constexpr std::size_t MAX_TICKS = 60;
constexpr std::size_t MAX_ANTIALIASED_POINTS = 64;

// An index below this count is valid in both vectors, which the loops over samples rely on.
std::size_t sample_count(const std::vector<double>& xs, const std::vector<double>& ys) {
    return std::min(xs.size(), ys.size());
}

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// How many steps lie between labelled grid lines: 1, 2, 5, 10, 20 … steps, the fewest that
// leave `needed` px from one label to the next on lines `spacing` px apart.
long long label_every(double spacing, double needed) {
    for (long long every = 1;; every *= 10)
        for (const long long m : {1LL, 2LL, 5LL})
            if (every * m * spacing >= needed || every * m > 1'000'000)
                return every * m;
}

// The ticks that carry a label when every `every`-th step does: the multiples of that many
// steps, so that labels stand at the roundest values; the first tick when none is such.
std::vector<double> labelled(const PatternPlot::Ticks& t, long long every) {
    // v / step gives back the tick's whole number, and llround removes the division's rounding
    // error. With step 0.5 and every = 2, the ticks -1, -0.5, 0, 0.5, 1 have numbers -2 to 2, and
    // -1, 0 and 1 are kept.
    std::vector<double> out;
    for (const double v : t.values)
        if (every <= 1 || std::llround(v / t.step) % every == 0)
            out.push_back(v);
    // Ticks 6, 7 and 8 of step 1 hold no multiple of 5, so with every = 5 the 6 alone is labelled.
    if (out.empty() && !t.values.empty())
        out.push_back(t.values.front());
    return out;
}

// `raw` must be positive and finite because its logarithm picks the decade; ticks() rules out
// other ranges before calling.
std::vector<double> candidate_steps(double raw, PatternPlot::TickSteps steps) {
    std::vector<double> out;
    // The decades below and above are tried too, so round steps exist on both sides of `raw`:
    // 0.667 has decade 0.1 and gets candidates from 0.01 to 5.
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double d : {decade / 10.0, decade, decade * 10.0})
        for (const double m : {1.0, 2.0, 5.0})
            if (steps == PatternPlot::TickSteps::Decimal || m * d < 10.0)
                out.push_back(m * d);
    if (steps == PatternPlot::TickSteps::Degrees)
        for (const double degrees : {10.0, 15.0, 30.0, 45.0, 90.0, 180.0, 360.0})
            out.push_back(degrees);
    return out;
}

} // namespace

// m_font both measures and draws the texts, so the computed label positions match what is painted.
PatternPlot::PatternPlot(QWidget* parent) : QWidget(parent), m_font(ThemeBuilder::body(400, TEXT_SIZE)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

PatternPlot::Padding PatternPlot::widget_padding() { return {50.0, 24.0, 12.0, 34.0}; }

// Fitting reads the stored series, so it must follow the assignment. Writing `series` directly and
// calling update() repaints with the ranges as they were.
void PatternPlot::set_series(std::vector<Series> list) {
    series = std::move(list);
    fit_ranges();
    update();
}

void PatternPlot::set_points(std::vector<PointSet> list) {
    points = std::move(list);
    update();
}

// x and y are checked separately, so a sample with a NaN y still widens the x range. The infinite
// start values make the first finite x both lowest and highest.
void PatternPlot::fit_ranges() {
    double lowest = INFINITY;
    double highest = -INFINITY;
    double top = 0.0;
    for (const Series& s : series) {
        const std::size_t n = sample_count(s.xs, s.ys);
        for (std::size_t i = 0; i < n; ++i) {
            if (std::isfinite(s.xs[i])) {
                lowest = std::min(lowest, s.xs[i]);
                highest = std::max(highest, s.xs[i]);
            }
            if (std::isfinite(s.ys[i]))
                top = std::max(top, s.ys[i]);
        }
    }
    // Without two different finite x values the previous x_range stays, since a range of zero
    // width could not spread the data.
    if (auto_x && lowest < highest)
        x_range = {lowest, highest};
    // `top` starts at 0, so the axis begins at 0 whatever the data; a highest y of 50 gives 0 to
    // 54, which leaves room above the peak.
    if (auto_y)
        y_range = top > 0.0 ? Range{0.0, 1.08 * top} : Range{0.0, 1.0};
}

// A 300 × 200 widget with the default padding gets a plot area of 234 × 140 starting at (52, 26).
QRectF PatternPlot::plot_rect_for(QSizeF size, const Padding& p) {
    return {p.left, p.top, size.width() - p.left - p.right, size.height() - p.top - p.bottom};
}

QRectF PatternPlot::_plot_rect() const { return plot_rect_for(size(), padding); }

// Pixel y grows downwards, so y is measured up from the bottom edge. Values outside the range land
// outside the area, as nothing is clamped. The 1e-12 floor avoids dividing by zero on an empty
// range. For x from -2 to 2 on an area starting at 52 and 234 px wide, x = 1 gives 52 + 0.75 × 234
// = 227.5.
QPointF PatternPlot::to_px(const QRectF& area, Range x, Range y, double vx, double vy) {
    const double fx = (vx - x.from) / std::max(1e-12, x.to - x.from);
    const double fy = (vy - y.from) / std::max(1e-12, y.to - y.from);
    return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
}

QPointF PatternPlot::_to_px(double x, double y) const { return to_px(_plot_rect(), x_range, y_range, x, y); }

// Comparisons with NaN are false, so a point with a NaN coordinate counts as outside; draw_points
// relies on this to skip such samples.
bool PatternPlot::inside(const QRectF& area, QPointF px) {
    return area.left() <= px.x() && px.x() < area.right() && area.top() <= px.y() && px.y() < area.bottom();
}

QString PatternPlot::_fmt(double v, double step) { return NumberFormat::tick(v, step); }

PatternPlot::Ticks PatternPlot::ticks(Range range, int intervals, TickSteps steps) {
    Ticks out;
    const double span = range.to - range.from;
    if (!std::isfinite(range.from) || !std::isfinite(range.to))
        return out;
    // A reversed range ends here too; the step then keeps its default of 1.
    if (!(span > 0.0) || intervals < 1) {
        out.values = {range.from};
        return out;
    }
    // The miss is a ratio: twice too many intervals is as far off as half as many.
    const auto miss = [&](double step) { return std::abs(std::log(span / step / intervals)); };
    double best = 0.0;
    // For -2 to 2 and six intervals, step 0.5 gives 8 intervals and a miss of ln(8/6) ≈ 0.29,
    // while step 1 gives 4 and a miss of about 0.41, so 0.5 wins. The 1e-9 band treats misses that
    // differ only by rounding as equal.
    for (const double step : candidate_steps(span / intervals, steps)) {
        if (best == 0.0 || miss(step) < miss(best) - 1e-9 || (miss(step) <= miss(best) + 1e-9 && step > best))
            best = step;
    }
    out.step = best;
    // Without the tolerance a tick on the range's end could be lost: 0.3 / 0.1 comes out just
    // below 3, and floor alone would give 2.
    const double first = std::ceil(range.from / best - TICK_TOLERANCE);
    const double last = std::floor(range.to / best + TICK_TOLERANCE);
    // Each value is a whole number times the step, so no error builds up as it would by adding
    // steps. The cap also ends the loop where i is too large for ++i to change it.
    for (double i = first; i <= last && out.values.size() < MAX_TICKS; ++i)
        out.values.push_back(i * best);
    return out;
}

PatternPlot::Ticks PatternPlot::x_ticks() const { return ticks(x_range, X_INTERVALS, x_steps); }

PatternPlot::Ticks PatternPlot::y_ticks() const { return ticks(y_range, Y_INTERVALS, y_steps); }

// 500 samples on 234 px allow 117 points, so the step is ceil(500 / 117) = 5. The lower bound of 1
// keeps the division valid on a tiny plot.
std::vector<std::size_t> PatternPlot::thinned_indices(std::size_t n, double plot_width) {
    const double per_point = std::max(1.0, plot_width / 2.0);
    const auto step = std::max<std::size_t>(1, std::size_t(std::ceil(double(n) / per_point)));
    std::vector<std::size_t> out;
    out.reserve(n / step + 2);
    for (std::size_t i = 0; i < n; i += step)
        out.push_back(i);
    // The last sample is added when the stride misses it, so the curve reaches its end: 0, 5, …
    // 495 is followed by 499.
    if (step > 1 && n > 0 && (n - 1) % step != 0)
        out.push_back(n - 1);
    return out;
}

void PatternPlot::paintEvent(QPaintEvent*) {
    QPainter c(this);
    draw(c);
}

void PatternPlot::draw(QPainter& c) const {
    const QRectF area = _plot_rect();
    // The helpers leave hints, pens and brushes changed, so a step added here must set its own;
    // the closing restore gives the caller's painter back as it came.
    c.save();
    c.setRenderHint(QPainter::TextAntialiasing, true);
    c.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), Palette::BG_INSET);
    c.fillRect(area, Palette::PLOT_AREA);
    draw_grid(c, area);
    c.setRenderHint(QPainter::Antialiasing, false);
    c.setPen(QPen(Palette::BORDER, 1.0));
    c.setBrush(Qt::NoBrush);
    c.drawRect(area);
    draw_captions(c, area);
    draw_points(c, area);
    for (const Series& s : series)
        draw_series(c, area, s);
    if (show_legend)
        draw_legend(c, area);
    c.restore();
}

std::vector<PatternPlot::Label> PatternPlot::x_tick_labels() const {
    const QRectF area = _plot_rect();
    const Ticks t = x_ticks();
    double widest = 0.0;
    for (const double v : t.values)
        widest = std::max(widest, WidgetKit::text_size(m_font, _fmt(v, t.step), TEXT_SIZE).width());
    const double spacing = area.width() * t.step / std::max(1e-12, x_range.to - x_range.from);
    const long long every = label_every(spacing, widest + LABEL_GAP);
    std::vector<Label> out;
    for (const double v : labelled(t, every)) {
        const QString s = _fmt(v, t.step);
        const double px = to_px(area, x_range, y_range, v, y_range.from).x();
        const double half = WidgetKit::text_size(m_font, s, TEXT_SIZE).width() / 2.0;
        out.push_back({s, {px - half, area.bottom() + 16.0}, TEXT_SIZE});
    }
    return out;
}

std::vector<PatternPlot::Label> PatternPlot::y_tick_labels() const {
    const QRectF area = _plot_rect();
    const Ticks t = y_ticks();
    // Labels on this axis are stacked, so the height of one digit decides the thinning and their
    // widths only set where each starts.
    const double height = WidgetKit::text_size(m_font, QStringLiteral("0"), TEXT_SIZE).height();
    const double spacing = area.height() * t.step / std::max(1e-12, y_range.to - y_range.from);
    const long long every = label_every(spacing, height + 2.0);
    std::vector<Label> out;
    for (const double v : labelled(t, every)) {
        const QString s = _fmt(v, t.step);
        const double py = to_px(area, x_range, y_range, x_range.from, v).y();
        const double w = WidgetKit::text_size(m_font, s, TEXT_SIZE).width();
        out.push_back({s, {area.left() - 6.0 - w, py + 4.0}, TEXT_SIZE});
    }
    return out;
}

PatternPlot::Label PatternPlot::x_caption() const {
    const double room = width() - 2.0 * CAPTION_EDGE;
    const int size = KitExtras::fitted_size(m_font, x_label, TEXT_SIZE, room, MIN_CAPTION_SIZE);
    QFont font = m_font;
    font.setPixelSize(size);
    // Too narrow even at the smallest size: an ellipsis shows where it stops.
    const QString shown = QFontMetricsF(font).elidedText(x_label, Qt::ElideRight, std::max(0.0, room));
    // Measured after the size is chosen and the text cut, because the position depends on the
    // string really shown.
    const double caption_width = WidgetKit::text_size(m_font, shown, size).width();
    // The caption starts 40 px left of the plot's centre; a long one moves left to stay inside.
    const double start = _plot_rect().center().x() - 40.0;
    // The inner min pulls the right end inside, and the outer max wins last so that the start
    // never leaves the left edge. On a 300 px widget with default padding the start is 129, and a
    // caption 200 px wide moves to 96.
    const double x = std::max(CAPTION_EDGE, std::min(start, width() - CAPTION_EDGE - caption_width));
    return {shown, {x, height() - 6.0}, size};
}

void PatternPlot::draw_grid(QPainter& c, const QRectF& area) const {
    c.setRenderHint(QPainter::Antialiasing, false);
    const QPen grid(WidgetKit::with_alpha(Palette::BORDER, 0.6), 1.0);
    c.setPen(grid);
    for (const double v : x_ticks().values) {
        // Only the x of the result is used, so the y passed in is a mere filler; the horizontal
        // lines do the reverse.
        const double px = to_px(area, x_range, y_range, v, y_range.from).x();
        c.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    }
    for (const double v : y_ticks().values) {
        const double py = to_px(area, x_range, y_range, x_range.from, v).y();
        c.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
    }
    for (const Label& label : x_tick_labels())
        WidgetKit::text(c, m_font, label.at, label.s, label.size, Palette::TEXT_DIM);
    for (const Label& label : y_tick_labels())
        WidgetKit::text(c, m_font, label.at, label.s, label.size, Palette::TEXT_DIM);
}

void PatternPlot::draw_captions(QPainter& c, const QRectF& area) const {
    const Label caption = x_caption();
    WidgetKit::text(c, m_font, caption.at, caption.s, caption.size, Palette::TEXT_DIM);
    // The upright caption keeps clear of the widest tick label beside it.
    double widest = 0.0;
    for (const Label& label : y_tick_labels())
        widest = std::max(widest, WidgetKit::text_size(m_font, label.s, label.size).width());
    QFont caption_font = m_font;
    caption_font.setPixelSize(TEXT_SIZE);
    const double descent = QFontMetricsF(caption_font).descent();
    const double x = std::clamp(area.left() - 6.0 - widest - 3.0 - descent, double(TEXT_SIZE), 12.0);
    c.save();
    // After the turn the text runs upwards from 30 px below the plot's centre. The move must come
    // before the rotation, or the offsets would follow the turned axes.
    c.translate(x, area.center().y() + 30.0);
    c.rotate(-90.0);
    WidgetKit::text(c, m_font, {0.0, 0.0}, y_label, TEXT_SIZE, Palette::TEXT_DIM);
    c.restore();
    if (!title.isEmpty())
        WidgetKit::text(c, m_font, {area.left(), 18.0}, title, 14, Palette::TEXT);
}

void PatternPlot::draw_points(QPainter& c, const QRectF& area) const {
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setPen(Qt::NoPen);
    for (const PointSet& set : points) {
        const std::size_t n = sample_count(set.xs, set.ys);
        if (!set.errors.empty()) {
            // The clip and the bar settings last until the matching restore, so dots are drawn
            // antialiased again and one near an edge is not cut.
            c.save();
            c.setClipRect(area);
            c.setRenderHint(QPainter::Antialiasing, false); // crisp one-pixel bars
            c.setPen(QPen(set.color, 1.0));
            // The caps reach 1.5 px past the dot on each side and stay visible beside it.
            const double cap = set.radius + 1.5;
            for (std::size_t i = 0; i < std::min(n, set.errors.size()); ++i) {
                const double e = set.errors[i];
                const QPointF px = to_px(area, x_range, y_range, set.xs[i], set.ys[i]);
                // Written as !(e > 0.0) so that NaN is skipped along with zero and negative
                // errors. A bar whose point lies outside the area is skipped as well.
                if (!(e > 0.0) || !std::isfinite(e) || !inside(area, px))
                    continue;
                const QPointF low = to_px(area, x_range, y_range, set.xs[i], set.ys[i] - e);
                const QPointF high = to_px(area, x_range, y_range, set.xs[i], set.ys[i] + e);
                c.drawLine(low, high);
                c.drawLine(QPointF(px.x() - cap, low.y()), QPointF(px.x() + cap, low.y()));
                c.drawLine(QPointF(px.x() - cap, high.y()), QPointF(px.x() + cap, high.y()));
            }
            c.restore();
            c.setPen(Qt::NoPen);
        }
        c.setBrush(set.color);
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF px = to_px(area, x_range, y_range, set.xs[i], set.ys[i]);
            if (inside(area, px))
                c.drawEllipse(px, set.radius, set.radius);
        }
    }
}

// Thinning comes first and non-finite points are dropped afterwards, so the line joins the
// neighbours on both sides of a dropped sample.
void PatternPlot::draw_series(QPainter& c, const QRectF& area, const Series& s) const {
    const std::vector<std::size_t> picked = thinned_indices(sample_count(s.xs, s.ys), area.width());
    QPolygonF line;
    line.reserve(qsizetype(picked.size()));
    for (const std::size_t i : picked) {
        const QPointF px = to_px(area, x_range, y_range, s.xs[i], s.ys[i]);
        if (finite(px))
            line << px;
    }
    if (line.size() < 2)
        return;
    c.setRenderHint(QPainter::Antialiasing, std::size_t(line.size()) <= MAX_ANTIALIASED_POINTS);
    c.setBrush(Qt::NoBrush);
    QPen pen(s.color, s.dashed ? s.width : std::max(s.width, 2.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    c.setPen(pen);
    if (s.dashed) {
        // Every second segment is left out to form the gaps: five points give the dashes 0–1 and
        // 2–3, and the unpaired last point draws nothing.
        for (qsizetype i = 0; i + 1 < line.size(); i += 2)
            c.drawLine(line[i], line[i + 1]);
    } else {
        c.drawPolyline(line);
    }
}

void PatternPlot::draw_legend(QPainter& c, const QRectF& area) const {
    // At the plot's top right, as wide as its longest name; on a plot too narrow for a name the
    // name ends in "…" rather than beyond the plot.
    constexpr double SWATCH = 22.0, GAP = 6.0, MARGIN = 8.0;
    // What remains for a name beside margins, swatch and gap: on 234 px, 234 - 16 - 6 - 22 = 190.
    const double room = std::max(0.0, area.width() - 2.0 * MARGIN - GAP - SWATCH);
    const auto width_of = [this](const QString& text) {
        return WidgetKit::text_size(m_font, text, TEXT_SIZE).width();
    };
    std::vector<QString> names;
    double widest = 0.0;
    for (const Series& s : series) {
        QString name = s.name;
        if (width_of(name) > room) {
            // The ellipsis is measured with each shortened name, so the final text fits as a
            // whole; if nothing fits, the name shrinks to the ellipsis alone.
            while (!name.isEmpty() && width_of(name + u'…') > room)
                name.chop(1);
            name = name.trimmed() + u'…';
        }
        widest = std::max(widest, width_of(name));
        names.push_back(name);
    }
    // The block is placed from the right edge, and the max keeps the swatches from starting left
    // of the plot when there is no room.
    const double left = std::max(area.left() + MARGIN, area.right() - MARGIN - widest - GAP - SWATCH);
    double row = area.top() + 10.0;
    // `names` was filled in the order of `series`, so one index serves both.
    for (size_t i = 0; i < series.size(); ++i) {
        QPen pen(series[i].color, 3.0);
        pen.setCapStyle(Qt::FlatCap);
        c.setRenderHint(QPainter::Antialiasing, false);
        c.setPen(pen);
        c.drawLine(QPointF(left, row), QPointF(left + SWATCH, row));
        WidgetKit::text(c, m_font, {left + SWATCH + GAP, row + 4.0}, names[i], TEXT_SIZE, Palette::TEXT);
        row += 16.0;
    }
}
