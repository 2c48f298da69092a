// Building and reading the state: properties, labels, amplitudes and norms.

#include "orvane_test_util.h"

using namespace orvane_test;

namespace {

// A new property multiplies the state by its first label, so the amplitude of H, cos 30° ≈ 0.866,
// moves unchanged to (H, S) and "A" holds exactly zero. Label lists passed to amplitude_of follow
// the order in which properties were added.
TEST(OrvaneProperties, NewPropertyPutsEverythingOnItsFirstLabel) {
    OrvaneSystem system = photon(30.0);
    system.add_property("path", {"S", "A"});
    const auto props = system.get_properties();
    ASSERT_EQ(props.size(), 2U);
    EXPECT_EQ(props[0].name, "pol");
    EXPECT_EQ(props[0].labels, HV);
    EXPECT_EQ(props[1].name, "path");
    EXPECT_EQ(props[1].labels, (std::vector<std::string>{"S", "A"}));
    EXPECT_NEAR(system.probability({.is = {{"path", "S"}}}), 1.0, 1e-12);
    EXPECT_NEAR(amplitude_of(system, {H, "S"}).real(), std::cos(rad(30.0)), 1e-12);
    EXPECT_EQ(amplitude_of(system, {H, "A"}), Complex{});
}

TEST(OrvaneProperties, AddLabelAddsAnEmptyLabelOnceAndKeepsTheState) {
    OrvaneSystem system = photon(60.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A"});
    // The copy is independent of the system, so it keeps the state from before the labels were
    // added. Amplitudes are then compared exactly and by label, because adding an empty label must
    // not touch any value. Adding "B" again, or "A", which slits() already created, changes
    // nothing.
    const OrvaneSystem before = system;
    system.add_label("path", "B");
    system.add_label("path", "B");
    system.add_label("path", "A");
    EXPECT_EQ(system.get_properties()[1].labels, (std::vector<std::string>{"S", "A", "B"}));
    for (const Amplitude& a : before.amplitudes())
        EXPECT_EQ(amplitude_of(system, a.labels), Complex(a.re, a.im));
    EXPECT_EQ(system.probability({.is = {{"path", "B"}}}), 0.0);
}

TEST(OrvaneAmplitudes, ListEveryNonZeroCombinationInPropertyThenLabelOrder) {
    OrvaneSystem system;
    system.add_property("a", {"0", "1"});
    system.add_property("b", {"x", "y", "z"});
    // The entries are given out of order on purpose: the listing must sort by the first property,
    // then the second, each in its declared label order. The three combinations left at zero are
    // not listed. For the last entry prob is 0.1² + 0.2² = 0.05.
    system.set_state({{{"1", "z"}, 0.1, 0.2}, {{"0", "y"}, 0.3, 0}, {{"1", "x"}, 0, -0.4}});
    const auto amps = system.amplitudes();
    ASSERT_EQ(amps.size(), 3U);
    EXPECT_EQ(amps[0].labels, (std::vector<std::string>{"0", "y"}));
    EXPECT_EQ(amps[1].labels, (std::vector<std::string>{"1", "x"}));
    EXPECT_EQ(amps[2].labels, (std::vector<std::string>{"1", "z"}));
    EXPECT_EQ(amps[2].re, 0.1);
    EXPECT_EQ(amps[2].im, 0.2);
    EXPECT_NEAR(amps[2].prob, 0.05, 1e-15);
}

TEST(OrvaneSetState, TakesAmplitudesAsGivenAndNormalizeScalesThem) {
    OrvaneSystem system;
    system.add_property("s", {"A", "B", "C"});
    system.set_state({{{"A"}, 3.0, 0.0}, {{"C"}, 0.0, -4.0}});
    EXPECT_EQ(amplitude_of(system, {"A"}), Complex(3.0, 0.0));
    EXPECT_EQ(system.probability({}), 1.0); // clamped: the raw weight is 25
    // The weight is 3² + 4² = 25, so each amplitude is divided by 5, giving 0.6 and -0.8i with the
    // phases kept. Unlike amplitudes(), marginals() also lists the label with zero probability.
    system.normalize();
    EXPECT_NEAR(amplitude_of(system, {"A"}).real(), 0.6, 1e-15);
    EXPECT_NEAR(amplitude_of(system, {"C"}).imag(), -0.8, 1e-15);
    const auto marginals = system.marginals("s");
    ASSERT_EQ(marginals.size(), 3U);
    EXPECT_EQ(marginals[1].label, "B");
    EXPECT_EQ(marginals[1].probability, 0.0);
    EXPECT_NEAR(marginals[0].probability, 0.36, 1e-15);
    EXPECT_NEAR(marginals[2].probability, 0.64, 1e-15);
}

TEST(OrvaneSetState, NormalizingAZeroStateLeavesItZero) {
    OrvaneSystem system;
    system.add_property("s", {"A"});
    // An empty list clears the state, including the weight add_property had put on "A".
    // Normalizing must then skip the division by a zero norm, which would leave NaN behind.
    system.set_state({});
    system.normalize();
    EXPECT_TRUE(system.amplitudes().empty());
    EXPECT_EQ(system.probability({}), 0.0);
}

TEST(OrvaneProject, KeepsWhatMeetsTheConditionWithoutRenormalising) {
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B", "C"});
    // Each slit holds amplitude 1/√3, so removing "A" leaves a weight of 2/3. "B" keeps 1/√3
    // rather than growing to 1/√2, so the probability still tells how much light survived.
    system.project({.is_not = {{"path", "A"}}});
    EXPECT_EQ(system.probability({.is = {{"path", "A"}}}), 0.0);
    EXPECT_NEAR(system.probability({}), 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(amplitude_of(system, {"B"}).real(), 1.0 / std::sqrt(3.0), 1e-12);
}

TEST(OrvaneQueries, KeysCombineByAnd) {
    OrvaneSystem system = pair(45.0);
    system.polarizer("pol2", HV, 0.0, "lost@P2");
    EXPECT_NEAR(system.probability({.alive = {"pol2"}}), 0.5, 1e-12);
    EXPECT_NEAR(system.probability({.alive = {"pol2"}, .is = {{"pol1", H}}}), 0.5, 1e-12);
    EXPECT_NEAR(system.probability({.alive = {"pol2"}, .is_not = {{"pol1", H}}}), 0.0, 1e-12);
    // The polarizer at 0° absorbs the V partner and moves it to "lost@P2". A lost photon is not on
    // V, so is_not accepts it and this gives 0.5; only alive would exclude it.
    EXPECT_NEAR(system.probability({.is = {{"pol1", V}}, .is_not = {{"pol2", V}}}), 0.5, 1e-12);
    EXPECT_NEAR(system.probability({}), 1.0, 1e-12);
}

TEST(OrvaneSlits, SplitEquallyWithTransmissionPhaseStepAndLoss) {
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B", "C"}, 0.75, 0.5, "lost@mask");
    for (int k = 0; k < 3; ++k) {
        // A transmission of 0.75 over three slits is 0.25 each, hence amplitude 0.5, with the
        // phase growing by 0.5 rad per slit. Taking the modulus of the difference checks size and
        // phase together. The missing 0.25 stays in the state on "lost@mask", so the total remains
        // 1.
        const Complex a = amplitude_of(system, {std::string(1, char('A' + k))});
        EXPECT_NEAR(std::abs(a - std::polar(0.5, 0.5 * k)), 0.0, 1e-12) << k;
    }
    EXPECT_NEAR(system.probability({.alive = {"path"}}), 0.75, 1e-12);
    EXPECT_NEAR(system.probability({}), 1.0, 1e-12);
}

TEST(OrvaneSeeds, DefaultSystemsAgreeAndVersionIsNamed) {
    OrvaneSystem a = pair(45.0);
    OrvaneSystem b = pair(45.0);
    // Both systems start from the same default seed, so their draws must agree one by one. With
    // two equally likely outcomes, twenty matches by chance would happen about once in a million
    // runs.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.sample_outcome()[0].label, b.sample_outcome()[0].label);
    EXPECT_FALSE(OrvaneSystem::engine_version().empty());
}

} // namespace
