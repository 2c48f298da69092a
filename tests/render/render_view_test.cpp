// Frames drawn by a real RenderView (under Xvfb in the test run), read back as images.
#include "render/label_node.h"
#include "render/mesh_shapes.h"
#include "render/render_stats.h"
#include "render/render_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuaternion>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const QColor BACKGROUND(20, 30, 60);

std::shared_ptr<Material> surface(const QColor& albedo) {
    auto m = std::make_shared<Material>();
    m->albedo = albedo;
    m->roughness = 0.6f;
    return m;
}

// A 320×240 view: a floor, a red box at the centre, a key light from above, the camera in front.
class RenderViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        gpu_bytes_at_start = RenderStats::gpu_bytes();
        nodes_at_start = RenderStats::scene_nodes();
        view = make_view();
        view->show();
        QApplication::processEvents();
        // A new view's first picture is a preview without shadows or glow; whether Qt has drawn
        // it by now depends on the window system, so spend it here and every test sees full ones.
        view->grabFramebuffer();
    }

    // A 320×240 view of the scene, not yet shown.
    std::unique_ptr<RenderView> make_view() {
        auto made = std::make_unique<RenderView>();
        made->resize(320, 240);
        Scene& s = made->scene();
        s.environment().background = BACKGROUND;
        DirectionalLight key;
        key.direction = DirectionalLight::direction_from_degrees(-90.0f, 0.0f);
        key.energy = 2.0f;
        key.shadow = true;
        s.directional_lights() = {key};
        floor = add(s, MeshShapes::plane({4, 4}), surface(QColor(180, 180, 180)), {0, 0, 0});
        box = add(s, MeshShapes::box({0.4f, 0.4f, 0.4f}), surface(QColor(220, 30, 30)), {0, 0.6f, 0});
        box->set_layers(Layer::VISIBLE | Layer::PICK);
        box->set_pick_box(box->mesh()->bounds());
        s.camera().set_position({0, 1.2f, 2.4f});
        s.camera().look_at({0, 0.4f, 0});
        return made;
    }

    static SceneNode* add(Scene& scene, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m,
                          const QVector3D& at) {
        auto node = std::make_unique<SceneNode>();
        node->set_mesh(std::move(mesh));
        node->set_material(std::move(m));
        node->set_position(at);
        return scene.root().add_child(std::move(node));
    }
    SceneNode* add(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m, const QVector3D& at) {
        return add(view->scene(), std::move(mesh), std::move(m), at);
    }

    QImage frame(const RenderQuality& quality) {
        view->set_quality(quality);
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // Where a world point shows in the frame.
    QPoint pixel_of(const QVector3D& world) {
        view->ray_at({}); // the camera learns the view's size
        const QVector3D p = view->scene().camera().project(world);
        return {int(p.x()), int(p.y())};
    }

    static int brightness(const QImage& image, const QPoint& p) {
        const QColor c = image.pixelColor(p);
        return c.red() + c.green() + c.blue();
    }

    qint64 gpu_bytes_at_start = 0;
    qint64 nodes_at_start = 0;
    std::unique_ptr<RenderView> view;
    SceneNode* floor = nullptr;
    SceneNode* box = nullptr;
};

const RenderQuality TIERS[] = {RenderQuality::tier(0), RenderQuality::tier(1), RenderQuality::tier(2)};

} // namespace

TEST_F(RenderViewTest, EveryTierShowsTheBackgroundExactlyAndTheLitBox) {
    floor->set_visible(false);
    for (const RenderQuality& q : TIERS) {
        SCOPED_TRACE(q.msaa);
        const QImage image = frame(q);
        ASSERT_EQ(image.size(), QSize(320, 240));
        const QColor corner = image.pixelColor(4, 4);
        EXPECT_NEAR(corner.red(), BACKGROUND.red(), 2);
        EXPECT_NEAR(corner.green(), BACKGROUND.green(), 2);
        EXPECT_NEAR(corner.blue(), BACKGROUND.blue(), 2);
        // The box's top faces the light: bright and red.
        const QColor top = image.pixelColor(pixel_of({0, 0.8f, 0.05f}));
        EXPECT_GT(top.red(), 150);
        EXPECT_LT(top.green(), top.red() / 3);
    }
}

TEST_F(RenderViewTest, KeyLightShadowDarkensTheFloorUnderTheBoxOnlyWithShadowsOn) {
    const QPoint under = pixel_of({0, 0, 0.1f});
    const QPoint open = pixel_of({0.9f, 0, 0.1f});
    RenderQuality q = RenderQuality::tier(1);
    const QImage shadowed = frame(q);
    q.shadows = false;
    const QImage unshadowed = frame(q);
    EXPECT_LT(brightness(shadowed, under), brightness(unshadowed, under) / 2);
    EXPECT_NEAR(brightness(shadowed, open), brightness(unshadowed, open), 6);
    EXPECT_NEAR(brightness(shadowed, under), brightness(shadowed, open) / 4, brightness(shadowed, open) / 4);
}

