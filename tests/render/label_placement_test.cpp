#include "render/label_placement.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using LabelPlacement::Box;
using LabelPlacement::Spot;

const QRectF VIEW(0, 0, 800, 600);
const QSizeF SIZE(60, 20);

Box box(QPointF anchor, int priority = 0, QSizeF size = SIZE) {
    Box b;
    b.anchor = anchor;
    b.size = size;
    b.priority = priority;
    return b;
}

QRectF rect_of(const Spot& spot, const Box& b) {
    QRectF r(QPointF(), b.size);
    r.moveCenter(spot.centre);
    return r;
}

// Placed labels never touch (the gap stays free) and lie inside the view less its margin.
void expect_apart_and_inside(const std::vector<Box>& boxes, const std::vector<Spot>& spots) {
    const LabelPlacement::Rules rules;
    const QRectF inner = VIEW.adjusted(rules.margin, rules.margin, -rules.margin, -rules.margin);
    for (size_t i = 0; i < spots.size(); ++i) {
        if (!spots[i].placed)
            continue;
        const QRectF a = rect_of(spots[i], boxes[i]);
        EXPECT_TRUE(inner.contains(a)) << "label " << i << " leaves the view";
        for (size_t j = i + 1; j < spots.size(); ++j) {
            if (spots[j].placed) {
                const QRectF grown =
                    a.adjusted(-rules.gap + 0.01, -rules.gap + 0.01, rules.gap - 0.01, rules.gap - 0.01);
                EXPECT_FALSE(grown.intersects(rect_of(spots[j], boxes[j]))) << "labels " << i << " and " << j;
            }
        }
    }
}

// Runs frames in which `boxes` feed back last frame's outcome.
struct Frames {
    std::vector<Box> boxes;
    std::vector<Spot> spots;

    const std::vector<Spot>& step() {
        spots = LabelPlacement::place(boxes, VIEW);
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i].last = spots[i].placed ? LabelPlacement::Last::Shown : LabelPlacement::Last::Hidden;
            if (spots[i].placed)
                boxes[i].previous_slot = spots[i].slot;
        }
        return spots;
    }
};

} // namespace

TEST(LabelPlacement, SlotsGoUpBeforeDownAndWidenStepByStep) {
    EXPECT_EQ(LabelPlacement::slot_order(0), (std::vector<int>{0}));
    EXPECT_EQ(LabelPlacement::slot_order(2), (std::vector<int>{0, -1, 1, -2, 2}));
}

