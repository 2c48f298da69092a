// Textured materials drawn by a real RenderView (under Xvfb in the test run): texture
// coordinates, colour and emission maps, and in-place updates of a changed texture.
#include "render/mesh_shapes.h"
#include "render/render_stats.h"
#include "render/render_view.h"
#include "render/texture.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A 2 × 2 texture: red and green on the top row, blue and white below.
std::shared_ptr<Texture> quadrants() {
    auto t = std::make_shared<Texture>(2, 2);
    t->set_pixel(0, 0, QColor(255, 0, 0));
    t->set_pixel(1, 0, QColor(0, 255, 0));
    t->set_pixel(0, 1, QColor(0, 0, 255));
    t->set_pixel(1, 1, QColor(255, 255, 255));
    return t;
}

enum class Dominant { Red, Green, Blue, White, Dark };

Dominant dominant(const QColor& c) {
    const int r = c.red(), g = c.green(), b = c.blue();
    if (r > 150 && g > 150 && b > 150)
        return Dominant::White;
    if (r > 120 && g < 60 && b < 60)
        return Dominant::Red;
    if (g > 120 && r < 60 && b < 60)
        return Dominant::Green;
    if (b > 120 && r < 60 && g < 60)
        return Dominant::Blue;
    return Dominant::Dark;
}

// A 2 m × 1.5 m rectangle facing the camera, on a black background, no lights, no glow.
class TexturedMaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        gpu_bytes_at_start = RenderStats::gpu_bytes();
        view = std::make_unique<RenderView>();
        view->resize(320, 240);
        view->set_quality(RenderQuality{});
        Scene& s = view->scene();
        s.environment().background = QColor(0, 0, 0);
        auto node = std::make_unique<SceneNode>();
        node->set_mesh(MeshShapes::rectangle({2.0f, 1.5f}));
        material = std::make_shared<Material>();
        material->unshaded = true;
        node->set_material(material);
        s.root().add_child(std::move(node));
        s.camera().set_position({0, 0, 3});
        s.camera().look_at({0, 0, 0});
        view->show();
        QApplication::processEvents();
    }

    QImage frame() { return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    QPoint pixel_of(const QVector3D& world) {
        view->ray_at({});
        const QVector3D p = view->scene().camera().project(world);
        return {int(p.x()), int(p.y())};
    }
    // The colours at the centres of the rectangle's four quarters: TL, TR, BL, BR.
    std::array<Dominant, 4> quarters() {
        const QImage image = frame();
        return {dominant(image.pixelColor(pixel_of({-0.5f, 0.375f, 0}))),
                dominant(image.pixelColor(pixel_of({0.5f, 0.375f, 0}))),
                dominant(image.pixelColor(pixel_of({-0.5f, -0.375f, 0}))),
                dominant(image.pixelColor(pixel_of({0.5f, -0.375f, 0})))};
    }

    qint64 gpu_bytes_at_start = 0;
    std::unique_ptr<RenderView> view;
    std::shared_ptr<Material> material;
};

using Q = std::array<Dominant, 4>;
constexpr Q UPRIGHT{Dominant::Red, Dominant::Green, Dominant::Blue, Dominant::White};

} // namespace

TEST_F(TexturedMaterialTest, ColourOrEmissionMapShowsTheImageUprightAcrossTheRectangle) {
    struct Case {
        const char* what;
        bool albedo_map, emission_map;
    };
    for (const Case& c : {Case{"albedo map", true, false}, Case{"emission map", false, true}}) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Texture> t = quadrants();
        material->albedo = c.albedo_map ? QColor(255, 255, 255) : QColor(0, 0, 0);
        material->emission = c.emission_map ? QColor(255, 255, 255) : QColor(0, 0, 0);
        material->albedo_texture = c.albedo_map ? t : nullptr;
        material->emission_texture = c.emission_map ? t : nullptr;
        EXPECT_EQ(quarters(), UPRIGHT);
    }
    // Without maps the colour is the material's alone.
    material->albedo_texture = nullptr;
    material->emission_texture = nullptr;
    material->albedo = QColor(0, 0, 0);
    material->emission = QColor(0, 0, 255);
    EXPECT_EQ(quarters(), (Q{Dominant::Blue, Dominant::Blue, Dominant::Blue, Dominant::Blue}));
}

TEST_F(TexturedMaterialTest, AChangedTextureIsUpdatedInPlaceAndReallocatedOnlyWhenItsSizeChanges) {
    const std::shared_ptr<Texture> t = quadrants();
    material->albedo_texture = t;
    material->emission_texture = t; // one texture in both roles is uploaded once
    material->albedo = QColor(0, 0, 0);
    material->emission = QColor(255, 255, 255);
    EXPECT_EQ(quarters(), UPRIGHT);
    const GpuTextureCache& cache = view->renderer().textures();
    EXPECT_EQ(cache.allocations(), 1);
    EXPECT_EQ(cache.updates(), 0);
    EXPECT_GE(RenderStats::gpu_bytes() - gpu_bytes_at_start, 2 * 2 * 4);

    // Swap the rows: the same GPU texture gets the new pixels.
    for (int x = 0; x < 2; ++x) {
        const QColor top = t->pixel(x, 0);
        t->set_pixel(x, 0, t->pixel(x, 1));
        t->set_pixel(x, 1, top);
    }
    t->mark_changed();
    EXPECT_EQ(quarters(), (Q{Dominant::Blue, Dominant::White, Dominant::Red, Dominant::Green}));
    EXPECT_EQ(cache.allocations(), 1);
    EXPECT_EQ(cache.updates(), 1);
    // An unchanged texture is not uploaded again.
    frame();
    EXPECT_EQ(cache.updates(), 1);

    t->resize(4, 4);
    frame();
    EXPECT_EQ(cache.allocations(), 2);

    // A texture nobody holds any more is freed.
    material->albedo_texture = nullptr;
    material->emission_texture = nullptr;
    frame();
    view.reset();
    EXPECT_EQ(RenderStats::gpu_bytes(), gpu_bytes_at_start);
}
