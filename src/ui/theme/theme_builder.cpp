/*
 * Builds the application's fonts, palette and style sheet and applies them to widgets. install()
 * takes the theme from build(), which makes it once and keeps it; the font functions likewise draw
 * on the names that families() collects at first use. css_font() links the two ways of styling: it
 * writes a QFont as style-sheet declarations, which set_text_style() puts on a single widget and
 * rich_text_css() embeds in its style element.
 */
#include "ui/theme/theme_builder.h"

#include "platform/log.h"
#include "platform/resource_root.h"
#include "ui/kit/interface_log.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_style.h"
#include "ui/theme/theme_style_sheet.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Qt 6.4 draws only the default instance of a variable font that an application loads, so the
// set-up writes static instances beside each variable file (Inter-Variable.ttf ->
// Inter-SemiBold.ttf); loaded together they form one family that Qt matches by weight.
const char* const INSTANCE_NAMES[] = {"Medium", "SemiBold", "Bold"};

struct Families {
    QString body;
    QString display;
    QString display_italic;
    QString mono;
    QString symbol;
    QString last_resort;
};

// Returns the id Qt gives the font, or -1 when the file is missing or Qt rejects it; both cases
// are logged alike and the caller goes on.
int add_font(const QString& file) {
    const QString path = ResourceRoot::path(file);
    const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
    if (id < 0)
        Log::warning(interface_log(), QStringLiteral("ThemeBuilder: missing font %1").arg(file));
    return id;
}

// Loads a file (and its static instances) and returns its family; `usual` when it is missing,
// so that an installed copy of the typeface can still serve.
QString load(const char* file, const char* usual, bool variable) {
    const QString name = QString::fromLatin1(file);
    const int id = add_font(name);
    if (id < 0)
        return QString::fromLatin1(usual);
    // The ids of the instances are dropped: a missing one is logged and the family is still
    // returned. replace() changes its string in place, hence the copy of `name` for each instance.
    if (variable) {
        for (const char* instance : INSTANCE_NAMES)
            add_font(QString(name).replace(QStringLiteral("Variable"), QString::fromLatin1(instance)));
    }
    // The default in value() covers a loaded file for which Qt lists no family.
    return QFontDatabase::applicationFontFamilies(id).value(0, QString::fromLatin1(usual));
}

const Families& families() {
    // Loaded once, on the first call. make_font() calls back here, so load() must not build fonts
    // through it while this initialiser is running.
    static const Families loaded{
        load(ThemeBuilder::FONT_BODY, "Inter", true),
        load(ThemeBuilder::FONT_DISPLAY, "Playfair Display", true),
        load(ThemeBuilder::FONT_DISPLAY_ITALIC, "Playfair Display", true),
        load(ThemeBuilder::FONT_MONO, "JetBrains Mono", true),
        load(ThemeBuilder::FONT_SYMBOL, "DejaVu Sans", false),
        load(ThemeBuilder::FONT_LAST_RESORT, "Symbola", false),
    };
    return loaded;
}

// weight 0 leaves the weight unset.
QFont make_font(const QString& family, const QString& fallback, int weight, bool italic, int size) {
    QFont font;
    // Qt looks for a glyph in these families from left to right.
    font.setFamilies({family, fallback, families().last_resort});
    // css_font() writes what is set here and skips the rest, so weight 0 and an upright font leave
    // weight and slant to whatever the style sheet says.
    if (weight > 0)
        font.setWeight(QFont::Weight(weight));
    if (italic)
        font.setItalic(true);
    font.setPixelSize(size);
    return font;
}

QPalette make_palette() {
    QPalette p;
    const auto all = [&p](QPalette::ColorRole role, const QColor& color) {
        p.setColor(QPalette::All, role, color);
    };
    all(QPalette::Window, Palette::BG);
    all(QPalette::WindowText, Palette::TEXT);
    all(QPalette::Base, Palette::BG);
    all(QPalette::AlternateBase, Palette::BG_PANEL);
    all(QPalette::Text, Palette::TEXT);
    all(QPalette::BrightText, Palette::WHITE);
    all(QPalette::Button, Palette::BG_PANEL_RAISED);
    all(QPalette::ButtonText, Palette::TEXT);
    all(QPalette::Light, Palette::BG_PANEL_RAISED);
    all(QPalette::Midlight, Palette::BORDER);
    all(QPalette::Mid, Palette::BORDER);
    all(QPalette::Dark, Palette::BG_PANEL);
    all(QPalette::Shadow, Palette::BG);
    all(QPalette::Highlight, Palette::PRIMARY);
    all(QPalette::HighlightedText, Palette::WHITE);
    all(QPalette::ToolTipBase, Palette::BG_PANEL_RAISED);
    all(QPalette::ToolTipText, Palette::TEXT);
    all(QPalette::PlaceholderText, Palette::TEXT_MUTED);
    all(QPalette::Link, Palette::ACCENT_SOFT);
    all(QPalette::LinkVisited, Palette::ACCENT_SOFT);
    // Must follow the calls above, which set the disabled group too and would overwrite these
    // colours.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, Palette::TEXT_MUTED);
    return p;
}

// Removed with its images when the program ends.
QString image_folder() {
    // Static because the folder is deleted with this object: a plain local would take it away as
    // soon as its path was returned. The path is empty when no folder could be created.
    static const QTemporaryDir folder;
    return folder.isValid() ? folder.path() : QString();
}

