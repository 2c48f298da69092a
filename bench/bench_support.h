#pragma once
// What every benchmark program shares: the budget ratio it is judged by, a reporter that
// keeps the times for ratios between benchmarks, and the main() of the Qt programs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

// Runs `step` once per iteration (given the iteration's index when it takes one) and reports
// the time of one step as a fraction of `budget_ms` in the counter "x_budget": below 1 is
// within the budget.
template <class Step>
void judge(benchmark::State& state, double budget_ms, Step&& step) {
    int i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if constexpr (std::is_invocable_v<Step&, int>)
            step(i++);
        else
            step();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["x_budget"] = spent.count() / double(state.iterations()) / budget_ms;
}

// CPU time of the whole process, every thread included: a software GL driver draws on threads
// of its own, and on a busy machine their CPU time varies far less than the wall clock.
double process_cpu_ms();

// The console's report, keeping each benchmark's real time and counters (the medians when
// repeated) in the benchmark's time unit. A benchmark with arguments is kept under its name
// alone (the last one run) and with its arguments.
class TimeReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                // Under the function's name, and with its arguments ("BM_Open/tier:0") too.
                for (const std::string& key : {run.run_name.function_name,
                                               run.run_name.function_name + "/" + run.run_name.args}) {
                    m_times[key] = run.GetAdjustedRealTime();
                    for (const auto& [name, counter] : run.counters)
                        m_counters[key][name] = counter.value;
                }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 for a benchmark that did not run.
    double time(const std::string& function_name) const {
        const auto it = m_times.find(function_name);
        return it == m_times.end() ? 0.0 : it->second;
    }
    // 0 for a benchmark that did not run or has no such counter.
    double counter(const std::string& function_name, const std::string& name) const {
        const auto it = m_counters.find(function_name);
        if (it == m_counters.end())
            return 0.0;
        const auto c = it->second.find(name);
        return c == it->second.end() ? 0.0 : c->second;
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, std::map<std::string, double>> m_counters;
};

// How a Qt benchmark program runs.
struct QtMain {
    // Widgets on Qt's offscreen platform unless QT_QPA_PLATFORM names one; off for OpenGL,
    // which needs a display.
    bool offscreen = true;
    std::function<void()> setup;                      // once the application exists
    benchmark::BenchmarkReporter* reporter = nullptr; // the console's when null
    std::function<void()> finish;                     // after the runs, the application still there
};

// main() of the Qt benchmark programs: one QApplication, Qt's test locations (no benchmark
// touches the reader's progress file), then the benchmarks the command line selects. 1 for
// unknown arguments.
int qt_main(int argc, char** argv, const QtMain& how = {});

} // namespace bench
