/*
 * Builds the style sheet as one string: each group function returns the rules for a family of
 * widgets, and make() joins them. Colours and boxes are turned into declarations by the small
 * helpers at the top, and the icon paths go into the groups that show images. The order of the
 * rules carries meaning, because of two matching rules of equal specificity Qt applies the later
 * one. Rules that select on the variation property are matched when a widget is polished, so a
 * widget whose property changes later must be polished again.
 */
#include "ui/theme/theme_style_sheet.h"

#include "ui/theme/flat_box.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QStringList>
#include <algorithm>

namespace {

using ThemeBuilder::flat_box;

// Fills the colour arguments of a box that is to have no fill or no visible border.
const QColor NONE = Qt::transparent;

// Both pads are measured from the control's outer edge, border included, since padding() takes the
// border's width off them.
constexpr int BUTTON_PAD = 10;
constexpr int BUTTON_PAD_X = 18;
constexpr int SLIDER_HANDLE_SIZE = 20; // the larger disc; the smaller ones sit centred in it
constexpr int FOCUS_RING = 2;          // width of the keyboard-focus outline of every control

// Joins the declarations with spaces and adds no punctuation, so each entry must bring its own
// semicolons; one entry may hold several declarations. A missing semicolon would run two
// declarations together and can make Qt reject the sheet.
QString rule(const QString& selectors, const QStringList& declarations) {
    return selectors + " { " + declarations.join(' ') + " }\n";
}

QString text(const QColor& color) { return QString("color: %1;").arg(css_color(color)); }

QString background(const QColor& color) { return QString("background-color: %1;").arg(css_color(color)); }

// An empty name means that the icon could not be written, so the rule asks for no image instead of
// an empty url.
QString image(const QString& file) {
    return file.isEmpty() ? QString("image: none;") : QString("image: url(%1);").arg(file);
}

// Family and weight only: the size stays the default one or a widget's own.
QString face(const QFont& font) {
    QFont bare;
    bare.setFamilies(font.families());
    bare.setWeight(font.weight());
    return ThemeBuilder::css_font(bare);
}

// Left and right margins of a button-like control, which replace the box's pad at the sides.
struct Sides {
    int left;
    int right;
};

// Takes the border's width off each margin, so the content stays put when a state has a thicker
// border. With pad 10 and sides of 18, no border gives 10px 18px, a border of 1 gives 9px 17px and
// the focus ring of 2 gives 8px 16px: always 10 and 18 from the edge. The clamp matters because a
// negative padding is not valid. The placeholder %1 stands twice, for top and bottom, and one
// arg() call fills both.
QString padding(int pad, Sides sides, int border_w) {
    return QString("padding: %1px %2px %1px %3px;")
        .arg(std::max(0, pad - border_w))
        .arg(std::max(0, sides.right - border_w))
        .arg(std::max(0, sides.left - border_w));
}

// The padding must follow the box's own declarations, since the last padding in a rule is the one
// that counts.
QString box(const FlatBox& box, Sides sides) {
    return box.style_sheet() + ' ' + padding(box.pad, sides, box.border_w);
}

// The keyboard-focus outline of buttons and the kinds derived from them: a 2-unit border drawn
// over the control's own fill, the margins kept.
QString focus_outline(int pad, Sides sides) {
    // Just the border and the padding are taken from this box. Its transparent fill is never
    // written out, so the fill from the control's other rules shows inside the ring.
    const FlatBox outline = flat_box(NONE, Palette::ACCENT_SOFT, 8, FOCUS_RING, pad);
    return QString("border: %1px solid %2; ").arg(outline.border_w).arg(css_color(outline.border)) +
           padding(pad, sides, outline.border_w);
}

QString labels() {
    struct Variation {
        const char* name;
        QFont font;
        QColor color;
    };
    const Variation variations[] = {
        {"H1", ThemeBuilder::display(600, 44), Palette::TEXT},
        {"H2", ThemeBuilder::display(600, 30), Palette::ACCENT_SOFT},
        {"H3", ThemeBuilder::body(700, 20), Palette::TEXT},
        {"Kicker", ThemeBuilder::body(600, 13), Palette::TEXT_DIM},
        {"Ket", ThemeBuilder::symbol(20), Palette::TEXT},
        {"Mono", ThemeBuilder::mono(500, 15), Palette::TEXT_DIM},
    };
    // Every widget names its whole font: Qt 6.4 drops a font inherited from the parent when a
    // widget is re-polished, so nothing may rely on inheritance.
    QString sheet = rule("QWidget", {ThemeBuilder::css_font(ThemeBuilder::body())});
    sheet += rule("QLabel", {text(Palette::TEXT)});
    // The attribute makes these selectors more specific than the plain QLabel rule, so their
    // colour replaces the one set there.
    for (const Variation& v : variations)
        sheet += rule(QString("QLabel[variation=\"%1\"]").arg(QLatin1String(v.name)),
                      {ThemeBuilder::css_font(v.font), text(v.color)});
    // Muted keeps the default face.
    sheet += rule("QLabel[variation=\"Muted\"]", {"font-size: 15px;", text(Palette::TEXT_DIM)});
    return sheet;
}

// The leading dot in .QFrame matches that exact class and not its subclasses. Without it every
// QLabel, which is a QFrame too, would get a panel's fill and border. The selectors with a
// variation have no dot, so subclasses of QFrame can use them.
QString panels() {
    struct Variation {
        const char* selector;
        FlatBox box;
    };
    // Kept apart from the table because the focus rule below reads its pad again: 20 less the ring
    // of 2 gives a padding of 18. CardHover shares that rule, so its pad has to stay equal to this
    // one.
    const FlatBox card = flat_box(Palette::BG_PANEL, Palette::BORDER, 14, 1, 20);
    const Variation variations[] = {
        {".QFrame, QFrame[variation=\"Panel\"]", flat_box(Palette::BG_PANEL, Palette::BORDER, 12, 1, 16)},
        {"QFrame[variation=\"Card\"]", card},
        {"QFrame[variation=\"CardHover\"]", flat_box(Palette::BG_PANEL_RAISED, Palette::ACCENT, 14, 1, 20)},
        {"QFrame[variation=\"Callout\"]", flat_box(Palette::BG_CALLOUT, Palette::ACCENT, 10, 1, 16)},
        {"QFrame[variation=\"Sidebar\"]", flat_box(Palette::BG_SIDEBAR, NONE, 0, 0, 16)},
        {"QFrame[variation=\"Hud\"]", flat_box(Palette::BG_HUD, Palette::BORDER, 10, 1, 12)},
    };
    QString sheet;
    for (const Variation& v : variations)
        sheet += rule(v.selector, {v.box.style_sheet()});
    // A card opens from the keyboard too, so the one that has the focus wears the buttons' ring.
    sheet += rule("QFrame[variation=\"Card\"]:focus, QFrame[variation=\"CardHover\"]:focus",
                  {QString("border: %1px solid %2; padding: %3px;")
                       .arg(FOCUS_RING)
                       .arg(css_color(Palette::ACCENT_SOFT))
                       .arg(std::max(0, card.pad - FOCUS_RING))});
    // A plain QFrame shaped as a line is a separator, 1 unit thick.
    const QString line = flat_box(Palette::BORDER, NONE, 0, 0, 0).style_sheet();
    // The values 4 and 5 are QFrame::HLine and QFrame::VLine, written as numbers because the
    // selector compares the property's value as text. The first is held to a height of 1 and the
    // second to a width of 1.
    sheet += rule(".QFrame[frameShape=\"4\"]", {line, "min-height: 1px; max-height: 1px;"});
    sheet += rule(".QFrame[frameShape=\"5\"]", {line, "min-width: 1px; max-width: 1px;"});
    return sheet;
}

// The order settles which look wins when several states hold at once. Hover, pressed, disabled and
// focus weigh the same for one kind of button, so pressed overrides hover, disabled overrides
// both, and the focus ring comes last to replace the border of the others. Ghost selectors also
// match the plain rules, but their extra attribute outweighs these state for state.
QString buttons() {
    const Sides sides{BUTTON_PAD_X, BUTTON_PAD_X};
    const auto fill = [&](const QColor& color, const QColor& border, int border_w) {
        return box(flat_box(color, border, 8, border_w, BUTTON_PAD), sides);
    };
    const QString plain = "QPushButton";
    const QString ghost = "QPushButton[variation=\"GhostButton\"]";
    const auto both = [](const QString& a, const QString& b) { return a + ", " + b; };
    QString sheet;
    // The outline is switched off because the :focus rule draws the ring in its place.
    sheet += rule(plain, {fill(Palette::PRIMARY, NONE, 0), text(Palette::WHITE),
                          face(ThemeBuilder::body(600)), "outline: none;"});
    sheet += rule(plain + ":hover", {fill(Palette::PRIMARY_HOVER, NONE, 0)});
    sheet += rule(both(plain + ":pressed", plain + ":checked"), {fill(Palette::ACCENT_PRESSED, NONE, 0)});
    // Restates the text colour, as a ghost button also matches the plain rule and would otherwise
    // be white.
    sheet += rule(ghost, {fill(NONE, Palette::BORDER, 1), text(Palette::TEXT)});
    sheet += rule(ghost + ":hover", {fill(Palette::BG_PANEL_RAISED, Palette::ACCENT_SOFT, 1)});
    // The text turns white again here, since the ghost rule above has set it to the normal text
    // colour.
    sheet += rule(both(ghost + ":pressed", ghost + ":checked"),
                  {fill(Palette::PRIMARY, Palette::ACCENT_SOFT, 1), text(Palette::WHITE)});
    // The ghost variation sets no disabled look of its own, so it shares the button's.
    sheet += rule(both(plain + ":disabled", ghost + ":disabled"),
                  {fill(Palette::BORDER, NONE, 0), text(Palette::TEXT_MUTED)});
    sheet += rule(both(plain + ":focus", ghost + ":focus"), {focus_outline(BUTTON_PAD, sides)});
    return sheet;
}

// The whole row is filled like a button, with the square drawn as a subcontrol inside it. The
// margins of 4 and 8 become 2 and 6 under the focus ring, so the label does not move.
QString check_boxes(const ThemeIcons::Files& icons) {
    const int pad = 4;
    const Sides sides{8, 8};
    const auto fill = [&](const QColor& color) { return box(flat_box(color, NONE, 8, 0, pad), sides); };
    QString sheet;
    sheet += rule("QCheckBox", {fill(NONE), text(Palette::TEXT), face(ThemeBuilder::body(600)),
                                "spacing: 8px;", "outline: none;"});
    sheet += rule("QCheckBox:hover", {fill(Palette::PRIMARY_HOVER), text(Palette::WHITE)});
    sheet += rule("QCheckBox:pressed", {fill(Palette::ACCENT_PRESSED), text(Palette::WHITE)});
    sheet += rule("QCheckBox:disabled", {fill(Palette::BORDER), text(Palette::TEXT_MUTED)});
    sheet += rule("QCheckBox:focus", {focus_outline(pad, sides)});
    // The square's content is 16 by 16, which leaves room for the 14 by 14 tick at its own size.
    sheet += rule("QCheckBox::indicator", {"width: 16px; height: 16px;",
                                           flat_box(Palette::BG, Palette::BORDER, 5, 1, 0).style_sheet()});
    sheet += rule("QCheckBox::indicator:hover",
                  {QString("border-color: %1;").arg(css_color(Palette::ACCENT_SOFT))});
    sheet += rule("QCheckBox::indicator:checked",
                  {flat_box(Palette::ACCENT, Palette::ACCENT, 5, 1, 0).style_sheet(), image(icons.tick)});
    // Stands after the checked rule so that its colours win on a box that is both checked and
    // disabled. It names no image, so the tick from that rule stays visible.
    sheet += rule("QCheckBox::indicator:disabled",
                  {flat_box(Palette::BORDER, Palette::TEXT_MUTED, 5, 1, 0).style_sheet()});
    return sheet;
}

QString drop_downs(const ThemeIcons::Files& icons) {
    const int pad = 8;
    // The 30 must match the width of the drop-down subcontrol below, or long text would run under
    // the arrow. With the border of 1 the padding comes out as 7px 29px 7px 7px, in the order top,
    // right, bottom, left.
    const Sides sides{pad, 30}; // room on the right for the arrow
    const auto fill = [&](const QColor& color, const QColor& border) {
        return box(flat_box(color, border, 8, 1, pad), sides);
    };
    QString sheet;
    // Setting combobox-popup to 0 turns off the menu-like pop-up that some platform styles use, so
    // the choices open as the list view styled further down.
    sheet += rule("QComboBox", {fill(Palette::BG_PANEL_RAISED, Palette::BORDER), text(Palette::TEXT),
                                face(ThemeBuilder::body(600)), "outline: none; combobox-popup: 0;"});
    sheet += rule("QComboBox:hover", {fill(Palette::BG_PANEL_RAISED, Palette::ACCENT_SOFT)});
    sheet += rule("QComboBox:on", {fill(Palette::PRIMARY, Palette::ACCENT_SOFT)});
    sheet += rule("QComboBox:disabled", {fill(Palette::BORDER, NONE), text(Palette::TEXT_MUTED)});
    sheet += rule("QComboBox:focus", {focus_outline(pad, sides)});
    // Placed from the border's edge and not from the padding's, so its 30 units cover the same
    // strip as the right margin, which also includes the border.
    sheet += rule("QComboBox::drop-down", {"subcontrol-origin: border; subcontrol-position: center right;",
                                           "width: 30px; border: 0px; background: transparent;"});
    // The size is that of the chevron image, 12 by 8, so it is shown unscaled.
    sheet += rule("QComboBox::down-arrow", {image(icons.chevron), "width: 12px; height: 8px;"});
    sheet += rule("QComboBox::down-arrow:disabled", {image(icons.chevron_disabled)});
    // The list that drops down is a pop-up menu.
    sheet += rule("QComboBox QAbstractItemView",
                  {flat_box(Palette::BG_PANEL_RAISED, Palette::BORDER, 8, 1, 6).style_sheet(),
                   text(Palette::TEXT), "outline: none;"});
    sheet += rule("QComboBox QAbstractItemView::item",
                  {"min-height: 30px; padding: 0px 8px; border-radius: 6px;"});
    sheet += rule("QComboBox QAbstractItemView::item:selected",
                  {background(Palette::PRIMARY), text(Palette::WHITE)});
    return sheet;
}

QString sliders(const ThemeIcons::Files& icons) {
    const FlatBox track = flat_box(Palette::BORDER, NONE, 4, 0, 3);
    const FlatBox fill = flat_box(Palette::ACCENT, NONE, 4, 0, 3);
    // With a pad of 3 the track is 6 high. The radius of 4 is then cut to 3 in bar(), and the
    // handle's margin becomes -(20 - 6) / 2 = -7, since 7 + 6 + 7 gives the full 20.
    const int height = 2 * track.pad; // the track is as high as its two margins
    // Qt draws a radius beyond half the height badly.
    const auto bar = [&](const FlatBox& box) {
        return QStringList{background(box.bg),
                           QString("border: 0px; border-radius: %1px;").arg(std::min(box.radius, height / 2)),
                           QString("height: %1px;").arg(height)};
    };
    QString sheet;
    // The focus ring needs room of its own around the track: a slider keeps it, transparent,
    // when it has no focus, so that nothing moves when the focus arrives.
    sheet += rule("QSlider:horizontal",
                  {"background: transparent;", QString("min-height: %1px;").arg(SLIDER_HANDLE_SIZE),
                   QString("border: %1px solid transparent; border-radius: 6px;").arg(FOCUS_RING)});
    sheet +=
        rule("QSlider:horizontal:focus", {QString("border-color: %1;").arg(css_color(Palette::ACCENT_SOFT))});
    sheet += rule("QSlider::groove:horizontal", bar(track));
    // The part before the handle is painted over the groove with the same height and radius, so
    // the two line up; the part after it is transparent and lets the groove show.
    sheet += rule("QSlider::sub-page:horizontal", bar(fill));
    sheet += rule("QSlider::add-page:horizontal", {"background: transparent;"});
    // The handle is laid out inside the groove, so the negative margin is what lets it reach above
    // and below the thin track. Without it the disc would be squeezed into 6 units.
    sheet +=
        rule("QSlider::handle:horizontal", {image(icons.grabber), "background: transparent; border: 0px;",
                                            QString("width: %1px; height: %1px; margin: -%2px 0px;")
                                                .arg(SLIDER_HANDLE_SIZE)
                                                .arg((SLIDER_HANDLE_SIZE - height) / 2)});
    sheet += rule("QSlider::handle:horizontal:hover, QSlider::handle:horizontal:pressed",
                  {image(icons.grabber_highlight)});
    // Comes after the hover rule, so a disabled slider under the pointer keeps the muted disc.
    sheet += rule("QSlider::handle:horizontal:disabled", {image(icons.grabber_disabled)});
    return sheet;
}

// Scroll areas show what is behind them; their bars are slim and themed.
QString scrolling() {
    // The name qt_scrollarea_viewport is the one Qt gives to the viewport. The child selectors
    // reach the viewport and the widget directly inside it, and no deeper, so controls within the
    // page keep their own backgrounds.
    QString sheet;
    sheet += rule("QScrollArea, QScrollArea > QWidget#qt_scrollarea_viewport, "
                  "QScrollArea > QWidget#qt_scrollarea_viewport > QWidget",
                  {"background: transparent; border: 0px;"});
    sheet += rule("QScrollBar:vertical", {"background: transparent; border: 0px; width: 10px; margin: 0px;"});
    sheet +=
        rule("QScrollBar:horizontal", {"background: transparent; border: 0px; height: 10px; margin: 0px;"});
    // In a bar 10 wide, margins of 2 leave a handle 6 thick, and the radius of 3 rounds its ends
    // fully. One rule serves both directions, so the least length is given as a height and as a
    // width.
    sheet += rule("QScrollBar::handle", {background(Palette::BORDER), "border: 0px; border-radius: 3px;",
                                         "margin: 2px; min-height: 28px; min-width: 28px;"});
    sheet += rule("QScrollBar::handle:hover", {background(Palette::TEXT_MUTED)});
    sheet += rule("QScrollBar::handle:pressed", {background(Palette::ACCENT)});
    // Removes the arrow buttons at the ends, so the handle can use the bar's whole length.
    sheet += rule("QScrollBar::add-line, QScrollBar::sub-line",
                  {"width: 0px; height: 0px; border: 0px; background: transparent;"});
    sheet += rule("QScrollBar::add-page, QScrollBar::sub-page", {"background: transparent;"});
    return sheet;
}

QString fields_and_popups() {
    const QString selection = QString("selection-background-color: %1; selection-color: %2;")
                                  .arg(css_color(Palette::PRIMARY), css_color(Palette::WHITE));
    // Changes the colour of the existing border and not its width, so unlike the buttons' ring it
    // needs no new padding.
    const QString focus_border = QString("border-color: %1;").arg(css_color(Palette::ACCENT_SOFT));
    QString sheet;
    sheet += rule("QLineEdit", {flat_box(Palette::BG, Palette::BORDER, 6, 1, 8).style_sheet(),
                                text(Palette::TEXT), selection});
    sheet += rule("QLineEdit:focus", {focus_border});
    sheet += rule("QLineEdit:disabled", {text(Palette::TEXT_MUTED)});
    // The tooltip sets its own font after polishing, so only a rule of its own outweighs it.
    sheet += rule("QToolTip", {flat_box(Palette::BG_PANEL_RAISED, Palette::ACCENT, 6, 1, 8).style_sheet(),
                               text(Palette::TEXT), ThemeBuilder::css_font(ThemeBuilder::body())});
    sheet += rule("QMenu", {flat_box(Palette::BG_PANEL_RAISED, Palette::BORDER, 8, 1, 6).style_sheet(),
                            text(Palette::TEXT)});
    sheet += rule("QMenu::item", {"background: transparent; border-radius: 6px; padding: 6px 14px;"});
    sheet += rule("QMenu::item:selected", {background(Palette::PRIMARY), text(Palette::WHITE)});
    sheet += rule("QMenu::item:disabled", {text(Palette::TEXT_MUTED)});
    sheet += rule("QMenu::separator", {background(Palette::BORDER), "height: 1px; margin: 4px 6px;"});
    return sheet;
}

QString progress_bars() {
    // The bar and its chunk have the same radius of 4, so the filled part follows the bar's
    // rounded corners.
    return rule("QProgressBar", {flat_box(Palette::BORDER, NONE, 4, 0, 0).style_sheet(), text(Palette::TEXT),
                                 "text-align: center;"}) +
           rule("QProgressBar::chunk", {flat_box(Palette::ACCENT, NONE, 4, 0, 0).style_sheet()});
}

} // namespace

namespace ThemeStyleSheet {

// labels() must stay first because of its QWidget rule. The other groups select different widgets,
// and the order that matters to them lies within each group.
QString make(const ThemeIcons::Files& icons) {
    return labels() + panels() + buttons() + check_boxes(icons) + drop_downs(icons) + sliders(icons) +
           scrolling() + fields_and_popups() + progress_bars();
}

} // namespace ThemeStyleSheet
