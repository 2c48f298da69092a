// One controller rebuild of the experiment chains, judged against a 1 ms budget: the polarizer
// chain, the polarized double slit of experiment 3 with its 481-point profile, and the
// delayed-choice eraser with its two profiles (singles and coincidences). The slit labs' rebuilds
// run the finish hook that SlitLabBase installs on their controller, inside real labs that are
// built but not shown; the results panel that follows a rebuild is not part of it.
// BM_RebuildPolarizerChain/N rebuilds a laser, N polarizers and a detector; the Shown variant
// also reads every snapshot's state text, as the state panel does. Their fitted growth
// exponents are printed at the end. BM_RebuildExp3RealisticDetectors adds what real detectors
// add to a rebuild (budget 1 ms), BM_ScanAgreement41 the agreement line of a scan (5 ms).
#include "bench_support.h"

#include "app/app_state.h"
#include "app/content_db.h"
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
#include "lab_model/realistic_counting.h"
#include "lab_model/slit_agreement.h"
#include "lab/slit_lab_base.h"
#include "labs/exp3/exp3_lab.h"

#include "engine/orvane_random.h"

#include "growth_report.h"
#include "labs/experiment_table.h"

#include <QDir>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

// What the router hands a lab, from a progress file of its own.
struct Run {
    QTemporaryDir dir;
    AppState state{chapter_records(), dir.filePath(QStringLiteral("progress.json"))};
    ContentDB content;
    ScreenContext context{state, content};
};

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
    p2->set_param(QStringLiteral("enabled"), all_in, Apparatus::Notify::Silently);
    p3->set_param(QStringLiteral("enabled"), all_in, Apparatus::Notify::Silently);
}

// A state of its own for the labs, with a progress file nothing else reads.
ScreenContext bench_context() {
    static Run run;
    return run.context;
}

// The delayed-choice eraser: pump line, crystal, marked slits with the eraser on the signal,
// the basis-choice polarizer on the idler. Twenty apparatus, singles and coincidences predicted
// as the entangled slit labs do.
class DelayedChoiceLab final : public SlitLabBase {
public:
    using SlitLabBase::SlitLabBase;

protected:
    void build() override {
        controller()->ctx.pol = "pump";
        place(new Optics::Laser(405.0, 0.0), -0.55, 0.2);
        place(new Optics::BeamSplitterCube, -0.45, 0.2);
        place(new Optics::HalfWavePlate(QStringLiteral("λ/2"), 0.0), -0.37, 0.2);
        place(new Optics::Lens(QStringLiteral("L1"), 100.0), -0.28, 0.2);
        place(new Optics::Lens(QStringLiteral("L2"), 25.0), -0.16, 0.2);
        place(new Optics::Mirror(QStringLiteral("M1"), 0.0), 0.48, 0.2);
        place(new Optics::Mirror(QStringLiteral("M2"), 0.0), 0.48, 0.0);
        place(new Optics::Lens(QStringLiteral("L3"), 250.0), 0.37, 0.0);
        place(new Optics::HalfWavePlate(QStringLiteral("λ/2 pump"), 22.5), 0.3, 0.0);
        place(new Optics::Berek, 0.2, 0.0);
        place(new Optics::SPDCSource, 0.12, 0.0);
        signal(new Optics::Lens(QStringLiteral("L4"), 500.0), -0.15);
        auto* mask = signal(new Optics::SlitMask, -0.25);
        signal(new Optics::Polarizer(QStringLiteral("PA"), 90.0, Query{.is = {{"path", "A"}}},
                                     QStringLiteral("polarizer_film")),
               -0.26);
        signal(new Optics::Polarizer(QStringLiteral("PB"), 0.0, Query{.is = {{"path", "B"}}},
                                     QStringLiteral("polarizer_film")),
               -0.26);
        signal(new Optics::Polarizer(QStringLiteral("P1"), 45.0), -0.4);
        auto* scanner = signal(new Optics::ScanningDetector(QStringLiteral("D1"), 2.0), -0.56);
        idler(new Optics::Lens(QStringLiteral("L5"), 500.0), -0.1);
        idler(new Optics::Polarizer(QStringLiteral("P2"), 45.0), -0.3);
        idler(new Optics::Detector(QStringLiteral("D2")), -0.56)->extra_alive = {"idler_path"};
        setup_slit_lab(mask, scanner, 810.0, 0.32);
        controller()->ctx.wavelength = 405.0;
        post_select = Query{.alive = {"pol1"}};
        coincidence_pred = Query{.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}};
    }

private:
    template <class T>
    T* signal(T* app, double x) {
        app->ctx_overrides.pol = "pol1";
        return place(app, x, 0.16);
    }
    template <class T>
    T* idler(T* app, double x) {
        app->ctx_overrides.pol = "pol2";
        return place(app, x, -0.16);
    }
};

