#include "shell/registration.h"
#include "ui/theme/theme_builder.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace {

// The leak check runs after Qt has unloaded its plugins and Mesa its driver; their frames would
// then show as unknown modules, which no suppression can name. Pinning every library loaded by
// the end of the run keeps them named in the report.
void keep_libraries_for_the_leak_check() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace

// Shared main for the Qt test programs (widgets, GL): one QApplication for the whole run,
// offscreen unless an X server is there (the GL tests run under xvfb-run), and Qt's test
// locations so that no test touches the reader's real progress file.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Fonts load once per process; load them from the real resource root before any test
    // points the root at a temporary fixture.
    ThemeBuilder::build();
    ThemeBuilder::body();
    register_everything();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    keep_libraries_for_the_leak_check();
    return result;
}
