// Slit geometry, far-field patterns and the profile's own arithmetic.

#include "orvane_test_util.h"

#include <algorithm>

using namespace orvane_test;

namespace {

// With these lengths λL is 4.05e-7 m², so bright fringes lie λL/d = 1.0125 mm apart and the
// envelope first vanishes at λL/w = 2.025 mm. The sampling windows and tolerances below are chosen
// around these two numbers, so changing a constant means checking them again.
constexpr double LAMBDA = 810e-9;
constexpr double WIDTH = 200e-6;
constexpr double SEPARATION = 400e-6;
constexpr double L = 0.5;

// The labels "A" and "B" tie the geometry to the quantum state: a slit gets its light from the
// path label of the same name, so they must match the names given to through_slits.
OrvaneScreen double_slit() {
    OrvaneScreen screen;
    screen.set_double_slit(LAMBDA, WIDTH, SEPARATION, L, "A", "B");
    return screen;
}

// All the light starts on "S" and is split equally over the named slits, which slits() adds as
// labels of "path". No loss or phase step is asked for, so the amplitudes are in phase.
OrvaneSystem through_slits(const std::vector<std::string>& names) {
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", names);
    return system;
}

// Positions of the interior local minima of the pattern.
std::vector<double> minima(const OrvaneProfile& profile) {
    std::vector<double> out;
    const auto& y = profile.ys();
    const auto& i = profile.intensity();
    // Testing k + 1 < size, rather than subtracting from an unsigned size, keeps an empty profile
    // from wrapping round. With <= on the left and < on the right, a dip sampled as 3, 1, 1, 2 is
    // reported once, at its last low point.
    for (std::size_t k = 1; k + 1 < y.size(); ++k)
        if (i[k] <= i[k - 1] && i[k] < i[k + 1])
            out.push_back(y[k]);
    return out;
}

TEST(OrvaneScreenGeometry, TextbookLengths) {
    const OrvaneScreen screen = double_slit();
    EXPECT_DOUBLE_EQ(screen.fringe_spacing(), LAMBDA * L / SEPARATION);
    EXPECT_DOUBLE_EQ(screen.envelope_zero(), LAMBDA * L / WIDTH);
    ASSERT_EQ(screen.slits().size(), 2U);
    EXPECT_DOUBLE_EQ(screen.slits()[0].centre, -SEPARATION / 2);
    EXPECT_DOUBLE_EQ(screen.slits()[1].centre, SEPARATION / 2);

    // The copy keeps wavelength and distance while its slits are replaced by three at -300, 0 and
    // +300 µm, so the spacing must follow the slits now present: 4.05e-7 / 3e-4 = 1.35 mm. Without
    // slits it is 0 and the screen is no longer valid.
    OrvaneScreen three = screen;
    three.clear_slits();
    for (int k = 0; k < 3; ++k)
        three.add_slit(std::string(1, char('A' + k)), (k - 1) * 300e-6);
    EXPECT_DOUBLE_EQ(three.fringe_spacing(), LAMBDA * L / 300e-6);
    three.clear_slits();
    EXPECT_EQ(three.fringe_spacing(), 0.0);
    EXPECT_FALSE(three.valid());
}

// The step is the full width over n - 1 intervals, here 0.006 / 480 = 12.5 µm, and index 240 is
// the middle. The ends must be exact, while the middle may carry rounding. A single point goes to
// the centre, and a NaN half-width gives no points.
TEST(OrvaneScreenGeometry, LinspaceRunsSymmetricallyFromMinusToPlusHalf) {
    const auto ys = OrvaneScreen::linspace(0.003, 481);
    ASSERT_EQ(ys.size(), 481U);
    EXPECT_EQ(ys.front(), -0.003);
    EXPECT_EQ(ys.back(), 0.003);
    EXPECT_NEAR(ys[240], 0.0, 1e-18);
    EXPECT_NEAR(ys[1] - ys[0], 0.006 / 480, 1e-15);
    EXPECT_EQ(OrvaneScreen::linspace(0.003, 1), std::vector<double>{0.0});
    EXPECT_TRUE(OrvaneScreen::linspace(0.003, 0).empty());
    EXPECT_TRUE(OrvaneScreen::linspace(std::nan(""), 5).empty());
}

TEST(OrvaneFarField, FringeSpacingMeasuredFromThePatternIsLambdaLOverD) {
    const OrvaneScreen screen = double_slit();
    const auto profile =
        through_slits({"A", "B"}).screen_profile("path", screen, OrvaneScreen::linspace(0.0015, 30001), {});
    ASSERT_TRUE(profile);
    // The dark fringes sit at ±λL/2d exactly; the envelope cannot shift a zero.
    const auto dark = minima(*profile);
    // The window of ±1.5 mm holds just the dark fringes at ±0.506 mm, since the next pair is at
    // ±1.519 mm. The first positive minimum and the one before it therefore straddle the centre,
    // one fringe spacing apart. The check against begin() makes right - 1 valid to read.
    const auto right = std::find_if(dark.begin(), dark.end(), [](double y) { return y > 0; });
    ASSERT_NE(right, dark.end());
    ASSERT_NE(right, dark.begin());
    const double step = profile->ys()[1] - profile->ys()[0];
    EXPECT_NEAR(*right - *(right - 1), screen.fringe_spacing(), 2 * step);
    EXPECT_NEAR(profile->intensity_at(*right), 0.0, 1e-6);
}

TEST(OrvaneFarField, EnvelopeZeroMeasuredFromASingleSlitIsLambdaLOverW) {
    OrvaneScreen screen = double_slit();
    screen.clear_slits();
    screen.add_slit("A", 0.0);
    const auto profile =
        through_slits({"A"}).screen_profile("path", screen, OrvaneScreen::linspace(0.003, 30001), {});
    ASSERT_TRUE(profile);
    const auto dark = minima(*profile);
    const auto first = std::find_if(dark.begin(), dark.end(), [](double y) { return y > 0; });
    ASSERT_NE(first, dark.end());
    EXPECT_NEAR(*first, screen.envelope_zero(), 2 * (profile->ys()[1] - profile->ys()[0]));
    // A whole photon through one slit peaks at 1 and carries the power λL/w.
    EXPECT_NEAR(profile->max(), 1.0, 1e-12);
    // The window of ±3 mm misses several percent of the light in the tails, yet the power must
    // equal λL/w to 1e-15. It therefore stands for the whole pattern and not for a sum over the
    // samples.
    EXPECT_NEAR(profile->power(), LAMBDA * L / WIDTH, 1e-15);
    // The pattern does fall to zero at the envelope's edge, but with one slit nothing interferes,
    // so that dip must not count as fringe contrast.
    EXPECT_EQ(profile->visibility(), 0.0);
}

TEST(OrvaneFarField, MatchesTheDirectSumOverCombinations) {
    // A messy state: three slits with a phase step, partly marked, partly erased.
    OrvaneScreen screen = double_slit();
    screen.clear_slits();
    const std::vector<std::string> names = {"A", "B", "C"};
    // The centres come out at -350, 20 and 430 µm. The uneven gaps of 370 and 410 µm leave no
    // mirror symmetry, so a wrong phase sign or a swapped slit would show.
    for (int k = 0; k < 3; ++k)
        screen.add_slit(names[std::size_t(k)], (k - 1) * 350e-6 + 20e-6 * k * k);
    OrvaneSystem system = photon(30.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", names, 0.9, 0.4, "lost@mask");
    system.polarizer("pol", HV, 80.0, "lost@MA", {.is = {{"path", "A"}}});
    system.retarder("pol", HV, 10.0, 50.0);
    system.polarizer("pol", HV, 20.0, "lost@P1");

    const auto ys = OrvaneScreen::linspace(0.004, 201);
    // Requiring "pol" alive drops the light absorbed by either polarizer, which is why the sum
    // below runs over H and V alone. Light lost at the mask sits on a path label that is no slit,
    // so it adds nothing to the field.
    const Query query = {.alive = {"pol"}};
    const auto profile = system.screen_profile("path", screen, ys, query);
    ASSERT_TRUE(profile);

    const double scale = LAMBDA * L;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const double beta = std::numbers::pi * WIDTH * ys[i] / scale;
        // The middle sample can give beta = 0, where sin(beta)/beta would be 0/0; its limit is 1.
        const double envelope = beta == 0.0 ? 1.0 : std::pow(std::sin(beta) / beta, 2);
        double expected = 0.0;
        // Paths that share a polarization add as amplitudes and interfere. H and V are
        // distinguishable, so their intensities are added after squaring; one field summed over
        // both would create false fringes.
        for (const std::string& pol : {H, V}) {
            Complex field{};
            for (const auto& slit : screen.slits())
                field += amplitude_of(system, {pol, slit.label}) *
                         std::polar(1.0, -2 * std::numbers::pi * slit.centre * ys[i] / scale);
            expected += std::norm(field) * envelope;
        }
        EXPECT_NEAR(profile->intensity()[i], expected, 1e-12) << ys[i];
    }
}

TEST(OrvaneFarField, FailsWithoutAPropertySlitsOrGeometry) {
    const OrvaneSystem system = through_slits({"A", "B"});
    const auto ys = OrvaneScreen::linspace(0.002, 11);
    OrvaneScreen no_slits = double_slit();
    no_slits.clear_slits();
    OrvaneScreen no_light = double_slit();
    no_light.set_wavelength(0.0);
    OrvaneScreen no_distance = double_slit();
    no_distance.set_distance(std::numeric_limits<double>::infinity());
    OrvaneScreen no_width = double_slit();
    no_width.set_slit_width(-1e-6);

    EXPECT_FALSE(system.screen_profile("nothing", double_slit(), ys, {}));
    EXPECT_FALSE(system.screen_profile("path", no_slits, ys, {}));
    EXPECT_FALSE(system.screen_profile("path", no_light, ys, {}));
    EXPECT_FALSE(system.screen_profile("path", no_distance, ys, {}));
    EXPECT_FALSE(system.screen_profile("path", no_width, ys, {}));
    // Sample positions must be finite and ascending. The next call fails on order alone, and the
    // one after it on a label that "path" does not have.
    EXPECT_FALSE(system.screen_profile("path", double_slit(), {0.0, std::nan("")}, {}));
    EXPECT_FALSE(system.screen_profile("path", double_slit(), {0.001, -0.001}, {}));
    EXPECT_FALSE(system.screen_profile("path", double_slit(), ys, {.is = {{"path", "Z"}}}));
    // An infinite distance reads back as 0, which is how the screen above came to be refused.
    EXPECT_EQ(no_distance.distance(), 0.0);
}

TEST(OrvaneFarField, LightAwayFromTheSlitsGivesAZeroPattern) {
    // A path still at its source label: a valid, all-zero profile.
    OrvaneSystem system;
    system.add_property("x", {"0"});
    system.add_property("path", {"S", "A", "B"});
    // Label "A" exists but holds no amplitude, so the query is valid and matches nothing. That
    // differs from the unknown label "Z" above, which gives no profile at all. With zero power,
    // rate_scale returns 0 instead of dividing by it.
    const auto profile = system.screen_profile("path", double_slit(), OrvaneScreen::linspace(0.002, 101),
                                               {.is = {{"path", "A"}}});
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->max(), 0.0);
    EXPECT_EQ(profile->visibility(), 0.0);
    EXPECT_EQ(profile->power(), 0.0);
    EXPECT_EQ(profile->rate_scale(200e-6, 1000.0), 0.0);
    for (double v : profile->incoherent())
        EXPECT_EQ(v, 0.0);
}

