// Which-way marking and quantum erasure at the double slit, for single photons and pairs.

#include "orvane_test_util.h"

#include <optional>

using namespace orvane_test;

namespace {

// The eraser's geometry; the fringes are 1 mm apart and the positions resolve them finely.
OrvaneScreen screen() {
    OrvaneScreen s;
    s.set_double_slit(810e-9, 200e-6, 400e-6, 0.5, "A", "B");
    return s;
}

const std::vector<double>& positions() {
    static const std::vector<double> ys = OrvaneScreen::linspace(0.002, 2001);
    return ys;
}

// The photon that meets the slits: pol1, diagonal, marked ↕ on slit A and ↔ on slit B.
void through_marked_slits(OrvaneSystem& system, bool markers) {
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    if (!markers)
        return;
    system.polarizer("pol1", HV, 90.0, "lost@MA", {.is = {{"path", "A"}}});
    system.polarizer("pol1", HV, 0.0, "lost@MB", {.is = {{"path", "B"}}});
}

OrvaneSystem single(bool markers, std::optional<double> eraser) {
    OrvaneSystem system = photon(45.0, "pol1");
    through_marked_slits(system, markers);
    if (eraser)
        system.polarizer("pol1", HV, *eraser, "lost@P1");
    return system;
}

// The delayed-choice set-up: marked slits and the eraser at 45° on the signal, and a basis
// choice on the idler.
OrvaneSystem entangled(std::optional<double> idler_polarizer) {
    OrvaneSystem system = pair(45.0);
    through_marked_slits(system, true);
    system.polarizer("pol1", HV, 45.0, "lost@P1");
    if (idler_polarizer)
        system.polarizer("pol2", HV, *idler_polarizer, "lost@P2");
    return system;
}

OrvaneProfile pattern(const OrvaneSystem& system, const Query& query) {
    const auto profile = system.screen_profile("path", screen(), positions(), query);
    EXPECT_TRUE(profile);
    return profile.value_or(OrvaneProfile{});
}

void expect_same_pattern(const OrvaneProfile& a, const OrvaneProfile& b) {
    ASSERT_EQ(a.intensity().size(), b.intensity().size());
    for (std::size_t i = 0; i < a.intensity().size(); ++i)
        EXPECT_NEAR(a.intensity()[i], b.intensity()[i], 1e-12);
}

const Query SIGNAL = {.alive = {"pol1"}};
const Query PAIR = {.alive = {"pol1", "pol2"}};

TEST(OrvaneWhichWay, UnmarkedSlitsGiveFullFringesAndOrthogonalMarkersNone) {
    EXPECT_NEAR(pattern(single(false, std::nullopt), SIGNAL).visibility(), 1.0, 1e-4);
    EXPECT_NEAR(pattern(single(true, std::nullopt), SIGNAL).visibility(), 0.0, 1e-12);
    // Unmarked light through any polarizer keeps full fringes.
    EXPECT_NEAR(pattern(single(false, 20.0), SIGNAL).visibility(), 1.0, 1e-4);
}

TEST(OrvaneWhichWay, EraserAtThetaRestoresVisibilitySinTwoTheta) {
    for (double theta = 0.0; theta < 180.0; theta += 7.5) {
        const OrvaneSystem system = single(true, theta);
        EXPECT_NEAR(pattern(system, SIGNAL).visibility(), std::abs(std::sin(rad(2 * theta))), 1e-4) << theta;
        // A quarter of the light passes, whatever the angle: half the marking, half the eraser.
        EXPECT_NEAR(system.probability(SIGNAL), 0.25, 1e-12) << theta;
    }
}

TEST(OrvaneWhichWay, ComplementaryErasersAddUpToTheMarkedEnvelope) {
    const OrvaneProfile plus = pattern(single(true, 45.0), SIGNAL);
    const OrvaneProfile minus = pattern(single(true, -45.0), SIGNAL);
    const OrvaneProfile marked = pattern(single(true, std::nullopt), SIGNAL);
    for (std::size_t i = 0; i < positions().size(); ++i) {
        EXPECT_NEAR(plus.intensity()[i] + minus.intensity()[i], marked.intensity()[i], 1e-12);
        EXPECT_NEAR(marked.intensity()[i], marked.incoherent()[i], 1e-12);
    }
    // Bright centre for +45°, dark centre for −45°.
    EXPECT_NEAR(plus.intensity_at(0.0), 2 * plus.incoherent()[1000], 1e-12);
    EXPECT_NEAR(minus.intensity_at(0.0), 0.0, 1e-12);
}

TEST(OrvaneDelayedChoice, IdlerBasisSortsFringesIntoCoincidencesOnly) {
    const OrvaneProfile singles_without_p2 = pattern(entangled(std::nullopt), SIGNAL);
    for (double gamma : {-45.0, 0.0, 22.5, 45.0, 90.0}) {
        const OrvaneSystem system = entangled(gamma);
        const OrvaneProfile singles = pattern(system, SIGNAL);
        const OrvaneProfile coincidences = pattern(system, PAIR);
        EXPECT_NEAR(singles.visibility(), 0.0, 1e-12) << gamma;
        EXPECT_NEAR(coincidences.visibility(), std::abs(std::sin(rad(2 * gamma))), 1e-4) << gamma;
        EXPECT_NEAR(system.probability(PAIR), 0.125, 1e-12) << gamma;
        // The choice on the idler never reaches the signal's own pattern.
        expect_same_pattern(singles, singles_without_p2);
    }
}

TEST(OrvaneDelayedChoice, ComplementaryIdlerChoicesAddUpToTheSingles) {
    const OrvaneProfile plus = pattern(entangled(45.0), PAIR);
    const OrvaneProfile minus = pattern(entangled(-45.0), PAIR);
    const OrvaneProfile singles = pattern(entangled(std::nullopt), SIGNAL);
    for (std::size_t i = 0; i < positions().size(); ++i)
        EXPECT_NEAR(plus.intensity()[i] + minus.intensity()[i], singles.intensity()[i], 1e-12);
}

TEST(OrvaneDelayedChoice, WallOnTheIdlerRemovesEveryCoincidence) {
    OrvaneSystem open = entangled(45.0);
    open.add_property("idler_path", {"D2"});
    OrvaneSystem walled = open;
    walled.relabel("idler_path", "D2", "wall");
    walled.mark_sink("idler_path", "wall");
    const Query coincidence = {.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}};

    const OrvaneProfile blocked = pattern(walled, coincidence);
    EXPECT_EQ(blocked.max(), 0.0);
    EXPECT_EQ(walled.probability(coincidence), 0.0);
    EXPECT_GT(pattern(open, coincidence).max(), 0.0);
    expect_same_pattern(pattern(walled, SIGNAL), pattern(open, SIGNAL));
}

} // namespace
