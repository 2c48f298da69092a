// The polarizer lab on screen at 1280×720 (software GL under Xvfb on this machine). Opening it
// as the application does, from its chapter's page in the main window, to its first frame
// (budget 400 ms): the first lab of the run at the quality the application picks for the
// machine, and later opens at tiers 0 and 1; "full_ms" is the time to the frame after it, the
// first with every pass of the tier. Opening it as a window of its own is timed too, for comparison
// with earlier runs. Then a steady frame (tier 1) of it and of the slit lab of experiment 2
// (with its glowing screen and results plot) against an empty frame of the same size (budget:
// ratio ≤ 2). The empty frame is a 3D view with nothing in its scene, drawn through the same
// passes of the same tier; a bare GL clear is measured too, for reference. A frame is one
// frame-loop step and the events that follow it until the window has shown the view's new
// picture, composed with the HUD.
// Each benchmark also reports "cpu_ms", the CPU time of the whole process (the GL driver's
// threads included) per step: on a busy machine the wall clock says more about the neighbours.
#include "bench_support.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "platform/frame_loop.h"
#include "render/gl_renderer_info.h"
#include "render/render_stats.h"
#include "render/render_view.h"
#include "shell/main_screen.h"
#include "shell/platform_window.h"
#include "shell/registration.h"
#include "shell/startup_options.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const QSize FRAME(1280, 720);

// A view that only clears.
class ClearView final : public QOpenGLWidget {
protected:
    void paintGL() override {
        QOpenGLExtraFunctions* gl = context()->extraFunctions();
        gl->glClearColor(0.03f, 0.03f, 0.06f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
};

// The application state from a progress file of its own: with quality `tier`, or with none
// chosen and the driver probed as the application starts (low on a software rasteriser).
struct Settings {
    static constexpr int MACHINE_DEFAULT = -1;
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    explicit Settings(int tier = 1) {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("progress.json")));
        if (file.open(QIODevice::WriteOnly))
            file.write(tier == MACHINE_DEFAULT
                           ? QByteArray("{}")
                           : QByteArray(R"({"settings":{"quality":)") + QByteArray::number(tier) + "}}");
        file.close();
        state = std::make_unique<AppState>(file.fileName());
        if (tier == MACHINE_DEFAULT)
            state->set_software_rendering(GlRendererInfo::is_software(GlRendererInfo::probe()));
    }
};

// Handles events until `view` has drawn and its window has shown the result; false when that
// takes longer than a few seconds.
bool until_shown(QOpenGLWidget& view) {
    bool swapped = false;
    const QMetaObject::Connection c =
        QObject::connect(&view, &QOpenGLWidget::frameSwapped, [&swapped] { swapped = true; });
    view.update();
    QElapsedTimer clock;
    clock.start();
    while (!swapped && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QObject::disconnect(c);
    return swapped;
}

bool frame(QOpenGLWidget& view) {
    FrameLoop::instance().step(1.0 / 60.0);
    return until_shown(view);
}

template <class Lab = Exp1Lab>
std::unique_ptr<Lab> open_lab(const QString& chapter = QStringLiteral("exp1")) {
    auto lab = std::make_unique<Lab>(ScreenContext{*AppState::instance(), ContentDB::instance()}, chapter);
    lab->resize(FRAME);
    lab->show();
    return lab;
}

// The CPU time of the whole process per iteration, as the counter "cpu_ms".
void count_cpu(benchmark::State& state, double spent_ms) {
    if (state.iterations() > 0)
        state.counters["cpu_ms"] = spent_ms / double(state.iterations());
}

// Opens a lab per iteration with `open` (which returns its view, and may hand over the lab to
// delete after the iteration) and times it to its first frame on screen; "full_ms" is the time
// to the frame after it, the first with every pass of the quality tier. `between` runs after
// each iteration, untimed.
template <class Open, class Between>
void time_opens(benchmark::State& state, Open&& open, Between&& between) {
    double cpu_ms = 0.0, full_ms = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpu_start = bench::process_cpu_ms();
        std::unique_ptr<QWidget> lab;
        RenderView* view = open(lab);
        const bool shown = view && until_shown(*view);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        cpu_ms += bench::process_cpu_ms() - cpu_start;
        if (!shown || RenderStats::take_frame().draw_calls == 0) {
            state.SkipWithError("the lab drew nothing");
            break;
        }
        until_shown(*view);
        full_ms += double(clock.nsecsElapsed()) / 1e6;
        lab.reset();
        FrameLoop::instance().step(0.0);
        between();
    }
    count_cpu(state, cpu_ms);
    if (state.iterations() > 0)
        state.counters["full_ms"] = full_ms / double(state.iterations());
}

