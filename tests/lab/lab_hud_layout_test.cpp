/*
 * Checks LabHudLayout::compute as plain arithmetic, without a window or widgets: a window size, a
 * fold flag and two widths go in, and rectangles, visibility flags and a picture shift come out.
 * The cases cover the wide layout with its four panels and the compact one, whose sheet lies along
 * the bottom in portrait and at the right in landscape. Expected values are worked out by hand for
 * each size.
 */
#include "lab/lab_hud_layout.h"

#include <gtest/gtest.h>

namespace {

constexpr double TABS = 300.0; // least width of the tab row in these cases

// Takes right and bottom as coordinates, unlike QRectF's own four numbers, which end in width and
// height. Both forms appear in the expectations below.
QRectF edges(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

TEST(LabHudLayout, CompactBelowTheCompactWidthOnly) {
    struct Case {
        QSizeF window;
        bool compact;
        bool portrait;
    };
    // 999 and 1000 stand on either side of the compact limit. Portrait depends on the shape alone:
    // 1000 x 1400 is portrait yet not compact.
    const Case cases[] = {{{999, 700}, true, false},   {{1000, 700}, false, false},
                          {{900, 1000}, true, true},   {{1200, 700}, false, false},
                          {{1600, 900}, false, false}, {{1000, 1400}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        const LabHudLayout l = LabHudLayout::compute(c.window, false, 640, TABS);
        EXPECT_EQ(l.compact, c.compact);
        EXPECT_EQ(l.portrait, c.portrait);
        EXPECT_EQ(l.sheet_visible, c.compact);
        EXPECT_EQ(l.strip_visible, c.compact);
        EXPECT_EQ(l.hint_visible, !c.compact);
    }
}

TEST(LabHudLayout, WidePanelsStandAtTheirFixedRectangles) {
    const LabHudLayout l = LabHudLayout::compute({1600, 900}, false, 640, TABS);
    EXPECT_EQ(l.panel("state"), edges(16, 600, 560, 884));
    EXPECT_EQ(l.panel("counting"), edges(1240, 64, 1584, 214));
    EXPECT_EQ(l.panel("apparatus"), edges(1240, 224, 1584, 560));
    // The left edge is the window width less the third argument, 1600 - 640 = 960, and the right
    // edge keeps a margin of 16.
    EXPECT_EQ(l.panel("results"), edges(960, 600, 1584, 884));
    EXPECT_EQ(l.hint, QRectF(470, 52, 660, 24));
    EXPECT_EQ(l.top_bar, QRectF(16, 12, 1568, 40));
    EXPECT_DOUBLE_EQ(l.screen_shift, 0.0);
    // An unknown key gives a null rectangle.
    EXPECT_TRUE(l.panel("nothing").isNull());

    // A wider results panel overlaps the state panel; the rectangles stay as they are.
    const LabHudLayout narrow = LabHudLayout::compute({1200, 700}, false, 1000, TABS);
    // The same rule with 1000 gives 1200 - 1000 = 200, well left of where the state panel ends.
    EXPECT_EQ(narrow.panel("results"), edges(200, 400, 1184, 684));
    EXPECT_TRUE(narrow.panel("results").intersects(narrow.panel("state")));
}

TEST(LabHudLayout, PortraitSheetAlongTheBottomLiftsThePicture) {
    const LabHudLayout open = LabHudLayout::compute({900, 1000}, false, 640, TABS);
    EXPECT_EQ(open.sheet, edges(8, 1000 - 360 - 44, 892, 992));
    EXPECT_DOUBLE_EQ(open.screen_shift, 0.18);
    // Tabs and panel are in the sheet's own coordinates: 892 - 8 = 884 wide, with the panel
    // starting 4 below the tab row of 36.
    EXPECT_EQ(open.sheet_tabs, QRectF(0, 0, 884, 36));
    EXPECT_EQ(open.sheet_panel, QRectF(0, 40, 884, open.sheet.height() - 40));
    EXPECT_EQ(open.strip, edges(16, 58, 884, 102));

    const LabHudLayout folded = LabHudLayout::compute({900, 1000}, true, 640, TABS);
    // Folded, the sheet is just its tab row, 992 - 36 = 956, and the picture is no longer lifted.
    EXPECT_EQ(folded.sheet, edges(8, 956, 892, 992));
    EXPECT_DOUBLE_EQ(folded.screen_shift, 0.0);
    EXPECT_TRUE(folded.sheet_panel.isEmpty());
}

TEST(LabHudLayout, LandscapeSheetStandsAtTheRight) {
    const LabHudLayout open = LabHudLayout::compute({999, 700}, false, 640, TABS);
    EXPECT_NEAR(open.sheet.width(), 0.46 * 999, 1e-9);
    EXPECT_DOUBLE_EQ(open.sheet.right(), 991);
    EXPECT_DOUBLE_EQ(open.sheet.top(), 110);
    EXPECT_DOUBLE_EQ(open.sheet.bottom(), 692);
    EXPECT_DOUBLE_EQ(open.screen_shift, 0.0);

    // Folded, only the tab row keeps its least width; a very narrow window keeps it too.
    EXPECT_DOUBLE_EQ(LabHudLayout::compute({999, 700}, true, 640, TABS).sheet.width(), TABS);
    // 0.46 * 600 = 276 is less than the tab row needs, so its least width of 300 wins.
    EXPECT_DOUBLE_EQ(LabHudLayout::compute({600, 500}, false, 640, TABS).sheet.width(), TABS);
}
