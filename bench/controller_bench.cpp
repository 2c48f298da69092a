// One controller rebuild of the experiment chains. The delayed-choice rebuild with its two
// 481-point profiles (the slit lab's finish work) is judged against a 1 ms budget.
// BM_RebuildPolarizerChain/N rebuilds a laser, N polarizers and a detector; the Shown variant
// also reads every snapshot's state text, as the state panel does. Their fitted growth
// exponents are printed at the end.
#include "engine/orvane_screen.h"
#include "lab/lab_controller.h"
#include "lab/optics/beam_splitter_cube.h"
#include "lab/optics/berek.h"
#include "lab/optics/detector.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/mirror.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/optics/spdc_source.h"

#include "growth_report.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr double BUDGET_MS = 1.0;

class Lab {
public:
    template <class Kind, class... Args>
    Kind* add(const char* pol, Args&&... args) {
        auto owned = std::make_unique<Kind>(std::forward<Args>(args)...);
        Kind* kind = owned.get();
        if (pol)
            kind->ctx_overrides.pol = pol;
        controller.add(kind);
        m_parts.push_back(std::move(owned));
        return kind;
    }

    std::vector<std::unique_ptr<Apparatus>> m_parts; // outlive the controller
    LabController controller;
};

// The polarizer lab as it opens: P1 in at 0°, P2 and P3 out; `all_in` puts them in.
void build_exp1(Lab& lab, bool all_in) {
    lab.add<Optics::Laser>(nullptr, 405.0, 45.0, QStringLiteral("LASER"), 1159.0);
    lab.add<Optics::Lens>(nullptr, QStringLiteral("L1"), 500.0);
    lab.add<Optics::Polarizer>(nullptr, QStringLiteral("P1"), 0.0);
    auto* p2 = lab.add<Optics::Polarizer>(nullptr, QStringLiteral("P2"), 45.0);
    auto* p3 = lab.add<Optics::Polarizer>(nullptr, QStringLiteral("P3"), 90.0);
    lab.add<Optics::Detector>(nullptr, QStringLiteral("D1"));
    p2->set_param(QStringLiteral("enabled"), all_in, false);
    p3->set_param(QStringLiteral("enabled"), all_in, false);
}

// The delayed-choice eraser: pump line, crystal, marked slits with the eraser on the signal,
// the basis-choice polarizer on the idler. Twenty apparatus.
void build_delayed_choice(Lab& lab) {
    lab.controller.ctx.pol = "pump";
    lab.add<Optics::Laser>(nullptr, 405.0, 0.0);
    lab.add<Optics::BeamSplitterCube>(nullptr);
    lab.add<Optics::HalfWavePlate>(nullptr, QStringLiteral("λ/2"), 0.0);
    lab.add<Optics::Lens>(nullptr, QStringLiteral("L1"), 100.0);
    lab.add<Optics::Lens>(nullptr, QStringLiteral("L2"), 25.0);
    lab.add<Optics::Mirror>(nullptr, QStringLiteral("M1"), 0.0);
    lab.add<Optics::Mirror>(nullptr, QStringLiteral("M2"), 0.0);
    lab.add<Optics::Lens>(nullptr, QStringLiteral("L3"), 250.0);
    lab.add<Optics::HalfWavePlate>(nullptr, QStringLiteral("λ/2 pump"), 22.5);
    lab.add<Optics::Berek>(nullptr);
    lab.add<Optics::SPDCSource>(nullptr);
    lab.add<Optics::Lens>("pol1", QStringLiteral("L4"), 500.0);
    lab.add<Optics::SlitMask>("pol1");
    lab.add<Optics::Polarizer>("pol1", QStringLiteral("PA"), 90.0, Query{.is = {{"path", "A"}}},
                               QStringLiteral("polarizer_film"));
    lab.add<Optics::Polarizer>("pol1", QStringLiteral("PB"), 0.0, Query{.is = {{"path", "B"}}},
                               QStringLiteral("polarizer_film"));
    lab.add<Optics::Polarizer>("pol1", QStringLiteral("P1"), 45.0);
    lab.add<Optics::ScanningDetector>("pol1", QStringLiteral("D1"), 2.0);
    lab.add<Optics::Lens>("pol2", QStringLiteral("L5"), 500.0);
    lab.add<Optics::Polarizer>("pol2", QStringLiteral("P2"), 45.0);
    lab.add<Optics::Detector>("pol2", QStringLiteral("D2"))->extra_alive = {"idler_path"};
}

