/*
 * Builds the controls of a side panel, with fonts and colours taken from ThemeBuilder and Palette.
 * side_panel() comes first, because its vertical layout is what the other makers append to. Each
 * of those creates its widget as a child of the parent, styles it and passes it through append(),
 * which hands the same pointer back. slider() is the exception in what it returns: the slider
 * itself, while the box around it is what joins the layout.
 */
#include "ui/widget_kit/kit_controls.h"

#include "ui/widget_kit/kit_notation.h"

#include "ui/theme/flat_box.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/kit_drop_down.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/term_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace WidgetKit {
namespace {

// A parent without a layout is accepted: the widget then stays a plain child that the caller has
// to place. Returning W* keeps the concrete type for the makers' return statements.
template <class W>
W* append(QWidget* parent, W* widget) {
    if (parent && parent->layout())
        parent->layout()->addWidget(widget);
    return widget;
}

// The colour follows after a mere space, so css_font() has to end its last declaration with a
// semicolon.
QString declarations(const QFont& font, const QColor& color) {
    return ThemeBuilder::css_font(font) + QStringLiteral(" color: %1;").arg(css_color(color));
}

// Plain text whose notation is typeset and whose kets never break ("amplitude of |A⟩").
QLabel* plain_label(QWidget* parent, const QString& s) { return new TermLabel(s, parent); }

} // namespace

QColor ket_color() { return Palette::KET; }

// Replaces the widget's whole style sheet, so anything set there before is lost; a second call
// does not add to the first.
void set_font_and_color(QWidget* widget, const QFont& font, const QColor& color) {
    widget->setStyleSheet(declarations(font, color));
}

QWidget* side_panel(double width) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("side_panel"));
    // Rounded to whole pixels, with negative widths taken as 0: 220.6 gives 221.
    panel->setFixedWidth(int(std::lround(std::max(0.0, width))));
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    // Controls sit at the top; the free height stays below them.
    box->setAlignment(Qt::AlignTop);
    return panel;
}

QLabel* heading(QWidget* parent, const QString& s) {
    QLabel* label = plain_label(parent, s.toUpper());
    ThemeBuilder::set_variation(label, QStringLiteral("Kicker"));
    set_font_and_color(label, ThemeBuilder::body(600, 12), Palette::TEXT_DIM);
    return append(parent, label);
}

Slider* slider(QWidget* parent, const QString& caption, double lo, double hi, double step, double value,
               const Format& fmt) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* line = new QWidget(box);
    auto* line_layout = new QHBoxLayout(line);
    line_layout->setContentsMargins(0, 0, 0, 0);
    line_layout->setSpacing(6);
    QLabel* caption_label = plain_label(line, caption);
    caption_label->setObjectName(QStringLiteral("slider_caption"));
    set_font_and_color(caption_label, ThemeBuilder::symbol(FONT_TEXT), Palette::TEXT_DIM);
    // A long caption wraps instead of widening a fixed panel.
    caption_label->setWordWrap(true);
    caption_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // An empty Format is allowed and shows no text; calling an empty std::function would throw.
    // The same test guards the later updates.
    QLabel* value_label = plain_label(line, fmt ? fmt(value) : QString());
    value_label->setObjectName(QStringLiteral("slider_value"));
    set_font_and_color(value_label, ThemeBuilder::mono(500, FONT_TEXT), Palette::TEXT);
    // The caption takes all the spare width through its stretch of 1, which pushes the value to
    // the right edge.
    line_layout->addWidget(caption_label, 1);
    line_layout->addWidget(value_label, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addWidget(line);

    auto* s = new Slider(lo, hi, step, value, box);
    s->setMinimumHeight(16);
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    s->set_labels(caption_label, value_label);
    column->addWidget(s);
    // `fmt` is captured by copy, since the caller's function may be gone when the slider moves.
    // With value_label as the context object, the connection ends when the label is destroyed.
    QObject::connect(s, &Slider::value_changed, value_label,
                     [value_label, fmt](double x) { value_label->setText(fmt ? fmt(x) : QString()); });
    append(parent, box);
    return s;
}

QComboBox* option(QWidget* parent, const QStringList& items, int selected) {
    auto* combo = new DropDown(parent);
    for (const QString& item : items)
        combo->addItem(notation_plain(item)); // an entry takes no rich text: "e^{iks}" as "eⁱᵏˢ"
    // For three items, 7 selects index 2 and -4 selects index 0. An empty list needs its own case,
    // because std::clamp requires a lower bound no greater than the upper one, and here that would
    // be 0 and -1.
    combo->setCurrentIndex(items.isEmpty() ? -1 : std::clamp(selected, 0, int(items.size()) - 1));
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The list may be wider than the drop-down; it is the drop-down that must fit the panel.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the size hint follows these 8 characters instead of the longest entry.
    combo->setMinimumContentsLength(8);
    return append(parent, combo);
}

QCheckBox* check(QWidget* parent, const QString& text, bool pressed) {
    auto* box = new QCheckBox(text, parent);
    // Set before the caller can connect to the box, so the initial state triggers none of its
    // slots.
    box->setChecked(pressed);
    const QString face = ThemeBuilder::css_font(ThemeBuilder::symbol(FONT_TEXT));
    // No frame but the keyboard's focus ring, whose room is kept free when it is not shown.
    const QString bare = QStringLiteral("background: transparent; border: 2px solid transparent; "
                                        "border-radius: 6px; padding: 0px 2px; outline: none;");
    const QString text_color = css_color(Palette::TEXT);
    // The state rules repeat the base look so that theme rules for those states do not show
    // through. Order matters among rules of equal specificity, where the later one wins: a checked
    // but disabled box gets the muted colour, and the final focus rule recolours the border that
    // the shared rule made transparent.
    box->setStyleSheet(
        QStringLiteral(
            "QCheckBox { %1 %2 color: %3; spacing: 8px; }"
            " QCheckBox:hover, QCheckBox:pressed, QCheckBox:focus, QCheckBox:checked { %2 color: %3; }"
            " QCheckBox:disabled { %2 color: %4; }"
            " QCheckBox:focus { border-color: %5; }")
            .arg(face, bare, text_color, css_color(Palette::TEXT_MUTED), css_color(Palette::ACCENT_SOFT)));
    return append(parent, box);
}

QPushButton* button(QWidget* parent, const QString& text, bool ghost) {
    auto* b = new QPushButton(text, parent);
    if (ghost)
        ThemeBuilder::set_variation(b, QStringLiteral("GhostButton"));
    // Sets only the font size; the remaining look still comes from the theme, with or without the
    // variation.
    b->setStyleSheet(QStringLiteral("QPushButton { font-size: 14px; }"));
    return append(parent, b);
}

QLabel* readout(QWidget* parent, const QString& initial, int size) {
    auto* label = new TermLabel(initial, parent);
    label->setWordWrap(true);
    set_font_and_color(label, ThemeBuilder::mono(500, size), Palette::TEXT);
    return append(parent, label);
}

QLabel* ket_label(QWidget* parent, const QString& initial, int size) {
    auto* label = new TermLabel(initial, parent);
    ThemeBuilder::set_variation(label, QStringLiteral("Ket"));
    label->setWordWrap(true);
    // Expanding, so that the label takes the panel's width and wraps there.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    set_font_and_color(label, ThemeBuilder::symbol(size), ket_color());
    return append(parent, label);
}

} // namespace WidgetKit
