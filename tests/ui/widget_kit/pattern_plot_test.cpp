/*
 * Checks a plot from its data to its pixels. Passing series to the plot fits the ranges, ticks are
 * chosen from a range, and _to_px maps data to the pixels where draw puts lines, points and error
 * bars. Drawing tests use a fixture with fixed ranges, render into an image and probe the pixel
 * that px computes. The text tests mostly ask for labels with their positions and check them
 * against measured widths, without drawing.
 */
#include "ui/widget_kit/pattern_plot.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/draw_log.h"
#include "ui/widget_kit/kit_drawing.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The two lists may differ in length, and some tests rely on that.
PatternPlot::Series curve(std::vector<double> xs, std::vector<double> ys, QColor color = Qt::white) {
    PatternPlot::Series s;
    s.xs = std::move(xs);
    s.ys = std::move(ys);
    s.color = color;
    return s;
}

// Draws through draw() into an image of the plot's size, so no window has to be shown.
QImage render(const PatternPlot& plot) {
    QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter c(&image);
    plot.draw(c);
    return image;
}

// A 400 × 300 plot with fixed ranges 0..10 by 0..10 and no legend.
class PlotTest : public testing::Test {
protected:
    void SetUp() override {
        plot.resize(400, 300);
        // With fitting on, set_series would replace the ranges below and move the points that px
        // computes.
        plot.auto_x = plot.auto_y = false;
        plot.x_range = {0, 10};
        plot.y_range = {0, 10};
        plot.show_legend = false;
    }
    // The pixel that contains a data point. Data y grows upwards and pixel y downwards: (5, 5)
    // maps to x = 52 + 334 / 2 = 219 and y = 266 - 240 / 2 = 146.
    QPoint px(double x, double y) const {
        const QPointF p = plot._to_px(x, y);
        return {int(std::floor(p.x())), int(std::floor(p.y()))};
    }
    PatternPlot plot;
};

// Compares exactly and without alpha, so a pixel blended at an antialiased edge does not count.
bool is(QRgb pixel, QColor color) { return QColor(pixel).rgb() == color.rgb(); }

} // namespace

TEST(PatternPlotRanges, FittingRules) {
    PatternPlot plot;
    // A leftover range, to show that an empty list resets the top to 1 instead of keeping 7.
    plot.y_range = {0, 7};
    plot.set_series({});
    EXPECT_EQ(plot.x_range.from, -2);
    EXPECT_EQ(plot.x_range.to, 2);
    EXPECT_EQ(plot.y_range.to, 1);

    plot.set_series({curve({1, 2, 5}, {-1, 0, -3})}); // nothing above zero
    EXPECT_EQ(plot.x_range.from, 1);
    EXPECT_EQ(plot.x_range.to, 5);
    EXPECT_EQ(plot.y_range.from, 0);
    EXPECT_EQ(plot.y_range.to, 1);

    // The x range spans both series, 0.5 to 4. The highest y is 2, and 8 % of headroom makes 2.16.
    plot.set_series({curve({3, 3}, {2, 1}), curve({0.5, 4}, {-4, 1})});
    EXPECT_EQ(plot.x_range.from, 0.5);
    EXPECT_DOUBLE_EQ(plot.y_range.to, 2.16);

    plot.set_series({curve({3, 3}, {1, 1})}); // all x equal: the x range stays
    EXPECT_EQ(plot.x_range.from, 0.5);

    // A marker series reaching the current top: 8 % more each time.
    const double top = plot.y_range.to;
    // The largest y was 1, so top is 1.08, and a marker drawn up to it raises the range to 1.1664.
    // Fitting again with a marker at the new top would raise it further.
    auto with_marker = plot.series;
    with_marker.push_back(curve({3, 3}, {0, top}));
    plot.set_series(with_marker);
    EXPECT_DOUBLE_EQ(plot.y_range.to, 1.08 * top);

    // With both switches off the ranges must survive data far outside them.
    plot.auto_x = false;
    plot.auto_y = false;
    plot.set_series({curve({-50, 50}, {0, 99})});
    EXPECT_EQ(plot.x_range.from, 0.5);
    EXPECT_DOUBLE_EQ(plot.y_range.to, 1.08 * top);
}

