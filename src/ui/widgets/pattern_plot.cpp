/*
 * Paints line series and point sets in a framed plot with grid, tick labels, captions and an
 * optional legend. The setters store new data and ask for a repaint; set_series also refits the
 * ranges that are left on automatic. On each repaint draw takes the plot area from the current
 * size and padding, and to_px maps data values into it through x_range and y_range. The ranges are
 * settled before painting, since drawing changes no member.
 */
#include "ui/widgets/pattern_plot.h"

#include "ui/theme/theme_builder.h"
#include "ui/widgets/kit_drawing.h"
#include "ui/widgets/kit_extras.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TEXT_SIZE = 12;
constexpr int MIN_CAPTION_SIZE = 9;
constexpr double LABEL_GAP = 6.0;    // between neighbouring tick labels
constexpr double CAPTION_EDGE = 4.0; // kept free at the control's left and right
constexpr int X_INTERVALS = 6;
constexpr std::size_t MAX_ANTIALIASED_POINTS = 64;

// When the lists differ in length, the surplus values have no partner and are ignored.
std::size_t sample_count(const std::vector<double>& xs, const std::vector<double>& ys) {
    return std::min(xs.size(), ys.size());
}

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The step between labelled grid lines: the smallest divisor of `intervals` that keeps labels
// `extent` px long apart on lines `spacing` px apart; `intervals` + 1 (the first label only)
// when none does. Divisors keep the labels even and the last line labelled.
int label_step(int intervals, double spacing, double extent) {
    // With 6 intervals 40 px apart and labels 60 px wide, 66 px are needed: step 1 gives 40, step
    // 2 gives 80, so every second line is labelled.
    for (int step = 1; step <= intervals; ++step)
        if (intervals % step == 0 && step * spacing >= extent + LABEL_GAP)
            return step;
    return intervals + 1;
}

} // namespace