TEST(OrvaneProfile, InterpolatesAndHoldsItsEndValues) {
    const auto profile =
        through_slits({"A", "B"}).screen_profile("path", double_slit(), OrvaneScreen::linspace(0.001, 5), {});
    ASSERT_TRUE(profile);
    const auto& y = profile->ys();
    const auto& i = profile->intensity();
    // The five samples are 0.5 mm apart, so this point at -0.25 mm lies halfway between two of
    // them and must read their mean. Outside the range the nearest end value holds; a NaN position
    // or an empty profile reads 0.
    EXPECT_DOUBLE_EQ(profile->intensity_at(0.5 * (y[1] + y[2])), 0.5 * (i[1] + i[2]));
    EXPECT_EQ(profile->intensity_at(-1.0), i.front());
    EXPECT_EQ(profile->intensity_at(1.0), i.back());
    EXPECT_EQ(profile->intensity_at(std::nan("")), 0.0);
    EXPECT_EQ(OrvaneProfile().intensity_at(0.0), 0.0);
    EXPECT_EQ(OrvaneProfile().max(), 0.0);
}

TEST(OrvaneProfile, DetectorSlitAveragesThePatternAndLowersContrastBySinc) {
    // Narrow slits: the envelope is nearly flat, so the fringes are 1 + cos and averaging
    // them over a slit b scales their contrast by sin(πb/p)/(πb/p).
    OrvaneScreen screen = double_slit();
    screen.set_slit_width(10e-6);
    const auto raw =
        through_slits({"A", "B"}).screen_profile("path", screen, OrvaneScreen::linspace(0.002, 4001), {});
    ASSERT_TRUE(raw);
    const double b = 200e-6;
    const OrvaneProfile seen = raw->box_convolve(b);
    // Here x = π · 0.2 / 1.0125 ≈ 0.62, so the contrast should drop from nearly 1 to about 0.937.
    const double x = std::numbers::pi * b / screen.fringe_spacing();
    EXPECT_NEAR(raw->visibility(), 1.0, 1e-5);
    EXPECT_NEAR(seen.visibility(), std::sin(x) / x, 2e-3);

    // At the centre: the mean of the raw pattern over the slit, by the trapezoid rule.
    double mean = 0.0;
    const int steps = 2000;
    for (int k = 0; k <= steps; ++k) {
        // Half weight at both ends makes the weights add up to 2000, so dividing by steps gives a
        // true mean.
        const double w = (k == 0 || k == steps) ? 0.5 : 1.0;
        mean += w * raw->intensity_at(-b / 2 + b * k / steps) / steps;
    }
    EXPECT_NEAR(seen.intensity_at(0.0), mean, 1e-6);
    // Averaging moves light about without changing the total, so the power is carried over
    // exactly. A zero or NaN slit width leaves the pattern as it was.
    EXPECT_EQ(seen.power(), raw->power());
    EXPECT_EQ(raw->box_convolve(0.0).intensity(), raw->intensity());
    EXPECT_EQ(raw->box_convolve(std::nan("")).intensity(), raw->intensity());
}