TEST(PatternPlotRanges, OnlyTheFirstCountOfXsAndFiniteValuesCount) {
    PatternPlot plot;
    // The y of 50 has no x beside it and must not raise the top. In the second series NAN and
    // INFINITY are passed over and 4 ends the x range.
    plot.set_series({curve({0, 1}, {1, 2, 50}), curve({NAN, 4, INFINITY}, {NAN, 1})});
    EXPECT_EQ(plot.x_range.from, 0);
    EXPECT_EQ(plot.x_range.to, 4);
    EXPECT_DOUBLE_EQ(plot.y_range.to, 2.16);
}

TEST(PatternPlotTicks, LabelFormat) {
    struct Case {
        double v, step;
        QString want;
    };
    // Every label of an axis has the decimals of its step, so a column of them lines up.
    const Case cases[] = {{2.0, 1, "2"},       {0.5, 0.5, "0.5"},      {0.0, 0.5, "0.0"},
                          {1.0, 0.2, "1.0"},   {0.25, 0.05, "0.25"},   {-2, 1, "-2"},
                          {1e-7, 0.2, "0.0"},  {-1e-17, 0.1, "0.0"},   {0.30000000000000004, 0.1, "0.3"},
                          {1200, 200, "1200"}, {-5000, 1000, "-5000"}, {150, 30, "150"}};
    // Values that are zero but for rounding must read as zero: -1e-17 at step 0.1 gives "0.0",
    // without a minus sign. Large values are written in plain digits, without an exponent.
    for (const Case& c : cases)
        EXPECT_EQ(PatternPlot::_fmt(c.v, c.step), c.want) << c.v << " step " << c.step;
}

