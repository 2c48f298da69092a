#include "ui/kit/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace NF = NumberFormat;

// Every rule of the one number format, as the readouts, the lab results, the inspector, the
// 3D labels and the state panel write numbers.
TEST(NumberFormat, RulesAsEveryReadoutWritesThem) {
    struct Case {
        const char* rule;
        QString got;
        QString want;
    };
    const Case cases[] = {
        // Halves go away from zero, at every width.
        {"half", NF::fixed(0.125, 2), "0.13"},
        {"half", NF::fixed(-0.125, 2), "-0.13"},
        {"half", NF::whole(2.5), "3"},
        {"half", NF::whole(-2.5), "-3"},
        {"half", NF::whole(579.5), "580"},
        {"half", NF::fixed(0.0625, 3), "0.063"}, // printf would write 0.062
        {"half", NF::percent(0.125), "12.5 %"},
        {"half", NF::percent(0.0005), "0.1 %"},
        {"half", NF::degrees(0.5), "1°"},
        {"half", NF::degrees(-0.5), "-1°"},
        // A decimal half stored just below it still counts as a half; noise never decides.
        {"noise", NF::fixed(1.005, 2), "1.01"},
        {"noise", NF::fixed(2.675, 2), "2.68"},
        {"noise", NF::percent(0.18749999999999997), "18.8 %"},
        {"noise", NF::percent(0.1875), "18.8 %"},
        {"noise", NF::whole(2.4999999999999996), "3"},
        {"noise", NF::truncated(2.9999999999999996), "3"},
        {"noise", NF::fixed(0.4999, 0), "0"},
        // No minus sign on a value that rounds to zero.
        {"-0", NF::amplitude(-1e-17), "0.000"},
        {"-0", NF::amplitude(-0.0004999), "0.000"},
        {"-0", NF::amplitude(-0.0005), "-0.001"},
        {"-0", NF::whole(-0.4), "0"},
        {"-0", NF::degrees(-0.4), "0°"},
        {"-0", NF::percent(-0.0001), "0.0 %"},
        {"-0", NF::truncated(-0.7), "0"},
        {"-0", NF::fixed(-0.0, 1), "0.0"},
        // Widths: the number of decimals asked for, clamped to 0 … 8; whole numbers in full.
        {"width", NF::fixed(3.14159, 0), "3"},
        {"width", NF::fixed(3.14159, 2), "3.14"},
        {"width", NF::fixed(1.0, 3), "1.000"},
        {"width", NF::fixed(2.0, -4), "2"},
        {"width", NF::fixed(1.0 / 3.0, 30), "0.33333333"},
        {"width", NF::whole(1234567.5), "1234568"},
        {"width", NF::fixed(-5000.25, 1), "-5000.3"},
        {"width", NF::amplitude(0.70711), "0.707"},
        {"width", NF::amplitude(-0.5), "-0.500"},
        // Units and the short forms.
        {"unit", NF::degrees(44.6), "45°"},
        {"unit", NF::degrees(-30.2), "-30°"},
        {"unit", NF::percent(0.5), "50.0 %"},
        {"unit", NF::percent(1.0), "100.0 %"},
        {"unit", NF::short_percent(0.5), "50"},
        {"unit", NF::short_percent(1.0), "100"},
        {"unit", NF::short_percent(0.0), "0"},
        {"unit", NF::short_percent(0.125), "12.5"},
        {"unit", NF::short_percent(0.18749999999999997), "18.8"},
        {"unit", NF::short_percent(0.12501), "12.5"},
        {"unit", NF::short_percent(0.9996), "100"},
        {"unit", NF::short_percent(-1e-9), "0"},
        // Whole where whole (within 1e-6), else one decimal; ints always whole.
        {"whole/tenth", NF::whole_or_tenth(45.0), "45"},
        {"whole/tenth", NF::whole_or_tenth(45.0000001), "45"},
        {"whole/tenth", NF::whole_or_tenth(22.5), "22.5"},
        {"whole/tenth", NF::whole_or_tenth(-22.45), "-22.5"},
        {"whole/tenth", NF::whole_or_tenth(0.25), "0.3"},
        {"whole/tenth", NF::whole_or_tenth(-0.0000001), "0"},
        {"whole/tenth", NF::whole_or_tenth(2.5, true), "3"},
        // Truncation, for the values written toward zero.
        {"truncated", NF::truncated(808.9), "808"},
        {"truncated", NF::truncated(-22.5), "-22"},
        // Not a number.
        {"nan", NF::fixed(NAN, 2), "—"},
        {"nan", NF::percent(INFINITY), "—"},
        {"nan", NF::degrees(NAN), "—"},
        {"nan", NF::whole(-INFINITY), "—"},
        {"nan", NF::truncated(NAN), "—"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.rule;
}

TEST(NumberFormat, ShortPercentNeverDisagreesWithThePercent) {
    // The short form is the percent without its trailing ".0": the same digits otherwise.
    for (int i = 0; i <= 2000; ++i) {
        const double p = i / 2000.0 + (i % 7 == 0 ? 1e-17 : 0.0);
        QString full = NF::percent(p).chopped(2);
        if (full.endsWith(QStringLiteral(".0")))
            full.chop(2);
        EXPECT_EQ(NF::short_percent(p), full) << p;
    }
}

TEST(NumberFormat, RoundingToAnIntHoldsAtItsEdges) {
    EXPECT_EQ(NF::round_half_away(NAN), 0);
    EXPECT_EQ(NF::round_half_away(1e300), INT_MAX);
    EXPECT_EQ(NF::round_half_away(-1e300), INT_MIN);
    EXPECT_EQ(NF::round_half_away(-2.5), -3);
    EXPECT_EQ(NF::round_half_away(12.4999999999), 13) << "noise below a billionth";
    EXPECT_EQ(NF::round_half_away(12.49999), 12);
}

TEST(NumberFormat, TicksShareTheDecimalsOfTheirStep) {
    struct Case {
        double v, step;
        QString want;
    };
    const Case cases[] = {
        {0.0, 0.2, "0.0"},    {0.6000000000000001, 0.2, "0.6"}, {1.0, 0.2, "1.0"},  {-0.5, 0.5, "-0.5"},
        {0.15, 0.05, "0.15"}, {1200.0, 200.0, "1200"},          {30.0, 30.0, "30"}, {-1e-17, 0.5, "0.0"},
        {2.0, 1.0, "2"},      {0.0025, 0.0005, "0.0025"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NF::tick(c.v, c.step), c.want) << c.v << " step " << c.step;
    EXPECT_EQ(NF::tick_decimals(0.0), 0);
    EXPECT_EQ(NF::tick_decimals(NAN), 0);
    EXPECT_EQ(NF::tick_decimals(0.1 + 0.2), 1) << "0.30000000000000004 is a step of 0.3";
}

TEST(NumberFormat, ACountTakesTheSingularForExactlyOne) {
    struct Case {
        qint64 n;
        QString want;
    };
    const Case cases[] = {{0, "0 pairs"}, {1, "1 pair"}, {2, "2 pairs"}, {11, "11 pairs"}, {-1, "-1 pairs"}};
    for (const Case& c : cases)
        EXPECT_EQ(NF::counted(c.n, QStringLiteral("pair"), QStringLiteral("pairs")), c.want) << c.n;
}
