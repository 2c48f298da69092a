// Photon pairs from down-conversion: Bell-state correlations, pump phase, losses and the wall.

#include "orvane_test_util.h"

using namespace orvane_test;

namespace {

// Follows a pump photon through down-conversion into the pair "pol1" and "pol2" and checks
// probabilities against closed formulas. Most tests prepare a pair, put a polarizer on one or both
// photons and ask how often both survive, which is the query defined here. The correlations come
// from interference between the ↔↔ and ↕↕ terms, so they respond to pump angle and phase. Later
// tests cover a pump that is partly lost, an idler that ends on a wall, and property names that
// are already taken.
const Query BOTH = {.alive = {"pol1", "pol2"}};

// Takes the system by value: the polarizers act on a copy, so a caller can try several angles on
// one prepared state.
double coincidences(OrvaneSystem system, double alpha, double beta) {
    system.polarizer("pol1", HV, alpha, "lost@A");
    system.polarizer("pol2", HV, beta, "lost@B");
    return system.probability(BOTH);
}

TEST(OrvaneSpdc, DiagonalPumpGivesPhiPlusAndForgetsThePump) {
    const OrvaneSystem system = pair(45.0);
    const auto props = system.get_properties();
    ASSERT_EQ(props.size(), 2U);
    EXPECT_EQ(props[0].name, "pol1");
    EXPECT_EQ(props[1].name, "pol2");
    const auto amps = system.amplitudes();
    // Only combinations that carry amplitude are listed: two of the four, with ↔↔ first.
    ASSERT_EQ(amps.size(), 2U);
    EXPECT_EQ(amps[0].labels, (std::vector<std::string>{H, H}));
    EXPECT_EQ(amps[1].labels, (std::vector<std::string>{V, V}));
    for (const Amplitude& a : amps)
        EXPECT_NEAR(a.prob, 0.5, 1e-12);
    // Were the pump still entangled with the pair, the two terms could not interfere: ¼.
    EXPECT_NEAR(coincidences(system, 45.0, 45.0), 0.5, 1e-12);
}

TEST(OrvaneSpdc, BellCorrelationsFollowHalfCosSquaredOverTheWholeGrid) {
    const OrvaneSystem bell = pair(45.0);
    for (double alpha = 0.0; alpha <= 180.0; alpha += 15.0)
        for (double beta = 0.0; beta <= 180.0; beta += 15.0) {
            // A fresh copy for each pair of angles, since polarizers left from an earlier step
            // would absorb again.
            OrvaneSystem system = bell;
            system.polarizer("pol1", HV, alpha, "lost@A");
            system.polarizer("pol2", HV, beta, "lost@B");
            // At 45° and 15°, for example, 0.5 · cos² 30° = 0.375.
            EXPECT_NEAR(system.probability(BOTH), 0.5 * std::pow(std::cos(rad(alpha - beta)), 2), 1e-12)
                << alpha << " " << beta;
            // Each photon alone passes with ½ at every setting: the other side's polarizer changes
            // the coincidences, never the singles.
            EXPECT_NEAR(system.probability({.alive = {"pol1"}}), 0.5, 1e-12);
            EXPECT_NEAR(system.probability({.alive = {"pol2"}}), 0.5, 1e-12);
        }
}

TEST(OrvaneSpdc, PumpAngleSetsTheBalanceOfTheTwoTerms) {
    for (double pump : {0.0, 20.0, 45.0, 70.0, 90.0}) {
        const OrvaneSystem system = pair(pump);
        EXPECT_NEAR(system.probability({.is = {{"pol1", H}, {"pol2", H}}}), std::pow(std::cos(rad(pump)), 2),
                    1e-12);
        EXPECT_NEAR(system.probability({.is = {{"pol1", V}, {"pol2", V}}}), std::pow(std::sin(rad(pump)), 2),
                    1e-12);
        EXPECT_NEAR(system.probability({.is = {{"pol1", H}, {"pol2", V}}}), 0.0, 1e-15);
    }
}

TEST(OrvaneSpdc, PhaseMultipliesTheSecondTerm) {
    const double phi = 60.0;
    const OrvaneSystem system = pair(45.0, phi);
    // Dividing removes any phase common to both terms and the equal weights, leaving just the
    // relative phase: 0.5 + 0.866i for 60°.
    const Complex ratio = amplitude_of(system, {V, V}) / amplitude_of(system, {H, H});
    EXPECT_NEAR(std::abs(ratio - std::polar(1.0, rad(phi))), 0.0, 1e-12);
}

// A Berek plate on the pump and the crystal's own phase both enter the diagonal coincidences
// as (1 + cos(δ + φ))/4.
struct PhaseCase {
    // Both phases are in degrees, and only their sum enters the expected value.
    double berek;
    double crystal;
};

class OrvanePairPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(OrvanePairPhase, ChangesDiagonalCoincidences) {
    const auto [berek, crystal] = GetParam();
    OrvaneSystem system = photon(45.0, "pump");
    system.retarder("pump", HV, 0.0, berek);
    system.spdc("pump", HV, "pol1", "pol2", HV, crystal);
    // Each diagonal polarizer contributes a factor 1/√2 per term, so the amplitude is (1 +
    // e^(iδ))/(2√2) and its square (1 + cos δ)/4: 0.5 at 0°, 0.25 at 90° and 0 at 180°.
    EXPECT_NEAR(coincidences(system, 45.0, 45.0), 0.25 * (1.0 + std::cos(rad(berek + crystal))), 1e-12);
    // Parallel horizontal or vertical polarizers do not see the phase.
    EXPECT_NEAR(coincidences(system, 0.0, 0.0), 0.5, 1e-12);
}

// The last case also sums to 180°, reached with a negative crystal phase, so it must give no
// coincidences.
INSTANTIATE_TEST_SUITE_P(Delays, OrvanePairPhase,
                         ::testing::Values(PhaseCase{0, 0}, PhaseCase{90, 0}, PhaseCase{180, 0},
                                           PhaseCase{0, 180}, PhaseCase{45, 30}, PhaseCase{270, -90}));

TEST(OrvaneSpdc, PumpLostOnTheWayMakesNoLivePair) {
    OrvaneSystem system = photon(60.0, "pump");
    system.polarizer("pump", HV, 0.0, "lost@BS"); // keeps cos² 60° = ¼
    system.half_wave_plate("pump", HV, 22.5);     // the survivors turn diagonal
    system.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    const double kept = std::pow(std::cos(rad(60.0)), 2);

    // The pump's dump label is handed on to the new photon, behind the two polarization labels.
    EXPECT_EQ(system.get_properties()[0].labels, (std::vector<std::string>{H, V, "lost@BS"}));
    EXPECT_NEAR(system.probability({.alive = {"pol1"}}), kept, 1e-12);
    EXPECT_NEAR(system.probability({.alive = {"pol2"}}), kept, 1e-12);
    // Both photons carry the dump together, with the full lost weight of 0.75, so one is never
    // alive while its partner is lost.
    EXPECT_NEAR(system.probability({.is = {{"pol1", "lost@BS"}, {"pol2", "lost@BS"}}}), 1.0 - kept, 1e-12);
    // The surviving quarter was turned diagonal and acts as a full Bell pair: 0.5 · 0.25 = 0.125.
    EXPECT_NEAR(coincidences(system, 45.0, 45.0), 0.5 * kept, 1e-12);
    EXPECT_NEAR(norm(system), 1.0, 1e-12);
}

TEST(OrvaneSpdc, AnyOtherPumpLabelIsDeadOnBothPhotons) {
    OrvaneSystem system;
    system.add_property("pump", {H, V, "elsewhere"});
    // The weights are 0.6² = 0.36 on ↔ and 0.8² = 0.64 on a label outside the basis. No polarizer
    // made that label, so being outside the basis is what makes it dead.
    system.set_state({{{H}, 0.6, 0.0}, {{"elsewhere"}, 0.8, 0.0}});
    system.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    EXPECT_NEAR(system.probability({.alive = {"pol1"}}), 0.36, 1e-12);
    EXPECT_NEAR(system.probability({.alive = {"pol2"}}), 0.36, 1e-12);
    EXPECT_NEAR(system.probability({.is = {{"pol1", "elsewhere"}}}), 0.64, 1e-12);
}

TEST(OrvaneWall, AbsorbedIdlerRemovesCoincidencesButNotSingles) {
    OrvaneSystem open = pair(45.0);
    open.add_property("idler_path", {"D2"});
    OrvaneSystem walled = open;
    // The relabel empties D2, which alone brings the coincidence query to zero. Marking "wall" as
    // a sink is what makes the idler count as not alive there, as the d2 query needs, since it
    // names no label.
    walled.relabel("idler_path", "D2", "wall");
    walled.mark_sink("idler_path", "wall");

    const Query coincidence = {.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}};
    const Query d2 = {.alive = {"pol2", "idler_path"}};
    EXPECT_NEAR(open.probability(coincidence), 1.0, 1e-12);
    EXPECT_EQ(walled.probability(coincidence), 0.0);
    EXPECT_EQ(walled.probability(d2), 0.0);
    EXPECT_EQ(walled.probability({.alive = {"pol1"}}), open.probability({.alive = {"pol1"}}));

    // All the weight sits on "wall", so every draw must give it whatever polarizations come out.
    // Outcomes follow property order, which puts "idler_path" third.
    OrvaneSystem sampler = walled;
    for (int i = 0; i < 20; ++i) {
        const Outcome outcome = sampler.sample_outcome();
        ASSERT_EQ(outcome.size(), 3U);
        EXPECT_EQ(outcome[2].property, "idler_path");
        EXPECT_EQ(outcome[2].label, "wall");
    }
}

TEST(OrvaneSpdc, PairPropertiesRefuseNamesThatExist) {
    OrvaneSystem system = photon(45.0, "pump");
    // The name is taken by an unrelated property. The refusal must be complete: the pump stays,
    // and "pol2" is not added although its name is free.
    system.add_property("pol1", {"x"});
    const OrvaneSystem before = system;
    system.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    expect_same_state(system, before);
}

} // namespace
