// A steady lab frame (table, fourteen apparatus, beams and labels) at 1280×720 in quality
// tier 1 on an offscreen context (software GL under Xvfb on this machine), against a bare
// clear of the target (budget: a ratio of at most 4) and an empty frame of the same size
// through the same passes, the floor of the passes themselves. Each costly pass is timed by
// leaving it out (budget: at most 10 ms each, on one core).
#include "bench_support.h"

#include "render/label_placement.h"
#include "render/model_library.h"
#include "render/renderer.h"
#include "showcase_scene.h"

#include <QFontDatabase>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

namespace {

const QSize FRAME(1280, 720);

// One GL context and a target like the widget's own framebuffer, for every benchmark.
struct Context {
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> target;

    Context() {
        QSurfaceFormat format;
        if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGL) {
            format.setVersion(3, 3);
            format.setProfile(QSurfaceFormat::CoreProfile);
        }
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        if (!context.create() || !context.makeCurrent(&surface))
            std::fprintf(stderr, "render_bench: no OpenGL context\n");
        target = std::make_unique<QOpenGLFramebufferObject>(FRAME);
    }
    QOpenGLExtraFunctions& gl() { return *context.extraFunctions(); }
};

// Made and destroyed by main(), inside the application's lifetime.
Context* g_context = nullptr;
Context& context() { return *g_context; }

struct Frame {
    Scene scene;
    ModelLibrary library;
    Renderer renderer;

    explicit Frame(bool with_models, const RenderQuality& quality = RenderQuality::tier(1)) {
        Showcase::set_up_lights(scene);
        if (with_models) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(36);
            Showcase::build(scene, library, Showcase::all_models(), font);
        }
        scene.camera().set_viewport(FRAME);
        Showcase::orbit(scene.camera(), {0.0f, 0.1f, 0.0f}, 1.5f, -28.0f, 24.0f);
        renderer.initialize();
        renderer.set_quality(quality);
    }
    ~Frame() { renderer.release(); }

    void draw() {
        renderer.render(scene, context().target->handle(), FRAME, 1.0f);
        context().gl().glFinish();
    }
};

void run_frames(benchmark::State& state, bool with_models,
                const RenderQuality& quality = RenderQuality::tier(1)) {
    Frame frame(with_models, quality);
    frame.draw(); // first frame: uploads and the shadow map
    for (auto _ : state)
        frame.draw();
}

void BM_LabFrame(benchmark::State& state) { run_frames(state, true); }
void BM_EmptyFrame(benchmark::State& state) { run_frames(state, false); }

// The lab frame with one of the costly passes left out: what each pass costs is the difference
// to the full frame of its tier.
enum Without { NOTHING, EDGE_FILTER, GLOW, SHADOWS };

void BM_LabFrameWithout(benchmark::State& state) {
    const int tier = int(state.range(0));
    RenderQuality quality = RenderQuality::tier(tier);
    switch (Without(state.range(1))) {
    case EDGE_FILTER:
        quality.fxaa = false;
        break;
    case GLOW:
        quality.glow = false;
        break;
    case SHADOWS:
        quality.shadows = false;
        break;
    case NOTHING:
        break;
    }
    run_frames(state, true, quality);
}

void BM_ClearOnly(benchmark::State& state) {
    QOpenGLExtraFunctions& gl = context().gl();
    context().target->bind();
    for (auto _ : state) {
        gl.glClearColor(0.03f, 0.03f, 0.06f, 1.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glFinish();
    }
}

// The placement of a crowded lab's labels (twenty, most of them about one spot, as in the
// entangled labs seen from afar), which runs once per frame: a small share of a frame.
void BM_LabelPlacement(benchmark::State& state) {
    std::vector<LabelPlacement::Box> boxes;
    for (int i = 0; i < 20; ++i) {
        LabelPlacement::Box box;
        box.anchor = QPointF(500.0 + 9.0 * (i % 7), 260.0 + 5.0 * (i % 3));
        box.size = QSizeF(70.0 + 4.0 * (i % 5), 22.0);
        box.priority = i % 4 == 0 ? 1 : 0;
        boxes.push_back(box);
    }
    const QRectF view(0.0, 100.0, 900.0, 240.0);
    for (auto _ : state) {
        const std::vector<LabelPlacement::Spot> spots = LabelPlacement::place(boxes, view);
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i].last = spots[i].placed ? LabelPlacement::Last::Shown : LabelPlacement::Last::Hidden;
            boxes[i].previous_slot = spots[i].slot;
        }
        benchmark::DoNotOptimize(spots.data());
    }
}

// The GL work runs on the driver's threads: wall-clock time is what a frame costs.
BENCHMARK(BM_LabFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnly)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelPlacement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabFrameWithout)
    ->ArgNames({"tier", "without"})
    ->Args({1, NOTHING})
    ->Args({1, EDGE_FILTER})
    ->Args({1, GLOW})
    ->Args({1, SHADOWS})
    ->Args({0, NOTHING})
    ->Args({0, EDGE_FILTER})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Context> gl;
    bench::TimeReporter reporter;
    const auto ratios = [&] {
        gl.reset();
        const double lab = reporter.time("BM_LabFrame");
        const double empty = reporter.time("BM_EmptyFrame");
        const double clear = reporter.time("BM_ClearOnly");
        if (lab > 0.0 && clear > 0.0)
            std::printf("lab frame / bare clear = %.2f (budget <= 4.00)\n", lab / clear);
        if (lab > 0.0 && empty > 0.0)
            std::printf("lab frame / empty frame through every pass = %.2f (the passes' own floor)\n",
                        lab / empty);
        const auto without = [&](int tier, Without left_out) {
            const std::string name = "BM_LabFrameWithout/tier:" + std::to_string(tier) +
                                     "/without:" + std::to_string(int(left_out));
            return reporter.time(name);
        };
        const double tier1 = without(1, NOTHING);
        if (tier1 > 0.0)
            std::printf(
                "tier 1: %.1f ms, edge filter %+.1f ms, glow %+.1f ms, shadows %+.1f ms (budget: each pass "
                "<= 10 ms)\n",
                tier1, tier1 - without(1, EDGE_FILTER), tier1 - without(1, GLOW),
                tier1 - without(1, SHADOWS));
        const double tier0 = without(0, NOTHING);
        if (tier0 > 0.0)
            std::printf("tier 0: %.1f ms, edge filter %+.1f ms (budget <= 10 ms)\n", tier0,
                        tier0 - without(0, EDGE_FILTER));
    };
    const auto make_context = [&gl] {
        gl = std::make_unique<Context>();
        g_context = gl.get();
    };
    bench::QtMain how;
    how.offscreen = false; // OpenGL
    how.setup = make_context;
    how.reporter = &reporter;
    how.finish = ratios;
    return bench::qt_main(argc, argv, how);
}