TEST(PatternPlotTicks, RoundStepsInsideTheRange) {
    using Steps = PatternPlot::TickSteps;
    struct Case {
        PatternPlot::Range range;
        // A wish, not a promise: 0 … 1.08 in 4 parts would step by 0.27, and the round step 0.2
        // makes five. For 0.013 … 0.031 the even step is 0.0045 and the round one 0.005.
        int intervals;
        Steps steps;
        double step;
        // Multiples of the step that lie within the range, so the first need not be its start:
        // 0.013 … 0.031 begins at 0.015.
        std::vector<double> values;
    };
    const Case cases[] = {
        // The widgets' transmission and pattern plots: 0 … 1.08 in fifths, not 0.27, 0.54 …
        {{0, 1.08}, 4, Steps::Decimal, 0.2, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {{0, 0.54}, 4, Steps::Decimal, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5}},
        {{-2, 2}, 6, Steps::Decimal, 0.5, {-2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2}},
        {{-6, 6}, 6, Steps::Decimal, 2, {-6, -4, -2, 0, 2, 4, 6}},
        {{-1.15, 1.15}, 4, Steps::Decimal, 0.5, {-1, -0.5, 0, 0.5, 1}},
        {{0, 4.3}, 4, Steps::Decimal, 1, {0, 1, 2, 3, 4}},
        {{0, 3}, 6, Steps::Decimal, 0.5, {0, 0.5, 1, 1.5, 2, 2.5, 3}},
        {{0, 1252}, 4, Steps::Decimal, 200, {0, 200, 400, 600, 800, 1000, 1200}},
        {{1000, 7000}, 6, Steps::Decimal, 1000, {1000, 2000, 3000, 4000, 5000, 6000, 7000}},
        {{0.013, 0.031}, 4, Steps::Decimal, 0.005, {0.015, 0.02, 0.025, 0.03}},
        // Angles step in degrees that mean something: 0, 30, … 180, not 0, 50, 100, 150.
        {{0, 180}, 6, Steps::Degrees, 30, {0, 30, 60, 90, 120, 150, 180}},
        {{0, 180}, 6, Steps::Decimal, 20, {0, 20, 40, 60, 80, 100, 120, 140, 160, 180}},
        {{-90, 90}, 4, Steps::Degrees, 45, {-90, -45, 0, 45, 90}},
        {{0, 360}, 6, Steps::Degrees, 45, {0, 45, 90, 135, 180, 225, 270, 315, 360}},
        {{0, 12}, 6, Steps::Degrees, 2, {0, 2, 4, 6, 8, 10, 12}},
        // A range of no width has one tick at its place.
        {{2, 2}, 6, Steps::Decimal, 1, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.from << " … " << c.range.to);
        const PatternPlot::Ticks t = PatternPlot::ticks(c.range, c.intervals, c.steps);
        EXPECT_DOUBLE_EQ(t.step, c.step);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(t.values.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(t.values[i], c.values[i], 1e-12) << i;
    }
    // A range with a NaN or infinite end yields no ticks at all.
    EXPECT_TRUE(PatternPlot::ticks({0, NAN}, 4).values.empty());
    EXPECT_TRUE(PatternPlot::ticks({-INFINITY, 1}, 4).values.empty());
}

TEST(PatternPlotThinning, OnePointPer2PxAndTheLastKept) {
    struct Case {
        std::size_t n;
        double width;
        std::size_t count;
        // The index picked after 0. It equals the step, except where only the first and last
        // points are kept.
        std::size_t second;
    };
    const Case cases[] = {
        {181, 400, 181, 1}, // room for 200 points: all drawn
        {601, 200, 87, 7},  // step ⌈601/100⌉ = 7: 0, 7, …, 595 and the last, 600
        {401, 200, 81, 5},  // step 5 divides 400: the last is on the grid already
        {10, 0, 2, 9},      // a plot with no width: first and last
    };
    for (const Case& c : cases) {
        const auto picked = PatternPlot::thinned_indices(c.n, c.width);
        // Stops before picked[1] is read from a list that may be too short.
        ASSERT_EQ(picked.size(), c.count) << c.n;
        EXPECT_EQ(picked[1], c.second);
        EXPECT_EQ(picked.back(), c.n - 1);
    }
    EXPECT_TRUE(PatternPlot::thinned_indices(0, 300).empty());
}

TEST_F(PlotTest, PlotAreaAndPixelMapping) {
    // The default margins in a 400 × 300 plot are 52 left, 26 top, 14 right and 34 bottom, which
    // leaves 334 × 240.
    EXPECT_EQ(plot._plot_rect(), QRectF(52, 26, 334, 240));
    EXPECT_EQ(plot._to_px(0, 0), QPointF(52, 266));
    EXPECT_EQ(plot._to_px(10, 10), QPointF(386, 26));
    plot.x_range = {3, 3}; // no span: no division by zero
    EXPECT_TRUE(std::isfinite(plot._to_px(4, 5).x()));
}

TEST_F(PlotTest, PointsOnTheBottomOrRightEdgeAreLeftOut) {
    PatternPlot::PointSet set;
    set.color = Qt::green;
    set.radius = 3;
    set.xs = {0, 5, 10, 5};
    set.ys = {5, 10, 5, 0}; // left edge, top edge, right edge, bottom edge
    plot.set_points({set});
    const QImage image = render(plot);
    // Each probe is one pixel inwards from the point's centre, well within the radius of 3. A disc
    // merely clipped at the edge would still be found there, so the last two checks show that the
    // whole point is skipped.
    EXPECT_TRUE(is(image.pixel(px(0, 5) + QPoint(1, 0)), Qt::green));
    EXPECT_TRUE(is(image.pixel(px(5, 10) + QPoint(0, 1)), Qt::green));
    EXPECT_FALSE(is(image.pixel(px(10, 5) + QPoint(-1, 0)), Qt::green));
    EXPECT_FALSE(is(image.pixel(px(5, 0) + QPoint(0, -1)), Qt::green));
}

TEST_F(PlotTest, OnePointDrawsNothingAndPointsNeedNoSeries) {
    const QImage empty = render(plot);
    // A line needs two points. The ranges are fixed, so the picture can be compared with the empty
    // one pixel by pixel.
    plot.set_series({curve({5}, {5})});
    EXPECT_EQ(render(plot), empty);
    // No colour is set here, so the dot has the default of a point set, PINK.
    PatternPlot::PointSet set;
    set.xs = {5};
    set.ys = {5};
    plot.set_points({set});
    EXPECT_TRUE(is(render(plot).pixel(px(5, 5)), Palette::PINK));
}

// A bar reaches ±error above and below its point, ends with a cap, stops at the plot area,
// and a point without an error (or with none given) has no bar.
TEST_F(PlotTest, ErrorBarsSpanTheirErrorAndStayInThePlotArea) {
    // A bar is one pixel wide: look for it within a pixel of where it should be.
    const auto green_near = [](const QImage& image, QPoint at) {
        // Searches the 3 × 3 pixels around the place, so rounding of the bar's position by one
        // pixel does not matter.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (is(image.pixel(at + QPoint(dx, dy)), Qt::green))
                    return true;
        return false;
    };
    PatternPlot::PointSet set;
    set.color = Qt::green;
    // Small on purpose: one data unit is 24 px high, so the dots stay clear of the probes along
    // the bars.
    set.radius = 2;
    set.xs = {2, 5, 8};
    set.ys = {5, 5, 9};
    // Read with ys, the bars run from 3 to 7 for the first point, not at all for the second, and
    // from 6 to 12 for the third, cut off at 10.
    set.errors = {2, 0, 3}; // the last reaches above the top at 10
    plot.set_points({set});
    const QImage image = render(plot);
    EXPECT_TRUE(green_near(image, px(2, 6.5)));
    EXPECT_TRUE(green_near(image, px(2, 3.5)));
    EXPECT_FALSE(green_near(image, px(2, 7.6)));
    EXPECT_TRUE(green_near(image, px(2, 7) + QPoint(3, 0))); // the cap, wider than the bar
    // The same sideways offset below the cap finds nothing, so it was the cap and not a wide bar
    // that was seen above.
    EXPECT_FALSE(green_near(image, px(2, 6) + QPoint(3, 0)));
    EXPECT_FALSE(green_near(image, px(5, 6.5)));
    EXPECT_TRUE(green_near(image, px(8, 7)));
    // Four pixels above the top edge, far enough that the search cannot reach back into the plot
    // area.
    EXPECT_FALSE(green_near(image, px(8, 10) + QPoint(0, -4)));
    // An empty list of errors is valid and means no bars.
    set.errors.clear();
    plot.set_points({set});
    EXPECT_FALSE(green_near(render(plot), px(2, 6.5)));
}

TEST_F(PlotTest, DashedPairsLeaveGapsAndTwoPointsMakeOneSegment) {
    // Points are joined in pairs: 1 to 3 and 5 to 7 are drawn, and 3 to 5 is the gap that is
    // probed at 4.
    auto dashed = curve({1, 3, 5, 7}, {5, 5, 5, 5}, Qt::green);
    dashed.dashed = true;
    plot.set_series({dashed});
    QImage image = render(plot);
    EXPECT_TRUE(is(image.pixel(px(2, 5)), Qt::green));
    EXPECT_FALSE(is(image.pixel(px(4, 5)), Qt::green));
    EXPECT_TRUE(is(image.pixel(px(6, 5)), Qt::green));

    // Two points form a single pair, so a vertical marker is one unbroken line even when dashed.
    auto marker = curve({4, 4}, {1, 9}, Qt::green);
    marker.dashed = true;
    plot.set_series({marker});
    image = render(plot);
    for (const double y : {2.0, 5.0, 8.0})
        EXPECT_TRUE(is(image.pixel(px(4, y)), Qt::green)) << y;
}

TEST_F(PlotTest, AntialiasingOnlyUpTo64Points) {
    // A steep line through a clear stretch of the plot: antialiased edges blend white into the
    // area colour; aliased ones are white or untouched.
    const auto blended_pixels = [&](std::size_t n) {
        std::vector<double> xs(n), ys(n);
        // Spreads n points along the same line from (1.2, 1.2) to (2.6, 3.3), so only their number
        // changes between the two calls. n must be at least 2, as it is divided by n - 1.
        for (std::size_t i = 0; i < n; ++i) {
            xs[i] = 1.2 + 1.4 * double(i) / double(n - 1);
            ys[i] = 1.2 + 2.1 * double(i) / double(n - 1);
        }
        plot.set_series({curve(xs, ys)});
        const QImage image = render(plot);
        int blended = 0;
        // Stays inside the ends of the line. The larger data y comes first because it has the
        // smaller pixel row.
        for (int y = px(0, 3.2).y(); y < px(0, 1.4).y(); ++y)
            for (int x = px(1.3, 0).x(); x < px(2.5, 0).x(); ++x) {
                const int red = qRed(image.pixel(x, y));
                blended += red > 0x30 && red < 0xf0;
            }
        return blended;
    };
    // The limit itself is pinned: 64 points are still smoothed and 65 are not.
    EXPECT_GT(blended_pixels(64), 0);
    EXPECT_EQ(blended_pixels(65), 0);
}

// A line of its colour for every series, named or not, left of the names; a long name stays
// inside the plot, whole where it fits and ending in "…" where it does not.
TEST_F(PlotTest, LegendLineForEveryNamedOrUnnamedSeriesAndLongNamesStayInside) {
    plot.show_legend = true;
    auto named = curve({1, 2}, {1, 1}, Qt::red);
    named.name = "no-interference envelope";
    plot.set_series({named, curve({1, 2}, {2, 2}, Qt::green)});
    for (const int width : {400, 240, 160}) {
        SCOPED_TRACE(width);
        plot.resize(width, 300);
        // Has to exist before render, since it collects the texts while they are drawn.
        DrawLog log;
        const QImage image = render(plot);
        const QRectF area = plot._plot_rect();
        const auto name =
            std::find_if(log.items().begin(), log.items().end(), [&](const DrawLog::Item& item) {
                return item.text == named.name || item.text.endsWith(u'…');
            });
        // Guards the dereferences of name that follow.
        ASSERT_NE(name, log.items().end());
        EXPECT_EQ(name->text == named.name, width == 400) << name->text.toStdString();
        // Takes off the "…" of a shortened name. What is left must be the beginning of the full
        // name.
        EXPECT_TRUE(named.name.startsWith(name->text.chopped(name->text == named.name ? 0 : 1)));
        const QRectF box = name->shape.boundingRect();
        EXPECT_TRUE(area.contains(box)) << box.right() << " > " << area.right();
        const int swatch = int(box.left()) - 17; // the middle of the line before the name
        // The legend rows are 16 px apart. The second belongs to the unnamed series, which still
        // gets its line.
        EXPECT_TRUE(is(image.pixel(swatch, int(area.top() + 10)), Qt::red));
        EXPECT_TRUE(is(image.pixel(swatch, int(area.top() + 26)), Qt::green));
    }
}

// Narrow plots may drop labels, but those that stay must sit under their grid lines, keep apart
// and be evenly spaced. The cases with an empty list check only these rules and not which labels
// remain.
TEST(PatternPlotTexts, TickLabelsNeverTouchAndTheCaptionStaysInside) {
    struct Case {
        int width;
        PatternPlot::Range x;
        PatternPlot::TickSteps steps;
        QStringList all_labels; // wide enough: every grid line labelled
    };
    using Steps = PatternPlot::TickSteps;
    const Case cases[] = {
        {600, {0, 180}, Steps::Degrees, {"0", "30", "60", "90", "120", "150", "180"}},
        {600, {-2, 2}, Steps::Decimal, {"-2.0", "-1.5", "-1.0", "-0.5", "0.0", "0.5", "1.0", "1.5", "2.0"}},
        {600, {1000, 7000}, Steps::Decimal, {"1000", "2000", "3000", "4000", "5000", "6000", "7000"}},
        {300, {0, 180}, Steps::Degrees, {}},
        {220, {0, 180}, Steps::Degrees, {}},
        {180, {0, 180}, Steps::Decimal, {}},
        {120, {0, 180}, Steps::Degrees, {}},
        {220, {-2, 2}, Steps::Decimal, {}},
        {160, {1000, 7000}, Steps::Decimal, {}},
        {60, {0, 180}, Steps::Degrees, {}},
    };
    const QFont font = ThemeBuilder::body(400, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.x.from << " … " << c.x.to);
        PatternPlot plot;
        plot.padding = PatternPlot::widget_padding();
        plot.auto_x = false;
        plot.x_range = c.x;
        plot.x_steps = c.steps;
        plot.x_label = QStringLiteral("polarizer angle θ_P (°)");
        plot.resize(c.width, 300);
        const QRectF area = plot._plot_rect();
        const PatternPlot::Ticks ticks = plot.x_ticks();

        const std::vector<PatternPlot::Label> labels = plot.x_tick_labels();
        ASSERT_FALSE(labels.empty());
        QStringList texts;
        std::vector<double> steps; // the grid line under each label, in ticks from zero
        for (size_t i = 0; i < labels.size(); ++i) {
            texts << labels[i].s;
            // Turns the middle of the label back into a data value, undoing the mapping of the x
            // axis. Divided by the step it must be a whole number: under the line for 90 with a
            // step of 30 it is 3.
            const double w = WidgetKit::text_size(font, labels[i].s, labels[i].size).width();
            const double value =
                c.x.from + (labels[i].at.x() + w / 2.0 - area.left()) / area.width() * (c.x.to - c.x.from);
            steps.push_back(value / ticks.step);
            EXPECT_NEAR(steps.back(), std::round(steps.back()), 1e-6)
                << labels[i].s.toStdString() << " off its line";
            // The text has to name the line it stands under, not merely some line of the grid.
            EXPECT_EQ(labels[i].s, PatternPlot::_fmt(std::round(steps.back()) * ticks.step, ticks.step));
            if (i > 0) {
                // At least 4 px must stay free between the end of one label and the start of the
                // next.
                const double previous_end =
                    labels[i - 1].at.x() + WidgetKit::text_size(font, labels[i - 1].s, 12).width();
                EXPECT_GE(labels[i].at.x() - previous_end, 4.0) << texts.join(' ').toStdString();
                // Every gap must equal the first one: 0, 60, 120 is allowed, while 0, 30, 90 is
                // not.
                EXPECT_NEAR(steps[i] - steps[i - 1], steps[1] - steps[0], 1e-6); // evenly thinned
            }
        }
        if (!c.all_labels.isEmpty()) {
            EXPECT_EQ(texts, c.all_labels);
        }

        const PatternPlot::Label caption = plot.x_caption();
        // Measured at the caption's own size, which need not be 12 on a narrow plot, as the
        // condition below allows for.
        const double caption_width = WidgetKit::text_size(font, caption.s, caption.size).width();
        EXPECT_GE(caption.at.x(), 0.0);
        EXPECT_LE(caption.at.x() + caption_width, c.width);
        // It begins 40 px left of the centre wherever that keeps it 4 px inside the control.
        if (caption.size == 12 && area.center().x() - 40.0 + caption_width <= c.width - 4.0) {
            EXPECT_NEAR(caption.at.x(), area.center().x() - 40.0, 0.5);
        }
    }
}

