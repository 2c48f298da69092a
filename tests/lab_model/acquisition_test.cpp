/*
 * Checks the counter that turns expected rates into random counts over time, and the texts made
 * from its totals. The text functions for values and expectations are static and need no object,
 * while the other tests drive advance() with a seeded engine as the source of chance. Counts and
 * time add up from call to call until reset() clears them together with the running state.
 */
#include "lab_model/acquisition.h"

#include "engine/orvane_system.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Acquisition, ValueLineShowsCountsRateAndUncertainty) {
    struct Case {
        qint64 n;
        double time;
        const char* line;
    };
    // The error is √N ÷ t: √100 ÷ 2 = 5, and √1160 ÷ 2 ≈ 17. With no time elapsed there is no
    // rate, so a dash appears even if counts are given.
    const Case cases[] = {
        {0, 0.0, "—"},
        {25, 0.0, "—"},
        {100, 2.0, "100   (50 ± 5 /s)"},
        {0, 1.5, "0   (0 ± 0 /s)"},
        {1160, 2.0, "1160   (580 ± 17 /s)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Acquisition::value_line(c.n, c.time), QString::fromUtf8(c.line)) << c.n << " in " << c.time;
    EXPECT_EQ(Acquisition::expect_line(579.6), QStringLiteral("expect 580 /s"));
    // A half is rounded up here; rounding to the even neighbour would give 144.
    EXPECT_EQ(Acquisition::expect_line(144.5), QStringLiteral("expect 145 /s"));
    EXPECT_EQ(Acquisition::expect_line(0.0), QStringLiteral("expect 0 /s"));
}

TEST(Acquisition, CountsArePoissonAtTheExpectedRates) {
    OrvaneSystem dice = OrvaneSystem::with_seed(7);
    Acquisition acquisition;
    const AcquisitionChannels channels = {{QStringLiteral("D1"), 400.0}, {QStringLiteral("D2"), 0.0}};
    constexpr int frames = 600;
    constexpr double dt = 1.0 / 60.0;
    // Counting works without toggle(): advance() does not look at the running flag.
    for (int i = 0; i < frames; ++i)
        acquisition.advance(dt, channels, dice);
    // 600 frames of 1/60 s make 10 s and a mean of 4000 counts. The tolerance of five standard
    // deviations is about 316.
    const double mean = 400.0 * frames * dt;
    EXPECT_NEAR(double(acquisition.count(QStringLiteral("D1"))), mean, 5.0 * std::sqrt(mean));
    EXPECT_EQ(acquisition.count(QStringLiteral("D2")), 0); // a closed shutter: no counts …
    EXPECT_NEAR(acquisition.time(), frames * dt, 1e-9);    // … while the time runs on
    EXPECT_EQ(acquisition.time_text(), QStringLiteral("t = 10.0 s"));
    ASSERT_EQ(acquisition.counts().size(), 2);
    EXPECT_EQ(acquisition.counts()[0].name, QStringLiteral("D1"));
}

TEST(Acquisition, NonPositiveStepsCountNothing) {
    OrvaneSystem dice = OrvaneSystem::with_seed(1);
    Acquisition acquisition;
    // At a million per second even a very short step would leave counts behind, so an empty list
    // shows that nothing was drawn.
    const AcquisitionChannels channels = {{QStringLiteral("D1"), 1e6}};
    acquisition.advance(0.0, channels, dice);
    acquisition.advance(-0.5, channels, dice);
    EXPECT_EQ(acquisition.time(), 0.0);
    EXPECT_TRUE(acquisition.counts().isEmpty());
}

TEST(Acquisition, CountsOutliveTheirChannelUntilReset) {
    OrvaneSystem dice = OrvaneSystem::with_seed(3);
    Acquisition acquisition;
    acquisition.toggle();
    EXPECT_TRUE(acquisition.running());
    // The text names what the next press does, not the present state.
    EXPECT_EQ(acquisition.run_text(), QStringLiteral("❚❚  Pause"));
    acquisition.advance(1.0, {{QStringLiteral("D1"), 50.0}}, dice);
    const qint64 d1 = acquisition.count(QStringLiteral("D1"));
    // This step no longer lists D1. Its total must stay as it was, and the new channel is appended
    // after it.
    acquisition.advance(1.0, {{QStringLiteral("D1·D2"), 50.0}}, dice);
    EXPECT_EQ(acquisition.count(QStringLiteral("D1")), d1);
    ASSERT_EQ(acquisition.counts().size(), 2);
    EXPECT_EQ(acquisition.counts()[1].name, QStringLiteral("D1·D2"));

    acquisition.reset();
    EXPECT_FALSE(acquisition.running());
    EXPECT_EQ(acquisition.run_text(), QStringLiteral("●  Run"));
    EXPECT_EQ(acquisition.time(), 0.0);
    EXPECT_TRUE(acquisition.counts().isEmpty());
    // After the reset D1 is unknown, so its count reads as 0, and the time of 0 turns the line
    // into a dash.
    EXPECT_EQ(Acquisition::value_line(acquisition.count(QStringLiteral("D1")), acquisition.time()),
              QStringLiteral("—"));
}
