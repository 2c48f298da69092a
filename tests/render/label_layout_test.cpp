#include "render/label_layout.h"

#include "render/draw_list.h"
#include "render/scene.h"

#include <QtMath>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A camera 1 m in front of the origin, looking at it, over an 800×600 view.
class LabelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.camera().set_viewport({800, 600});
        place_camera(1.0f);
    }
    void place_camera(float distance) {
        scene.camera().set_position({0, 0, distance});
        scene.camera().look_at({0, 0, 0});
    }
    LabelNode* add(const QString& text, QVector3D at = {}, int priority = 0) {
        auto* label = scene.root().add_child(std::make_unique<LabelNode>(text));
        label->set_text(text);
        label->set_position(at);
        label->set_priority(priority);
        label->set_leader_anchor(at - QVector3D(0, 0.05f, 0));
        return label;
    }
    const std::vector<LabelLayout::Quad>& run(double dt = 0.0) {
        list.collect(scene);
        layout.update(scene.camera(), list.labels(), list.label_area(), dt);
        return layout.quads();
    }
    const LabelLayout::Quad* quad_of(const LabelNode* label) const {
        for (const LabelLayout::Quad& q : layout.quads())
            if (q.label == label)
                return &q;
        return nullptr;
    }

    Scene scene;
    DrawList list;
    LabelLayout layout;
};

} // namespace

TEST_F(LabelLayoutTest, WorldSizedLabelsStayReadableFarAwayAndSharpNearby) {
    struct Case {
        const char* name;
        float distance;
        float min_text;
        double expected_scale; // of the image, on screen; < 0: the world size itself
    };
    const Case cases[] = {
        {"far, with a minimum: the readable size", 20.0f, 13.0f, 13.0 / 36.0},
        {"far, without a minimum: shrinks with distance", 20.0f, 0.0f, -1.0},
        {"middle: the world size", 0.5f, 13.0f, -1.0},
        {"close: never magnified", 0.05f, 13.0f, 1.0},
    };
    LabelNode* label = add(QStringLiteral("D1 · 1234"));
    const double image_height = label->image().height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place_camera(c.distance);
        label->set_min_text_pixels(c.min_text);
        ASSERT_EQ(run().size(), 1u);
        // 600 px over a 45° field of view: 724.26 px per metre at 1 m.
        const double world = label->pixel_size() * 300.0 / std::tan(qDegreesToRadians(22.5)) / c.distance;
        const double scale = c.expected_scale < 0 ? world : c.expected_scale;
        EXPECT_NEAR(layout.quads()[0].rect.height(), image_height * scale, 0.01);
        EXPECT_NEAR(layout.quads()[0].rect.center().x(), 400.0, 0.5);
    }
}

TEST_F(LabelLayoutTest, CrowdedLabelsStandApartTheFirstPointingBackAtItsApparatus) {
    LabelNode* lens = add(QStringLiteral("L1"), {0, 0, 0});
    LabelNode* detector = add(QStringLiteral("D1"), {0.005f, 0, 0}, 1);
    run();
    const LabelLayout::Quad* l = quad_of(lens);
    const LabelLayout::Quad* d = quad_of(detector);
    ASSERT_TRUE(l && d);
    EXPECT_FALSE(l->rect.intersects(d->rect));
    // The detector outranks the lens and keeps its place; the lens moved up, with a leader line
    // from its apparatus (below its anchor) to its rectangle's lower edge.
    EXPECT_NEAR(d->rect.center().y(), 300.0, 0.5);
    EXPECT_LT(l->rect.bottom(), d->rect.top());
    ASSERT_EQ(layout.leaders().size(), 1u);
    const LabelLayout::Leader& leader = layout.leaders()[0];
    EXPECT_GT(leader.from.y(), 300.0);
    EXPECT_NEAR(leader.to.y(), l->rect.bottom(), 1e-6);
    EXPECT_EQ(leader.color, lens->color());
}

TEST_F(LabelLayoutTest, CrowdedOutLabelFadesAndAHoveredOneFadesIn) {
    // Seven labels fill every slot about one point; an eighth has no place and is not drawn.
    std::vector<LabelNode*> labels;
    for (int i = 0; i < 8; ++i)
        labels.push_back(add(QStringLiteral("P%1").arg(i), {}, i < 7 ? 1 : 0));
    run();
    EXPECT_EQ(quad_of(labels[7]), nullptr);
    ASSERT_NE(quad_of(labels[6]), nullptr);
    const QRectF last_place = quad_of(labels[6])->rect;

    // Hovered, it outranks the others: it fades in, while the one it displaces fades out
    // where it stood.
    labels[7]->set_priority(2);
    const double half = LabelLayout::FADE_SECONDS / 2;
    run(half);
    ASSERT_TRUE(quad_of(labels[7]) && quad_of(labels[6]));
    EXPECT_NEAR(quad_of(labels[7])->alpha, 0.5, 1e-3);
    EXPECT_NEAR(quad_of(labels[6])->alpha, 0.5, 1e-3);
    EXPECT_EQ(quad_of(labels[6])->rect, last_place);
    run(half);
    EXPECT_NEAR(quad_of(labels[7])->alpha, 1.0, 1e-6);
    EXPECT_EQ(quad_of(labels[6]), nullptr);
    for (const LabelLayout::Quad& a : layout.quads())
        for (const LabelLayout::Quad& b : layout.quads())
            EXPECT_TRUE(&a == &b || !a.rect.intersects(b.rect))
                << a.label->text().toStdString() << " over " << b.label->text().toStdString();
}

TEST_F(LabelLayoutTest, LabelsBehindTheCameraOrWithoutTextAreNotDrawn) {
    add(QStringLiteral("behind"), {0, 0, 2});
    add(QString());
    LabelNode* seen = add(QStringLiteral("seen"));
    ASSERT_EQ(run().size(), 1u);
    EXPECT_EQ(run()[0].label, seen);
}

TEST_F(LabelLayoutTest, LabelsKeepToTheSceneLabelAreaWhereNoPanelCovers) {
    LabelNode* label = add(QStringLiteral("BS"));
    scene.set_label_area(QRectF(410, 0, 390, 600)); // a panel covers the left half
    ASSERT_EQ(run().size(), 1u);
    EXPECT_GE(run()[0].rect.left(), 410.0);
    // An apparatus well under the panel shows no label at all.
    label->set_position({-0.2f, 0, 0});
    EXPECT_TRUE(run(LabelLayout::FADE_SECONDS).empty());
}
