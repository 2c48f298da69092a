/*
 * Checks the pixel rectangles that LabHudLayout::compute gives for a window size, a folded flag, a
 * wished results width and the measures of the controls. The tests start from the measures of
 * exp1_like(), change at most one of them, and compare the result with worked edges or with
 * relations such as "does not overlap". Windows from 1000 px wide get separate panels and a column
 * at the right; narrower ones get one sheet, at the bottom or at the side. Two tests pass the free
 * view on to CameraFraming::shift_for, which ties the layout to the way the picture moves.
 */
#include "lab_model/lab_hud_layout.h"

#include "lab_model/camera_framing.h"

#include <gtest/gtest.h>

namespace {

// What the controls of the polarizer lab ask for (measured from the themed controls).
LabHudMeasures exp1_like() {
    // back, title, photon, share and presets add up to 1401 px, and with four spaces of 14 px to
    // 1457, the narrowest top bar that still holds the presets. results keeps its default here,
    // and the wide tests then expect the usual 284 px for the bottom panels.
    LabHudMeasures m;
    m.back = 235;
    m.title = 258;
    m.photon = 202;
    m.share = 101;
    m.presets = 605;
    m.presets_height = 40;
    m.scrollbar = 10;
    // A width: the side sheet folds down to exactly these 300 px.
    m.tab_row = 300;
    // A height, unlike its neighbours: the counting panel runs from y = 64 to 186, and the
    // apparatus panel follows 10 px below.
    m.counting = 122;
    m.hint = 620;
    return m;
}

// Takes the right and bottom edges, where QRectF's constructor from four numbers takes width and
// height: edges(920, 196, 1264, 704) is QRectF(920, 196, 344, 508).
QRectF edges(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Prints the sides in the order edges() takes them, so a failure can be compared directly with the
// expected call.
std::string text(const QRectF& r) {
    return testing::PrintToString(std::vector<double>{r.left(), r.top(), r.right(), r.bottom()});
}

// Every rectangle that shows on a wide window, by name.
std::vector<std::pair<const char*, QRectF>> shown(const LabHudLayout& l) {
    // The hint has to stand before the chip: the overlap test excuses this pair in this order
    // only.
    std::vector<std::pair<const char*, QRectF>> out{{"state", l.panel("state")},
                                                    {"counting", l.panel("counting")},
                                                    {"apparatus", l.panel("apparatus")},
                                                    {"results", l.panel("results")},
                                                    {"hint", l.hint},
                                                    {"chip", l.chip}};
    out.emplace_back(l.presets_inline ? "top bar" : "top bar without presets", l.top_bar);
    // A hidden strip is left out because the overlap test demands a non-empty rectangle of each
    // entry.
    if (l.strip_visible)
        out.emplace_back("strip", l.strip);
    return out;
}

} // namespace

// Width alone decides: 999 is compact and 1000 is not, whatever the height. Portrait is a separate
// question, so 1000 × 1400 is portrait and still gets the wide layout.
TEST(LabHudLayout, CompactBelowTheCompactWidthOnly) {
    struct Case {
        QSizeF window;
        bool compact;
        bool portrait;
    };
    const Case cases[] = {{{999, 700}, true, false},   {{1000, 700}, false, false},
                          {{900, 1000}, true, true},   {{1200, 700}, false, false},
                          {{1600, 900}, false, false}, {{1000, 1400}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        const LabHudLayout l = LabHudLayout::compute(c.window, false, 640, exp1_like());
        EXPECT_EQ(l.compact, c.compact);
        EXPECT_EQ(l.portrait, c.portrait);
        EXPECT_EQ(l.sheet_visible, c.compact);
        EXPECT_EQ(l.hint_visible, !c.compact);
    }
}

TEST(LabHudLayout, NothingOverlapsOnAnyWideWindow) {
    struct Case {
        QSizeF window;
        double results_width;
    };
    // 1000 is the narrowest wide window. A wish of 1000 px for the results is more than the 504
    // and 824 px that remain beside the state panel at 1280 and 1600, so these cases make the
    // layout squeeze.
    const Case cases[] = {{{1000, 800}, 640},  {{1000, 600}, 640},  {{1100, 700}, 640},  {{1175, 700}, 640},
                          {{1199, 700}, 640},  {{1280, 720}, 640},  {{1366, 768}, 640},  {{1600, 900}, 640},
                          {{1920, 1080}, 640}, {{1000, 1400}, 640}, {{1280, 720}, 1000}, {{1600, 900}, 1000},
                          {{2560, 1440}, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.window.width() << "x" << c.window.height() << " results " << c.results_width);
        const LabHudLayout l = LabHudLayout::compute(c.window, false, c.results_width, exp1_like());
        // The checks below are about the wide panels, so a compact layout ends the test here,
        // along with the windows still to come.
        ASSERT_FALSE(l.compact);
        const auto rects = shown(l);
        const QRectF window(QPointF(0, 0), c.window);
        for (size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(rects[i].first);
            // QRectF::intersects is false for an empty rectangle, so without this check a panel
            // squeezed to nothing would pass the overlap checks.
            EXPECT_FALSE(rects[i].second.isEmpty()) << text(rects[i].second);
            EXPECT_TRUE(window.contains(rects[i].second)) << text(rects[i].second);
            // The hint and the chip share one place and never show together.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!(std::string(rects[i].first) == "hint" && std::string(rects[j].first) == "chip")) {
                    // Rectangles that merely share an edge do not intersect, so panels may touch
                    // but not cover each other.
                    EXPECT_FALSE(rects[i].second.intersects(rects[j].second))
                        << rects[j].first << " " << text(rects[i].second) << " " << text(rects[j].second);
                }
            }
        }
        for (const char* key : {"state", "counting", "apparatus", "results"})
            EXPECT_FALSE(l.free_view.intersects(l.panel(key))) << key << " " << text(l.free_view);
        // The free view starts below both the hint and the chip, though only one of them shows, so
        // its top need not move when one replaces the other.
        EXPECT_GE(l.free_view.top(), l.hint.bottom());
        EXPECT_GE(l.free_view.top(), l.chip.bottom());
        // The panels keep widths their contents can use.
        EXPECT_GE(l.panel("state").width(), LabHudLayout::STATE_MIN);
        EXPECT_GE(l.panel("results").width(), LabHudLayout::RESULTS_MIN);
    }
}

