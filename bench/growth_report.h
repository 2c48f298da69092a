#pragma once
// A console reporter that also fits how a benchmark family grows with its argument: for runs
// named "BM_Name/N" it prints the exponent k of time ≈ c·N^k, a least-squares line through
// (log N, log time), and the exponent between the two largest N, where constant costs weigh
// least. With repetitions the median of each N is used.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GrowthReporter final : public benchmark::ConsoleReporter {
public:
    // Families whose exponent is printed; the others are reported as usual.
    explicit GrowthReporter(std::vector<std::string> families)
        : benchmark::ConsoleReporter(OO_Tabular), m_families(std::move(families)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const bool median = run.aggregate_name == "median";
            if (run.error_occurred || (!run.aggregate_name.empty() && !median))
                continue;
            const std::string& args = run.run_name.args;
            if (args.empty())
                continue;
            const double n = std::atof(args.c_str());
            // A median replaces the single runs of the same size.
            auto& slot = m_points[name][n];
            if (median || !slot.second)
                slot = {run.GetAdjustedRealTime() * seconds_per(run.time_unit), median};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const std::string& family : m_families) {
            const auto found = m_points.find(family);
            if (found == m_points.end() || found->second.size() < 2)
                continue;
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            const double count = double(found->second.size());
            for (const auto& [n, point] : found->second) {
                const double x = std::log(n), y = std::log(point.first);
                sx += x;
                sy += y;
                sxx += x * x;
                sxy += x * y;
            }
            const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
            const auto first = found->second.begin();
            const auto last = std::prev(found->second.end());
            const auto before_last = std::prev(last);
            const double tail = std::log(last->second.first / before_last->second.first) /
                                std::log(last->first / before_last->first);
            std::printf(
                "%s: growth exponent %.2f over N = %g … %g (%.3g µs → %.3g µs), %.2f from N = %g to %g\n",
                family.c_str(), slope, first->first, last->first, first->second.first * 1e6,
                last->second.first * 1e6, tail, before_last->first, last->first);
        }
        std::fflush(stdout);
    }

private:
    std::vector<std::string> m_families;
    // family → N → (seconds, is a median)
    std::map<std::string, std::map<double, std::pair<double, bool>>> m_points;

    static double seconds_per(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        default:
            return 1.0;
        }
    }
};
