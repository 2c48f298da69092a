// Updates of the state widgets as they run while the reader drags, each judged against a 2 ms
// budget (x_budget = time of one update ÷ 2 ms), and the build-time work that no drag repeats:
// the 37 × 37 engine grid of the coincidence map and its redraw after a resize.
#include "bench_support.h"

#include "ui/widgets/apple_evolution.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widgets/coincidence_model.h"
#include "ui/widgets/coincidence_widget.h"
#include "ui/widget_kit/dial.h"
#include "ui/widgets/eraser_widget.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widgets/probability_bars.h"
#include "ui/widgets/slit_pattern.h"
#include "ui/widgets/tensor_widget.h"
#include "ui/widgets/vector_playground.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <functional>
#include <memory>

namespace {

constexpr double BUDGET_MS = 2.0;

// The widget is configured and sized before it is shown, and the event pass then delivers the
// pending layout, show and paint events. Callers can therefore read the final sizes of child
// widgets, and this first build stays out of the timed steps. The caller owns the result; children
// found with findChild live only as long as it does.
template <class W>
std::unique_ptr<W> shown(const QVariantMap& params) {
    auto w = std::make_unique<W>();
    w->configure(params);
    w->resize(800, 420);
    w->show();
    QApplication::processEvents();
    return w;
}

// Runs `step(i)` once per iteration and reports one step against the budget.
void timed(benchmark::State& state, const std::function<void(int)>& step, double budget_ms = BUDGET_MS) {
    // No call in this program passes a budget, so the grid and the resize redraw are also judged
    // against 2 ms.
    bench::judge(state, budget_ms, step);
}

// A Qt move event names no causing button, so the held left button appears only in the buttons
// state, which makes this a drag rather than a hover. sendEvent runs the handler before it
// returns, so its work falls inside the timed step.
void move_to(QWidget* target, QPointF pos) {
    QMouseEvent e(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void press_at(QWidget* target, QPointF pos) {
    QMouseEvent e(QEvent::MouseButtonPress, pos, target->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// The parity of i picks the end: even steps set b, odd steps set a. Consecutive steps thus change
// the value, where a repeated one could leave the widget with nothing to update.
void slide(WidgetKit::Slider* s, int a, int b, int i) { s->setValue(i % 2 ? a : b); }

void BM_VectorPlaygroundDrag(benchmark::State& state) {
    const auto w = shown<VectorPlayground>({{"mode", "basis_change"}});
    auto* canvas = w->findChild<WidgetKit::Canvas*>("canvas");
    const QPointF o = VectorPlaygroundModel::geometry(canvas->size(), 1, 0).origin;
    // The press is sent once, before timing, so that the moves arrive as a drag already under way;
    // they then jump 80 pixels vertically, between 40 above and 40 below the origin.
    press_at(canvas, o + QPointF(80, -10));
    timed(state, [&](int i) { move_to(canvas, o + QPointF(80, i % 2 ? -40 : 40)); });
}

void BM_ProbabilityBarsRescale(benchmark::State& state) {
    QVariantList labels;
    for (int i = 0; i < 6; ++i)
        labels << QString(QChar('A' + i));
    const auto w = shown<ProbabilityBars>({{"labels", labels}});
    auto* s = w->findChild<WidgetKit::Slider*>("amplitude_0");
    timed(state, [&](int i) { slide(s, 300, 1700, i); });
}

void BM_TensorSlider(benchmark::State& state) {
    const auto w = shown<TensorWidget>({});
    auto* s = w->findChild<WidgetKit::Slider*>("left_angle");
    timed(state, [&](int i) { slide(s, 20, 200, i); });
}

void BM_AppleSlider(benchmark::State& state) {
    const auto w = shown<AppleEvolution>({});
    auto* s = w->findChild<WidgetKit::Slider*>("t");
    timed(state, [&](int i) { slide(s, 10, 90, i); });
}

void BM_SlitPatternSlider(benchmark::State& state) {
    const auto w = shown<SlitPattern>({{"slits", 6}});
    auto* s = w->findChild<WidgetKit::Slider*>("separation");
    timed(state, [&](int i) { slide(s, 20, 60, i); });
}

void BM_CoincidenceMapDrag(benchmark::State& state) {
    const auto w = shown<CoincidenceWidget>({});
    auto* map = w->findChild<WidgetKit::Canvas*>("map");
    const QRectF square = CoincidenceModel::map_rect(map->size());
    press_at(map, square.center());
    // Steps alternate 30 pixels left and right of the centre, 10 below it, so the pointer travels
    // 60 pixels each time.
    timed(state, [&](int i) { move_to(map, square.center() + QPointF(i % 2 ? 30 : -30, 10)); });
}

void BM_EraserDialDrag(benchmark::State& state) {
    const auto w = shown<EraserWidget>({{"entangled", true}});
    auto* dial = w->findChild<WidgetKit::Dial*>("p1");
    // The geometry is taken at the dial's current angle so that the press lands on the handle. Its
    // centre and radius serve every later move, which holds because the dial is not resized
    // meanwhile.
    const auto g = WidgetKit::Dial::geometry(dial->size(), dial->angle());
    press_at(dial, g.handle);
    timed(state,
          [&](int i) { move_to(dial, g.centre + g.radius * WidgetKit::direction(i % 2 ? 30.0 : 60.0)); });
}

// Build-time only: every grid point is one pair system.
void BM_CoincidenceGrid(benchmark::State& state) {
    // DoNotOptimize keeps the otherwise unused grid from being optimised away.
    timed(state, [](int) { benchmark::DoNotOptimize(CoincidenceModel::grid()); });
}

// A redraw after a resize: the cached grid image is only rescaled.
void BM_CoincidenceRedrawOnResize(benchmark::State& state) {
    const auto w = shown<CoincidenceWidget>({});
    auto* map = w->findChild<WidgetKit::Canvas*>("map");
    // The image keeps the map's initial size while the map alternates between two others; painting
    // beyond its edges is clipped.
    QImage target(map->size(), QImage::Format_ARGB32_Premultiplied);
    timed(state, [&](int i) {
        map->resize(i % 2 ? QSize(520, 380) : QSize(480, 360));
        // The painter is local to the step, so it has finished with the image before the next step
        // opens another on it.
        QPainter p(&target);
        map->render(&p);
    });
}

} // namespace

BENCHMARK(BM_VectorPlaygroundDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbabilityBarsRescale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TensorSlider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppleSlider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlitPatternSlider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoincidenceMapDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EraserDialDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoincidenceGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoincidenceRedrawOnResize)->Unit(benchmark::kMicrosecond);

// The registrations above only record functions before main starts; the widgets are made when the
// benchmarks run, because a QWidget needs an existing QApplication.
int main(int argc, char** argv) { return bench::qt_main(argc, argv); }
