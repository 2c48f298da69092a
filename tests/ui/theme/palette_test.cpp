#include "ui/theme/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    EXPECT_NEAR(color.r, c.r, 5e-5) << c.nm << " nm";
    EXPECT_NEAR(color.g, c.g, 5e-5) << c.nm << " nm";
    EXPECT_NEAR(color.b, c.b, 5e-5) << c.nm << " nm";
}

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
    EXPECT_FALSE(Palette::is_visible(std::nextafter(380.0, 0.0)));
    EXPECT_FALSE(Palette::is_visible(std::nextafter(780.0, 1000.0)));
    EXPECT_FALSE(Palette::is_visible(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Palette::is_visible(std::numeric_limits<double>::infinity()));
}

TEST(PaletteLightColor, ConvertsToAnOpaqueQColor) {
    const QColor violet = Palette::wavelength_to_color(405);
    EXPECT_EQ(violet.alpha(), 255);
    EXPECT_NEAR(violet.redF(), 0.4302, 1.0 / 255);
    EXPECT_EQ(violet.green(), 0);
    EXPECT_NEAR(violet.blueF(), 0.7375, 1.0 / 255);
}

} // namespace
