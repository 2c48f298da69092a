#include "platform/json_nesting.h"

#include <QByteArray>

#include <gtest/gtest.h>

TEST(JsonNesting, CountsArraysAndObjectsButNotBracketsInStrings) {
    const struct {
        QByteArray json;
        int limit;
        bool within;
    } cases[] = {
        {"", 0, true},
        {"{}", 1, true},
        {"{}", 0, false},
        {R"({"a":[{"b":[1]}]})", 4, true},
        {R"({"a":[{"b":[1]}]})", 3, false},
        {"[[],[],[]]", 2, true}, // siblings do not add up
        {R"(["[[[[", "{{{{"])", 1, true},
        {R"(["a\"[[[[", 1])", 1, true},  // an escaped quote does not end the string
        {R"(["a\\", [[1]]])", 2, false}, // an escaped backslash does
        {QByteArray(100000, '['), 64, false},
        {"]]]]{", 1, true}, // unbalanced text is no JSON, and not deep either
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.left(40).toStdString());
        EXPECT_EQ(JsonNesting::within(c.json, c.limit), c.within);
    }
}