// The lab as a window of its own.
void BM_OpenLabToFirstFrame(benchmark::State& state) {
    Settings settings;
    time_opens(
        state,
        [](std::unique_ptr<QWidget>& lab) {
            auto exp1 = open_lab();
            RenderView* view = exp1->view();
            lab = std::move(exp1);
            return view;
        },
        [] {});
}

template <class Lab>
void steady_frames(benchmark::State& state, const QString& chapter) {
    Settings settings;
    std::unique_ptr<Lab> lab = open_lab<Lab>(chapter);
    for (int i = 0; i < 30; ++i) // the camera settles at home
        frame(*lab->view());
    const double cpu_start = bench::process_cpu_ms();
    for (auto _ : state)
        if (!frame(*lab->view()))
            state.SkipWithError("no frame shown");
    count_cpu(state, bench::process_cpu_ms() - cpu_start);
}

void BM_SteadyLabFrame(benchmark::State& state) { steady_frames<Exp1Lab>(state, QStringLiteral("exp1")); }
void BM_SteadyExp2Frame(benchmark::State& state) { steady_frames<Exp2Lab>(state, QStringLiteral("exp2")); }
void BM_SteadyExp6Frame(benchmark::State& state) { steady_frames<Exp6Lab>(state, QStringLiteral("exp6")); }

void run_frames(benchmark::State& state, QOpenGLWidget& view) {
    view.resize(FRAME);
    view.show();
    frame(view);
    const double cpu_start = bench::process_cpu_ms();
    for (auto _ : state)
        if (!frame(view))
            state.SkipWithError("no frame shown");
    count_cpu(state, bench::process_cpu_ms() - cpu_start);
}

void BM_EmptyViewFrame(benchmark::State& state) {
    RenderView view;
    view.set_quality(RenderQuality::tier(1));
    run_frames(state, view);
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    ClearView view;
    run_frames(state, view);
}

// The lab as the application opens it: from the chapter's first page in the main window on
// screen (made as the application makes it, after probing the GL driver), by the route a lab
// button takes; each iteration returns to the page first, untimed.
void open_from_chapter(benchmark::State& state, int tier) {
    Settings settings(tier);
    AppState& app = *settings.state;
    state.SetLabel("tier " + std::to_string(app.quality()));
    app.go_chapter(QStringLiteral("exp1"), 0);
    MainScreen main_screen(app, StartupOptions{});
    if (!GlRendererInfo::probe().isEmpty())
        PlatformWindow::ready_for_3d(main_screen);
    main_screen.resize(FRAME);
    main_screen.show();
    main_screen.start();
    const auto settle = [&main_screen] {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000 &&
               !(main_screen.windowHandle() && main_screen.windowHandle()->isExposed()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int i = 0; i < 3; ++i) { // the page is drawn, the previous screen released
            FrameLoop::instance().step(1.0 / 60.0);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    };
    settle();
    time_opens(
        state,
        [&](std::unique_ptr<QWidget>&) {
            app.go_lab(QStringLiteral("exp1"));
            return main_screen.findChild<RenderView*>();
        },
        [&] {
            app.go_chapter(QStringLiteral("exp1"), 0);
            settle();
        });
}

void BM_OpenLabFromTheChapter(benchmark::State& state) { open_from_chapter(state, int(state.range(0))); }

// The first lab of the process, once, as the application opens it at the quality it starts
// with on this machine: what a reader waits for at the first start (nothing cached) and at
// later starts (shader programs cached by the driver and by Qt).
void BM_OpenFirstLabOfTheRun(benchmark::State& state) { open_from_chapter(state, Settings::MACHINE_DEFAULT); }

BENCHMARK(BM_OpenFirstLabOfTheRun)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLabToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLabFromTheChapter)
    ->UseManualTime()
    ->Iterations(5)
    ->ArgName("tier")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The GL work runs on the driver's threads: wall-clock time is what a frame costs.
