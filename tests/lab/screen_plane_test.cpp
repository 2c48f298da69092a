/*
 * Checks how a sampled intensity profile becomes the picture on a glowing plane. The tests start
 * from a new screen's material, size and black texture, then check the column arithmetic on its
 * own, and last read back pixels after set_profile. Each call repaints the one texture that the
 * material holds and sets the plane's width from the half width passed in.
 */
#include "lab/screen_plane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The red channel of column c (all rows alike).
int red(const ScreenPlane& screen, int c) { return screen.texture().pixel(c, 0).red(); }

} // namespace

TEST(ScreenPlane, ASelfLitTextureThatIsBothColourAndEmission) {
    ScreenPlane screen;
    EXPECT_EQ(screen.name(), QStringLiteral("ScreenPlane"));
    const Material& m = *screen.material();
    EXPECT_TRUE(m.unshaded);
    EXPECT_TRUE(m.double_sided);
    EXPECT_FLOAT_EQ(m.emission_energy, 1.6f);
    // Both slots point at the screen's own texture, so one repaint changes colour and emission
    // together.
    EXPECT_EQ(m.albedo_texture.get(), &screen.texture());
    EXPECT_EQ(m.emission_texture.get(), &screen.texture());
    EXPECT_EQ(screen.texture().width(), 256);
    EXPECT_EQ(screen.texture().height(), 8);
    // 6 mm × 12 mm until a profile says otherwise.
    EXPECT_FLOAT_EQ(screen.scale().x(), 0.006f);
    EXPECT_FLOAT_EQ(screen.scale().y(), 0.012f);
    EXPECT_EQ(screen.texture().pixel(100, 3), QColor(0, 0, 0));
}

TEST(ScreenPlane, ColumnsInterpolateTheProfileRelativeToItsPeak) {
    // A ramp from 0 at −2 mm to 4 at +2 mm, shown over ±4 mm: beyond the samples the end values.
    const std::vector<double> ys{-0.002, 0.0, 0.002};
    const std::vector<double> intensity{0.0, 2.0, 4.0};
    struct Case {
        int column;
        double value;
    };
    const double hw = 0.004;
    // The 256 columns span −hw to +hw with both ends included, hence 255 steps: column 0 lies at
    // −4 mm, column 255 at +4 mm.
    const auto position = [hw](int c) { return -hw + 2.0 * hw * c / 255.0; };
    // Column 60 lies at about −2.12 mm and column 200 at +2.27 mm, just outside the samples, so
    // they take the end values. Column 128 lies at +0.016 mm and gives about 0.504.
    for (const Case& c :
         {Case{0, 0.0}, Case{60, 0.0}, Case{255, 1.0}, Case{200, 1.0},
          Case{128, (position(128) + 0.002) / 0.004}, Case{100, (position(100) + 0.002) / 0.004}}) {
        SCOPED_TRACE(c.column);
        EXPECT_NEAR(ScreenPlane::column_value(c.column, ys, intensity, 4.0, hw), c.value, 1e-12);
    }
}

TEST(ScreenPlane, PaintsTheColourScaledByTheProfileInPlace) {
    ScreenPlane screen;
    const Texture* before = &screen.texture();
    const quint64 revision = screen.texture().revision();
    const std::vector<double> ys{-0.003, 0.003};
    screen.set_profile(ys, {0.0, 1.0}, QColor::fromRgbF(1.0f, 0.5f, 0.0f), 0.003);
    EXPECT_EQ(&screen.texture(), before);
    // The texture's address stays the same, so the revision is what shows that its content
    // changed.
    EXPECT_GT(screen.texture().revision(), revision);
    EXPECT_EQ(screen.texture().width(), 256);
    const QColor end = screen.texture().pixel(255, 7);
    EXPECT_EQ(end.red(), 255);
    EXPECT_NEAR(end.green(), 128, 1);
    EXPECT_EQ(end.blue(), 0);
    EXPECT_EQ(end.alpha(), 255);
    EXPECT_EQ(screen.texture().pixel(0, 0), QColor(0, 0, 0));
    // Column 128 lies just right of centre: 0.502 of the peak, times 255, is 128.
    EXPECT_NEAR(red(screen, 128), 128, 1);
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(screen.texture().pixel(200, row), screen.texture().pixel(200, 0));

    // The width follows the half width it is given.
    screen.set_profile(ys, {1.0, 1.0}, Qt::white, 0.005);
    EXPECT_DOUBLE_EQ(screen.half_width, 0.005);
    EXPECT_FLOAT_EQ(screen.scale().x(), 0.010f);
    EXPECT_FLOAT_EQ(screen.scale().y(), 0.012f);
    EXPECT_EQ(screen.texture().pixel(0, 0), QColor(255, 255, 255));
}

TEST(ScreenPlane, ZeroEmptyOrSinglePointProfilesPaintBlack) {
    struct Case {
        const char* what;
        std::vector<double> ys, intensity;
    };
    // All zeros leave no peak to scale by; a single point stays black even though its value is 5.
    const Case cases[] = {
        {"all zero", {-0.003, 0.0, 0.003}, {0.0, 0.0, 0.0}}, {"empty", {}, {}}, {"one point", {0.0}, {5.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenPlane screen;
        // A new texture is already black, so without this the checks would pass even if the second
        // call painted nothing.
        screen.set_profile({-0.003, 0.003}, {1.0, 1.0}, Qt::white, 0.003); // lit first
        screen.set_profile(c.ys, c.intensity, Qt::white, 0.003);
        for (int col : {0, 128, 255})
            EXPECT_EQ(screen.texture().pixel(col, 4), QColor(0, 0, 0));
    }
}
