// One update of the Malus and phasor widgets' numbers: 182 fresh engine systems each (the
// current setting and a 181-sample curve), judged against a 0.2 ms budget. A drag runs one
// such update per pointer motion.
#include "ui/widget_kit/kit_slider.h"
#include "ui/widgets/malus_model.h"
#include "ui/widgets/malus_widget.h"
#include "ui/widgets/phasor_model.h"
#include "ui/widgets/phasor_widget.h"
#include "ui/widgets/polarizer_chain_model.h"

#include "bench_support.h"

#include <QApplication>

#include <utility>

namespace {

constexpr double BUDGET_MS = 0.2;

// Each update runs with a changing value, as a drag does.
template <class Update>
void judge(benchmark::State& state, Update&& update) {
    bench::judge(state, BUDGET_MS, std::forward<Update>(update));
}

void BM_MalusUpdate(benchmark::State& state) {
    judge(state, [&](int step) {
        const MalusModel::Values v = MalusModel::compute(45.0, step % 180);
        benchmark::DoNotOptimize(v.curve_y.data());
    });
}
BENCHMARK(BM_MalusUpdate)->Unit(benchmark::kMicrosecond);

void BM_PhasorUpdate(benchmark::State& state) {
    PhasorModel::Settings settings = PhasorModel::settings_from(
        state.range(0) == 0 ? QStringLiteral("single") : QStringLiteral("sum"), 405.0);
    judge(state, [&](int step) {
        PhasorModel::set_value(settings, 0.01 * (step % 200));
        const PhasorModel::Values v = PhasorModel::compute(settings);
        benchmark::DoNotOptimize(v.curve_y.data());
    });
}
BENCHMARK(BM_PhasorUpdate)->Arg(0)->Arg(1)->ArgName("sum")->Unit(benchmark::kMicrosecond);

// The chain's update is one system through three polarizers: far below any budget, measured
// so that a regression shows.
void BM_PolarizerChainUpdate(benchmark::State& state) {
    const std::vector<double> angles{0.0, 45.0, 90.0};
    for (auto _ : state) {
        const PolarizerChainModel::Values v = PolarizerChainModel::compute(angles, 45.0);
        benchmark::DoNotOptimize(v.final_probability);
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