TEST(PatternPlotTexts, YLabelsEndLeftOfTheirLinesAndThinOnShortPlots) {
    PatternPlot plot;
    plot.padding = PatternPlot::widget_padding();
    plot.auto_y = false;
    plot.y_range = {0, 1.08};
    const QFont font = ThemeBuilder::body(400, 12);
    for (const int height : {300, 120, 80}) {
        SCOPED_TRACE(height);
        plot.resize(400, height);
        const QRectF area = plot._plot_rect();
        const std::vector<PatternPlot::Label> labels = plot.y_tick_labels();
        ASSERT_FALSE(labels.empty());
        for (size_t i = 0; i < labels.size(); ++i) {
            const double w = WidgetKit::text_size(font, labels[i].s, 12).width();
            // Labels are aligned to the right: each ends 6 px before the plot area, whatever its
            // width.
            EXPECT_NEAR(labels[i].at.x() + w, area.left() - 6.0, 1e-6);
            // The text position is 4 px below its grid line. Taking that off and undoing the y
            // mapping gives the value the label must show.
            const double value = (area.bottom() - (labels[i].at.y() - 4.0)) / area.height() * 1.08;
            EXPECT_EQ(labels[i].s, PatternPlot::_fmt(value, 0.2)) << value;
            if (i > 0) {
                // Labels come from the bottom up, so the previous one has the larger y. 14 px
                // leaves room for text of size 12.
                EXPECT_GE(labels[i - 1].at.y() - labels[i].at.y(), 14.0) << "labels overlap";
            }
        }
        // The full set of labels is demanded only of the tallest plot; the shorter ones may thin
        // it.
        if (height == 300) {
            QStringList texts;
            for (const auto& l : labels)
                texts << l.s;
            EXPECT_EQ(texts, (QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
        }
    }
}

TEST(PatternPlotTexts, TheCaptionIsDrawnFortyPixelsLeftOfTheCentre) {
    PatternPlot plot;
    plot.padding = PatternPlot::widget_padding();
    plot.x_label = QStringLiteral("polarizer angle θ_P (°)");
    plot.resize(360, 240);
    const QImage image = render(plot);
    // Caption ink only: the rows between the tick labels' baseline and the caption's.
    int first = image.width(), last = -1;
    // Rows 226 to 233 of the 240. Any pixel that is not the plain background colour counts as ink
    // and widens the extent from first to last.
    for (int y = image.height() - 14; y < image.height() - 6; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(0x0b, 0x0c, 0x1a)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // Without ink first stays 360 and last stays -1, so a missing caption fails here instead of
    // giving a meaningless position.
    ASSERT_LT(first, last);
    // The 3 px allow for the blank space before the first letter and for its soft edge.
    EXPECT_NEAR(first, plot._plot_rect().center().x() - 40.0, 3.0);
}
