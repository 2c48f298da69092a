/*
 * Checks how start-up text becomes options along two entry paths: command-line arguments go
 * straight to parse, while a web page's query is first turned into the same kind of arguments by
 * arguments_from_query. Route texts are also tested alone, since both paths end in them. Tables of
 * parameterised cases pin the text rules, and plain tests pin how several arguments combine,
 * including set-up files written to a temporary folder. The cases share no state.
 */
#include "shell/startup_options.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Decodes the literals as UTF-8, so the lists can be written as plain strings.
QStringList args(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* a : list)
        out << QString::fromUtf8(a);
    return out;
}
} // namespace

// An expected nullopt means the text is refused, which differs from a text that falls back to the
// hub.
struct RouteTextCase {
    const char* text;
    std::optional<Route> expected;
};

class RouteText : public ::testing::TestWithParam<RouteTextCase> {};

// Compares whole optionals, so a refused text matches only nullopt and a route must agree in its
// set-up text too.
TEST_P(RouteText, Parses) {
    const RouteTextCase& c = GetParam();
    EXPECT_EQ(StartupOptions::route_from_text(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// A missing or non-numeric third field of a chapter reads as 0, but 999 is kept as given: no upper
// limit is applied at this stage. Surplus fields after hub or a lab's name are dropped, whereas a
// missing name refuses the text. In "chapter:exp2:3?P1.angle=1" the third field is "3?P1.angle=1",
// not a number, hence 0.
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
                      RouteTextCase{"", std::nullopt}, RouteTextCase{"HUB", std::nullopt},
                      // Deep links into a lab set up; the set-up stays text until the lab reads it.
                      RouteTextCase{"lab:exp3?P1.angle=22.5&P1.enabled=1&data=2",
                                    Route::lab("exp3", "P1.angle=22.5&P1.enabled=1&data=2")},
                      RouteTextCase{"lab:exp1?", Route::lab("exp1")},
                      RouteTextCase{"lab:exp1:7?P2.enabled=1", Route::lab("exp1", "P2.enabled=1")},
                      RouteTextCase{"lab:?P2.enabled=1", std::nullopt},
                      // Only a lab route has a set-up: the others read as they always did.
                      RouteTextCase{"chapter:exp2:3?P1.angle=1", Route::chapter("exp2", 0)},
                      RouteTextCase{"hub?P1.angle=1", std::nullopt}));

TEST(StartupOptionsParse, NoArgumentsMeansHubAndNothingElse) {
    const StartupOptions options = StartupOptions::parse({});
    EXPECT_FALSE(options.route);
    EXPECT_TRUE(options.shot_path.isEmpty());
    EXPECT_FALSE(options.perf);
    EXPECT_FALSE(options.touch);
}

// The lab route replaces the chapter, and the second shot path the first. The bare word "perf" has
// no dash and is ignored without disturbing the real option.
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

// Compares the complete list in order, so a dropped key must leave no empty argument behind.
TEST_P(QueryString, BecomesArguments) {
    const QueryCase& c = GetParam();
    QStringList expected;
    for (const char* a : c.arguments)
        expected << QString::fromUtf8(a);
    EXPECT_EQ(StartupOptions::arguments_from_query(QString::fromUtf8(c.query)), expected) << c.query;
}

// Keys split from values at the first "=", so "go=a=b" keeps "a=b"; perf counts with or without a
// value, go only with "=", even an empty one. A shot or touch key yields nothing. Set-up keys
// after a lab's go are gathered behind one "?" and joined by "&": P1.angle and camera end up in
// the same argument although perf stands between them, and --perf follows.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryString,
    ::testing::Values(QueryCase{"?go=chapter%3Aexp4%3A2&perf", {"--go=chapter:exp4:2", "--perf"}},
                      QueryCase{"go=lab:exp1", {"--go=lab:exp1"}}, QueryCase{"?shot=/tmp/x.png&touch", {}},
                      QueryCase{"?perf=1&&go=", {"--perf", "--go="}}, QueryCase{"?go", {}},
                      QueryCase{"?go=a=b", {"--go=a=b"}}, QueryCase{"", {}},
                      QueryCase{"?go=chapter%3a%C3%A9t%C3%A9", {"--go=chapter:été"}},
                      // A lab's set-up, inside the go value or as keys of the page's query after it.
                      QueryCase{"?go=lab%3Aexp3%3FP1.angle%3D22.5%26data%3D2",
                                {"--go=lab:exp3?P1.angle=22.5&data=2"}},
                      QueryCase{"?go=lab:exp3?P1.angle=22.5&P1.enabled=1&data=2",
                                {"--go=lab:exp3?P1.angle=22.5&P1.enabled=1&data=2"}},
                      QueryCase{"?go=lab:exp3&P1.angle=22.5&perf&camera=0,0.1,0,1,2,3",
                                {"--go=lab:exp3?P1.angle=22.5&camera=0,0.1,0,1,2,3", "--perf"}},
                      // Set-up keys mean nothing before a go, or beside a route that is no lab.
                      QueryCase{"?P1.angle=22.5&go=lab:exp3", {"--go=lab:exp3"}},
                      QueryCase{"?go=chapter:exp3&P1.angle=22.5&data=1", {"--go=chapter:exp3"}}));

