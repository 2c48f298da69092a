/*
 * Checks the scene tree: how transforms combine down it, how nodes are found, detached and hidden,
 * and what bounds, clones and live counts report. Parents own their children through unique_ptr,
 * and the raw pointers used here only borrow them. Tree gives several tests the same seven nodes,
 * with a repeated name to make search order visible. The count test depends on nodes and meshes
 * being released as soon as their last owner goes.
 */
#include "render/label_node.h"
#include "render/mesh_shapes.h"
#include "render/render_stats.h"
#include "render/scene_node.h"

#include <gtest/gtest.h>

namespace {

// Compares each component with EXPECT, so one failure still lets the other two be reported.
void expect_near(const QVector3D& a, const QVector3D& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x(), b.x(), tolerance);
    EXPECT_NEAR(a.y(), b.y(), tolerance);
    EXPECT_NEAR(a.z(), b.z(), tolerance);
}

// Root ▸ A ▸ (B ▸ Rotor, C), Root ▸ D ▸ Rotor: two parts share a name.
struct Tree {
    // Members are initialised in the order they are declared, so a parent must stand above its
    // children. Root lives inside the struct and the other six are freed with it.
    SceneNode root{QStringLiteral("Root")};
    SceneNode* a = root.add_child(std::make_unique<SceneNode>(QStringLiteral("A")));
    SceneNode* b = a->add_child(std::make_unique<SceneNode>(QStringLiteral("B")));
    SceneNode* rotor_in_b = b->add_child(std::make_unique<SceneNode>(QStringLiteral("Rotor")));
    SceneNode* c = a->add_child(std::make_unique<SceneNode>(QStringLiteral("C")));
    SceneNode* d = root.add_child(std::make_unique<SceneNode>(QStringLiteral("D")));
    SceneNode* rotor_in_d = d->add_child(std::make_unique<SceneNode>(QStringLiteral("Rotor")));
};

} // namespace

