#pragma once
#include "ui/theme/palette.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

class QPainter;

// Curves and measured points on a framed x–y plot with a grid, tick labels, axis captions, an
// optional title and an optional legend. It computes nothing physical: callers set the members
// below directly and hand it finished numbers through set_series and set_points (or set
// `series`/`points` and call update()). It has no minimum size of its own.
//
// Drawing order: background, plot area, grid with tick labels, frame, captions, title, point
// sets (inside the plot area only: left and top edges included, right and bottom excluded),
// series (thinned to one point per 2 px, antialiased only up to 64 points; not clipped to the
// plot area), legend.
//
// Grid lines stand at round values inside the ranges: multiples of a step of 1, 2 or 5 times a
// power of ten (about six intervals across, four up), or of 15°, 30°, 45° … on an axis in
// degrees; every tick label of an axis has the decimals of its step.
class PatternPlot final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PatternPlot)
public:
    struct Range {
        double from = 0.0;
        double to = 1.0;
    };
    // Which round steps an axis takes: 1, 2, 5 × 10ⁿ, or those below 10 and then 10, 15, 30, 45,
    // 90, 180 and 360 for angles in degrees.
    enum class TickSteps { Decimal, Degrees };
    // The grid values of one axis, all multiples of `step`, from the lowest to the highest.
    struct Ticks {
        double step = 1.0;
        std::vector<double> values;
    };
    struct Padding {
        double left = 52.0;
        double top = 26.0;
        double right = 14.0;
        double bottom = 34.0;
    };
    // A curve. Only the first min(xs, ys) samples are read.
    struct Series {
        std::vector<double> xs;
        std::vector<double> ys;
        QColor color = Palette::ACCENT_SOFT;
        double width = 2.0;  // solid lines are drawn at least 2 px wide
        bool dashed = false; // thinned points taken in pairs, one segment per pair
        QString name;        // legend text; unnamed series still get a legend line
    };
    struct PointSet {
        std::vector<double> xs;
        std::vector<double> ys;
        QColor color = Palette::PINK;
        double radius = 2.5;
        QString name; // what the points are, for exports ("lab data", "your scan")
        // Half-lengths of vertical error bars in y units, one per point; empty: no bars. Bars are
        // clipped to the plot area and drawn under their points.
        std::vector<double> errors = {};
    };

    // A text of the frame: `s` at `size` px, its baseline starting at `at`.
    struct Label {
        QString s;
        QPointF at;
        int size;
    };

    // The margins the widgets use instead of the default ones: 50, 24, 12, 34 (room for a tick
    // label of four characters beside the upright caption).
    static Padding widget_padding();

    explicit PatternPlot(QWidget* parent = nullptr);

    QString title;
    QString x_label = QStringLiteral("position (mm)");
    QString y_label = QStringLiteral("counts / s");
    std::vector<Series> series;
    std::vector<PointSet> points;
    Range x_range{-2.0, 2.0};
    Range y_range{0.0, 1.0};
    bool auto_x = true; // set_series fits x_range to the data
    bool auto_y = true; // set_series sets y_range to (0, 1.08 × highest y), or (0, 1)
    bool show_legend = true;
    Padding padding;
    TickSteps x_steps = TickSteps::Decimal;
    TickSteps y_steps = TickSteps::Decimal;

    static constexpr int X_INTERVALS = 6; // about this many grid intervals across
    static constexpr int Y_INTERVALS = 4; // and up

    // Replaces the series, fits the ranges and redraws.
    void set_series(std::vector<Series> list);
    // Replaces the point sets and redraws; points never change the ranges.
    void set_points(std::vector<PointSet> list);

    // The plot area of the control's current size.
    QRectF _plot_rect() const;
    // Data to pixels in the plot area.
    QPointF _to_px(double x, double y) const;
    // Tick label of v on an axis whose ticks are `step` apart: the decimals of the step.
    static QString _fmt(double v, double step);
    // The round step whose interval count over the range comes nearest `intervals` (the larger
    // step on a tie), and its multiples inside the range; no values for a range that is not
    // finite, only `from` for an empty one.
    static Ticks ticks(Range range, int intervals, TickSteps steps = TickSteps::Decimal);
    Ticks x_ticks() const;
    Ticks y_ticks() const;

    // The rules behind the members above, for callers and tests that know the size.
    static QRectF plot_rect_for(QSizeF size, const Padding& padding);
    static QPointF to_px(const QRectF& area, Range x, Range y, double vx, double vy);
    static bool inside(const QRectF& area, QPointF px);
    // Indices drawn of a series of n samples on a plot area `plot_width` px wide.
    static std::vector<std::size_t> thinned_indices(std::size_t n, double plot_width);

    // The x tick labels of the current size, centred under their grid lines: those of every
    // line, or of every second, fifth … one (the multiples of that many steps), so that
    // neighbours never touch.
    std::vector<Label> x_tick_labels() const;
    // The y tick labels, ending 6 px left of the plot area, thinned like the x labels.
    std::vector<Label> y_tick_labels() const;
    // The x caption centred under the plot area and kept inside the control, its size lowered
    // where it is wider than the control, and cut with an ellipsis where even that is too wide.
    Label x_caption() const;

    // Draws the whole plot on `c` at the control's current size.
    void draw(QPainter& c) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fit_ranges();
    void draw_grid(QPainter& c, const QRectF& area) const;
    void draw_captions(QPainter& c, const QRectF& area) const;
    void draw_points(QPainter& c, const QRectF& area) const;
    void draw_series(QPainter& c, const QRectF& area, const Series& s) const;
    void draw_legend(QPainter& c, const QRectF& area) const;

    QFont m_font;
};
