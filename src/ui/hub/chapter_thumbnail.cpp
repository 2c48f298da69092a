/*
 * Paints a chapter's small picture as one of three line sketches: a bench, a data plot or a set of
 * arrows. The setters store what to show and ask for a repaint; paintEvent() draws the background
 * and frame, then one sketch at the current size. The drawing helpers share one painter, whose pen
 * and brush carry over, so each sets those it depends on.
 */
#include "ui/hub/chapter_thumbnail.h"

#include "ui/theme/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

QColor with_opacity(QColor color, double opacity) {
    color.setAlphaF(float(opacity));
    return color;
}

void line(QPainter& p, QPointF from, QPointF to, const QColor& color, double width = 2.0) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

void box(QPainter& p, QRectF rect, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(rect);
}

void draw_intro(QPainter& p, double w, double h) {
    // The origin scales with the widget but the lengths do not: at 150 by 110 it lies at (45,
    // 85.8) and the lines reach x 125 and y 25.8.
    const QPointF o(0.3 * w, 0.78 * h);
    line(p, o, o + QPointF(80, 0), Palette::LASER_RED);
    line(p, o, o + QPointF(0, -60), Palette::ACCENT);
    line(p, o, o + QPointF(56, -56), Palette::TEXT);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::TEXT);
    p.drawEllipse(o, 3.0, 3.0);
}

// The interlude on data: points with error bars about a fringe curve.
void draw_data(QPainter& p, double w, double h) {
    const auto at = [&](double t) {
        // The cosine peaks at t = 0, 0.5 and 1 and gives zero at 0.25 and 0.75. The last factor
        // halves the outer peaks, so the middle one reaches 0.22 h and the ends 0.52 h.
        const double fringe = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * (t - 0.5) * 2.0);
        return QPointF(0.12 * w + 0.76 * w * t, 0.82 * h - 0.6 * h * fringe * (1.0 - std::abs(t - 0.5)));
    };
    QPainterPath curve(at(0.0));
    for (int i = 1; i <= 40; ++i)
        curve.lineTo(at(i / 40.0));
    p.setPen(QPen(Palette::ACCENT, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    for (int i = 0; i <= 8; ++i) {
        // The scatter repeats as up, none, down by 0.03 h; being fixed, it looks the same at every
        // repaint.
        const QPointF point = at(i / 8.0) + QPointF(0.0, (i % 3 - 1) * 0.03 * h);
        line(p, point - QPointF(0, 0.06 * h), point + QPointF(0, 0.06 * h), Palette::TEXT_DIM, 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::SUCCESS);
        p.drawEllipse(point, 2.5, 2.5);
    }
}

void draw_bench(QPainter& p, const BenchSketch& bench, double w, double h) {
    const double y = h / 2.0;
    const double x0 = 14.0;
    const double x1 = w - 14.0;
    line(p, {x0 + 18, y}, {x1 - 12, y}, with_opacity(Palette::wavelength_to_color(405), 0.9));
    box(p, {x0, y - 7, 18, 14}, Palette::LASER_RED);
    const int n = bench.polarizers;
    for (int i = 0; i < n; ++i) {
        // Each polarizer sits in the middle of an equal share of the beam: at a width of 150, two
        // of them land at x 61.5 and 84.5. With none the loop does not run, so nothing is divided
        // by zero.
        const QPointF centre(x0 + 36 + (x1 - x0 - 76) * (i + 0.5) / n, y);
        p.setPen(Qt::NoPen);
        p.setBrush(with_opacity(Palette::POLARIZER, 0.35));
        p.drawEllipse(centre, 9.0, 9.0);
        p.setPen(QPen(Palette::POLARIZER, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 9.0, 9.0);
    }
    if (bench.slit) {
        // Three blocks leave two openings 3 units high, from 3 to 6 above and below the beam's
        // axis.
        const double sx = x0 + 0.42 * (x1 - x0);
        box(p, {sx - 2, y - 22, 4, 16}, Palette::TEXT_DIM);
        box(p, {sx - 2, y - 3, 4, 6}, Palette::TEXT_DIM);
        box(p, {sx - 2, y + 6, 4, 16}, Palette::TEXT_DIM);
    }
    if (bench.second_beam) {
        line(p, {x0 + 60, y}, {x1 - 12, y - 30}, with_opacity(Palette::PINK, 0.8));
        box(p, {x1 - 12, y - 36, 10, 12}, Palette::TEXT);
    }
    // Drawn last, so that it covers the rounded ends of the beams where they meet it.
    box(p, {x1 - 12, y - 7, 10, 14}, Palette::TEXT);
}

} // namespace

ChapterThumbnail::ChapterThumbnail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChapterThumbnail"));
}

void ChapterThumbnail::set_data_sketch(bool data) {
    m_data_sketch = data;
    update();
}

void ChapterThumbnail::set_bench(const std::optional<BenchSketch>& bench) {
    m_bench = bench;
    update();
}

void ChapterThumbnail::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    p.fillRect(rect(), Palette::BG_INSET);
    p.setPen(QPen(Palette::BORDER, 1.0));
    p.setBrush(Qt::NoBrush);
    // The half-unit inset puts the 1-unit pen fully inside the widget, so no side of the frame is
    // clipped.
    p.drawRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0));
    // A bench wins over the data sketch when both are set.
    if (m_bench)
        draw_bench(p, *m_bench, w, h);
    else if (m_data_sketch)
        draw_data(p, w, h);
    else
        draw_intro(p, w, h);
}