BENCHMARK(BM_SteadyLabFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyExp2Frame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyExp6Frame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyViewFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnlyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::TimeReporter reporter;
    const auto ratios = [&reporter] {
        const auto full = [&reporter](const std::string& name) { return reporter.counter(name, "full_ms"); };
        const double first_open = reporter.time("BM_OpenFirstLabOfTheRun");
        if (first_open > 0.0)
            std::printf("first lab of the run to its first frame = %.0f ms, %.2f of the budget (400 ms); "
                        "to the full picture %.0f ms\n",
                        first_open, first_open / 400.0, full("BM_OpenFirstLabOfTheRun"));
        for (const char* tier : {"tier:0", "tier:1"}) {
            const std::string name = std::string("BM_OpenLabFromTheChapter/") + tier;
            if (const double t = reporter.time(name); t > 0.0)
                std::printf("later opens from the chapter, %s: first frame %.0f ms, full picture %.0f ms\n",
                            tier, t, full(name));
        }
        const double open = reporter.time("BM_OpenLabToFirstFrame");
        const double steady = reporter.time("BM_SteadyLabFrame");
        const double steady_exp2 = reporter.time("BM_SteadyExp2Frame");
        const double steady_exp6 = reporter.time("BM_SteadyExp6Frame");
        const double empty = reporter.time("BM_EmptyViewFrame");
        const double clear = reporter.time("BM_ClearOnlyFrame");
        if (open > 0.0)
            std::printf("open as a window of its own to first frame = %.0f ms, full picture %.0f ms\n", open,
                        full("BM_OpenLabToFirstFrame"));
        if (steady > 0.0 && empty > 0.0)
            std::printf("steady lab frame / empty frame = %.2f (budget <= 2.00)\n", steady / empty);
        if (steady_exp2 > 0.0 && empty > 0.0)
            std::printf("steady exp2 frame / empty frame = %.2f (budget <= 2.00)\n", steady_exp2 / empty);
        if (steady_exp6 > 0.0 && empty > 0.0)
            std::printf("steady exp6 frame / empty frame = %.2f (budget <= 2.00)\n", steady_exp6 / empty);
        if (steady > 0.0 && clear > 0.0)
            std::printf("steady lab frame / bare GL clear = %.2f (for reference)\n", steady / clear);
        const auto cpu = [&reporter](const char* name) { return reporter.counter(name, "cpu_ms"); };
        const double empty_cpu = cpu("BM_EmptyViewFrame");
        if (cpu("BM_OpenLabToFirstFrame") > 0.0)
            std::printf("open to first frame in CPU time of the whole process = %.0f ms\n",
                        cpu("BM_OpenLabToFirstFrame"));
        if (empty_cpu > 0.0)
            std::printf("in CPU time of the whole process: steady lab / empty %.2f, exp2 / empty %.2f, "
                        "exp6 / empty %.2f\n",
                        cpu("BM_SteadyLabFrame") / empty_cpu, cpu("BM_SteadyExp2Frame") / empty_cpu,
                        cpu("BM_SteadyExp6Frame") / empty_cpu);
    };
    bench::QtMain how;
    how.offscreen = false; // the lab draws with OpenGL
    how.reporter = &reporter;
    how.setup = register_everything;
    how.finish = ratios;
    return bench::qt_main(argc, argv, how);
}