// What the slit lab derives at every rebuild: singles and coincidence profiles over 481
// positions, each averaged over the detector slit, with their rate scales.
QVariantMap slit_finish(const LabController& controller, const OrvaneSystem& system, const LabContext& ctx) {
    OrvaneScreen screen;
    screen.set_double_slit(810e-9, 200e-6, 400e-6, 0.32, "A", "B");
    const std::vector<double> ys = OrvaneScreen::linspace(0.002, 481);
    const double w = 200e-6;
    const Query singles{.alive = {"pol1"}};
    const Query coincidences{.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}};
    QVariantMap result;
    for (const auto& [key, query] :
         {std::pair{"singles_scale", singles}, std::pair{"coinc_scale", coincidences}}) {
        const auto profile = system.screen_profile(ctx.path, screen, ys, query);
        if (!profile)
            return {};
        const OrvaneProfile seen = profile->box_convolve(w);
        result[QString::fromLatin1(key)] =
            seen.rate_scale(w, controller.rate_scale() * system.probability(query));
    }
    return result;
}

// Runs `rebuild` for the benchmark's iterations and reports the time of one against the budget
// (below 1 is within it).
template <class Fn>
void run(benchmark::State& state, Fn rebuild) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        rebuild();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["x_budget"] = spent.count() / double(state.iterations()) / BUDGET_MS;
}

void BM_RebuildExp1(benchmark::State& state) {
    Lab lab;
    build_exp1(lab, state.range(0) != 0);
    run(state, [&lab] {
        lab.controller.rebuild();
        benchmark::DoNotOptimize(lab.controller.snapshots().back().alive);
    });
}
BENCHMARK(BM_RebuildExp1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RebuildDelayedChoice(benchmark::State& state) {
    Lab lab;
    build_delayed_choice(lab);
    if (state.range(0) != 0) {
        lab.controller.finish_hook = [&lab](const OrvaneSystem& s, const LabContext& ctx) {
            return slit_finish(lab.controller, s, ctx);
        };
    }
    lab.controller.rebuild();
    if (state.range(0) != 0 && !lab.controller.result().contains(QStringLiteral("coinc_scale")))
        state.SkipWithError("the engine gave no profile");
    run(state, [&lab] {
        lab.controller.rebuild();
        benchmark::DoNotOptimize(lab.controller.result());
    });
}
BENCHMARK(BM_RebuildDelayedChoice)->ArgName("with_profiles")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A laser at 0°, n polarizers turned in equal steps to 90°, a detector.
void build_polarizer_chain(Lab& lab, int n) {
    lab.add<Optics::Laser>(nullptr, 405.0, 0.0);
    for (int k = 1; k <= n; ++k)
        lab.add<Optics::Polarizer>(nullptr, QStringLiteral("P%1").arg(k), 90.0 * k / n);
    lab.add<Optics::Detector>(nullptr, QStringLiteral("D1"));
}

void run_polarizer_chain(benchmark::State& state, bool shown) {
    Lab lab;
    build_polarizer_chain(lab, int(state.range(0)));
    for (auto _ : state) {
        lab.controller.rebuild();
        if (shown)
            for (const Snapshot& snapshot : lab.controller.snapshots())
                benchmark::DoNotOptimize(snapshot.ket.size());
        benchmark::DoNotOptimize(lab.controller.snapshots().back().alive);
    }
}

void BM_RebuildPolarizerChain(benchmark::State& state) { run_polarizer_chain(state, false); }
BENCHMARK(BM_RebuildPolarizerChain)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMicrosecond);

void BM_RebuildPolarizerChainShown(benchmark::State& state) { run_polarizer_chain(state, true); }
BENCHMARK(BM_RebuildPolarizerChainShown)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GrowthReporter reporter({"BM_RebuildPolarizerChain", "BM_RebuildPolarizerChainShown"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
