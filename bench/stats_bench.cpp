// The agreement numbers of a scan: one pattern fit on 41 points (rate, background, visibility,
// centre and slit width free, Poisson likelihood) with its χ², bootstrapped p-value and the
// visibility's likelihood interval, against a budget of 5 ms. Prints budget_ratio (below 1 is within budget).

#include "engine/orvane_pattern_fit.h"
#include "engine/orvane_random.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double BUDGET_S = 5e-3;

void BM_PatternFit41(benchmark::State& state) {
    OrvaneScreen screen;
    screen.set_double_slit(808e-9, 200e-6, 400e-6, 0.5, "A", "B");
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    orvane::PatternShape shape = *orvane::pattern_shape(system, "path", screen, 3e-3, {}, 200e-6);
    shape.rate_scale = 1000.0;
    shape.predicted_visibility = 0.94;
    std::vector<double> x, exposure(41, 1.0);
    for (int i = 0; i < 41; ++i)
        x.push_back(-3e-3 + 6e-3 * i / 40.0);
    const std::vector<double> rates = orvane::pattern_rates(shape, {1.0, 30.0, 0.85, 18e-6, 0.03}, x);
    OrvaneRandom dice(7);
    std::vector<double> counts;
    for (double r : rates)
        counts.push_back(double(dice.poisson(r)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(orvane::fit_pattern(shape, x, counts, exposure));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["budget_ratio"] = spent.count() / double(state.iterations()) / BUDGET_S;
}
BENCHMARK(BM_PatternFit41);

} // namespace

BENCHMARK_MAIN();