ThemeBuilder::Theme make_theme() {
    ThemeBuilder::Theme theme;
    // The icons come first because the sheet is made from their files.
    theme.icons = ThemeIcons::write(image_folder());
    theme.style_sheet = ThemeStyleSheet::make(theme.icons);
    theme.palette = make_palette();
    return theme;
}

} // namespace

namespace ThemeBuilder {

const Theme& build() {
    static const Theme theme = make_theme();
    return theme;
}

void install(QWidget* root) {
    ThemeStyle::install();
    const Theme& theme = build();
    root->setPalette(theme.palette);
    root->setStyleSheet(theme.style_sheet);
}

void set_variation(QWidget* widget, const QString& variation) {
    // Skips the costly re-polish when nothing changes. An unset property reads as an empty string,
    // so clearing a widget that has no variation also ends here.
    if (widget->property("variation").toString() == variation)
        return;
    widget->setProperty("variation", variation);
    // Qt does not match property selectors again when a dynamic property changes; taking the style
    // off and putting it back on makes it do so.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// The default colour is invalid, so leaving it out keeps the variation's colour. A font with
// nothing set and no colour give an empty sheet, which removes an earlier override.
void set_text_style(QWidget* widget, const QFont& font, const QColor& color) {
    QString sheet = css_font(font);
    if (color.isValid())
        sheet += QStringLiteral(" color: %1;").arg(css_color(color));
    widget->setStyleSheet(sheet);
}

void set_text_style(QWidget* widget, int size, const QColor& color) {
    // A size of 0 or less leaves this font with nothing set, so css_font() returns no declarations
    // and the sheet holds the colour alone.
    QFont font;
    if (size > 0)
        font.setPixelSize(size);
    set_text_style(widget, font, color);
}

QFont body(int weight, int size) {
    return make_font(families().body, families().symbol, weight, false, size);
}

QFont display(int weight, int size) {
    return make_font(families().display, families().symbol, weight, false, size);
}

QFont display_italic(int weight, int size) {
    return make_font(families().display_italic, families().symbol, weight, true, size);
}

QFont mono(int weight, int size) {
    return make_font(families().mono, families().symbol, weight, false, size);
}

// The symbol face leads here, so the body face takes its place as the fallback.
QFont symbol(int size) { return make_font(families().symbol, families().body, 0, false, size); }

// Paths are compared whole and exactly: "DejaVuSans.ttf" without its folder gets the body font.
// The body file needs no test of its own, being the default.
QFont font_for_file(const QString& file, int size) {
    if (file == QLatin1String(FONT_DISPLAY))
        return display(600, size);
    if (file == QLatin1String(FONT_DISPLAY_ITALIC))
        return display_italic(500, size);
    if (file == QLatin1String(FONT_MONO))
        return mono(500, size);
    if (file == QLatin1String(FONT_SYMBOL))
        return symbol(size);
    return body(400, size);
}

QString css_font(const QFont& font) {
    // The resolve mask marks the properties set on this font, as opposed to inherited defaults. A
    // QFont given just pixel size 26 becomes "font-size: 26px;".
    const auto resolved = [&font](QFont::ResolveProperties property) {
        return (font.resolveMask() & property) != 0;
    };
    QStringList parts;
    if (resolved(QFont::FamiliesResolved)) {
        QStringList quoted;
        // The quotes keep a family name with spaces, such as "DejaVu Sans", in one piece.
        for (const QString& family : font.families())
            quoted << QLatin1Char('"') + family + QLatin1Char('"');
        parts << QStringLiteral("font-family: %1;").arg(quoted.join(QStringLiteral(", ")));
    }
    // pixelSize() is -1 for a font sized in points, which gets no size declaration.
    if (resolved(QFont::SizeResolved) && font.pixelSize() > 0)
        parts << QStringLiteral("font-size: %1px;").arg(font.pixelSize());
    if (resolved(QFont::WeightResolved))
        parts << QStringLiteral("font-weight: %1;").arg(font.weight());
    if (resolved(QFont::StyleResolved))
        parts << (font.italic() ? QStringLiteral("font-style: italic;")
                                : QStringLiteral("font-style: normal;"));
    return parts.join(QLatin1Char(' '));
}

QString rich_text_css() {
    // Made once, on the first call, which also loads the fonts if nothing has done so yet. An
    // arg() call fills the lowest markers left, so the calls must follow the numbering: %1 and %2
    // together, then %3, then %4, then %5 to %7.
    static const QString css =
        QStringLiteral("<style>body, p { %1 color: %2; -qt-line-height-type: line-distance; "
                       "line-height: %3px; } b { font-weight: %4; } i { %5 } code { %6 } "
                       "a { color: %7; }</style>")
            .arg(css_font(body(400, RICH_TEXT_SIZE)), css_color(Palette::TEXT))
            .arg(RICH_TEXT_LINE_SPACING)
            .arg(RICH_TEXT_BOLD_WEIGHT)
            .arg(css_font(display_italic(500, RICH_TEXT_ITALIC_SIZE)),
                 css_font(mono(500, RICH_TEXT_MONO_SIZE)), css_color(Palette::ACCENT_SOFT));
    return css;
}

FlatBox flat_box(const QColor& bg, const QColor& border, int radius, int border_w, int pad) {
    return FlatBox(bg, border, radius, border_w, pad);
}

} // namespace ThemeBuilder
