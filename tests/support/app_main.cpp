#include "shell/registration.h"
#include "ui/theme/theme_builder.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Shared main for the Qt test programs (widgets, GL): one QApplication for the whole run,
// offscreen unless an X server is there (the GL tests run under xvfb-run), and Qt's test
// locations so that no test touches the reader's real progress file.
// Allocations that system libraries (D-Bus, fontconfig, X and Mesa) keep for the whole process;
// read by LeakSanitizer in the sanitizer build.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11.so\n"
           "leak:QScroller::grabGesture\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:"
           "swrast_dri.so\nleak:libLLVM\n";
}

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
    return RUN_ALL_TESTS();
}
