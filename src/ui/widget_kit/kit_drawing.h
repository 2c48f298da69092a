#pragma once
#include "ui/theme/palette.h"
#include "ui/widget_kit/widget_kit.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// Drawing helpers of the widget kit. Every helper leaves the painter's pen, brush, font and
// render hints as it found them. Text positions are the left end of the baseline unless the
// helper says otherwise; sizes are pixel sizes of the font given.
namespace WidgetKit {

// Background of pills: red 0.06, green 0.06, blue 0.13, alpha 0.85.
QColor pill_bg();

// `color` with its alpha set to `alpha` (0..1).
QColor with_alpha(const QColor& color, double alpha);

// Shaft and a triangular head h = min(head, length) long and 0.84·h wide; an arrow shorter than
// `head` is all head; nothing under 0.5 px.
void arrow(QPainter& c, QPointF from, QPointF to, const QColor& color, double width = 3.0,
           double head = 12.0);
// Antialiased dashes and gaps each `dash` px long; nothing when the ends are under 0.5 px apart.
void dashed(QPainter& c, QPointF from, QPointF to, const QColor& color, double width = 1.5,
            double dash = 6.0);
// Antialiased straight line with flat ends.
void line(QPainter& c, QPointF from, QPointF to, const QColor& color, double width = 1.0);

// Drag handle: a disc of radius r in PINK with a white rim 1.3 px wide (28 segments).
void handle(QPainter& c, QPointF at, double r = 8.0);
// A filled disc with a rim drawn as a polygon of `segments` sides (handles and dial knobs).
void rimmed_disc(QPainter& c, QPointF at, double r, const QColor& fill, const QColor& rim, double rim_width,
                 int segments);
// A filled circle.
void disc(QPainter& c, QPointF at, double r, const QColor& color);
// Outline of a circle as a closed polyline of `segments` sides.
void circle(QPainter& c, QPointF at, double r, const QColor& color, double width, int segments);
// Arc from angle `from_deg` to `to_deg` (counterclockwise on screen when to > from), as a
// polyline of `segments` pieces.
void arc(QPainter& c, QPointF at, double r, double from_deg, double to_deg, const QColor& color, double width,
         int segments);
// The polarizer disc of the dial: a disc in `color` at alpha 0.16, a rim at alpha 0.9 (2 px, 64
// segments) and seven chords parallel to `angle_deg` at offsets k·r/4 (k = −3..3); the middle
// one, the transmission axis, at alpha 0.95 and 2.5 px, the others at `side_alpha` and 1.2 px.
void polarizer_disc(QPainter& c, QPointF at, double r, double angle_deg, const QColor& color,
                    double side_alpha = 0.35);

// Text on one line, its notation typeset ("θ_in", "e^{iks}", see kit_notation.h);
// `text_centered` centres it on pos.x, `text_right` ends it at pos.x.
void text(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size = FONT_TEXT,
          const QColor& color = Palette::TEXT);
void text_centered(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size = FONT_TEXT,
                   const QColor& color = Palette::TEXT);
void text_right(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size = FONT_TEXT,
                const QColor& color = Palette::TEXT);
// `s` broken between words onto lines size + 3 px apart, none wider than `max_width` (a longer
// word stays whole): the first line at pos, the others below it, or above it when `upward` (a
// hint along the bottom edge). For hints that a narrow canvas would otherwise cut off.
// The lines text_wrapped breaks `s` into.
QStringList wrapped_lines(const QFont& font, const QString& s, double max_width, int size = FONT_TEXT);
void text_wrapped(QPainter& c, const QFont& font, QPointF pos, const QString& s, double max_width,
                  int size = FONT_TEXT, const QColor& color = Palette::TEXT, bool upward = false);
// Text on a rounded box (radius 6) from (pos.x − 5, pos.y − h + 2), w + 10 by h + 4, where w and
// h are the text's measured width and height.
void pill(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size = FONT_TEXT,
          const QColor& color = Palette::TEXT, const QColor& bg = pill_bg());
// A pill kept inside the painted control of width W and height H: x clamped to
// 6 … max(6, W − w − 6), y to h + 2 … max(h + 2, H − 4).
void pill_clamped(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size = FONT_TEXT,
                  const QColor& color = Palette::TEXT);
// Where pill_clamped puts the baseline of a text w by h on a control W by H.
QPointF clamped_pill_position(QPointF pos, double w, double h, double W, double H);

// Width (advance) and line height of `s` in `font` at `size`, typeset as `text` draws it.
// The area a polygon encloses (the shoelace formula), as where two boxes overlap.
double polygon_area(const QPolygonF& p);
QSizeF text_size(const QFont& font, const QString& s, int size);
// The ink of `s` drawn by `text` with its baseline starting at `pos`.
QRectF ink_box(const QFont& font, QPointF pos, const QString& s, int size);

} // namespace WidgetKit