TEST(LabHudLayout, AProjectorWindowGivesTheInspectorTheColumnDownToTheBottom) {
    // The column is 344 px wide with a margin of 16, so it starts at 1280 − 16 − 344 = 920. The
    // state panel keeps 380 px (16 to 396) and the results get the 504 px from 406 to 910 instead
    // of the 640 they wish for. As they fit beside the column, the apparatus panel runs down to
    // 704 and need not stop above them.
    const LabHudLayout l = LabHudLayout::compute({1280, 720}, false, 640, exp1_like());
    EXPECT_TRUE(l.results_beside);
    EXPECT_EQ(l.panel("counting"), QRectF(920, 64, 344, 122));
    EXPECT_EQ(l.panel("apparatus"), edges(920, 196, 1264, 704));
    EXPECT_EQ(l.panel("results"), edges(406, 420, 910, 704));
    EXPECT_EQ(l.panel("state"), edges(16, 420, 396, 704));
    // Runs from the window's left edge to 10 px before the column, and ends 10 px above the bottom
    // panels, which start at 420.
    EXPECT_EQ(l.free_view, edges(0, l.chip.bottom(), 910, 410));
    EXPECT_EQ(l.chip.bottom(), 136); // under the strip of presets, which ends at 98

    // A window that asks nothing of the counting panel gives it its classic 150 px.
    LabHudMeasures unknown = exp1_like();
    unknown.counting = 0;
    EXPECT_EQ(LabHudLayout::compute({1280, 720}, false, 640, unknown).panel("counting").height(), 150);
}

