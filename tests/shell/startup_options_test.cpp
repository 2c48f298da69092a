#include "shell/startup_options.h"

#include <gtest/gtest.h>

namespace {
QStringList args(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* a : list)
        out << QString::fromUtf8(a);
    return out;
}
} // namespace

struct RouteTextCase {
    const char* text;
    std::optional<Route> expected;
};

class RouteText : public ::testing::TestWithParam<RouteTextCase> {};

TEST_P(RouteText, Parses) {
    const RouteTextCase& c = GetParam();
    EXPECT_EQ(StartupOptions::route_from_text(QString::fromUtf8(c.text)), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RouteText,
    ::testing::Values(RouteTextCase{"hub", Route::hub()},
                      RouteTextCase{"chapter:exp2:3", Route::chapter("exp2", 3)},
                      RouteTextCase{"chapter:exp2", Route::chapter("exp2", 0)},
                      RouteTextCase{"chapter:exp2:x", Route::chapter("exp2", 0)},
                      RouteTextCase{"chapter:exp2:999", Route::chapter("exp2", 999)},
                      RouteTextCase{"lab:exp1", Route::lab("exp1")},
                      RouteTextCase{"lab:exp1:7", Route::lab("exp1")},
                      RouteTextCase{"hub:extra", Route::hub()}, RouteTextCase{"chapter", std::nullopt},
                      RouteTextCase{"lab:", std::nullopt}, RouteTextCase{"labs:exp1", std::nullopt},
                      RouteTextCase{"", std::nullopt}, RouteTextCase{"HUB", std::nullopt}));

TEST(StartupOptionsParse, NoArgumentsMeansHubAndNothingElse) {
    const StartupOptions options = StartupOptions::parse({});
    EXPECT_FALSE(options.route);
    EXPECT_TRUE(options.shot_path.isEmpty());
    EXPECT_FALSE(options.perf);
    EXPECT_FALSE(options.touch);
}

TEST(StartupOptionsParse, LastOfAKindWinsAndUnknownIsIgnored) {
    const StartupOptions options =
        StartupOptions::parse(args({"--go=chapter:exp2:3", "--bogus", "--shot=/tmp/a.png", "--go=lab:exp1",
                                    "--shot=/tmp/b.png", "--perf", "--touch", "perf", "--go=nowhere"}));
    EXPECT_EQ(options.route, Route::lab("exp1")); // "--go=nowhere" changes nothing
    EXPECT_EQ(options.shot_path, QStringLiteral("/tmp/b.png"));
    EXPECT_TRUE(options.perf);
    EXPECT_TRUE(options.touch);
}

struct QueryCase {
    const char* query;
    std::vector<const char*> arguments;
};

class QueryString : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryString, BecomesArguments) {
    const QueryCase& c = GetParam();
    QStringList expected;
    for (const char* a : c.arguments)
        expected << QString::fromUtf8(a);
    EXPECT_EQ(StartupOptions::arguments_from_query(QString::fromUtf8(c.query)), expected) << c.query;
}

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryString,
    ::testing::Values(QueryCase{"?go=chapter%3Aexp4%3A2&perf", {"--go=chapter:exp4:2", "--perf"}},
                      QueryCase{"go=lab:exp1", {"--go=lab:exp1"}}, QueryCase{"?shot=/tmp/x.png&touch", {}},
                      QueryCase{"?perf=1&&go=", {"--perf", "--go="}}, QueryCase{"?go", {}},
                      QueryCase{"?go=a=b", {"--go=a=b"}}, QueryCase{"", {}},
                      QueryCase{"?go=chapter%3a%C3%A9t%C3%A9", {"--go=chapter:été"}}));

TEST(QueryString, BrowserRouteOpensTheChapterAndMeasures) {
    const StartupOptions options =
        StartupOptions::parse(StartupOptions::arguments_from_query("?go=chapter%3Aexp4%3A2&perf&shot=x.png"));
    EXPECT_EQ(options.route, Route::chapter("exp4", 2));
    EXPECT_TRUE(options.perf);
    EXPECT_TRUE(options.shot_path.isEmpty());
}
