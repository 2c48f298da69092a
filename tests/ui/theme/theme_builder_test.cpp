/*
 * Checks the theme from the outside: the style sheet and icon files that build produces, the fonts
 * that Qt really picks and draws, and the look that labels and cards take from the sheet. Font
 * tests measure ink, glyph shapes and glyph runs, because a wrong or missing face still yields a
 * valid QFont. Widget tests share one order: install the sheet on a root widget, create a child
 * under it, set its variation or text style, then polish or render before reading the result.
 */
#include "render_support.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using FontMaker = std::function<QFont(int weight)>;

struct FaceCase {
    const char* name;
    FontMaker make;
};

// The faces that come in several weights; the tests pass in the weight and the size stays at 48
// pixels. The symbol font is made from a size alone, so it is left out here and added by hand
// where it matters.
const FaceCase TEXT_FACES[] = {
    {"body", [](int w) { return ThemeBuilder::body(w, 48); }},
    {"display", [](int w) { return ThemeBuilder::display(w, 48); }},
    {"display_italic", [](int w) { return ThemeBuilder::display_italic(w, 48); }},
    {"mono", [](int w) { return ThemeBuilder::mono(w, 48); }},
};

TEST(ThemeBuilderBuild, ReturnsTheSameThemeEveryTime) {
    const ThemeBuilder::Theme& first = ThemeBuilder::build();
    const ThemeBuilder::Theme& second = ThemeBuilder::build();
    // Compares addresses, not contents: a second call must hand back the very same object.
    EXPECT_EQ(&first, &second);
    EXPECT_FALSE(first.style_sheet.isEmpty());
}

TEST(ThemeBuilderBuild, WritesTheGrabberDiscsTheSheetNames) {
    const ThemeBuilder::Theme& theme = ThemeBuilder::build();
    struct Disc {
        QString file;
        int size;
        QColor color;
    };
    for (const Disc& disc : {Disc{theme.icons.grabber, 18, Palette::PINK},
                             Disc{theme.icons.grabber_highlight, 20, Palette::ACCENT_SOFT},
                             Disc{theme.icons.grabber_disabled, 18, Palette::TEXT_MUTED}}) {
        // Stops the test when a file is missing, as the image checks below would then say nothing
        // useful.
        ASSERT_TRUE(QFileInfo::exists(disc.file)) << disc.file.toStdString();
        EXPECT_TRUE(theme.style_sheet.contains(QStringLiteral("url(%1)").arg(disc.file)));
        const QImage image(disc.file);
        EXPECT_EQ(image.size(), QSize(disc.size, disc.size));
        // The middle of the disc is solid colour, away from the smoothed rim, so it can be
        // compared exactly.
        EXPECT_EQ(image.pixelColor(disc.size / 2, disc.size / 2), disc.color);
    }
}

// Qt 6.4 renders only the default instance of a variable font, so this fails when the static
// instances beside the variable files are missing.
TEST(ThemeBuilderFonts, HeavierWeightsLeaveMoreInk) {
    const QString sample = QStringLiteral("Hamburgefonstiv 0123");
    for (const FaceCase& face : TEXT_FACES) {
        double lighter = 0;
        // The weights must stay in ascending order, as each is compared with the one before it.
        // The first has to beat 0 and each later one needs over 5% more ink: if 400 leaves 1000,
        // then 500 must leave more than 1050.
        for (int weight : {400, 500, 600, 700}) {
            const QFont font = face.make(weight);
            // QFontInfo describes the font that was matched, whereas QFont would just repeat the
            // weight that was asked for.
            EXPECT_EQ(QFontInfo(font).weight(), weight) << face.name;
            const double ink = RenderSupport::ink(font, sample);
            EXPECT_GT(ink, lighter * 1.05) << face.name << " at " << weight;
            lighter = ink;
        }
    }
}

TEST(ThemeBuilderFonts, UseTheirOwnTypefaces) {
    EXPECT_EQ(QFontInfo(ThemeBuilder::body()).family(), QStringLiteral("Inter"));
    EXPECT_EQ(QFontInfo(ThemeBuilder::display()).family(), QStringLiteral("Orlamund Display"));
    EXPECT_TRUE(QFontInfo(ThemeBuilder::display_italic()).italic());
    EXPECT_EQ(QFontInfo(ThemeBuilder::mono()).family(), QStringLiteral("JetBrains Mono"));
    EXPECT_TRUE(QFontInfo(ThemeBuilder::mono()).fixedPitch());
    EXPECT_EQ(QFontInfo(ThemeBuilder::symbol()).family(), QStringLiteral("DejaVu Sans"));
    // Compares the requested family lists, so the order of any fallback families has to agree as
    // well.
    EXPECT_EQ(ThemeBuilder::font_for_file(ThemeBuilder::FONT_SYMBOL).families(),
              ThemeBuilder::symbol().families());
}

