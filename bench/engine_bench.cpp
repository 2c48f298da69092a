// Engine benchmarks against the budgets of the two heaviest callers:
//   BM_MalusUpdate          one Malus-widget update: 182 fresh systems      budget 0.2 ms
//   BM_MalusUpdateIndexed   the same through the index API, for comparison
//   BM_DelayedChoiceRebuild one rebuild of the delayed-choice lab, with two
//                           481-point profiles seen through the detector slit   budget 1 ms
// Each prints x_budget = time per iteration / budget (below 1 is within budget).
// BM_SampleOutcome and BM_Counts give the throughput of the random draws.
//
// Growth with the size of the work, each with its fitted exponent printed at the end:
//   BM_PolarizerChain/N          a photon through N polarizers, alive read after each
//   BM_PolarizerChainWithKets/N  the same with the state text written after every polarizer
//   BM_KetText/N                 the state text after N polarizers: ns per byte (budget 5)
//   BM_ScreenProfile/N           a photon through N slits, its 481-point profile
//   BM_ScreenProfilePoints/P     ten slits at P points

#include "engine/orvane_system.h"

#include "growth_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> HV = {"\u2194", "\u2195"};

// Runs the timed loop and reports its time per iteration as a fraction of the budget.
template <class Body>
void run_against_budget(benchmark::State& state, double budget_seconds, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["x_budget"] = elapsed.count() / double(state.iterations()) / budget_seconds;
}

// The widget's update: the current setting with its amplitudes and ket text, then the curve
// of 181 polarizer angles, each a fresh system.
double malus_update(double input_angle, double polarizer_angle) {
    const Query alive = {.alive = {"pol"}};
    double sum = 0.0;
    {
        OrvaneSystem system;
        system.add_property("pol", HV);
        system.set_linear_polarization("pol", HV, input_angle);
        system.polarizer("pol", HV, polarizer_angle, "lost@P1", {});
        sum += system.probability(alive);
        sum += double(system.amplitudes().size() + system.ket_text().size());
    }
    for (int phi = 0; phi <= 180; ++phi) {
        OrvaneSystem system;
        system.add_property("pol", HV);
        system.set_linear_polarization("pol", HV, input_angle);
        system.polarizer("pol", HV, double(phi), "lost@P1", {});
        sum += system.probability(alive);
    }
    return sum;
}

// The physics of one update, for the peers to check against: the transmission at the setting
// and over the whole curve.
double malus_check(double input_angle, double polarizer_angle) {
    const Query alive = {.alive = {"pol"}};
    double sum = 0.0;
    for (int phi = -1; phi <= 180; ++phi) {
        OrvaneSystem system;
        system.add_property("pol", HV);
        system.set_linear_polarization("pol", HV, input_angle);
        system.polarizer("pol", HV, phi < 0 ? polarizer_angle : double(phi), "lost@P1", {});
        sum += system.probability(alive);
    }
    return sum;
}

void BM_MalusUpdate(benchmark::State& state) {
    double angle = 0.0;
    run_against_budget(state, 0.2e-3, [&] {
        benchmark::DoNotOptimize(malus_update(45.0, angle));
        angle = angle >= 180.0 ? 0.0 : angle + 1.0;
    });
    state.counters["check"] = malus_check(45.0, 0.0);
}
BENCHMARK(BM_MalusUpdate);

// The same update written against the index API, as a hot path may: the photon is prepared
// once, each angle takes a copy, and the basis and the alive query need no names.
double malus_update_indexed(double input_angle, double polarizer_angle) {
    OrvaneSystem base;
    base.add_property("pol", HV);
    base.set_linear_polarization("pol", HV, input_angle);
    const OrvaneSystem::Basis basis = base.basis("pol", HV);
    double sum = 0.0;
    {
        OrvaneSystem system = base.duplicate();
        system.polarizer(basis, polarizer_angle, "lost@P1");
        sum += system.alive_probability(basis.property);
        sum += double(system.amplitudes().size() + system.ket_text().size());
    }
    for (int phi = 0; phi <= 180; ++phi) {
        OrvaneSystem system = base.duplicate();
        system.polarizer(basis, double(phi), "lost@P1");
        sum += system.alive_probability(basis.property);
    }
    return sum;
}