TEST(SceneNodeTransform, WorldTransformAppliesParentsScaleRotationThenTranslation) {
    struct Case {
        const char* what;
        // The angles are degrees about x, y and z. The child gets only a position, so the results
        // show the parent's transform alone.
        QVector3D parent_position, parent_euler, parent_scale, child_position;
        QVector3D expected;
    };
    // The last case, traced: (0, 1, 0) scaled by 3 in y is (0, 3, 0), turned 90° about z is (−3,
    // 0, 0), and moved up by 1 is (−3, 1, 0). In the case before it, turning first would give (0,
    // 0, −1), which the x scale would leave alone, so −2 proves the order.
    const Case cases[] = {
        {"translations add", {1, 2, 3}, {}, {1, 1, 1}, {0.5f, 0, 0}, {1.5f, 2, 3}},
        {"yaw 90° turns +x to −z", {}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
        {"pitch −90° turns −z to −y", {}, {-90, 0, 0}, {1, 1, 1}, {0, 0, -1}, {0, -1, 0}},
        {"scale before rotation", {}, {0, 90, 0}, {2, 1, 1}, {1, 0, 0}, {0, 0, -2}},
        {"all three", {0, 1, 0}, {0, 0, 90}, {1, 3, 1}, {0, 1, 0}, {-3, 1, 0}},
    };
    for (const Case& c : cases) {
        SceneNode parent;
        parent.set_position(c.parent_position);
        parent.set_rotation_degrees(c.parent_euler);
        parent.set_scale(c.parent_scale);
        SceneNode* child = parent.add_child(std::make_unique<SceneNode>());
        child->set_position(c.child_position);
        SCOPED_TRACE(c.what);
        expect_near(child->world_position(), c.expected);
    }
}

TEST(SceneNodeTransform, EulerDegreesTurnYawLastAsDocumented) {
    // z first, then x, then y: the forward axis pitched up 30° then yawed 90° ends up
    // pointing along −x and upwards.
    SceneNode node;
    node.set_rotation_degrees({30.0f, 90.0f, 0.0f});
    const QVector3D forward = node.rotation().rotatedVector({0, 0, -1});
    // Pitching (0, 0, −1) by 30° gives (0, 0.5, −0.866), and the 90° yaw then carries −z to −x:
    // (−0.866, 0.5, 0). With yaw first, the forward axis would lie along x and the pitch would not
    // lift it.
    expect_near(forward, {-std::cos(qDegreesToRadians(30.0f)), std::sin(qDegreesToRadians(30.0f)), 0});
}

TEST(SceneNodeTree, FindSearchesDepthFirstInChildOrderAndSkipsItself) {
    Tree t;
    // A and all below it are searched before D, so the rotor under B wins. Starting from D reaches
    // the other one.
    EXPECT_EQ(t.root.find(u"Rotor"), t.rotor_in_b);
    EXPECT_EQ(t.d->find(u"Rotor"), t.rotor_in_d);
    EXPECT_EQ(t.root.find(u"C"), t.c);
    EXPECT_EQ(t.root.find(u"Root"), nullptr);
    // Names must match whole: C exists, but is no match for Cover.
    EXPECT_EQ(t.root.find(u"Cover"), nullptr);
    EXPECT_EQ(t.rotor_in_b->parent(), t.b);
}

TEST(SceneNodeTree, TakeChildDetachesOnlyDirectChildren) {
    Tree t;
    // Gives null and leaves B where it is, so the later take of A still carries B along.
    EXPECT_EQ(t.root.take_child(t.b), nullptr); // a grandchild
    std::unique_ptr<SceneNode> taken = t.root.take_child(t.a);
    ASSERT_EQ(taken.get(), t.a);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(t.root.find(u"B"), nullptr);
    // With A's subtree gone, the search falls through to the rotor under D.
    EXPECT_EQ(t.root.find(u"Rotor"), t.rotor_in_d);
    t.d->set_position({0, 0, 1});
    t.d->add_child(std::move(taken));
    // The node itself was moved, not copied, so the old pointer is still good.
    EXPECT_EQ(t.a->parent(), t.d);
    // A and C sit at their parents' origins, so C's world position is just D's offset.
    expect_near(t.c->world_position(), {0, 0, 1});
}

TEST(SceneNodeTree, HiddenAncestorHidesTheSubtree) {
    Tree t;
    t.a->set_visible(false);
    // Hiding A leaves the rotor's own flag alone; only the query that walks up through the
    // ancestors turns false.
    EXPECT_FALSE(t.rotor_in_b->is_visible_in_tree());
    EXPECT_TRUE(t.rotor_in_b->is_visible());
    EXPECT_TRUE(t.rotor_in_d->is_visible_in_tree());
}

TEST(SceneNodeBounds, SubtreeBoundsAreInTheNodesOwnFrame) {
    SceneNode holder;
    holder.set_position({5, 5, 5}); // its own transform does not count
    // With no mesh below, there is no box at all, rather than an empty one at the origin.
    EXPECT_FALSE(holder.subtree_bounds().has_value());
    SceneNode* part = holder.add_child(std::make_unique<SceneNode>());
    part->set_position({0, 0.1f, 0});
    SceneNode* inner = part->add_child(std::make_unique<SceneNode>());
    inner->set_mesh(MeshShapes::box({0.2f, 0.02f, 0.04f}));
    inner->set_rotation_degrees({0, 90, 0}); // the long side now runs along z
    const auto box = holder.subtree_bounds();
    ASSERT_TRUE(box.has_value());
    // The half sizes (0.1, 0.01, 0.02) become (0.02, 0.01, 0.1) after the quarter turn, and the
    // part's offset lifts y to 0.09–0.11. The holder's (5, 5, 5) does not appear.
    expect_near(box->min, {-0.02f, 0.09f, -0.1f});
    expect_near(box->max, {0.02f, 0.11f, 0.1f});

    SceneNode* other = holder.add_child(std::make_unique<SceneNode>());
    other->set_mesh(MeshShapes::box({0.02f, 0.02f, 0.02f}));
    other->set_position({0.5f, 0, 0});
    // The second box reaches 0.5 + 0.01 in x; the y and z limits still come from the first, so the
    // result is a union.
    expect_near(holder.subtree_bounds()->max, {0.51f, 0.11f, 0.1f});
}

TEST(SceneNodeClone, CopiesTransformsAndLabelsAndSharesMeshes) {
    SceneNode model(QStringLiteral("Model"));
    SceneNode* rotor = model.add_child(std::make_unique<SceneNode>(QStringLiteral("Rotor")));
    rotor->set_position({0, 0.1f, 0});
    rotor->set_mesh(MeshShapes::sphere(0.01f));
    rotor->set_material(std::make_shared<Material>());
    rotor->set_layers(Layer::PICK);
    auto* label = model.add_child(std::make_unique<LabelNode>(QStringLiteral("Label")));
    label->set_text(QStringLiteral("P1 · 45°"));
    label->set_screen_offset({0, -12});
    label->set_priority(2);
    label->set_min_text_pixels(13.0f);
    label->set_leader_anchor({0, 0.05f, 0});

    const std::unique_ptr<SceneNode> copy = model.clone();
    SceneNode* copied_rotor = copy->find(u"Rotor");
    ASSERT_NE(copied_rotor, nullptr);
    EXPECT_NE(copied_rotor, rotor);
    EXPECT_EQ(copied_rotor->mesh(), rotor->mesh());
    // The material is shared as well as the mesh, so editing it through one copy shows in both.
    EXPECT_EQ(copied_rotor->material(), rotor->material());
    EXPECT_EQ(copied_rotor->layers(), Layer::PICK);
    // Transforms are the copy's own: moving its rotor must not move the model's.
    copied_rotor->set_position({1, 1, 1});
    expect_near(rotor->position(), {0, 0.1f, 0});
    // The cast succeeds only if cloning kept the label's own type, even though clone was called on
    // a plain SceneNode.
    const auto* copied_label = dynamic_cast<const LabelNode*>(copy->find(u"Label"));
    ASSERT_NE(copied_label, nullptr);
    EXPECT_EQ(copied_label->text(), label->text());
    EXPECT_EQ(copied_label->screen_offset(), label->screen_offset());
    EXPECT_EQ(copied_label->priority(), 2);
    EXPECT_FLOAT_EQ(copied_label->min_text_pixels(), 13.0f);
    EXPECT_EQ(copied_label->leader_anchor(), label->leader_anchor());
}

TEST(SceneNodeStats, NodesAndMeshesCountWhileAlive) {
    // The count is shared by the whole process, so only differences from this starting value are
    // checked.
    const qint64 before = RenderStats::scene_nodes();
    {
        Tree t;
        // Root and its six descendants.
        EXPECT_EQ(RenderStats::scene_nodes() - before, 7);
        t.c->set_mesh(MeshShapes::box({1, 1, 1}));
        // The counter includes meshes, so the new box adds one without a new node.
        EXPECT_EQ(RenderStats::scene_nodes() - before, 8);
        t.d->set_mesh(t.c->mesh()); // shared, still one mesh
        EXPECT_EQ(RenderStats::scene_nodes() - before, 8);
        // The returned unique_ptr is discarded, which destroys D and its rotor at once: 8 − 2 = 6.
        // The mesh still counts because C holds it.
        t.root.take_child(t.d); // dropped with its child and its share of the mesh
        EXPECT_EQ(RenderStats::scene_nodes() - before, 6);
    }
    EXPECT_EQ(RenderStats::scene_nodes(), before);
}
