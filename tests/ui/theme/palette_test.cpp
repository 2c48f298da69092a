/*
 * Checks the colours of the palette in two ways: how a wavelength turns into a light colour, and
 * whether text stays readable on its background. Wavelengths are compared with fixed channel
 * values, including the edges of the visible range and input outside it. For contrast, the ratio
 * function is first checked against known values, and then text_pairs builds the combinations that
 * must reach the limit.
 */
#include "ui/theme/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct WavelengthCase {
    double nm;
    double r, g, b;
};

void PrintTo(const WavelengthCase& c, std::ostream* out) { *out << c.nm << " nm"; }

class WavelengthToColor : public testing::TestWithParam<WavelengthCase> {};

TEST_P(WavelengthToColor, MatchesTheSpectrumToFourDecimals) {
    const WavelengthCase c = GetParam();
    const Palette::LightColor color = Palette::wavelength_to_color(c.nm);
    // Half a unit in the fourth decimal, the precision the table is written in.
    EXPECT_NEAR(color.r, c.r, 5e-5) << c.nm << " nm";
    EXPECT_NEAR(color.g, c.g, 5e-5) << c.nm << " nm";
    EXPECT_NEAR(color.b, c.b, 5e-5) << c.nm << " nm";
}

// Channels run linearly between the band edges 380, 440, 510, 580 and 645: 532 gives red (532 -
// 510) / 70 = 0.3143, and 633 gives green (645 - 633) / 65 = 0.1846. Both ends fade to 0.3. At 405
// the fade is 0.3 + 0.7 × 25 / 40 = 0.7375, which is the blue, and red is 35 / 60 of it, 0.4302.
// At 710 it is 0.3 + 0.7 × 70 / 80 = 0.9125. Anything outside 380 to 780, NaN included, gets one
// fixed dim colour.
INSTANTIATE_TEST_SUITE_P(
    Bands, WavelengthToColor,
    testing::Values(WavelengthCase{405, 0.4302, 0, 0.7375}, WavelengthCase{380, 0.3, 0, 0.3},
                    WavelengthCase{780, 0.3, 0, 0}, WavelengthCase{379.9, 0.35, 0.05, 0.05},
                    WavelengthCase{780.1, 0.35, 0.05, 0.05}, WavelengthCase{440, 0, 0, 1},
                    WavelengthCase{510, 0, 1, 0}, WavelengthCase{580, 1, 1, 0}, WavelengthCase{645, 1, 0, 0},
                    WavelengthCase{700, 1, 0, 0}, WavelengthCase{710, 0.9125, 0, 0},
                    WavelengthCase{532, 0.3143, 1, 0}, WavelengthCase{633, 1, 0.1846, 0},
                    WavelengthCase{-1e9, 0.35, 0.05, 0.05},
                    WavelengthCase{std::numeric_limits<double>::quiet_NaN(), 0.35, 0.05, 0.05}));

TEST(PaletteVisibility, IncludesBothEdgesOnly) {
    EXPECT_TRUE(Palette::is_visible(380.0));
    EXPECT_TRUE(Palette::is_visible(780.0));
    // nextafter gives the closest double beyond the edge, so the range has to be closed at exactly
    // 380 and 780 with no slack. NaN must come out as not visible although it compares false with
    // both edges.
    EXPECT_FALSE(Palette::is_visible(std::nextafter(380.0, 0.0)));
    EXPECT_FALSE(Palette::is_visible(std::nextafter(780.0, 1000.0)));
    EXPECT_FALSE(Palette::is_visible(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Palette::is_visible(std::numeric_limits<double>::infinity()));
}

TEST(PaletteLightColor, ConvertsToAnOpaqueQColor) {
    const QColor violet = Palette::wavelength_to_color(405);
    EXPECT_EQ(violet.alpha(), 255);
    // One 8-bit step of slack lets the conversion either round or truncate the channel.
    EXPECT_NEAR(violet.redF(), 0.4302, 1.0 / 255);
    EXPECT_EQ(violet.green(), 0);
    EXPECT_NEAR(violet.blueF(), 0.7375, 1.0 / 255);
}

} // namespace