TEST(LabHudLayout, WideRectanglesAtTheUsualSizes) {
    struct Case {
        QSizeF window;
        double results_width;
        QRectF state, counting, apparatus, results;
    };
    // At 1199 the column starts at 839, which leaves the results 423 px (406 to 829), enough to
    // stand beside it. At 1000 it starts at 640 and only 224 px would be left, so the results run
    // on under the column to 984 and the apparatus panel ends at 490, 10 px above them.
    const Case cases[] = {
        // Wide enough for everything at its own width.
        {{1600, 900},
         640,
         edges(16, 600, 560, 884),
         QRectF(1240, 64, 344, 122),
         edges(1240, 196, 1584, 884),
         edges(606, 600, 1230, 884)},
        // A wide results panel takes what it wants while the state panel keeps its least.
        {{1600, 900},
         1000,
         edges(16, 600, 396, 884),
         QRectF(1240, 64, 344, 122),
         edges(1240, 196, 1584, 884),
         edges(406, 600, 1230, 884)},
        // Too narrow for the results beside the state panel: under the column, which stops above them.
        {{1000, 800},
         640,
         edges(16, 500, 396, 784),
         QRectF(640, 64, 344, 122),
         edges(640, 196, 984, 490),
         edges(406, 500, 984, 784)},
        {{1199, 700},
         640,
         edges(16, 400, 396, 684),
         QRectF(839, 64, 344, 122),
         edges(839, 196, 1183, 684),
         edges(406, 400, 829, 684)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        const LabHudLayout l = LabHudLayout::compute(c.window, false, c.results_width, exp1_like());
        EXPECT_EQ(l.panel("state"), c.state) << text(l.panel("state"));
        EXPECT_EQ(l.panel("counting"), c.counting) << text(l.panel("counting"));
        EXPECT_EQ(l.panel("apparatus"), c.apparatus) << text(l.panel("apparatus"));
        EXPECT_EQ(l.panel("results"), c.results) << text(l.panel("results"));
    }
    // An unknown key gives a null rectangle, so a mistyped key shows up as a panel without size.
    EXPECT_TRUE(LabHudLayout::compute({1600, 900}, false, 640, exp1_like()).panel("nothing").isNull());
}

TEST(LabHudLayout, PresetsLeaveTheTopBarRatherThanCutTheTitle) {
    struct Case {
        QSizeF window;
        double presets;
        bool inline_;
        bool scrolls;
    };
    // The bar is the window less 16 px on each side: 1489 − 32 = 1457 just fits, 1488 leaves 1456
    // and does not. At 1000 the column starts at 640, so 605 px of presets fit to its left while
    // 800 px have to scroll.
    const Case cases[] = {
        {{1600, 900}, 605, true, false},  // 235 + 258 + 605 + 202 + 101 + 4 × 14 = 1457 ≤ 1568
        {{1489, 900}, 605, true, false},  // exactly the width of the bar
        {{1488, 900}, 605, false, false}, // one pixel less
        {{1280, 720}, 605, false, false}, {{1000, 800}, 605, false, false},
        {{1000, 800}, 800, false, true}, // wider than the room left of the column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << " presets " << c.presets);
        LabHudMeasures m = exp1_like();
        m.presets = c.presets;
        const LabHudLayout l = LabHudLayout::compute(c.window, false, 640, m);
        EXPECT_EQ(l.presets_inline, c.inline_);
        EXPECT_EQ(l.strip_visible, !c.inline_);
        EXPECT_EQ(l.strip_scrolls, c.scrolls);
        if (!c.inline_) {
            // The strip stops short of the column, and its scroll bar has room under the buttons.
            EXPECT_LE(l.strip.right(), l.panel("counting").left() - LabHudLayout::GAP);
            // 40 px of buttons, the 10 px scroll bar and 2 px to spare make 52.
            EXPECT_DOUBLE_EQ(l.strip.height(), c.scrolls ? 40 + 10 + 2 : 40);
            EXPECT_GE(l.hint.top(), l.strip.bottom());
        }
    }
}

TEST(LabHudLayout, TheHintWrapsRatherThanRunUnderTheColumn) {
    // The 620 px of text get 20 px on each side, 660 in all, and (1600 − 660) / 2 = 470.
    const LabHudLayout wide = LabHudLayout::compute({1600, 900}, false, 640, exp1_like());
    EXPECT_EQ(wide.hint, QRectF(470, 52, 660, 24)); // centred on the window, one line
    // The column starts at 640 here, so a hint of 660 px cannot stay on one line to its left.
    const LabHudLayout narrow = LabHudLayout::compute({1000, 800}, false, 640, exp1_like());
    EXPECT_LE(narrow.hint.right(), narrow.panel("counting").left());
    EXPECT_DOUBLE_EQ(narrow.hint.height(), 2 * LabHudLayout::HINT_LINE + 2);
}

TEST(LabHudLayout, CompactSheetStandsAsideOnlyOnClearlyWideWindows) {
    struct Case {
        QSizeF window;
        bool bottom;
    };
    // The shape decides, not the width: 999 × 800, about 1.25 times as wide as high, still has its
    // sheet at the bottom, while 999 × 700, about 1.43 times, has it at the side.
    for (const Case& c : {Case{{900, 1000}, true}, Case{{420, 900}, true}, Case{{900, 900}, true},
                          Case{{999, 800}, true}, Case{{999, 700}, false}, Case{{900, 420}, false}}) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        const LabHudLayout l = LabHudLayout::compute(c.window, false, 640, exp1_like());
        EXPECT_EQ(l.sheet_at_bottom, c.bottom);
        EXPECT_FALSE(l.free_view.intersects(l.sheet));
        EXPECT_FALSE(l.free_view.intersects(l.strip));
        EXPECT_FALSE(l.strip.intersects(l.sheet));
    }
}