TEST_F(RenderViewTest, EmissiveSurfacesGlowBeyondTheirEdgeOnlyWithGlowOn) {
    auto light = std::make_shared<Material>();
    light->emission = QColor(150, 70, 255);
    light->emission_energy = 12.0f;
    add(MeshShapes::sphere(0.05f), light, {-0.7f, 0.6f, 0.5f});
    const QPoint centre = pixel_of({-0.7f, 0.6f, 0.5f});
    const QPoint beside = centre + QPoint(0, -12);
    RenderQuality q = RenderQuality::tier(1);
    const QImage glowing = frame(q);
    q.glow = false;
    const QImage plain = frame(q);
    EXPECT_GT(brightness(glowing, beside), brightness(plain, beside) + 30);
    EXPECT_GT(glowing.pixelColor(centre).blue(), 240);
}

TEST_F(RenderViewTest, LabelsIgnoreDepthAndMoveByTheirScreenOffset) {
    auto* label = view->scene().root().add_child(std::make_unique<LabelNode>());
    label->set_text(QStringLiteral("██"));
    label->set_color(QColor(40, 255, 40));
    label->set_outline_size(2);
    label->set_size_mode(LabelNode::SizeMode::Screen);
    label->set_position({0, 0.6f, -0.5f}); // behind the box
    const QPoint centre = pixel_of({0, 0.6f, -0.5f});
    const auto green = [](const QColor& c) { return c.green() > 200 && c.red() < 120; };
    EXPECT_TRUE(green(frame(RenderQuality::tier(1)).pixelColor(centre)));
    label->set_screen_offset({80, 0});
    const QImage moved = frame(RenderQuality::tier(1));
    EXPECT_FALSE(green(moved.pixelColor(centre)));
    EXPECT_TRUE(green(moved.pixelColor(centre + QPoint(80, 0))));
}

// A pale card tilted 20° in the view, unshaded, so that each pixel is either card, background
// or, where anti-aliasing has worked, a blend of the two along its slanted edges.
TEST_F(RenderViewTest, AntiAliasingBlendsSlantedEdgesAndLeavesFlatAreasAlone) {
    floor->set_visible(false);
    box->set_visible(false);
    auto card = surface(QColor(230, 230, 230));
    card->unshaded = true;
    SceneNode* node = add(MeshShapes::box({0.8f, 0.5f, 0.01f}), card, {0, 0.4f, 0});
    node->set_rotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 20.0f) *
                       QQuaternion::fromAxisAndAngle(1, 0, 0, -18.0f)); // faces the camera
    const QColor pale = frame(RenderQuality{}).pixelColor(pixel_of({0, 0.4f, 0}));
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <=
               12;
    };
    // Pixels that are neither the card nor the background, and card pixels touching background.
    const auto count = [&](const QImage& image, int& blended, int& edge) {
        blended = edge = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (!near(c, pale) && !near(c, BACKGROUND))
                    ++blended;
                else if (near(c, pale) && (near(image.pixelColor(x + 1, y), BACKGROUND) ||
                                           near(image.pixelColor(x - 1, y), BACKGROUND) ||
                                           near(image.pixelColor(x, y + 1), BACKGROUND) ||
                                           near(image.pixelColor(x, y - 1), BACKGROUND)))
                    ++edge;
            }
    };
    int hard_blended = 0, hard_edge = 0;
    count(frame(RenderQuality{}), hard_blended, hard_edge);
    ASSERT_GT(hard_edge, 200); // the card's outline
    EXPECT_LT(hard_blended, hard_edge / 20);

    struct Case {
        const char* name;
        RenderQuality quality;
    };
    RenderQuality filtered;
    filtered.fxaa = true;
    RenderQuality multisampled;
    multisampled.msaa = 4;
    RenderQuality medium = RenderQuality::tier(1);
    medium.glow = false; // glow would brighten the card itself
    for (const Case& c : {Case{"edge filter", filtered}, Case{"4x MSAA", multisampled},
                          Case{"low tier", RenderQuality::tier(0)}, Case{"medium tier", medium}}) {
        SCOPED_TRACE(c.name);
        const QImage image = frame(c.quality);
        int blended = 0, edge = 0;
        count(image, blended, edge);
        EXPECT_GT(blended, hard_edge / 2);
        // Smoothing stays at the outline: the card's middle and the far background are untouched.
        EXPECT_TRUE(near(image.pixelColor(pixel_of({0, 0.4f, 0})), pale));
        EXPECT_TRUE(near(image.pixelColor(4, 4), BACKGROUND));
        EXPECT_TRUE(near(image.pixelColor(image.width() - 5, image.height() - 5), BACKGROUND));
    }
}