namespace {

TEST(PaletteContrast, RatioFollowsRelativeLuminance) {
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21. Swapping
    // the arguments must not change it, and a colour against itself gives 1.
    EXPECT_NEAR(Palette::contrast_ratio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(Palette::contrast_ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Palette::contrast_ratio(Palette::BG, Palette::BG), 1.0, 1e-9);
    EXPECT_NEAR(Palette::contrast_ratio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01); // WCAG's grey
}

struct TextPair {
    const char* name;
    QColor text;
    QColor surface;
};

// A translucent HUD panel over the darkest part of the 3D room, as the lab shows its text.
QColor hud_over_room() {
    const QColor hud = Palette::BG_HUD;
    const double a = hud.alphaF();
    // Blends one channel given as 0 to 1 and scales it to 0 to 255. With 0.0 underneath, just the
    // panel's share remains: an alpha of 0.5 and a channel of 0.4 would give 51. The result is an
    // opaque colour that can stand as a surface like the others.
    const auto mix = [a](double over, double under) {
        return int(std::lround(255.0 * (a * over + (1 - a) * under)));
    };
    return QColor(mix(hud.redF(), 0.0), mix(hud.greenF(), 0.0), mix(hud.blueF(), 0.0));
}

std::vector<TextPair> text_pairs() {
    const std::pair<const char*, QColor> texts[] = {{"TEXT", Palette::TEXT},
                                                    {"TEXT_DIM", Palette::TEXT_DIM},
                                                    {"TEXT_MUTED", Palette::TEXT_MUTED},
                                                    {"KET", Palette::KET},
                                                    {"ACCENT_SOFT", Palette::ACCENT_SOFT},
                                                    {"SUCCESS", Palette::SUCCESS},
                                                    {"WARNING", Palette::WARNING},
                                                    {"DANGER", Palette::DANGER}};
    const std::pair<const char*, QColor> surfaces[] = {{"BG", Palette::BG},
                                                       {"BG_PANEL", Palette::BG_PANEL},
                                                       {"BG_PANEL_RAISED", Palette::BG_PANEL_RAISED},
                                                       {"BG_CALLOUT", Palette::BG_CALLOUT},
                                                       {"BG_SIDEBAR", Palette::BG_SIDEBAR},
                                                       {"BG_INSET", Palette::BG_INSET},
                                                       {"PLOT_AREA", Palette::PLOT_AREA},
                                                       {"HUD", hud_over_room()}};
    std::vector<TextPair> pairs;
    // Crosses each text with each surface, 8 × 8 = 64 pairs, so a colour added to either list has
    // to reach the limit against the whole other list. Colours that belong to one background are
    // paired by hand below.
    for (const auto& [text_name, text] : texts)
        for (const auto& [surface_name, surface] : surfaces)
            pairs.push_back({text_name, text, surface});
    // Button labels in every state a button keeps, legends in their series' colours.
    for (const QColor& fill : {Palette::PRIMARY, Palette::PRIMARY_HOVER, Palette::ACCENT_PRESSED})
        pairs.push_back({"WHITE on a button", Palette::WHITE, fill});
    for (const QColor& series : Palette::SERIES)
        pairs.push_back({"series on the plot", series, Palette::PLOT_AREA});
    pairs.push_back({"apparatus lettering", Palette::APPARATUS_TEXT, Palette::APPARATUS_BODY});
    return pairs;
}

// Every text colour on every surface it is drawn on reaches the 4.5:1 that WCAG AA asks of
// body text.
TEST(PaletteContrast, EveryTextOnEverySurfaceReachesFourAndAHalf) {
    // Uses EXPECT, so one run reports each pair that falls short, with both colours in hex.
    for (const TextPair& pair : text_pairs())
        EXPECT_GE(Palette::contrast_ratio(pair.text, pair.surface), 4.5)
            << pair.name << " " << pair.text.name().toStdString() << " on "
            << pair.surface.name().toStdString();
}

} // namespace
