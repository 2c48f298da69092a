/*
 * Casts rays into small scenes and checks which pick box is hit, where and how far away. Row
 * supplies three boxes in a line for the tests on distance, layers and visibility; the turning and
 * scaling test builds its own parent and child. The last test checks the box arithmetic directly,
 * without a scene.
 */
#include "render/mesh_shapes.h"
#include "render/scene.h"

#include <gtest/gtest.h>

namespace {

// Three pick boxes of 0.1 m in a row along −z in front of an eye at z = 1, looking down −z.
struct Row {
    Scene scene;
    // Borrowed pointers: the scene owns the nodes, so these are valid only while the nodes live in
    // it.
    SceneNode* boxes[3];

    Row() {
        for (int i = 0; i < 3; ++i) {
            auto node = std::make_unique<SceneNode>(QStringLiteral("Box%1").arg(i));
            node->set_position({0, 0, -0.5f * float(i)});
            node->set_layers(Layer::PICK);
            node->set_pick_box(Aabb::around({}, {0.1f, 0.1f, 0.1f}));
            boxes[i] = scene.root().add_child(std::move(node));
        }
    }
    // Reduces a hit to its node and a miss to null, so that a test can compare it with one
    // pointer.
    SceneNode* pick(const Ray& ray, quint32 mask = Layer::PICK) {
        const auto hit = scene.pick(ray, mask);
        return hit ? hit->node : nullptr;
    }
};

const Ray DOWN_THE_ROW{{0, 0, 1}, {0, 0, -1}};

} // namespace

TEST(Picking, ReturnsTheNearestBoxAndWhereTheRayEntersIt) {
    Row row;
    const auto hit = row.scene.pick(DOWN_THE_ROW);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, row.boxes[0]);
    // The box is 0.1 deep around z = 0, so its front face is at 0.05, and 1 − 0.05 = 0.95 from the
    // eye.
    EXPECT_NEAR(hit->distance, 0.95f, 1e-5f);
    EXPECT_NEAR(hit->point.z(), 0.05f, 1e-5f);
    // Order in the tree does not matter, only distance.
    row.boxes[0]->set_position({0, 0, -2});
    // Box 0 is still the first child but now lies behind the others, so box 1 at z = −0.5 is
    // nearest.
    EXPECT_EQ(row.pick(DOWN_THE_ROW), row.boxes[1]);
}

TEST(Picking, MissesAndFiltersByLayerAndVisibility) {
    struct Case {
        const char* what;
        void (*change)(Row&);
        Ray ray;
        int expected; // index of the box, −1 for none
    };
    const Case cases[] = {
        {"beside the row", [](Row&) {}, {{0.2f, 0, 1}, {0, 0, -1}}, -1},
        {"pointing away", [](Row&) {}, {{0, 0, 1}, {0, 0, 1}}, -1},
        {"nearest not on the pick layer", [](Row& r) { r.boxes[0]->set_layers(Layer::VISIBLE); },
         DOWN_THE_ROW, 1},
        {"nearest hidden", [](Row& r) { r.boxes[0]->set_visible(false); }, DOWN_THE_ROW, 1},
        {"parent of the box hidden",
         [](Row& r) {
             auto* parent = r.scene.root().add_child(std::make_unique<SceneNode>());
             parent->set_visible(false);
             // Moving the box hands over ownership without making a new node, so boxes[0] still
             // points at it. Its own visible flag stays on; only the parent's is off.
             parent->add_child(r.scene.root().take_child(r.boxes[0]));
         },
         DOWN_THE_ROW, 1},
        {"box without a pick box", [](Row& r) { r.boxes[0]->set_pick_box(std::nullopt); }, DOWN_THE_ROW, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new row for each case keeps one change from reaching the next.
        Row row;
        c.change(row);
        EXPECT_EQ(row.pick(c.ray), c.expected < 0 ? nullptr : row.boxes[c.expected]);
    }
}

TEST(Picking, BoxesTurnAndScaleWithTheirNodes) {
    Scene scene;
    SceneNode* parent = scene.root().add_child(std::make_unique<SceneNode>());
    parent->set_position({0, 0.1f, 0});
    parent->set_rotation_degrees({0, 45, 0});
    SceneNode* body = parent->add_child(std::make_unique<SceneNode>());
    body->set_layers(Layer::PICK);
    body->set_pick_box(Aabb{{-0.1f, -0.01f, -0.01f}, {0.1f, 0.01f, 0.01f}}); // a thin bar along x
    // Turned 45°, the bar's end lies near (0.0707, 0.1, −0.0707); its axis-aligned bounds
    // would also cover (0.0707, 0.1, 0.0707), which the turned bar does not.
    const Ray onto_end{{0.07f, 1, -0.07f}, {0, -1, 0}};
    const Ray beside{{0.07f, 1, 0.07f}, {0, -1, 0}};
    const auto hit = scene.pick(onto_end);
    ASSERT_TRUE(hit.has_value());
    // The bar is centred at y = 0.1 with a half height of 0.01, so a ray from above enters at
    // 0.11.
    EXPECT_NEAR(hit->point.y(), 0.11f, 1e-4f);
    EXPECT_FALSE(scene.pick(beside).has_value());
    // Scale applies before the turn, so it widens the bar along its own z to ±0.12. The ray passes
    // about 0.099 out along that axis, hence now a hit.
    parent->set_scale({1, 1, 12}); // now 0.24 m thick across the bar
    EXPECT_TRUE(scene.pick(beside).has_value());
}

TEST(Aabb, TransformedBoxHoldsTheTurnedCorners) {
    const Aabb box{{-1, -1, -1}, {1, 1, 1}};
    QMatrix4x4 m;
    m.translate(2, 0, 0);
    m.rotate(45, 0, 1, 0);
    const Aabb turned = box.transformed(m);
    // The turn brings a corner 1 along x and 1 along z onto the x axis, √2 from the centre; the
    // shift adds 2. Height is unchanged by a turn about y.
    EXPECT_NEAR(turned.max.x(), 2 + std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.min.z(), -std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.max.y(), 1, 1e-5f);
    // The distance is 0, not the 1 at which the ray would leave.
    EXPECT_EQ(box.intersect({{0, 0, 0}, {1, 0, 0}}), 0.0f); // starting inside
}