PatternPlot::PatternPlot(QWidget* parent) : QWidget(parent), m_font(ThemeBuilder::body(400, TEXT_SIZE)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

PatternPlot::Padding PatternPlot::widget_padding() { return {44.0, 24.0, 12.0, 34.0}; }

void PatternPlot::set_series(std::vector<Series> list) {
    series = std::move(list);
    // Has to follow the assignment, as it reads the stored series.
    fit_ranges();
    update();
}

// Points do not take part in the range fitting; one that falls outside the ranges is simply not
// drawn.
void PatternPlot::set_points(std::vector<PointSet> list) {
    points = std::move(list);
    update();
}

void PatternPlot::fit_ranges() {
    // Starting from opposite infinities means that without a finite x, lowest stays above highest
    // and the old x_range is kept. The same holds when all x values are equal, which would give an
    // axis of no width.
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
    if (auto_x && lowest < highest)
        x_range = {lowest, highest};
    // The axis starts at 0 and ends 8 % above the highest value: a top of 0.5 gives 0 to 0.54.
    // Without a positive value it falls back to 0 to 1.
    if (auto_y)
        y_range = top > 0.0 ? Range{0.0, 1.08 * top} : Range{0.0, 1.0};
}

QRectF PatternPlot::plot_rect_for(QSizeF size, const Padding& p) {
    return {p.left, p.top, size.width() - p.left - p.right, size.height() - p.top - p.bottom};
}

QRectF PatternPlot::_plot_rect() const { return plot_rect_for(size(), padding); }

QPointF PatternPlot::to_px(const QRectF& area, Range x, Range y, double vx, double vy) {
    // The lower bound avoids dividing by zero when a range has no width.
    const double fx = (vx - x.from) / std::max(1e-12, x.to - x.from);
    const double fy = (vy - y.from) / std::max(1e-12, y.to - y.from);
    // Pixel y grows downwards, so values are measured up from the bottom edge. On an area starting
    // at 44 and 200 px wide, x = 90 in a range of 0 to 180 lands at 144.
    return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
}

QPointF PatternPlot::_to_px(double x, double y) const { return to_px(_plot_rect(), x_range, y_range, x, y); }

bool PatternPlot::inside(const QRectF& area, QPointF px) {
    // The left and top edges count as inside, the right and bottom ones do not. NaN fails these
    // comparisons, so such a point is left out without a separate test.
    return area.left() <= px.x() && px.x() < area.right() && area.top() <= px.y() && px.y() < area.bottom();
}

QString PatternPlot::_fmt(double v) {
    if (std::abs(v) >= 1000.0)
        return QString::asprintf("%.0f", v);
    const double whole = std::round(v);
    // Values that are whole up to rounding lose their decimals; going through an integer also
    // turns -0 into 0. Others keep two places, so 33.333 becomes 33.33.
    if (std::abs(v - whole) < 0.000001)
        return QString::number(qint64(whole));
    return QString::asprintf("%.2f", v);
}

// Keeps about one point for every two pixels of width. With 401 points on 300 px the step is
// ceil(401 / 150) = 3, which picks 0, 3, … 399 and then 400, 135 in all.
std::vector<std::size_t> PatternPlot::thinned_indices(std::size_t n, double plot_width) {
    const double per_point = std::max(1.0, plot_width / 2.0);
    // At least 1, so that an empty series neither divides by zero below nor stalls the loop.
    const auto step = std::max<std::size_t>(1, std::size_t(std::ceil(double(n) / per_point)));
    std::vector<std::size_t> out;
    out.reserve(n / step + 2);
    for (std::size_t i = 0; i < n; i += step)
        out.push_back(i);
    // The last sample is added when the steps miss it, so the curve still reaches its end.
    if (step > 1 && n > 0 && (n - 1) % step != 0)
        out.push_back(n - 1);
    return out;
}

void PatternPlot::paintEvent(QPaintEvent*) {
    QPainter c(this);
    draw(c);
}

// The order sets what covers what: curves lie over the points, and the legend over both. The
// surrounding save and restore hand the painter back unchanged.
void PatternPlot::draw(QPainter& c) const {
    const QRectF area = _plot_rect();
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
    QStringList texts;
    double widest = 0.0;
    for (int i = 0; i <= X_INTERVALS; ++i) {
        texts << _fmt(x_range.from + (x_range.to - x_range.from) * i / X_INTERVALS);
        // The widest of the seven texts decides the step, so one long label thins out the whole
        // row evenly.
        widest = std::max(widest, WidgetKit::text_size(m_font, texts.back(), TEXT_SIZE).width());
    }
    const int step = label_step(X_INTERVALS, area.width() / X_INTERVALS, widest);
    std::vector<Label> out;
    for (int i = 0; i <= X_INTERVALS; i += step) {
        const double px = area.left() + area.width() * i / X_INTERVALS;
        const double half = WidgetKit::text_size(m_font, texts[i], TEXT_SIZE).width() / 2.0;
        out.push_back({texts[i], {px - half, area.bottom() + 16.0}, TEXT_SIZE});
    }
    return out;
}

PatternPlot::Label PatternPlot::x_caption() const {
    const double room = width() - 2.0 * CAPTION_EDGE;
    const int size = KitExtras::fitted_size(m_font, x_label, TEXT_SIZE, room, MIN_CAPTION_SIZE);
    QFont font = m_font;
    // QFontMetricsF measures at the font's own size, so the fitted size has to be set on a copy
    // before the text is shortened.
    font.setPixelSize(size);
    // Too narrow even at the smallest size: an ellipsis shows where it stops.
    const QString shown = QFontMetricsF(font).elidedText(x_label, Qt::ElideRight, std::max(0.0, room));
    const double caption_width = WidgetKit::text_size(m_font, shown, size).width();
    // The caption starts 40 px left of the plot's centre; a long one moves left to stay inside.
    const double start = _plot_rect().center().x() - 40.0;
    // The left edge wins if both limits clash. With a start of 130 in a control 300 px wide, a
    // caption of 180 px may begin at 116 at most, so it moves to 116.
    const double x = std::max(CAPTION_EDGE, std::min(start, width() - CAPTION_EDGE - caption_width));
    return {shown, {x, height() - 6.0}, size};
}

void PatternPlot::draw_grid(QPainter& c, const QRectF& area) const {
    c.setRenderHint(QPainter::Antialiasing, false);
    const QPen grid(WidgetKit::with_alpha(Palette::BORDER, 0.6), 1.0);
    c.setPen(grid);
    for (int i = 0; i <= X_INTERVALS; ++i) {
        const double px = area.left() + area.width() * i / X_INTERVALS;
        c.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    }
    for (const Label& label : x_tick_labels())
        WidgetKit::text(c, m_font, label.at, label.s, label.size, Palette::TEXT_DIM);
    for (int i = 0; i <= 4; ++i) {
        const double y = y_range.from + (y_range.to - y_range.from) * i / 4.0;
        const double py = area.bottom() - area.height() * i / 4.0;
        // Set again for each line, because drawing the label at the end of the round may leave
        // another pen behind.
        c.setPen(grid);
        c.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        WidgetKit::text_right(c, m_font, {area.left() - 6.0, py + 4.0}, _fmt(y), TEXT_SIZE,
                              Palette::TEXT_DIM);
    }
}

void PatternPlot::draw_captions(QPainter& c, const QRectF& area) const {
    const Label caption = x_caption();
    WidgetKit::text(c, m_font, caption.at, caption.s, caption.size, Palette::TEXT_DIM);
    c.save();
    // The origin moves first and then turns, so the caption reads upwards from 30 px below the
    // middle. The restore keeps the turn away from the title.
    c.translate(12.0, area.center().y() + 30.0);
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
        c.setBrush(set.color);
        const std::size_t n = sample_count(set.xs, set.ys);
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF px = to_px(area, x_range, y_range, set.xs[i], set.ys[i]);
            // Only the centre is tested, so a dot near the edge may reach over the frame.
            if (inside(area, px))
                c.drawEllipse(px, set.radius, set.radius);
        }
    }
}

