/*
 * Reads the process CPU clock, and runs a Qt benchmark program from platform choice to shutdown
 * around the caller's hooks.
 */
#include "bench_support.h"

#include <QApplication>
#include <QStandardPaths>
#include <ctime>

namespace bench {

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // 2 s and 500,000,000 ns give 2500.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int qt_main(int argc, char** argv, const QtMain& how) {
    // Must precede QApplication, whose constructor loads the platform plugin; an empty variable
    // counts as unset.
    if (how.offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows; on leftovers neither hook runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (how.setup)
        how.setup();
    if (how.reporter)
        benchmark::RunSpecifiedBenchmarks(how.reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    if (how.finish)
        how.finish();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
