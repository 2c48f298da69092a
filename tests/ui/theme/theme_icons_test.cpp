/*
 * Draws the grabber disc into an image and sorts its pixels by distance from the centre. Those
 * nearer than 8 must be opaque, those beyond 9 clear, and partly transparent ones may lie only in
 * between.
 */
#include "ui/theme/palette.h"
#include "ui/theme/theme_icons.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Distance of a pixel's centre from the centre of an n x n image.
double distance(int n, int x, int y) { return std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0); }

TEST(GrabberDisc, EighteenUnitsHasAOnePixelSoftRingAtItsRadius) {
    const int n = 18;
    const QImage disc = ThemeIcons::grabber_disc(n, Palette::PINK);
    ASSERT_EQ(disc.size(), QSize(n, n));

    // With n even the centre falls between four pixels: the centre of (8, 8) is hypot(0.5, 0.5) =
    // 0.71 away from it.
    for (const QPoint centre : {QPoint(8, 8), QPoint(9, 8), QPoint(8, 9), QPoint(9, 9)})
        EXPECT_EQ(disc.pixelColor(centre).alpha(), 255);
    for (const QPoint corner : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
        EXPECT_EQ(disc.pixelColor(corner).alpha(), 0);

    int partial = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const QColor pixel = disc.pixelColor(x, y);
            const double d = distance(n, x, y);
            if (pixel.alpha() > 0 && pixel.alpha() < 255) {
                ++partial;
                EXPECT_NEAR(d, 8.5, 0.5) << x << "," << y;
            }
            if (d < 8.0) {
                EXPECT_EQ(pixel.alpha(), 255) << x << "," << y;
            }
            if (d > 9.0) {
                EXPECT_EQ(pixel.alpha(), 0) << x << "," << y;
            }
            // rgb() leaves alpha out, so the soft edge must be PINK itself, thinned but not
            // darkened.
            if (pixel.alpha() > 0) {
                EXPECT_EQ(pixel.rgb(), Palette::PINK.rgb()) << x << "," << y;
            }
        }
    }
    // Without this a hard-edged disc would pass the loop above.
    EXPECT_GT(partial, 0);
}

} // namespace