void PatternPlot::draw_series(QPainter& c, const QRectF& area, const Series& s) const {
    const std::vector<std::size_t> picked = thinned_indices(sample_count(s.xs, s.ys), area.width());
    QPolygonF line;
    line.reserve(qsizetype(picked.size()));
    for (const std::size_t i : picked) {
        const QPointF px = to_px(area, x_range, y_range, s.xs[i], s.ys[i]);
        // A value that is not finite is dropped from the line, and its two neighbours are then
        // joined directly.
        if (finite(px))
            line << px;
    }
    if (line.size() < 2)
        return;
    // Smoothing a long polyline is slow in Qt, so it is kept for lines of up to 64 points, counted
    // after thinning. Solid lines are at least 2 px wide.
    c.setRenderHint(QPainter::Antialiasing, std::size_t(line.size()) <= MAX_ANTIALIASED_POINTS);
    c.setBrush(Qt::NoBrush);
    QPen pen(s.color, s.dashed ? s.width : std::max(s.width, 2.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    c.setPen(pen);
    if (s.dashed) {
        // Dashes are made by drawing every second segment, so their length follows the spacing of
        // the picked points: five points give 0–1 and 2–3.
        for (qsizetype i = 0; i + 1 < line.size(); i += 2)
            c.drawLine(line[i], line[i + 1]);
    } else {
        c.drawPolyline(line);
    }
}

void PatternPlot::draw_legend(QPainter& c, const QRectF& area) const {
    // One row of 16 px for each series, placed from the right edge of the plot; point sets are not
    // listed.
    double row = area.top() + 10.0;
    for (const Series& s : series) {
        QPen pen(s.color, 3.0);
        pen.setCapStyle(Qt::FlatCap);
        c.setRenderHint(QPainter::Antialiasing, false);
        c.setPen(pen);
        c.drawLine(QPointF(area.right() - 150.0, row), QPointF(area.right() - 128.0, row));
        WidgetKit::text(c, m_font, {area.right() - 122.0, row + 4.0}, s.name, TEXT_SIZE, Palette::TEXT);
        row += 16.0;
    }
}
