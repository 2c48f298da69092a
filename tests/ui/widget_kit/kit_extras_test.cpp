/*
 * Checks small helpers for widget input and layout: wrapping values, judging labels, zooming a
 * canvas, fitting text and flowing controls into rows. Text limits are derived from measured
 * widths, so the expectations move with the font.
 */
#include "ui/widget_kit/kit_extras.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/flow_row.h"
#include "ui/widget_kit/kit_drawing.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <gtest/gtest.h>
#include <cmath>

TEST(KitExtras, WrapAndFallbacks) {
    // Adding 360 to -1e-17 rounds to 360.0 exactly, which lies outside the half-open range and has
    // to become 0.
    EXPECT_DOUBLE_EQ(KitExtras::wrap(-1e-17, 360.0, 7.0), 0.0) << "never the period itself";
    EXPECT_DOUBLE_EQ(KitExtras::wrap(540.0, 180.0, 7.0), 0.0);
    // An infinite value has no remainder, so the third argument is returned.
    EXPECT_DOUBLE_EQ(KitExtras::wrap(INFINITY, 180.0, 7.0), 7.0);
    EXPECT_TRUE(KitExtras::usable_labels({"a", "b"}));
    EXPECT_FALSE(KitExtras::usable_labels({"a", "a"}));
    EXPECT_FALSE(KitExtras::usable_labels({}));
}

TEST(KitExtras, ZoomOnlyNarrowCanvases) {
    const auto wide = KitExtras::zoom_to_fit({400, 300}, 300);
    EXPECT_DOUBLE_EQ(wide.factor, 1.0);
    // 150 of the wanted 300 gives factor 0.5, and the size is the canvas divided by it: 300 by
    // 600.
    const auto narrow = KitExtras::zoom_to_fit({150, 300}, 300);
    EXPECT_DOUBLE_EQ(narrow.factor, 0.5);
    EXPECT_EQ(narrow.size, QSizeF(300, 600));
}

TEST(KitExtras, TextsFitTheirRoom) {
    const QFont font = ThemeBuilder::mono();
    const QString long_text = "amplitude 0.577";
    const double short_width = WidgetKit::text_size(font, "0.577", 12).width();
    // The first candidate that fits wins, so the order of the list is the order of preference.
    EXPECT_EQ(KitExtras::first_fitting(font, 12, short_width + 1, {long_text, "0.577"}), "0.577");
    EXPECT_EQ(KitExtras::first_fitting(font, 12, 1000, {long_text, "0.577"}), long_text);
    // In a monospaced font this is room for 13 characters at size 12. The text has 15, so the
    // result is about 13 × 12 / 15 = 10.4, rounded down: between the floor of 8 and the wished 15.
    const double room = short_width * 2.6;
    const int size = KitExtras::fitted_size(font, long_text, 15, room);
    EXPECT_LT(size, 15);
    EXPECT_LE(WidgetKit::text_size(font, long_text, size).width(), room);
    // One size larger must overflow, which proves the result is the largest that fits.
    EXPECT_GT(WidgetKit::text_size(font, long_text, size + 1).width(), room);
    EXPECT_EQ(KitExtras::fitted_size(font, long_text, 15, 1.0), 8) << "never below the floor";

    QFont small = ThemeBuilder::symbol(12);
    const QString words = "one two three four five six seven eight nine ten eleven twelve";
    const QString two = KitExtras::elided_lines(small, words, 80, 2);
    EXPECT_EQ(two.count('\n'), 1);
    EXPECT_TRUE(two.endsWith("…"));
    for (const QString& line : two.split('\n'))
        EXPECT_LE(QFontMetricsF(small).horizontalAdvance(line), 80.0) << line.toStdString();
    EXPECT_EQ(KitExtras::elided_lines(small, "short", 200, 2), "short");
}

TEST(KitExtras, FlowRowContinuesOnANewLineOnlyWhenNeeded) {
    QWidget box;
    auto* flow = new FlowRow(&box, 6, false);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString("button %1").arg(i), &box);
        b->setFixedSize(80, 30);
        flow->addWidget(b);
    }
    // Three buttons and two gaps of 6 make 252, which just fits on one line. At 166 the third
    // moves down, and the height becomes 66.
    EXPECT_EQ(flow->heightForWidth(80 * 3 + 12), 30);
    EXPECT_EQ(flow->heightForWidth(80 * 2 + 6), 30 + 6 + 30);
    EXPECT_EQ(flow->heightForWidth(60), 3 * 30 + 2 * 6) << "a control wider than the row still gets a line";
}