// Old-style digits stand on x-height or hang below the baseline, and in the italic serif read as
// letters ("6o°", "Lı"); every text face, at every weight, must draw its digits as capitals.
TEST(ThemeBuilderFonts, DigitsAreLiningFiguresInEveryFaceAndWeight) {
    for (const FaceCase& face : TEXT_FACES) {
        for (int weight : {400, 500, 600, 700}) {
            const QFontMetricsF metrics(face.make(weight));
            // H has a flat top and stands on the baseline, so its box gives the capital height and
            // the baseline to hold the digits against.
            const QRectF capital = metrics.tightBoundingRect(QStringLiteral("H"));
            for (const QChar digit : QStringLiteral("0123456789")) {
                const QRectF shape = metrics.tightBoundingRect(QString(digit));
                const QString what = QStringLiteral("%1 %2 '%3'").arg(face.name).arg(weight).arg(digit);
                // Round digits overshoot the capital a little, and the serif's 5 raises its flag
                // a little higher; old-style ones miss by a third.
                EXPECT_NEAR(shape.top(), capital.top(), 0.12 * capital.height()) << what.toStdString();
                EXPECT_NEAR(shape.bottom(), capital.bottom(), 0.12 * capital.height()) << what.toStdString();
            }
        }
    }
}

struct GlyphRunInfo {
    QString family;
    // False when the run contains glyph index 0, which fonts reserve for a character they do not
    // have.
    bool all_found;
};

// Shapes the text as a single line and reports which font drew each part. Qt starts a new run
// where it falls back to another font, so the families show the fonts really used and not the one
// requested. The line has to be created between beginLayout and endLayout, or there would be no
// runs to read.
std::vector<GlyphRunInfo> glyph_runs(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<GlyphRunInfo> runs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        runs.push_back({run.rawFont().familyName(), !glyphs.contains(0)});
    }
    return runs;
}

TEST(ThemeBuilderFonts, KetsArrowsAndGreekNeverShowMissingGlyphs) {
    // Kets, arrows and Greek of the course text, and the symbols of the callout titles.
    const QString notation = QStringLiteral("|H⟩ ⟨ψ| ↔ ↕ → ↗↙ αβγ θ ΨΦ ⊗ √ ✕ ◆ ∑ ⓘ ▶ ✎ •");
    std::vector<std::pair<const char*, QFont>> fonts = {{"symbol", ThemeBuilder::symbol(20)}};
    for (const FaceCase& face : TEXT_FACES)
        fonts.emplace_back(face.name, face.make(400));
    for (const auto& [name, font] : fonts) {
        for (const GlyphRunInfo& run : glyph_runs(font, notation))
            EXPECT_TRUE(run.all_found) << name << " has missing glyphs in " << run.family.toStdString();
    }
}

TEST(ThemeBuilderFonts, KetBracketsInBodyTextComeFromDejaVuSans) {
    const std::vector<GlyphRunInfo> runs = glyph_runs(ThemeBuilder::body(), QStringLiteral("⟩"));
    // Must stop here on a mismatch, because front() on an empty vector is undefined.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().family, QStringLiteral("DejaVu Sans"));
}

struct LabelCase {
    const char* variation;
    QString family;
    int size;
    int weight;
    QColor color;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << (*c.variation ? c.variation : "plain"); }

class LabelVariation : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelVariation, TakesItsFontAndColourFromTheSheet) {
    const LabelCase c = GetParam();
    QWidget root;
    ThemeBuilder::install(&root);
    auto* label = new QLabel(QStringLiteral("|ψ⟩"), &root);
    ThemeBuilder::set_variation(label, QString::fromLatin1(c.variation));
    // The sheet's font and colour reach a widget when it is polished, which normally happens on
    // first show. The label is never shown, so without this call the checks would read values from
    // before the sheet applied.
    label->ensurePolished();
    EXPECT_EQ(QFontInfo(label->font()).family(), c.family);
    EXPECT_EQ(label->font().pixelSize(), c.size);
    EXPECT_EQ(label->font().weight(), c.weight);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color);
}

