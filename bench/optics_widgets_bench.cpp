// One update of the Malus and phasor widgets' numbers: 182 fresh engine systems each (the
// current setting and a 181-sample curve), judged against a 0.2 ms budget. A drag runs one
// such update per pointer motion.
#include "ui/widgets/kit_slider.h"
#include "ui/widgets/malus_model.h"
#include "ui/widgets/malus_widget.h"
#include "ui/widgets/phasor_model.h"
#include "ui/widgets/phasor_widget.h"
#include "ui/widgets/polarizer_chain_model.h"

#include "bench_support.h"

#include <QApplication>
#include <QVariantList>

#include <utility>

namespace {

constexpr double BUDGET_MS = 0.2;

// Each update runs with a changing value, as a drag does.
template <class Update>
void judge(benchmark::State& state, Update&& update) {
    bench::judge(state, BUDGET_MS, std::forward<Update>(update));
}

void BM_MalusUpdate(benchmark::State& state) {
    MalusModel model;
    model.set_params(45.0, 0.0);
    judge(state, [&](int step) {
        model.set_theta_p(step % 180);
        model.update();
        benchmark::DoNotOptimize(model.curve_y().data());
    });
}
BENCHMARK(BM_MalusUpdate)->Unit(benchmark::kMicrosecond);

void BM_PhasorUpdate(benchmark::State& state) {
    PhasorModel model;
    model.set_params(state.range(0) == 0 ? QStringLiteral("single") : QStringLiteral("sum"), 405.0);
    judge(state, [&](int step) {
        model.set_value(0.01 * (step % 200));
        model.update();
        benchmark::DoNotOptimize(model.curve_y().data());
    });
}
BENCHMARK(BM_PhasorUpdate)->Arg(0)->Arg(1)->ArgName("sum")->Unit(benchmark::kMicrosecond);

// The chain's update is one system through three polarizers: far below any budget, measured
// so that a regression shows.
void BM_PolarizerChainUpdate(benchmark::State& state) {
    PolarizerChainModel model;
    model.set_params(QVariantList{0.0, 45.0, 90.0}, 45.0, 3);
    for (auto _ : state) {
        model.update();
        benchmark::DoNotOptimize(model.final_probability());
    }
}
BENCHMARK(BM_PolarizerChainUpdate)->Unit(benchmark::kMicrosecond);

// The whole widget update as a drag runs it: the value fed through the slider, the engine
// work, the readouts, the plot's series and the redraw request (drawing itself is excluded).
template <class W>
void widget_update(benchmark::State& state, const QVariantMap& params, const char* slider, double scale) {
    W widget;
    widget.configure(params);
    widget.resize(800, 380);
    widget.show();
    auto* s = widget.template findChild<WidgetKit::Slider*>(slider);
    judge(state, [&](int step) { s->feed(scale * (step % 180)); });
}

void BM_MalusWidgetUpdate(benchmark::State& state) {
    widget_update<MalusWidget>(state, {}, "polarizer_slider", 1.0);
}
BENCHMARK(BM_MalusWidgetUpdate)->Unit(benchmark::kMicrosecond);

void BM_PhasorWidgetUpdate(benchmark::State& state) {
    widget_update<PhasorWidget>(state, {{"mode", state.range(0) == 0 ? "single" : "sum"}}, "value_slider",
                                0.01);
}
BENCHMARK(BM_PhasorWidgetUpdate)->Arg(0)->Arg(1)->ArgName("sum")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::qt_main(argc, argv); }