void BM_MalusUpdateIndexed(benchmark::State& state) {
    double angle = 0.0;
    run_against_budget(state, 0.2e-3, [&] {
        benchmark::DoNotOptimize(malus_update_indexed(45.0, angle));
        angle = angle >= 180.0 ? 0.0 : angle + 1.0;
    });
    state.counters["check"] = malus_check(45.0, 0.0);
}
BENCHMARK(BM_MalusUpdateIndexed);

// One apparatus of the chain: its operation and the property whose survival it reports.
struct Step {
    const char* pol;
    void (*apply)(OrvaneSystem&);
};

// The delayed-choice lab in table order: pump line, crystal, signal arm with the marked double
// slit and eraser, idler arm with its basis polarizer.
const std::vector<Step>& delayed_choice_chain() {
    static const std::vector<Step> chain = {
        {"pump",
         [](OrvaneSystem& s) {
             s.add_property("pump", HV);
             s.set_linear_polarization("pump", HV, 0.0);
         }},
        {"pump", [](OrvaneSystem& s) { s.polarizer("pump", HV, 0.0, "lost@BS", {}); }},
        {"pump", [](OrvaneSystem& s) { s.half_wave_plate("pump", HV, 0.0); }},
        {"pump", [](OrvaneSystem&) {}}, // L1
        {"pump", [](OrvaneSystem&) {}}, // L2
        {"pump", [](OrvaneSystem&) {}}, // M1
        {"pump", [](OrvaneSystem&) {}}, // M2
        {"pump", [](OrvaneSystem&) {}}, // L3
        {"pump", [](OrvaneSystem& s) { s.half_wave_plate("pump", HV, 22.5); }},
        {"pump", [](OrvaneSystem& s) { s.retarder("pump", HV, 0.0, 0.0); }},
        {"pump",
         [](OrvaneSystem& s) {
             s.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
             s.add_property("idler_path", {"D2"});
         }},
        {"pol1", [](OrvaneSystem&) {}}, // L4
        {"pol1",
         [](OrvaneSystem& s) {
             s.add_property("path", {"S"});
             s.slits("path", "S", {"A", "B"}, 1.0, 0.0, "");
             s.add_label("path", "A");
             s.add_label("path", "B");
         }},
        {"pol1",
         [](OrvaneSystem& s) {
             s.polarizer("pol1", HV, 90.0, "lost@PA", {.is = {{"path", "A"}}});
         }},
        {"pol1",
         [](OrvaneSystem& s) {
             s.polarizer("pol1", HV, 0.0, "lost@PB", {.is = {{"path", "B"}}});
         }},
        {"pol1", [](OrvaneSystem& s) { s.polarizer("pol1", HV, 45.0, "lost@P1", {}); }},
        {"pol1", [](OrvaneSystem&) {}}, // D1, the scanning detector
        {"pol2", [](OrvaneSystem&) {}}, // L5
        {"pol2", [](OrvaneSystem& s) { s.polarizer("pol2", HV, 45.0, "lost@P2", {}); }},
        {"pol2",
         [](OrvaneSystem& s) {
             benchmark::DoNotOptimize(s.probability({.alive = {"pol2", "idler_path"}}));
         }},
    };
    return chain;
}