TEST_F(RenderViewTest, CrowdedLabelsAreDrawnApartWithALeaderToTheOneMoved) {
    const auto make = [&](const QColor& colour, int priority) {
        auto* label = view->scene().root().add_child(std::make_unique<LabelNode>());
        label->set_text(QStringLiteral("██"));
        label->set_color(colour);
        label->set_outline_size(0);
        label->set_size_mode(LabelNode::SizeMode::Screen);
        label->set_position({0, 0.6f, 0});
        label->set_leader_anchor({0, 0.1f, 0});
        label->set_priority(priority);
        return label;
    };
    make(QColor(40, 255, 40), 0);
    const LabelNode* first = make(QColor(255, 40, 255), 1);
    const QPoint centre = pixel_of({0, 0.6f, 0});
    const QImage image = frame(RenderQuality::tier(1));
    const auto green = [](const QColor& c) { return c.green() > 200 && c.red() < 120; };
    const auto magenta = [](const QColor& c) { return c.red() > 200 && c.blue() > 200 && c.green() < 120; };
    // The first in rank holds the anchor; the other stands one step above, clear of it.
    EXPECT_TRUE(magenta(image.pixelColor(centre)));
    const int step = first->image().height();
    EXPECT_TRUE(green(image.pixelColor(centre - QPoint(0, step))));
    // In the gap between the two, the moved one's leader runs down towards its anchor: a thin
    // green line over the box, which shows beside it.
    const QPoint on_leader = centre - QPoint(0, step / 2 + 4);
    EXPECT_GT(image.pixelColor(on_leader).green(), image.pixelColor(on_leader + QPoint(8, 0)).green() + 60);
}

TEST_F(RenderViewTest, PickingThroughAPixelFindsTheBox) {
    EXPECT_EQ(view->pick(pixel_of({0, 0.6f, 0})), box);
    EXPECT_EQ(view->pick(QPointF(2, 2)), nullptr);
    EXPECT_EQ(view->pick(pixel_of({0, 0.6f, 0}), 1u << 5), nullptr); // a layer the box is not on
}

TEST_F(RenderViewTest, FrameCountersAndGpuBytesFollowTheView) {
    RenderStats::take_frame();
    frame(RenderQuality::tier(2));
    const FrameStats stats = RenderStats::take_frame();
    EXPECT_GE(stats.objects, 2);
    EXPECT_GE(stats.primitives, 12 + 2);
    EXPECT_GE(stats.draw_calls, 2);
    // At least the multisampled HDR colour and depth of 320×240 at 4 samples.
    EXPECT_GT(RenderStats::gpu_bytes() - gpu_bytes_at_start, 320 * 240 * 4 * (8 + 4));
    view.reset();
    EXPECT_EQ(RenderStats::gpu_bytes(), gpu_bytes_at_start);
    EXPECT_EQ(RenderStats::scene_nodes(), nodes_at_start);
}

// A view shows its first picture without shadows, glow or the edge filter, which on a software
// rasteriser cost as much as the rest of opening a lab, and draws the full one next by itself.
TEST_F(RenderViewTest, TheFirstPictureIsAPreviewAndTheFullOneFollowsByItself) {
    view.reset(); // draws nothing in between
    std::unique_ptr<RenderView> fresh = make_view();
    fresh->set_quality(RenderQuality::tier(1));
    std::vector<FrameStats> frames;
    // Qt may show the window again without a new picture: those swaps count nothing.
    QObject::connect(fresh.get(), &QOpenGLWidget::frameSwapped, [&frames] {
        if (const FrameStats drawn = RenderStats::take_frame(); drawn.draw_calls > 0)
            frames.push_back(drawn);
    });
    RenderStats::take_frame();
    fresh->show();
    QElapsedTimer clock;
    clock.start();
    while (frames.size() < 2 && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_GE(frames.size(), 2u);
    // The same objects, and in the full picture the draws of the shadow map (floor and box),
    // the glow's bright pass and its four blurs, and the edge filter's pass besides.
    EXPECT_GT(frames[0].objects, 0);
    EXPECT_EQ(frames[0].objects, frames[1].objects);
    EXPECT_EQ(frames[1].draw_calls - frames[0].draw_calls, 2 + 1 + 4 + 1);
}
