// The agreement numbers of a scan: one fringe fit on 41 points with its χ², p-value and fitted
// visibility, against a budget of 0.2 ms. Prints budget_ratio (below 1 is within budget).

#include "engine/orvane_random.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_stats.h"
#include "engine/orvane_system.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double BUDGET_S = 0.2e-3;

void BM_FringeFit41(benchmark::State& state) {
    OrvaneScreen screen;
    screen.set_double_slit(808e-9, 100e-6, 400e-6, 0.5, "A", "B");
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    const auto profile = system.screen_profile("path", screen, OrvaneScreen::linspace(0.003, 41), {});
    OrvaneRandom dice(7);
    std::vector<double> counts;
    for (std::size_t i = 0; i < profile->intensity().size(); ++i)
        counts.push_back(double(dice.poisson(1000.0 * profile->intensity()[i] + 30.0)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            orvane::fit_fringes(profile->incoherent(), profile->intensity(), counts, profile->visibility()));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["budget_ratio"] = spent.count() / double(state.iterations()) / BUDGET_S;
}
BENCHMARK(BM_FringeFit41);

} // namespace

BENCHMARK_MAIN();
