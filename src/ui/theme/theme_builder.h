#pragma once
#include "ui/theme/flat_box.h"
#include "ui/theme/theme_icons.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

// The fonts and the one user-interface theme of the application. Screens pick named variations
// (H1, GhostButton, Card, Hud, ...) through the dynamic property `variation`, which the style
// sheet matches. Needs a QGuiApplication.
namespace ThemeBuilder {

inline constexpr char FONT_BODY[] = "assets/fonts/Inter-Variable.ttf";
inline constexpr char FONT_DISPLAY[] = "assets/fonts/OrlamundDisplay-Variable.ttf";
inline constexpr char FONT_DISPLAY_ITALIC[] = "assets/fonts/OrlamundDisplay-Italic-Variable.ttf";
inline constexpr char FONT_MONO[] = "assets/fonts/JetBrainsMono-Variable.ttf";
inline constexpr char FONT_SYMBOL[] = "assets/fonts/DejaVuSans.ttf";
// Last fallback of every font, for the rare symbol DejaVu Sans lacks.
inline constexpr char FONT_LAST_RESORT[] = "assets/fonts/Symbola.ttf";

// Sizes are pixel sizes in user-interface units.
inline constexpr int DEFAULT_FONT_SIZE = 17;

// Rich text: Qt style sheets cannot reach <b>, <i> or <code> inside a label, so the rich-text
// translator applies these (rich_text_css() gathers them).
inline constexpr int RICH_TEXT_SIZE = 18;
inline constexpr int RICH_TEXT_BOLD_WEIGHT = 700;
inline constexpr int RICH_TEXT_ITALIC_SIZE = 20;
inline constexpr int RICH_TEXT_MONO_SIZE = 17;
inline constexpr int RICH_TEXT_LINE_SPACING = 6; // extra units between lines

struct Theme {
    QString style_sheet;
    QPalette palette; // for the few roles that the sheet cannot set
    ThemeIcons::Files icons;
};

// Built on the first call; every later call returns the same theme.
const Theme& build();

// Puts the theme on a root widget, so that everything inside it uses it, and the theme's
// behaviour (ThemeStyle) on the whole application. Layouts inside themed
// panels keep zero contents margins: the panel's box supplies the margin. Inside the root the
// sheet names every widget's font, so setFont() has no effect there: use set_text_style().
void install(QWidget* root);

// Sets the named variation and re-polishes the widget so that the look follows at once.
void set_variation(QWidget* widget, const QString& variation);

// Overrides, for one widget, the font properties that `font` sets (all of them for a theme font,
// only the size for a QFont given just a pixel size) and the colour when it is valid, over the
// widget's variation. Replaces the widget's own style sheet.
void set_text_style(QWidget* widget, const QFont& font, const QColor& color = {});
// The same for the size alone (when > 0), e.g. an H2 at size 26.
void set_text_style(QWidget* widget, int size, const QColor& color = {});

// Fonts: every one is made from the files in assets/fonts/, which are loaded once. A glyph that
// the text face lacks comes from DejaVu Sans; one that DejaVu Sans lacks from Inter.
QFont body(int weight = 400, int size = DEFAULT_FONT_SIZE);
QFont display(int weight = 600, int size = DEFAULT_FONT_SIZE);
QFont display_italic(int weight = 500, int size = DEFAULT_FONT_SIZE);
QFont mono(int weight = 500, int size = DEFAULT_FONT_SIZE);
QFont symbol(int size = DEFAULT_FONT_SIZE);

// The font of a file named by content (as "[font=assets/fonts/DejaVuSans.ttf]" does), with its
// fallback; the body font for a file that is not one of the five.
QFont font_for_file(const QString& file, int size = DEFAULT_FONT_SIZE);

// Style-sheet declarations of the properties that `font` sets (families, size, weight, italic).
QString css_font(const QFont& font);

// A <style> element for Qt rich text: body, bold, italic and monospace faces, the text colour,
// the link colour and the extra line spacing. Prepend it to the translated text.
QString rich_text_css();

FlatBox flat_box(const QColor& bg, const QColor& border = Qt::transparent, int radius = 10, int border_w = 1,
                 int pad = 12);

} // namespace ThemeBuilder