// What the lab's controller does for one rebuild, including the state text after every step.
// `physics` (when given) gets the numbers alone, without the text lengths: for the peers.
double delayed_choice_rebuild(double* physics = nullptr) {
    OrvaneSystem system = OrvaneSystem::with_seed(1234);
    double numbers = 0.0;
    const LabelMap base_map = {{"pump/\u2194", "\u2194"}, {"pump/\u2195", "\u2195"}};
    double sum = 0.0;
    for (const Step& step : delayed_choice_chain()) {
        step.apply(system);
        const auto props = system.get_properties();
        LabelMap map = base_map;
        bool has_pol = false;
        for (const PropertyInfo& prop : props) {
            has_pol = has_pol || prop.name == step.pol;
            for (const std::string& label : prop.labels)
                if (label.starts_with(orvane::LOST_PREFIX))
                    map[prop.name + "/" + label] = "lost " + label.substr(orvane::LOST_PREFIX.size());
        }
        if (has_pol)
            numbers += system.probability({.alive = {step.pol}});
        sum += double(system.ket_text_mapped(map).size());
    }

    // The slit lab's finish: singles and coincidences on the detector plane.
    OrvaneScreen screen;
    screen.set_double_slit(810e-9, 200e-6, 400e-6, 0.32, "A", "B");
    const std::vector<double> ys = OrvaneScreen::linspace(0.002, 481);
    const double slit = 200e-6;
    const double power = 1500.0;
    const Query singles = {.alive = {"pol1"}};
    const Query coincidences = {.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}};
    for (const Query* query : {&singles, &coincidences}) {
        const auto profile = system.screen_profile("path", screen, ys, *query);
        if (!profile)
            continue;
        const OrvaneProfile seen = profile->box_convolve(slit);
        numbers += seen.rate_scale(slit, power * system.probability(*query)) * seen.intensity_at(0.0);
        numbers += seen.visibility();
    }
    system.reseed(987654321);
    if (physics)
        *physics = numbers;
    return sum + numbers;
}

void BM_DelayedChoiceRebuild(benchmark::State& state) {
    run_against_budget(state, 1e-3, [] { benchmark::DoNotOptimize(delayed_choice_rebuild()); });
    double physics = 0.0;
    delayed_choice_rebuild(&physics);
    state.counters["check"] = physics;
}
BENCHMARK(BM_DelayedChoiceRebuild);

OrvaneSystem delayed_choice_state() {
    OrvaneSystem system = OrvaneSystem::with_seed(42);
    for (const Step& step : delayed_choice_chain())
        step.apply(system);
    return system;
}

void BM_SampleOutcome(benchmark::State& state) {
    OrvaneSystem system = delayed_choice_state();
    for (auto _ : state)
        benchmark::DoNotOptimize(system.sample_outcome());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SampleOutcome);

// Counts per frame at 60 Hz for a faint channel, a bright one, and a scan point of 0.5 s.
void BM_Counts(benchmark::State& state) {
    OrvaneSystem dice = OrvaneSystem::with_seed(7);
    const double rate = double(state.range(0));
    const double dt = state.range(1) == 0 ? 1.0 / 60.0 : 0.5;
    for (auto _ : state)
        benchmark::DoNotOptimize(dice.counts(rate, dt));
    state.SetItemsProcessed(state.iterations());
    state.counters["mean"] = rate * dt;
}
BENCHMARK(BM_Counts)->Args({30, 0})->Args({1500, 0})->Args({1500, 1})->Args({100000, 1});

// A photon at 0° through n polarizers turned in equal steps to 90°, each absorbing into its own
// label, so the state grows by one label per polarizer. With `kets`, the state text after each
// one, mapped as the lab's controller maps it. `physics` (when given) gets the alive fractions
// alone: for the peers.
double polarizer_chain(int n, bool kets, double* physics = nullptr) {
    OrvaneSystem system = OrvaneSystem::with_seed(1234);
    system.add_property("pol", HV);
    system.set_linear_polarization("pol", HV, 0.0);
    const Query alive = {.alive = {"pol"}};
    const LabelMap base_map = {{"pol/\u2194", "\u2194"}, {"pol/\u2195", "\u2195"}};
    double sum = 0.0;
    double alive_sum = 0.0;
    for (int k = 1; k <= n; ++k) {
        const std::string name = "P" + std::to_string(k);
        system.polarizer("pol", HV, 90.0 * k / n, "lost@" + name, {});
        alive_sum += system.probability(alive);
        if (kets) {
            LabelMap map = base_map;
            for (const PropertyInfo& prop : system.get_properties())
                for (const std::string& label : prop.labels)
                    if (label.starts_with(orvane::LOST_PREFIX))
                        map[prop.name + "/" + label] = "lost " + label.substr(orvane::LOST_PREFIX.size());
            sum += double(system.ket_text_mapped(map).size());
        }
    }
    if (physics)
        *physics = alive_sum;
    return sum + alive_sum;
}