// export_given separates "--export=", asked for with an empty path, from no export at all; the
// path alone is empty in both. Without the "=" the option does not count.
TEST(StartupOptionsParse, ExportTakesAPathAndRemembersAnEmptyOne) {
    const StartupOptions given = StartupOptions::parse(args({"--export=/tmp/a.csv", "--export=/tmp/b.csv"}));
    EXPECT_EQ(given.export_path, QStringLiteral("/tmp/b.csv"));
    EXPECT_TRUE(given.export_given);
    const StartupOptions empty = StartupOptions::parse(args({"--export="}));
    EXPECT_TRUE(empty.export_given);
    EXPECT_TRUE(empty.export_path.isEmpty());
    EXPECT_FALSE(StartupOptions::parse(args({"--export"})).export_given);
}

// Runs both steps in sequence: the escaped colons must be decoded before parse splits the route,
// and the shot key must be gone by then.
TEST(QueryString, BrowserRouteOpensTheChapterAndMeasures) {
    const StartupOptions options =
        StartupOptions::parse(StartupOptions::arguments_from_query("?go=chapter%3Aexp4%3A2&perf&shot=x.png"));
    EXPECT_EQ(options.route, Route::chapter("exp4", 2));
    EXPECT_TRUE(options.perf);
    EXPECT_TRUE(options.shot_path.isEmpty());
}

// What a file manager or a teacher's message hands over: a set-up file or a link.
TEST(StartupOptionsParse, ASetUpFileOrLinkArgumentOpensItsLab) {
    QTemporaryDir folder;
    const QString file = folder.filePath("eighth.orlamund-lab");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        R"({"format": "orlamund-lab", "version": 1, "lab": "exp3", "params": {"P1": {"angle": 22.5}}, "data": 2})");
    // Closing flushes the buffered bytes to disk; parse opens the file by name and could otherwise
    // find it empty.
    out.close();
    const QString broken = folder.filePath("broken.orlamund-lab");
    QFile bad(broken);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(R"({"format": "something else"})");
    bad.close();

    struct Case {
        QStringList arguments;
        std::optional<Route> route;
        // How many messages parse should report; their wording is left open and printed only on
        // failure.
        int problems;
    };
    // The nested "P1": {"angle": 22.5} in the file flattens to "P1.angle=22.5", followed by data,
    // the same text a link would carry.
    const Route exp3 = Route::lab("exp3", "P1.angle=22.5&data=2");
    // A broken or absent set-up file adds one problem but no route, so an earlier --go survives
    // it. Bare words that are neither a lab link nor a set-up file, such as "chapter:exp1" and
    // "notes.txt", are passed over without a problem.
    for (const Case& c : {
             Case{{file}, exp3, 0},
             Case{{QUrl::fromLocalFile(file).toString()}, exp3, 0},
             Case{{QStringLiteral("--go=chapter:exp1"), file}, exp3, 0}, // the argument wins over --go
             Case{{QStringLiteral("lab:exp1?P2.enabled=1")}, Route::lab("exp1", "P2.enabled=1"), 0},
             Case{{QStringLiteral("--go=chapter:exp1"), broken}, Route::chapter("exp1", 0), 1},
             Case{{folder.filePath("none.orlamund-lab")}, std::nullopt, 1},
             Case{{QStringLiteral("chapter:exp1"), QStringLiteral("notes.txt")}, std::nullopt, 0},
         }) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const StartupOptions options = StartupOptions::parse(c.arguments);
        EXPECT_EQ(options.route, c.route);
        EXPECT_EQ(options.problems.size(), c.problems) << options.problems.join(u'\n').toStdString();
    }
}

// The dashes matter: bare "help" and "version" set neither flag, and an unknown option ahead of -h
// does not stop the reading.
TEST(StartupOptionsParse, HelpAndVersionAreHeardAmongOtherArguments) {
    EXPECT_TRUE(StartupOptions::parse(args({"--bogus", "-h"})).help);
    EXPECT_TRUE(StartupOptions::parse(args({"--help"})).help);
    EXPECT_TRUE(StartupOptions::parse(args({"lab:exp1", "--version"})).version);
    EXPECT_FALSE(StartupOptions::parse(args({"--perf", "help", "version"})).help);
    EXPECT_FALSE(StartupOptions::parse(args({"--perf", "help", "version"})).version);
    EXPECT_TRUE(StartupOptions::version_text().startsWith(QStringLiteral("orlamund ")));
    // "-perf" is the option, not the letters p, e, r, f.
    EXPECT_TRUE(StartupOptions::parse(args({"-perf"})).perf);
}
