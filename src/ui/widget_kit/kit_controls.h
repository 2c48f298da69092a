#pragma once
#include "ui/widget_kit/widget_kit.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// Makers of side-panel controls in the common style. Each maker except side_panel() creates the
// control as a child of `parent` and appends it to the parent's layout, then returns it. Texts
// are plain: markup characters show as written.
namespace WidgetKit {

class Slider;

using Format = std::function<QString(double)>;

// A vertical box `width` px wide (its minimum and maximum) that expands vertically, 4 px
// between children.
// The caller places it.
QWidget* side_panel(double width = PANEL_WIDTH);

// `s` in upper case, variation "Kicker", body(600) at 12 in TEXT_DIM.
QLabel* heading(QWidget* parent, const QString& s);

// A box holding a row (caption in symbol() 15 TEXT_DIM, pushing the value text, mono() 15 TEXT,
// to the right) above the slider (lo … hi by step, at least 16 px high). The value text shows
// fmt(value) at once and fmt(x) after every change to x. Making it notifies nobody.
Slider* slider(QWidget* parent, const QString& caption, double lo, double hi, double step, double value,
               const Format& fmt);

// A drop-down (a WidgetKit::DropDown) of `items`; `selected` is clamped to the list (none when
// the list is empty). Text size 15, smaller only where the entry would not fit.
QComboBox* option(QWidget* parent, const QStringList& items, int selected);

// A check box in symbol() 15 with no background or frame in any state.
QCheckBox* check(QWidget* parent, const QString& text, bool pressed);

// A push button with text size 14: variation "GhostButton" when `ghost`, else the filled style.
QPushButton* button(QWidget* parent, const QString& text, bool ghost = true);

// A label for live values: mono() at `size`, TEXT, wrapping between terms (a TermLabel).
QLabel* readout(QWidget* parent, const QString& initial = {}, int size = 13);

// A label for kets: variation "Ket", symbol() at `size` in Palette::KET, wrapping between terms (a
// TermLabel), expanding.
QLabel* ket_label(QWidget* parent, const QString& initial = {}, int size = 16);

// The colour of ket labels.
QColor ket_color();

// Gives `widget` its own font and text colour over the theme.
void set_font_and_color(QWidget* widget, const QFont& font, const QColor& color);

} // namespace WidgetKit