TEST(LabHudLayout, BottomSheetLeavesTheViewAboveItAndFoldsToItsTabs) {
    // The sheet keeps 8 px from the window's edges and is 36 px of tabs plus 360 px high, 396 in
    // all. Tabs and panel are in the sheet's own coordinates, so they start at 0 while the sheet
    // starts at y = 596; the panel begins 4 px below the tabs.
    const LabHudLayout open = LabHudLayout::compute({900, 1000}, false, 640, exp1_like());
    EXPECT_EQ(open.sheet, edges(8, 1000 - 360 - 44, 892, 992));
    EXPECT_EQ(open.sheet_tabs, QRectF(0, 0, 884, 36));
    EXPECT_EQ(open.sheet_panel, QRectF(0, 40, 884, open.sheet.height() - 40));
    EXPECT_EQ(open.strip, QRectF(16, 58, 868, 40));
    // The view lies between the strip's bottom at 98 and the sheet's top at 596, so its middle is
    // at 347. The window's middle is at 500, which makes the shift 153 / 1000 = 0.153 of the
    // height, positive for upwards.
    EXPECT_EQ(open.free_view, edges(0, 98, 900, 596));
    // The picture moves up to the middle of what the sheet leaves.
    EXPECT_NEAR(CameraFraming::shift_for({900, 1000}, open.free_view).y(), (500.0 - 347.0) / 1000.0, 1e-9);

    const LabHudLayout folded = LabHudLayout::compute({900, 1000}, true, 640, exp1_like());
    // Only the 36 px tab row is left, and the free view grows by the 360 px that folded away.
    EXPECT_EQ(folded.sheet, edges(8, 956, 892, 992));
    EXPECT_TRUE(folded.sheet_panel.isEmpty());
    EXPECT_EQ(folded.free_view, edges(0, 98, 900, 956));

    // A phone's preset strip scrolls, its scroll bar under the buttons and above the view.
    const LabHudLayout phone = LabHudLayout::compute({420, 900}, false, 640, exp1_like());
    EXPECT_TRUE(phone.strip_scrolls);
    EXPECT_DOUBLE_EQ(phone.strip.height(), 52);
    EXPECT_DOUBLE_EQ(phone.free_view.top(), phone.strip.bottom());
}

TEST(LabHudLayout, SideSheetStandsAtTheRightAndTheViewBesideIt) {
    const LabHudLayout open = LabHudLayout::compute({999, 700}, false, 640, exp1_like());
    // 0.46 × 999 = 459.54 px, so with the right edge 8 px inside the window the sheet starts at
    // about 531.5. Its top is 12 px below the strip, which ends at 98.
    EXPECT_NEAR(open.sheet.width(), 0.46 * 999, 1e-9);
    EXPECT_DOUBLE_EQ(open.sheet.right(), 991);
    EXPECT_DOUBLE_EQ(open.sheet.top(), 110);
    EXPECT_DOUBLE_EQ(open.sheet.bottom(), 692);
    // Beside the sheet the view keeps the window's full height down to 700; only its right edge
    // gives way.
    EXPECT_EQ(open.free_view, edges(0, 98, open.sheet.left(), 700));
    EXPECT_LE(open.chip.right(), open.sheet.left());
    EXPECT_LT(CameraFraming::shift_for({999, 700}, open.free_view).x(), 0.0); // the picture moves left

    // Folded, only the tab row keeps its least width; a very narrow window keeps it too.
    EXPECT_DOUBLE_EQ(LabHudLayout::compute({999, 700}, true, 640, exp1_like()).sheet.width(), 300);
    // 0.46 × 700 = 322 is still more than the 300 px of the tab row, so the share of the window
    // decides.
    EXPECT_DOUBLE_EQ(LabHudLayout::compute({700, 500}, false, 640, exp1_like()).sheet.width(), 322);
}

TEST(LabHudLayout, ResultsWithPlotsTakeTheHeightTheyAskForUpToHalfTheWindow) {
    struct Case {
        QSizeF window;
        double asked;
        double bottom_height; // wide: of the state and results panels; compact: of the sheet
    };
    const Case cases[] = {
        {{1600, 900}, 0, 284},                                 // not known: the usual height
        {{1600, 900}, 200, 284},                               // less than usual: still the usual height
        {{1600, 900}, 443, 443},      {{1280, 720}, 443, 360}, // a projector: half the window at most
        {{900, 1000}, 443, 443 + 40},                          // the tab row above the panel
        {{900, 1000}, 900, 500 + 36},
    };
    for (const Case& c : cases) {
        LabHudMeasures m = exp1_like();
        m.results = c.asked;
        const LabHudLayout l = LabHudLayout::compute(c.window, false, 640, m);
        // In the compact layout the sheet's height includes its tabs: 443 asked becomes 443 + 36 +
        // 4 = 483. At the limit the 4 px between tabs and panel count within the half window, so
        // 900 asked gives 500 + 36 = 536.
        const double height = l.compact ? l.sheet.height() : l.panel("results").height();
        EXPECT_DOUBLE_EQ(height, c.bottom_height)
            << c.window.width() << "×" << c.window.height() << " " << c.asked;
        if (!l.compact) {
            // The two bottom panels grow together, and the free view has to shrink by as much as
            // they rise.
            EXPECT_DOUBLE_EQ(l.panel("state").height(), l.panel("results").height());
            EXPECT_LE(l.free_view.bottom(), l.panel("results").top());
        }
    }
}
