#pragma once
#include "engine/orvane_types.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <string>
#include <vector>

class QCheckBox;
class QFont;
class QPainter;
class QWidget;

// Small helpers that several state widgets share on top of the widget kit.
namespace KitExtras {

std::vector<std::string> to_std(const QStringList& labels);

// The query of what no polarizer or sink has taken out of the named properties.
Query alive(std::vector<std::string> names);

// The probability of `label` among the marginals; 0 when it is missing.
double marginal_of(const std::vector<Marginal>& marginals, const QString& label);

// The most labels a page may give a widget's property: more than any drawing has room for.
inline constexpr qsizetype MAX_PAGE_LABELS = 64;

// True when the list serves as the labels of one property: non-empty, distinct texts, no more
// than MAX_PAGE_LABELS.
bool usable_labels(const QStringList& labels);

// x by a positive modulo into [0, period); `fallback` when x is not finite.
double wrap(double x, double period, double fallback);

// x, or `fallback` when x is not finite.
double finite_or(double x, double fallback);

// Keeps the controls of a side panel at its top.
void end_panel(QWidget* panel);

// A drawing laid out for a canvas at least `min_width` wide: on a narrower canvas it is laid out
// for `size` (min_width wide, as much taller) and drawn scaled down by `factor`, so that its
// texts neither overlap nor leave the canvas.
struct Zoom {
    double factor = 1.0;
    QSizeF size;
};
Zoom zoom_to_fit(const QSizeF& canvas, double min_width);

// The largest text size up to `size` (and not below `min_size`) at which `s` fits `width`.
int fitted_size(const QFont& font, const QString& s, int size, double width, int min_size = 8);

// The first of `choices` that fits `width` at `size`; the last one when none does.
QString first_fitting(const QFont& font, int size, double width, const QStringList& choices);

// Gives the widgets of one row `spacing` px apart an equal share of `row_width`, at most
// `full_width` each: two dials stay side by side in a narrowed panel.
void share_row(const QList<QWidget*>& widgets, int row_width, int spacing, int full_width);

// `s` wrapped between words into at most `lines` lines of `width` px, the last one ending in an
// ellipsis when the text goes on; a word wider than a line is cut.
QString elided_lines(const QFont& font, const QString& s, int width, int lines);

// A pill kept inside `area` (the size a zoomed drawing is laid out for), as pill_clamped keeps
// one inside the painted control.
void pill_within(QPainter& c, const QFont& font, QPointF pos, const QString& s, int size, const QColor& color,
                 const QSizeF& area);

// Lowers the text size of a check box (made at WidgetKit::FONT_TEXT) until it fits `width`,
// since a check box cannot wrap its text.
void fit_check(QCheckBox* box, int width);

// The colour mixed `amount` (0..1) of the way toward white, alpha kept.
QColor lighten(const QColor& color, double amount);

} // namespace KitExtras