// The first row is a label without a variation. SwitchingBackRestoresTheDefaultFont expects
// DEFAULT_FONT_SIZE for the same state, so its 17 and that constant have to change together.
INSTANTIATE_TEST_SUITE_P(Labels, LabelVariation,
                         testing::Values(LabelCase{"", "Inter", 17, 400, Palette::TEXT},
                                         LabelCase{"H1", "Orlamund Display", 44, 600, Palette::TEXT},
                                         LabelCase{"H2", "Orlamund Display", 30, 600, Palette::ACCENT_SOFT},
                                         LabelCase{"H3", "Inter", 20, 700, Palette::TEXT},
                                         LabelCase{"Kicker", "Inter", 13, 600, Palette::TEXT_DIM},
                                         LabelCase{"Muted", "Inter", 15, 400, Palette::TEXT_DIM},
                                         LabelCase{"Ket", "DejaVu Sans", 20, 400, Palette::TEXT},
                                         LabelCase{"Mono", "JetBrains Mono", 15, 500, Palette::TEXT_DIM}));

TEST(ThemeBuilderTextStyle, OverridesSizeAndColourButKeepsTheVariationFace) {
    QWidget root;
    ThemeBuilder::install(&root);
    auto* title = new QLabel(QStringLiteral("Title"), &root);
    ThemeBuilder::set_variation(title, QStringLiteral("H2"));
    ThemeBuilder::set_text_style(title, 26, Palette::PINK);
    title->ensurePolished();
    EXPECT_EQ(title->font().pixelSize(), 26);
    EXPECT_EQ(QFontInfo(title->font()).family(), QStringLiteral("Orlamund Display"));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), Palette::PINK);

    // A size of 0 means the variation's own size: the title must return to the 30 of H2, with
    // nothing left of the 26 set before, while the new colour still applies.
    ThemeBuilder::set_text_style(title, 0, Palette::SUCCESS);
    title->ensurePolished();
    EXPECT_EQ(title->font().pixelSize(), 30);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), Palette::SUCCESS);
}

TEST(ThemeBuilderTextStyle, GivesAPlainLabelAWholeFont) {
    QWidget root;
    ThemeBuilder::install(&root);
    auto* readout = new QLabel(QStringLiteral("0.707"), &root);
    // This overload takes a complete font, so face, size and weight must all replace those of the
    // plain label.
    ThemeBuilder::set_text_style(readout, ThemeBuilder::mono(500, 13));
    readout->ensurePolished();
    EXPECT_EQ(QFontInfo(readout->font()).family(), QStringLiteral("JetBrains Mono"));
    EXPECT_EQ(readout->font().pixelSize(), 13);
    EXPECT_EQ(readout->font().weight(), 500);
}

// Qt drops inherited fonts on re-polish; the sheet must name them, so switching back and forth
// leaves the default face in place.
TEST(ThemeBuilderVariation, SwitchingBackRestoresTheDefaultFont) {
    QWidget root;
    ThemeBuilder::install(&root);
    auto* label = new QLabel(QStringLiteral("text"), &root);
    label->ensurePolished();
    ThemeBuilder::set_variation(label, QStringLiteral("Muted"));
    // An empty name removes the variation. No ensurePolished follows, so set_variation itself has
    // to bring the font up to date.
    ThemeBuilder::set_variation(label, QString());
    EXPECT_EQ(label->font().families(), ThemeBuilder::body().families());
    EXPECT_EQ(label->font().pixelSize(), ThemeBuilder::DEFAULT_FONT_SIZE);
}

TEST(ThemeBuilderVariation, SwitchingRepolishesAtOnce) {
    QWidget root;
    ThemeBuilder::install(&root);
    root.resize(300, 200);
    auto* card = new QFrame(&root);
    card->setGeometry(10, 10, 200, 120);
    ThemeBuilder::set_variation(card, QStringLiteral("Card"));
    root.show();
    // Rendering before the switch makes sure the card has already been polished and painted with
    // its first look, so a switch that failed to repolish would still show the old fill. The point
    // is the middle of the 200 x 120 card. The test can tell the two fills apart only while they
    // differ by more than the tolerance of 2 in some channel.
    EXPECT_TRUE(RenderSupport::near(RenderSupport::render(card).pixelColor(100, 60), Palette::BG_PANEL));
    ThemeBuilder::set_variation(card, QStringLiteral("CardHover"));
    EXPECT_TRUE(
        RenderSupport::near(RenderSupport::render(card).pixelColor(100, 60), Palette::BG_PANEL_RAISED));
}

} // namespace