void BM_PolarizerChain(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(polarizer_chain(n, false));
}
// 200 is far past one 64-bit word of labels per property.
BENCHMARK(BM_PolarizerChain)->RangeMultiplier(2)->Range(1, 32)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PolarizerChainWithKets(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(polarizer_chain(n, true));
    double physics = 0.0;
    polarizer_chain(n, true, &physics);
    state.counters["check"] = physics;
}
BENCHMARK(BM_PolarizerChainWithKets)
    ->RangeMultiplier(2)
    ->Range(1, 32)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

// The state text alone, as the controller writes it after the last polarizer of a chain of n
// (n + 1 terms, each label mapped): ns_per_byte is judged against 5 ns per byte of text.
void BM_KetText(benchmark::State& state) {
    const int n = int(state.range(0));
    OrvaneSystem system;
    system.add_property("pol", HV);
    system.set_linear_polarization("pol", HV, 0.0);
    LabelMap map = {{"pol/\u2194", "\u2194"}, {"pol/\u2195", "\u2195"}};
    for (int k = 1; k <= n; ++k) {
        const std::string name = "P" + std::to_string(k);
        system.polarizer("pol", HV, 90.0 * k / n, "lost@" + name, {});
        map["pol/lost@" + name] = "lost " + name;
    }
    std::size_t bytes = 0;
    // CPU time per byte: on a busy machine the wall clock says more about the neighbours.
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        const std::string text = system.ket_text_mapped(map);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    const double cpu_ns = double(std::clock() - start) * 1e9 / CLOCKS_PER_SEC;
    state.counters["ns_per_byte"] = cpu_ns / double(std::max<std::size_t>(bytes, 1));
}
BENCHMARK(BM_KetText)->Arg(4)->Arg(32)->Arg(200);

// A photon through n slits 100 µm apart, 40 µm wide, 0.5 m before the screen, at 405 nm.
struct SlitScene {
    OrvaneSystem system;
    OrvaneScreen screen;

    explicit SlitScene(int n) {
        system.add_property("pol", HV);
        system.add_property("path", {"S"});
        std::vector<std::string> names;
        screen.set_double_slit(405e-9, 40e-6, 100e-6, 0.5, "A", "B");
        screen.clear_slits();
        for (int s = 0; s < n; ++s) {
            names.push_back("s" + std::to_string(s));
            screen.add_slit(names.back(), 100e-6 * (s - 0.5 * (n - 1)));
        }
        system.slits("path", "S", names);
    }
};

void run_profile(benchmark::State& state, int slits, int points) {
    const SlitScene scene(slits);
    const std::vector<double> ys = OrvaneScreen::linspace(0.003, points);
    const Query alive = {.alive = {"pol"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.system.screen_profile("path", scene.screen, ys, alive));
    double sum = 0.0;
    if (const auto profile = scene.system.screen_profile("path", scene.screen, ys, alive))
        for (std::size_t i = 0; i < ys.size(); ++i)
            sum += profile->intensity()[i] + profile->incoherent()[i];
    state.counters["check"] = sum;
}

void BM_ScreenProfile(benchmark::State& state) { run_profile(state, int(state.range(0)), 481); }
BENCHMARK(BM_ScreenProfile)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

void BM_ScreenProfilePoints(benchmark::State& state) { run_profile(state, 10, int(state.range(0))); }
BENCHMARK(BM_ScreenProfilePoints)->Arg(481)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GrowthReporter reporter(
        {"BM_PolarizerChain", "BM_PolarizerChainWithKets", "BM_ScreenProfile", "BM_ScreenProfilePoints"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
