/*
 * Checks the numbers, texts, playback time and bar layout behind a run in which a red apple turns
 * rotten while a third, eaten part stays constant. The functions are called directly, without any
 * widget. Time t runs from 0 to 1 and turns an angle from 0° to 90°, which moves probability from
 * red to rotten.
 */
#include "ui/widgets/apple_evolution_model.h"

#include "ui/widget_kit/widget_kit.h"

#include <gtest/gtest.h>
#include <cmath>

namespace AE = AppleEvolutionModel;

TEST(AppleEvolutionModel, ProbabilitiesAlongTheRun) {
    struct Case {
        double t;
        const char* red;
        const char* rotten;
        const char* eaten;
    };
    // Red has ⅔·cos²(90°·t) and rotten ⅔·sin²(90°·t). At t = 0.5 both factors are ½, so all three
    // parts show 33.3 %.
    const Case cases[] = {
        {0.0, "66.7 %", "0.0 %", "33.3 %"},
        {0.5, "33.3 %", "33.3 %", "33.3 %"},
        {1.0, "0.0 %", "66.7 %", "33.3 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const AE::Values v = AE::compute(c.t);
        EXPECT_EQ(WidgetKit::fmt_pct(v.probabilities[0]), c.red);
        EXPECT_EQ(WidgetKit::fmt_pct(v.probabilities[1]), c.rotten);
        EXPECT_EQ(WidgetKit::fmt_pct(v.probabilities[2]), c.eaten);
    }
    for (double t = 0.0; t <= 1.0; t += 0.05) {
        const AE::Values v = AE::compute(t);
        // Red and rotten share ⅔ at any angle, so with the eaten ⅓ the sum stays 1.
        EXPECT_NEAR(v.probabilities[0] + v.probabilities[1] + v.probabilities[2], 1.0, 1e-12) << t;
        EXPECT_NEAR(v.amplitudes[1], std::sqrt(2.0 / 3.0) * std::sin(M_PI / 2 * t), 1e-12) << t;
    }
}

TEST(AppleEvolutionModel, Texts) {
    EXPECT_EQ(AE::angle_text(0.5), "θ = t · 90° = 45.0°   amplitudes  √⅔·cos θ,  √⅔·sin θ,  1/√3");
    struct Case {
        double t;
        const char* prefix;
    };
    // The time is written with only the decimals it needs: 0.25 in full, but 1 and not 1.00.
    for (const Case& c : {Case{0.0, "|Ψ_0⟩ = "},
                          {0.5, "|Ψ_0.5⟩ = "},
                          {0.25, "|Ψ_0.25⟩ = "},
                          {1.0, "|Ψ_1⟩ = "},
                          {0.1, "|Ψ_0.1⟩ = "}})
        EXPECT_EQ(AE::state_text(c.t, "k"), QString(c.prefix) + "k");
}

TEST(AppleEvolutionModel, TimeIsClampedAndPlaybackStopsAtOne) {
    EXPECT_DOUBLE_EQ(AE::time_from(1.5), 1.0);
    EXPECT_DOUBLE_EQ(AE::time_from(-0.2), 0.0);
    // NaN counts as the start of the run.
    EXPECT_DOUBLE_EQ(AE::time_from(std::nan("")), 0.0);
    // One unit of elapsed time adds 0.25, so a full run takes four. A step past the end stops at
    // 1, and a negative step leaves the time alone.
    EXPECT_DOUBLE_EQ(AE::advance(0.5, 1.0), 0.75);
    EXPECT_DOUBLE_EQ(AE::advance(0.9, 10.0), 1.0);
    EXPECT_DOUBLE_EQ(AE::advance(0.5, -1.0), 0.5);
}

TEST(AppleEvolutionModel, Geometry) {
    const AE::Geometry g = AE::geometry(396, 300);
    EXPECT_DOUBLE_EQ(g.bottom, 260);
    EXPECT_DOUBLE_EQ(g.height, 216);
    // Three bars and four gaps of 24 fill the width: (396 - 4 · 24) / 3 = 100, so bars start 124
    // apart.
    EXPECT_DOUBLE_EQ(g.bar_width, 100);
    EXPECT_DOUBLE_EQ(g.bar_x(2), 24 + 2 * 124);
    // In a tiny area, height and bar width stop at 10 and 20 instead of going negative.
    EXPECT_DOUBLE_EQ(AE::geometry(10, 20).height, 10);
    EXPECT_DOUBLE_EQ(AE::geometry(10, 20).bar_width, 20);
}
