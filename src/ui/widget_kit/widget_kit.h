#pragma once
#include "ui/kit/number_format.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <string>
#include <vector>

class OrvaneSystem;

// What the interactive widgets share. The kit is one namespace spread over a few files:
//   widget_kit.h    constants, formatters, ket notation, array readers, amplitude lookup and
//                   the angle-from-pointer rule (this file)
//   kit_drawing.h   QPainter helpers: arrow, dashed, handle, texts, pills, circles, discs
//   kit_controls.h  makers of side-panel controls in the common style
//   kit_ket_text.h  the state as kets, its coefficients written as the amplitude readouts are
//   term_label.h    WidgetKit::TermLabel, the readouts' and ket labels' wrapping between terms
//   kit_slider.h    WidgetKit::Slider, the real-valued slider the makers build
//   canvas.h        WidgetKit::Canvas, a surface that hands drawing and input to its owner
//   dial.h          WidgetKit::Dial, a polarizer disc turned by dragging
//
// Drawing convention: pixels, x to the right, y downward; an angle a in degrees points along
// (cos a, −sin a), counterclockwise on screen from the rightward horizontal.
namespace WidgetKit {

inline constexpr double PANEL_WIDTH = 250.0;
inline constexpr int FONT_TEXT = 15; // drawn text; slider captions and values, drop-downs
inline constexpr int FONT_SMALL = 13;

// --- Formatters ---
// The widgets' names for the application's number formats (ui/kit/number_format.h), which
// the lab shares: halves away from zero, no "-0".

// "%d°" of x rounded to the nearest whole number: 44.6 → "45°".
inline QString fmt_deg(double x) { return NumberFormat::degrees(x); }
// "%.3f": 0.70711 → "0.707".
inline QString fmt_amp(double a) { return NumberFormat::amplitude(a); }
// One decimal of 100·p, a space, "%": 0.5 → "50.0 %".
inline QString fmt_pct(double p) { return NumberFormat::percent(p); }
// Fixed point with `digits` decimals.
inline QString fmt_num(double x, int digits = 2) { return NumberFormat::fixed(x, digits); }

// --- Notation ---

// "|label⟩".
QString ket(const QString& label);
// The labels of linear polarization, "↔" (horizontal) then "↕" (vertical), as the engine takes
// them. The same object on every call.
const std::vector<std::string>& hv();

// --- Array parameters ---

// A QStringList as it is; a non-empty list with its elements as text; otherwise `fallback`.
QStringList to_strings(const QVariant& a, const QStringList& fallback);
// A list of reals as it is; a non-empty list with its elements as reals (an element that is not
// a finite number reads as 0); otherwise `fallback`.
std::vector<double> to_floats(const QVariant& a, const std::vector<double>& fallback);

// --- Engine lookup ---

// (re, im) of the first amplitude whose labels equal `labels`; (0, 0) when none does.
QPointF amplitude_of(const OrvaneSystem& sys, const std::vector<std::string>& labels);

// --- Geometry ---

// Positive modulo: the result lies in [0, m) for m > 0; 0 for a value that is not finite.
double wrap(double x, double m);

// The angle that a pointer gives around `pivot`: atan2(−dy, dx) in degrees, rounded to the
// nearest whole degree and wrapped into [0, range) (180 for a polarizer axis, 360 for a full
// turn). None when the pointer is closer than `dead_radius` to the pivot.
std::optional<double> angle_from_pointer(QPointF pointer, QPointF pivot, double dead_radius, double range);

// The unit direction of an angle in degrees on screen: (cos a, −sin a).
QPointF direction(double degrees);

} // namespace WidgetKit
