#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Shared main for the test programs that need no display: an event loop (timers, deferred
// calls, signals) and no window system at all, so a test that reaches for one fails here
// instead of passing by luck on a machine with a screen. Qt's test locations keep every test
// away from the reader's real progress file.
int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
