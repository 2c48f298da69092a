/*
 * Pins how the layout reacts to window size, screen density and touch. The functions that take
 * plain numbers are checked with tables, while the others ask a real widget or the device. A node
 * that is not shown is measured as a wide window. The touch override outlives a single call, so
 * tests set it through a guard that puts the former value back.
 */
#include "ui/layout/layout.h"
#include "support/touch_override_guard.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(LayoutMetrics, CompactPortraitAndPageWidth) {
    struct Case {
        QSizeF window;
        bool compact, portrait;
        double page_width;
    };
    // The rows sit on the edges: compact ends at a width of 1000, portrait needs a height greater
    // than the width, and the page is the width less 32, capped at 860, so 891 gives 859 and 892
    // gives 860.
    const Case cases[] = {
        {{999, 700}, true, false, 860},    {{1000, 700}, false, false, 860}, {{892, 900}, true, true, 860},
        {{891, 500}, true, false, 859},    {{700, 700}, true, false, 668},   {{800, 900}, true, true, 768},
        {{1920, 1080}, false, false, 860},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        EXPECT_EQ(Layout::compact_for(c.window), c.compact);
        EXPECT_EQ(Layout::portrait_for(c.window), c.portrait);
        EXPECT_DOUBLE_EQ(Layout::page_width_for(c.window), c.page_width);
    }
}

TEST(LayoutMetrics, NodeNotShownCountsAsAWideWindow) {
    EXPECT_EQ(Layout::window_size(nullptr), QSizeF(1600, 900));
    QWidget hidden;
    hidden.resize(400, 800);
    EXPECT_EQ(Layout::window_size(&hidden), QSizeF(1600, 900));
    EXPECT_FALSE(Layout::compact(&hidden));
}

TEST(LayoutMetrics, ShownNodeMeasuresItsWindow) {
    QWidget window;
    window.resize(800, 900);
    auto* child = new QWidget(&window);
    window.show();
    EXPECT_EQ(Layout::window_size(child), QSizeF(800, 900));
    EXPECT_TRUE(Layout::compact(child));
    EXPECT_TRUE(Layout::portrait(child));
    EXPECT_DOUBLE_EQ(Layout::page_width(child), 768);
}

TEST(LayoutScale, DensityAndScreenSize) {
    struct Case {
        const char* name;
        bool touch;
        double dpi;
        QSize pixels;
        bool browser;
        double expected;
    };
    // Density counts from 160 dpi, so 480 gives 3.0, and the result is held between 1.0 and 4.0:
    // 96 dpi (0.6) rises to 1.0, 800 dpi (5.0) drops to 4.0. The tablet's short side is 1600 / 320
    // = 5 inches, which brings 2.0 down to 1.8, while exactly 4 inches keeps 2.0.
    const Case cases[] = {
        {"phone", true, 480, {1080, 2400}, false, 3.0},
        {"tablet", true, 320, {1600, 2560}, false, 1.8},
        {"touch laptop", true, 96, {1920, 1080}, false, 1.0},
        {"dense screen", true, 800, {1600, 3000}, false, 4.0},
        {"no dpi reported", true, 0, {1000, 1000}, false, 1.0},
        {"browser", true, 480, {1080, 2400}, true, 1.0},
        {"exactly four inches", true, 320, {1280, 2000}, false, 2.0},
        {"not touch", false, 480, {1080, 2400}, false, 1.0},
        {"negative dpi", true, -5, {320, 480}, false, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Layout::scale_for(c.touch, c.dpi, c.pixels, c.browser), c.expected) << c.name;
}

TEST(LayoutScale, TouchOverride) {
    const TouchOverrideGuard forced(true);
    EXPECT_EQ(Layout::touch_override(), std::optional<bool>(true));
    EXPECT_TRUE(Layout::touch());
    EXPECT_GE(Layout::scale(), 1.0);
    forced.set(false);
    EXPECT_FALSE(Layout::touch());
    EXPECT_EQ(Layout::scale(), 1.0);
    forced.set(std::nullopt);
    EXPECT_EQ(Layout::touch(), Layout::device_has_touch_screen());
}

TEST(LayoutScale, TouchOverrideGuardRestoresWhatWasThere) {
    for (const std::optional<bool> before :
         {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
        const TouchOverrideGuard outer(before);
        {
            // Picks a value that differs from each of the three: unset and false become true, true
            // becomes false. The inner block must end before the last check, because the guard
            // restores when it is destroyed.
            const TouchOverrideGuard inner(!before.value_or(false));
            EXPECT_NE(Layout::touch_override(), before);
        }
        EXPECT_EQ(Layout::touch_override(), before);
    }
}