TEST(OrvaneProfile, RateScaleSpreadsTheRateOverTheWholePattern) {
    // Detector slits tiling the screen collect the full rate (minus the far tails).
    const double rate = 2500.0;
    const double b = 100e-6;
    const OrvaneScreen screen = double_slit();
    const auto raw =
        through_slits({"A", "B"}).screen_profile("path", screen, OrvaneScreen::linspace(0.4, 400001), {});
    ASSERT_TRUE(raw);
    const OrvaneProfile seen = raw->box_convolve(b);
    const double scale = seen.rate_scale(b, rate);
    EXPECT_DOUBLE_EQ(scale, rate * b / raw->power());
    double collected = 0.0;
    // Each x is the centre of one 100 µm tile. The last centre lies half a tile below 0.4, so
    // rounding built up over 8000 additions cannot add or drop a tile.
    for (double x = -0.4 + b / 2; x < 0.4; x += b)
        collected += seen.intensity_at(x) * scale;
    // The tails beyond ±Y hold about λL/(π²·w·Y) of the light.
    const double tails = LAMBDA * L / (std::numbers::pi * std::numbers::pi * WIDTH * 0.4);
    // The tails come to about 5.1e-4 of the light, or 1.3 of 2500 counts, and the tolerance is
    // 0.5, so the test does notice if they are left out.
    EXPECT_NEAR(collected, rate * (1.0 - tails), rate * 2e-4);
    EXPECT_EQ(seen.rate_scale(0.0, rate), 0.0);
    EXPECT_EQ(seen.rate_scale(b, std::nan("")), 0.0);
    EXPECT_EQ(seen.rate_scale(b, -1.0), 0.0);
}

} // namespace