void BM_RebuildExp1(benchmark::State& state) {
    Lab lab;
    build_exp1(lab, state.range(0) != 0);
    bench::judge(state, BUDGET_MS, [&lab] {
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
    bench::judge(state, BUDGET_MS, [&lab] {
        lab.controller()->rebuild();
        benchmark::DoNotOptimize(lab.controller()->result());
    });
}

void BM_RebuildExp3(benchmark::State& state) {
    Exp3Lab lab(bench_context(), QStringLiteral("exp3"));
    rebuild_slit_lab(state, lab, state.range(0) != 0);
}
BENCHMARK(BM_RebuildExp3)->ArgName("with_profile")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RebuildDelayedChoice(benchmark::State& state) {
    DelayedChoiceLab lab(bench_context(), QStringLiteral("exp6"));
    rebuild_slit_lab(state, lab, state.range(0) != 0);
}
BENCHMARK(BM_RebuildDelayedChoice)->ArgName("with_profiles")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The finish hook alone, on the final state of the last rebuild.
void BM_Exp3FinishHook(benchmark::State& state) {
    Exp3Lab lab(bench_context(), QStringLiteral("exp3"));
    lab.start();
    const OrvaneSystem& system = *lab.controller()->system();
    const LabContext ctx = lab.controller()->ctx;
    bench::judge(state, BUDGET_MS,
                 [&] { benchmark::DoNotOptimize(lab.controller()->finish_hook(system, ctx)); });
}
BENCHMARK(BM_Exp3FinishHook)->Unit(benchmark::kMicrosecond);

// A rebuild of experiment 3 with realistic detectors: the chain and the finish hook, then what
// the detector model adds to it: the recorded channels and the recorded curve and envelope of
// the 481-point profile.
void BM_RebuildExp3RealisticDetectors(benchmark::State& state) {
    Exp3Lab lab(bench_context(), QStringLiteral("exp3"));
    lab.start();
    lab.detectors().set(true);
    lab.controller()->rebuild();
    if (!lab.slit_result()) {
        state.SkipWithError("the engine gave no profile");
        return;
    }
    const QSignalBlocker quiet(lab.controller());
    std::vector<double> ideal, envelope;
    bench::judge(state, BUDGET_MS, [&] {
        lab.controller()->rebuild();
        const SlitResult& r = *lab.slit_result();
        const DetectorModel model = lab.detectors().model(lab.scanner()->label);
        ideal.clear();
        envelope.clear();
        for (std::size_t i = 0; i < r.profile.intensity().size(); ++i) {
            ideal.push_back(r.profile.intensity()[i] * r.singles_scale);
            envelope.push_back(r.profile.incoherent()[i] * r.singles_scale);
        }
        benchmark::DoNotOptimize(RealisticCounting::recorded_curve(ideal, model));
        benchmark::DoNotOptimize(RealisticCounting::recorded_curve(envelope, model));
        benchmark::DoNotOptimize(lab.counted_channels());
    });
}
BENCHMARK(BM_RebuildExp3RealisticDetectors)->Unit(benchmark::kMicrosecond);

// The agreement line of a finished scan (budget 5 ms): 41 counted points fitted by their
// likelihood with the apparatus's offset and width free, a bootstrapped p and the
// visibility's likelihood interval, against experiment 3 with P1 at 45°; the curve and the text.
void BM_ScanAgreement41(benchmark::State& state) {
    Exp3Lab lab(bench_context(), QStringLiteral("exp3"));
    lab.start();
    const SlitResult& r = *lab.slit_result();
    OrvaneRandom dice(7);
    QList<ScanPoint> scan;
    for (int i = 0; i < 41; ++i) {
        const double x_mm = -3.0 + 6.0 * i / 40.0;
        scan.append({x_mm, dice.poisson(0.5 * (0.9 * r.singles_rate(x_mm * 1e-3) + 300.0)), 0});
    }
    const SlitAgreement::Points points = SlitAgreement::from_scan(scan, SlitPlot::ScanKey::Singles, 0.5);
    bench::judge(state, 5.0, [&] {
        const SlitAgreement::Result fit = SlitAgreement::fit(r.singles_shape, r.profile.ys(), points);
        benchmark::DoNotOptimize(SlitAgreement::text(fit));
    });
}
BENCHMARK(BM_ScanAgreement41)->Unit(benchmark::kMicrosecond);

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
    // The labs are widgets (never shown here), so they need an application.
    GrowthReporter reporter({"BM_RebuildPolarizerChain", "BM_RebuildPolarizerChainShown"});
    bench::QtMain how;
    how.reporter = &reporter;
    return bench::qt_main(argc, argv, how);
}