TEST(LabelPlacement, CrowdedLabelsMoveToTheNearestFreeSlot) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::vector<int> expected_slot; // for placed ones
        std::vector<bool> placed;       // expected
    };
    const Case cases[] = {
        {"apart: both stay", {box({200, 300}), box({400, 300})}, {0, 0}, {true, true}},
        {"4 px apart, more than the gap: both stay",
         {box({400, 300}), box({464, 300})},
         {0, 0},
         {true, true}},
        {"same anchor: second goes up", {box({400, 300}), box({400, 300})}, {0, -1}, {true, true}},
        {"overlap from below: going up would not clear it, so down",
         {box({400, 300}), box({430, 310})},
         {0, 1},
         {true, true}},
        {"three on one spot: up, then down",
         {box({400, 300}), box({400, 300}), box({400, 300})},
         {0, -1, 1},
         {true, true, true}},
        {"higher priority keeps the anchor", {box({400, 300}), box({400, 300}, 1)}, {-1, 0}, {true, true}},
        {"selected beats detector beats the rest",
         {box({400, 300}, 0), box({400, 300}, 1), box({400, 300}, 2)},
         {1, -1, 0},
         {true, true, true}},
        {"no slot left: the last fades",
         {box({400, 300}), box({400, 300}), box({400, 300}), box({400, 300}), box({400, 300}),
          box({400, 300}), box({400, 300}), box({400, 300})},
         {0, -1, 1, -2, 2, -3, 3, 0},
         {true, true, true, true, true, true, true, false}},
        {"anchor out of view: not shown and takes no room",
         {box({900, 300}), box({790, 300})},
         {0, 0},
         {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Spot> spots = LabelPlacement::place(c.boxes, VIEW);
        ASSERT_EQ(spots.size(), c.boxes.size());
        for (size_t i = 0; i < spots.size(); ++i) {
            EXPECT_EQ(spots[i].placed, c.placed[i]) << "label " << i;
            if (c.placed[i]) {
                EXPECT_EQ(spots[i].slot, c.expected_slot[i]) << "label " << i;
            }
        }
        expect_apart_and_inside(c.boxes, spots);
    }
}

TEST(LabelPlacement, LabelAtTheEdgeIsKeptInsideTheView) {
    struct Case {
        const char* name;
        QPointF anchor;
        QPointF centre; // expected
    };
    // Margin 4: a 60×20 label's centre stays 34 px from the sides and 14 px from top and bottom.
    const Case cases[] = {
        {"left", {5, 300}, {34, 300}},
        {"right", {798, 300}, {766, 300}},
        {"top", {400, 1}, {400, 14}},
        {"bottom right corner", {799, 599}, {766, 586}},
        {"inside: left alone", {400, 300}, {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Spot> spots = LabelPlacement::place({box(c.anchor)}, VIEW);
        ASSERT_TRUE(spots[0].placed);
        EXPECT_NEAR(spots[0].centre.x(), c.centre.x(), 1e-9);
        EXPECT_NEAR(spots[0].centre.y(), c.centre.y(), 1e-9);
    }
    // A label wider than the view is centred across it rather than pushed off one side.
    const QRectF r = LabelPlacement::kept_inside({10, 300}, {900, 20}, VIEW, 4);
    EXPECT_DOUBLE_EQ(r.center().x(), 400.0);
}

TEST(LabelPlacement, LeaderOnlyForLabelsMovedFar) {
    const std::vector<Box> boxes{box({400, 300}), box({400, 300}), box({200, 300}), box({797, 100})};
    const std::vector<Spot> spots = LabelPlacement::place(boxes, VIEW);
    EXPECT_FALSE(spots[0].leader); // at its anchor
    EXPECT_TRUE(spots[1].leader);  // one step (a label's height) up
    EXPECT_FALSE(spots[2].leader);
    EXPECT_TRUE(spots[3].leader); // pushed 31 px in from the edge, more than its height
}

TEST(LabelPlacement, SmallCameraMovesDoNotMakeLabelsJump) {
    // Two labels side by side, the second pushed up one slot; the first drifts away from it
    // pixel by pixel. The second comes home only once there is clear room, and does not flicker.
    Frames frames{{box({400, 300}), box({440, 300})}};
    frames.step();
    ASSERT_EQ(frames.spots[1].slot, -1);
    int changes = 0, last = 99;
    bool came_home = false;
    for (int px = 0; px <= 40; ++px) {
        frames.boxes[0].anchor = {400.0 - px, 300.0};
        frames.step();
        if (frames.spots[1].slot != last)
            ++changes;
        last = frames.spots[1].slot;
        // Touching (60 px wide, 2 px gap) needs 22 px of drift; home needs 6 px more room.
        if (px < 22 + 6) {
            EXPECT_EQ(last, -1) << "drift " << px;
        }
        came_home = came_home || last == 0;
    }
    EXPECT_TRUE(came_home);
    EXPECT_EQ(changes, 2); // the first frame's −1, then home once

    // Jitter of a pixel back and forth around the switching point changes nothing.
    frames.boxes[0].anchor = {400.0 - 28, 300.0};
    frames.step();
    const int settled = frames.spots[1].slot;
    for (int i = 0; i < 10; ++i) {
        frames.boxes[0].anchor = {400.0 - 28 + (i % 2 ? 1.0 : -1.0), 300.0};
        EXPECT_EQ(frames.step()[1].slot, settled) << "frame " << i;
    }
}

TEST(LabelPlacement, HiddenLabelReturnsOnlyWithRoomToSpare) {
    // Seven labels fill every slot of one anchor; an eighth is hidden. When the crowd thins
    // by a single label it comes back; nudging the crowd by a pixel does not bring it back.
    Frames frames;
    for (int i = 0; i < 8; ++i)
        frames.boxes.push_back(box({400, 300}, i < 7 ? 1 : 0));
    ASSERT_FALSE(frames.step()[7].placed);
    for (int i = 0; i < 7; ++i)
        frames.boxes[i].anchor = {400.0 + (i % 2 ? 1 : -1), 300.0};
    EXPECT_FALSE(frames.step()[7].placed);
    frames.boxes[6].anchor = {100, 100};
    const std::vector<Spot>& spots = frames.step();
    EXPECT_TRUE(spots[7].placed);
    expect_apart_and_inside(frames.boxes, spots);

    // Beside a neighbour with just the gap to spare, a new label shows, a hidden one does not.
    std::vector<Box> pair{box({400, 300}, 1), box({464, 300})};
    EXPECT_TRUE(LabelPlacement::place(pair, VIEW)[1].placed);
    EXPECT_EQ(LabelPlacement::place(pair, VIEW)[1].slot, 0);
    pair[1].last = LabelPlacement::Last::Hidden;
    const Spot back = LabelPlacement::place(pair, VIEW)[1];
    EXPECT_TRUE(back.placed);
    EXPECT_NE(back.slot, 0); // it returns, but where there is room to spare
}

TEST(LabelPlacement, AnyCrowdEndsApartAndInside) {
    // A fixed pseudo-random table of crowds of labels of mixed sizes, each run for a few frames.
    std::uint32_t seed = 12345;
    const auto next = [&](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    for (int crowd = 0; crowd < 40; ++crowd) {
        SCOPED_TRACE(crowd);
        Frames frames;
        const int n = 3 + crowd % 10;
        for (int i = 0; i < n; ++i)
            frames.boxes.push_back(
                box({next(0, 800), next(0, 600)}, int(next(0, 3)), {next(20, 160), next(12, 50)}));
        for (int f = 0; f < 3; ++f) {
            for (Box& b : frames.boxes)
                b.anchor += QPointF(next(-3, 3), next(-3, 3));
            expect_apart_and_inside(frames.boxes, frames.step());
        }
    }
}

TEST(LabelPlacement, WorldSizeHeldBetweenReadableAndDesignSize) {
    struct Case {
        const char* name;
        double world, font, min_text, expected;
    };
    const Case cases[] = {
        {"far: raised to the readable size", 0.15, 36, 13, 13.0 / 36},
        {"between: as the world size gives", 0.5, 36, 13, 0.5},
        {"near: never magnified", 2.5, 36, 13, 1.0},
        {"no minimum: shrinks freely", 0.05, 36, 0, 0.05},
        {"design smaller than readable: readable wins", 0.5, 10, 13, 1.3},
        {"unknown font size: no minimum", 0.2, 0, 13, 0.2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LabelPlacement::on_screen_scale(c.world, c.font, c.min_text), c.expected, 1e-12)
            << c.name;
}

TEST(LabelPlacement, FadeMovesByTheFrameTimeAndStopsAtTheEnds) {
    struct Case {
        float alpha;
        bool shown;
        double dt, seconds;
        float expected;
    };
    const Case cases[] = {
        {0.0f, true, 0.05, 0.2, 0.25f}, {1.0f, false, 0.05, 0.2, 0.75f}, {0.9f, true, 0.05, 0.2, 1.0f},
        {0.1f, false, 0.05, 0.2, 0.0f}, {0.5f, true, -1.0, 0.2, 0.5f},   {0.5f, false, 0.01, 0.0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LabelPlacement::fade(c.alpha, c.shown, c.dt, c.seconds), c.expected)
            << c.alpha << (c.shown ? " in" : " out") << " dt " << c.dt;
}
