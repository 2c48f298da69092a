// One controller rebuild of the experiment chains, judged against a 1 ms budget: the polarizer
// chain, the polarized double slit of experiment 3 with its 481-point profile, and the
// delayed-choice eraser of experiment 6 with its two profiles (singles and coincidences). The slit labs'
// rebuilds run the finish hook that SlitLabBase installs on their controller, inside real labs that are built
// but not shown; the results panel that follows a rebuild is not part of it.
#include "lab/lab_controller.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/slit_lab_base.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp6/exp6_lab.h"

#include <QApplication>
#include <QSignalBlocker>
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

// A rebuild of a slit lab's controller: the chain, then the finish hook. The `rebuilt`
// announcement (and the results panel behind it) is held back.
void rebuild_slit_lab(benchmark::State& state, SlitLabBase& lab, bool with_profiles) {
    lab.start();
    if (!with_profiles)
        lab.controller()->finish_hook = nullptr;
    lab.controller()->rebuild();
    if (with_profiles && !lab.slit_result())
        state.SkipWithError("the engine gave no profile");
    const QSignalBlocker quiet(lab.controller());
    run(state, [&lab] {
        lab.controller()->rebuild();
        benchmark::DoNotOptimize(lab.controller()->result());
    });
}

void BM_RebuildExp3(benchmark::State& state) {
    Exp3Lab lab;
    rebuild_slit_lab(state, lab, state.range(0) != 0);
}
BENCHMARK(BM_RebuildExp3)->ArgName("with_profile")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The delayed-choice eraser of experiment 6: pump line, crystal, marked slits with the eraser on
// the signal, the basis-choice polarizer on the idler; twenty apparatus and two profiles.
void BM_RebuildExp6(benchmark::State& state) {
    Exp6Lab lab;
    rebuild_slit_lab(state, lab, state.range(0) != 0);
}
BENCHMARK(BM_RebuildExp6)->ArgName("with_profiles")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The finish hook alone, on the final state of the last rebuild.
void BM_Exp3FinishHook(benchmark::State& state) {
    Exp3Lab lab;
    lab.start();
    const OrvaneSystem& system = *lab.controller()->system();
    const LabContext ctx = lab.controller()->ctx;
    run(state, [&] { benchmark::DoNotOptimize(lab.controller()->finish_hook(system, ctx)); });
}
BENCHMARK(BM_Exp3FinishHook)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The labs are widgets (never shown here), so they need an application.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
