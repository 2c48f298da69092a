/*
 * Runs the colour curves forwards and back and expects the starting value again, within a small
 * tolerance.
 */
#include "render/color_math.h"

#include <gtest/gtest.h>

TEST(ColorMath, SrgbCurvesAreInversesAcrossTheRange) {
    // 0.04045 is where the sRGB curve passes from its straight part to its power part; 0.002 lies
    // on the straight one.
    for (float c : {0.0f, 0.002f, 0.04045f, 0.2f, 0.5f, 1.0f})
        EXPECT_NEAR(ColorMath::linear_to_srgb(ColorMath::srgb_to_linear(c)), c, 1e-5f) << c;
    EXPECT_NEAR(ColorMath::srgb_to_linear(0.5f), 0.214f, 1e-3f);
}

TEST(ColorMath, FilmicCurveRisesToOneAtWhiteAndInvertsBelowIt) {
    const ToneMapSettings settings[] = {{}, {1.0f, 6.0f}, {3.0f, 1.0f}};
    for (const ToneMapSettings& s : settings) {
        SCOPED_TRACE(s.white);
        EXPECT_NEAR(ColorMath::filmic(0.0f, s), 0.0f, 1e-6f);
        EXPECT_NEAR(ColorMath::filmic(s.white, s), 1.0f, 1e-5f);
        float previous = 0.0f;
        for (float x = 0.01f; x < s.white; x *= 1.5f) {
            const float y = ColorMath::filmic(x, s);
            EXPECT_GT(y, previous);
            previous = y;
            // The tolerance grows with x above 1: at x = 4 it is 4e-4.
            EXPECT_NEAR(ColorMath::inverse_filmic(y, s), x, 1e-4f * std::max(1.0f, x));
        }
    }
}
