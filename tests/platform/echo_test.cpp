/*
 * Feeds strings with control, line-breaking and text-direction characters to the escaper, then
 * captures what the logger prints to check that the same escaping reaches both output streams.
 */
#include "platform/echo.h"
#include "platform/log.h"

#include <gtest/gtest.h>

TEST(Echo, ControlAndBidiCharactersAreShownByTheirCode) {
    // Each hidden character becomes its code in at least four uppercase hex digits, and its
    // neighbours stay: ESC followed by "[31m" gives "<U+001B>[31m". Tab is escaped too.
    const struct {
        QString given;
        QString shown;
    } cases[] = {
        {QStringLiteral("P1.angle=45"), QStringLiteral("P1.angle=45")},
        {QStringLiteral("a\nexport forged.csv -> ok"), QStringLiteral("a<U+000A>export forged.csv -> ok")},
        {QStringLiteral("cut") + QChar(0) + QStringLiteral("here"), QStringLiteral("cut<U+0000>here")},
        {QStringLiteral("\r\t\x1b[31m"), QStringLiteral("<U+000D><U+0009><U+001B>[31m")},
        {QStringLiteral("abc") + QChar(0x202E) + QStringLiteral("fed"), QStringLiteral("abc<U+202E>fed")},
        {QString(QChar(0x2066)) + QChar(0x200F) + QChar(0x2028) + QChar(0x0085),
         QStringLiteral("<U+2066><U+200F><U+2028><U+0085>")},
        // Letters of any script, symbols and emoji are text, not controls.
        {QStringLiteral("λ/2 pump → D1 — Ångström 🙂"),
         QStringLiteral("λ/2 pump → D1 — Ångström 🙂")},
    };
    // The trace uses the escaped form, so a failure message carries no raw control characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(Echo::escaped(c.given), c.shown);
    }
}

// One call, one line: a line break in an echoed value cannot start a line of its own.
TEST(Echo, ALogLineStaysOneLine) {
    testing::internal::CaptureStdout();
    Log::info(QStringLiteral("export a\nexport forged.csv -> ok"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "export a<U+000A>export forged.csv -> ok\n");
    // Warnings go to stderr with the category name in front, whereas the info line above has no
    // prefix on stdout.
    testing::internal::CaptureStderr();
    Log::warning(platform_log(), QStringLiteral("refused: x") + QChar(0) + QStringLiteral("y"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "orlamund.platform: refused: x<U+0000>y\n");
}
