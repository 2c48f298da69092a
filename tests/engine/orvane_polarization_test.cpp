// Single-photon polarization optics against Malus's law and the Jones calculus.

#include "orvane_test_util.h"

using namespace orvane_test;

namespace {

// Sends single photons through polarizers, wave plates, rotators and slits, and compares the
// resulting probabilities and signed amplitudes with closed forms, nearly all to 1e-12. A
// polarizer moves the light it absorbs to a dump label of the same property, so the norm stays 1
// while ALIVE, which leaves dumps out, reads the share still travelling. Operations change the
// system in place, so the order of calls is the order of the optics along the beam. Angles are in
// degrees and pass through rad() for the expected values; only phase() takes radians.
const Query ALIVE = {.alive = {"pol"}};

struct MalusCase {
    double light;
    double axis;
};

class OrvaneMalus : public ::testing::TestWithParam<MalusCase> {};

// Light at 45° meeting an axis at 0° gives Δ = −45°, so half is transmitted and half lands in the
// dump. The amplitudes are checked besides the probabilities because a squared value hides a wrong
// sign.
TEST_P(OrvaneMalus, TransmitsCosSquaredAndLeavesLightAlongTheAxis) {
    const auto [light, axis] = GetParam();
    OrvaneSystem system = photon(light);
    system.polarizer("pol", HV, axis, "lost@P1");

    const double delta = rad(axis - light);
    EXPECT_NEAR(system.probability(ALIVE), std::pow(std::cos(delta), 2), 1e-12);
    EXPECT_NEAR(system.probability({.is = {{"pol", "lost@P1"}}}), std::pow(std::sin(delta), 2), 1e-12);
    // The transmitted branch is cos Δ·(cos θ|↔⟩ + sin θ|↕⟩), with its sign.
    EXPECT_NEAR(amplitude_of(system, {H}).real(), std::cos(delta) * std::cos(rad(axis)), 1e-12);
    // For light at 0° and an axis at 135°, cos Δ is −0.707, so ↔ ends at +0.5 and ↕ at −0.5.
    EXPECT_NEAR(amplitude_of(system, {V}).real(), std::cos(delta) * std::sin(rad(axis)), 1e-12);
    EXPECT_NEAR(norm(system), 1.0, 1e-12);
}

// The pairs cover parallel light (10, 10), crossed light (30, 120), and differences beyond 90°:
// 170 against 20 is −150°, which must pass 0.75 just as 30° does, because an axis repeats every
// 180°.
INSTANTIATE_TEST_SUITE_P(Angles, OrvaneMalus,
                         ::testing::Values(MalusCase{45, 0}, MalusCase{0, 135}, MalusCase{30, 120},
                                           MalusCase{10, 10}, MalusCase{170, 20}, MalusCase{-30, 60},
                                           MalusCase{0, 90}, MalusCase{200, 33}));

// Each axis is 45° from the light that reaches it, so the alive share runs 1/2, 1/4, 1/8.
TEST(OrvanePolarizerChain, ThreePolarizerParadoxHalvesAtEveryStage) {
    OrvaneSystem system = photon(45.0);
    const double axes[] = {0.0, 45.0, 90.0};
    double expected = 1.0;
    double previous = 45.0;
    for (int i = 0; i < 3; ++i) {
        system.polarizer("pol", HV, axes[i], "lost@P" + std::to_string(i + 1));
        expected *= std::pow(std::cos(rad(axes[i] - previous)), 2);
        // Transmitted light lies along the axis it has just passed, so the next factor depends on
        // the difference between neighbouring axes, not on the original 45°.
        previous = axes[i];
        EXPECT_NEAR(system.probability(ALIVE), expected, 1e-12) << "after P" << i + 1;
    }
    EXPECT_NEAR(expected, 0.125, 1e-12);
    EXPECT_NEAR(norm(system), 1.0, 1e-12);
}

TEST(OrvanePolarizerChain, CrossedPairWithoutTheMiddleOneBlocksEverything) {
    OrvaneSystem system = photon(45.0);
    system.polarizer("pol", HV, 0.0, "lost@P1");
    system.polarizer("pol", HV, 90.0, "lost@P3");
    // Exactly dark, not merely tiny: the lab draws no beam at all behind crossed polarizers.
    EXPECT_EQ(system.probability(ALIVE), 0.0);
    // These turns are all 90° plus whole half turns. In floating point cos(π/2) is about 6e-17
    // rather than 0, so the exact comparison holds only if quarter turns give a true zero.
    for (double turn : {-90.0, 270.0, 450.0}) {
        OrvaneSystem crossed = photon(0.0);
        crossed.polarizer("pol", HV, turn, "lost@P");
        EXPECT_EQ(crossed.probability(ALIVE), 0.0) << turn;
    }
    EXPECT_NEAR(system.probability({.is = {{"pol", "lost@P1"}}}), 0.5, 1e-12);
    // The first polarizer absorbs half of the 45° light, and the second absorbs the whole
    // remaining half, which now lies along 0°.
    EXPECT_NEAR(system.probability({.is = {{"pol", "lost@P3"}}}), 0.5, 1e-12);
}

// Every polarizer adds its own dump label, so a long chain passes any one-word label set.
TEST(OrvanePolarizerChain, TwoHundredPolarizersFollowTheClosedForm) {
    constexpr int N = 200;
    const double step = 90.0 / N;
    OrvaneSystem system = photon(0.0);
    std::vector<std::string> refused;
    // Collects each refused operation with its reason, so a polarizer rejected somewhere along the
    // chain is reported by name and not just as a wrong number.
    system.set_diagnostics([&](const Refusal& r) { refused.push_back(r.operation + ": " + r.reason); });
    double alive = 1.0;
    for (int k = 1; k <= N; ++k) {
        const std::string dump = "lost@P" + std::to_string(k);
        system.polarizer("pol", HV, k * step, dump);
        // Must be computed before alive is reduced: the share absorbed here is sin² of one step
        // times the light that arrived, not the light that left.
        const double absorbed = alive * std::pow(std::sin(rad(step)), 2);
        alive *= std::pow(std::cos(rad(step)), 2);
        ASSERT_NEAR(system.probability(ALIVE), alive, 1e-12) << "after P" << k;
        ASSERT_NEAR(system.probability({.is = {{"pol", dump}}}), absorbed, 1e-12) << "after P" << k;
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(refused.empty()) << refused.front();
    // With steps of 0.45° nearly all the light follows the turn: cos(0.45°) to the power 400 is
    // about 0.988.
    EXPECT_NEAR(system.probability(ALIVE), std::pow(std::cos(rad(step)), 2 * N), 1e-12);
    // The two polarization labels plus one dump for each of the 200 polarizers make 202.
    EXPECT_EQ(system.get_properties()[0].labels.size(), std::size_t(N + 2));
    EXPECT_NEAR(norm(system), 1.0, 1e-12);
    // The light that is left is polarized along the last axis, 90°.
    EXPECT_NEAR(std::norm(amplitude_of(system, {V})), alive, 1e-12);
    EXPECT_EQ(amplitude_of(system, {H}), Complex{});
}

// Labels on either side of each 64-label word boundary, as conditions and as sinks.
TEST(OrvaneConditionalPolarizer, ConditionsOnLabelsPastTheFirstWord) {
    // With S the path has 131 labels, more than two 64-label words can hold, so the last slits
    // need a third.
    constexpr int SLITS = 130;
    std::vector<std::string> names;
    for (int s = 0; s < SLITS; ++s)
        names.push_back("s" + std::to_string(s));
    for (const int chosen : {0, 62, 63, 64, 65, 127, 128, 129}) {
        OrvaneSystem system = photon(45.0);
        system.add_property("path", {"S"});
        system.slits("path", "S", names);
        const std::string slit = names[std::size_t(chosen)];
        system.polarizer("pol", HV, 0.0, "lost@M", {.is = {{"path", slit}}});
        const double share = 1.0 / SLITS;
        EXPECT_NEAR(system.probability({.alive = {"pol"}, .is = {{"path", slit}}}), 0.5 * share, 1e-12)
            << slit;
        // Only the chosen slit's light meets the polarizer, and at 45° against 0° it loses half.
        // The total therefore drops by half of 1/130, and the other slits keep their full share.
        EXPECT_NEAR(system.probability(ALIVE), 1.0 - 0.5 * share, 1e-12) << slit;
        EXPECT_NEAR(system.probability({.alive = {"pol"}, .is_not = {{"path", slit}}}), 1.0 - share, 1e-12)
            << slit;
        // Marked absorbing, the slit's light is no longer alive on the path.
        system.mark_sink("path", slit);
        EXPECT_NEAR(system.probability({.alive = {"path"}}), 1.0 - share, 1e-12) << slit;
        // The polarizer's dump holds light of the same slit, which the sink already excludes, so
        // asking for both properties removes nothing further.
        EXPECT_NEAR(system.probability({.alive = {"pol", "path"}}), 1.0 - share, 1e-12) << slit;
    }
}

// Light at 180° has the same probabilities as light at 0° but ↔ is −1, so only the amplitudes can
// tell the two apart.
TEST(OrvaneLinearPolarization, AmplitudesKeepTheirSignsAllRoundTheCircle) {
    for (double theta = 0.0; theta <= 360.0; theta += 15.0) {
        const OrvaneSystem system = photon(theta);
        EXPECT_NEAR(amplitude_of(system, {H}).real(), std::cos(rad(theta)), 1e-12) << theta;
        EXPECT_NEAR(amplitude_of(system, {V}).real(), std::sin(rad(theta)), 1e-12) << theta;
    }
}

// The second call sets the angle absolutely: the result is 100°, not 30° turned on by 100° to
// 130°.
TEST(OrvaneLinearPolarization, SettingAgainReplacesThePolarization) {
    OrvaneSystem system = photon(30.0);
    system.set_linear_polarization("pol", HV, 100.0);
    EXPECT_NEAR(amplitude_of(system, {H}).real(), std::cos(rad(100.0)), 1e-12);
    EXPECT_NEAR(amplitude_of(system, {V}).real(), std::sin(rad(100.0)), 1e-12);
}

// Operations that turn linear light at a into linear light at f(a), up to a global sign.
struct TurnCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; the setting reaches
    // them as an argument.
    void (*apply)(OrvaneSystem&, double);
    double setting;
    // Expected output angle in degrees. A half-wave plate mirrors the light about its axis, so at
    // 22.5° it takes 20° to 25°; a rotator just adds its setting.
    double (*image)(double light, double setting);
};

class OrvaneLinearImage : public ::testing::TestWithParam<TurnCase> {};

TEST_P(OrvaneLinearImage, MapsEveryLinearAngleAsTheClosedFormSays) {
    const TurnCase c = GetParam();
    for (double light = -80.0; light <= 180.0; light += 20.0) {
        OrvaneSystem system = photon(light);
        c.apply(system, c.setting);
        const double out = rad(c.image(light, c.setting));
        const Complex h = amplitude_of(system, {H});
        const Complex v = amplitude_of(system, {V});
        // Overlap with the expected direction has modulus 1 exactly when the light lies along it.
        EXPECT_NEAR(std::abs(h * std::cos(out) + v * std::sin(out)), 1.0, 1e-12) << c.name << " " << light;
        EXPECT_NEAR(norm(system), 1.0, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plates, OrvaneLinearImage,
    ::testing::Values(
        TurnCase{"half-wave 22.5", [](OrvaneSystem& s, double t) { s.half_wave_plate("pol", HV, t); }, 22.5,
                 [](double a, double t) { return 2 * t - a; }},
        TurnCase{"half-wave -30", [](OrvaneSystem& s, double t) { s.half_wave_plate("pol", HV, t); }, -30.0,
                 [](double a, double t) { return 2 * t - a; }},
        TurnCase{"rotator 40", [](OrvaneSystem& s, double t) { s.rotate_polarization("pol", HV, t); }, 40.0,
                 [](double a, double t) { return a + t; }},
        TurnCase{"rotator -45", [](OrvaneSystem& s, double t) { s.rotate_polarization("pol", HV, t); }, -45.0,
                 [](double a, double t) { return a + t; }},
        TurnCase{"retarder 180", [](OrvaneSystem& s, double t) { s.retarder("pol", HV, t, 180.0); }, 10.0,
                 [](double a, double t) { return 2 * t - a; }}),
    [](const auto& info) {
        // GoogleTest wants unique names without spaces or punctuation, so "half-wave 22.5" becomes
        // "half_wave_22_5".
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Light along ↔ splits equally between the plate's axis and the direction across it, and the 90°
// delay between them makes it circular. Taking the absolute phase accepts either handedness.
TEST(OrvaneRetarder, QuarterWavePlateAt45MakesCircularLight) {
    OrvaneSystem system = photon(0.0);
    system.retarder("pol", HV, 45.0, 90.0);
    const Complex h = amplitude_of(system, {H});
    const Complex v = amplitude_of(system, {V});
    EXPECT_NEAR(std::norm(h), 0.5, 1e-12);
    EXPECT_NEAR(std::norm(v), 0.5, 1e-12);
    // Circular: the two components are a quarter period apart.
    EXPECT_NEAR(std::abs(std::arg(v / h)), std::numbers::pi / 2, 1e-12);
    // And any linear polarizer passes half of it.
    for (double axis : {0.0, 30.0, 45.0, 100.0}) {
        // Each axis gets its own copy, since a polarizer leaves linear light behind and a second
        // one would then no longer pass half.
        OrvaneSystem probe = system.duplicate();
        probe.polarizer("pol", HV, axis, "lost@P");
        EXPECT_NEAR(probe.probability(ALIVE), 0.5, 1e-12) << axis;
    }
}

TEST(OrvaneRetarder, DelaysTheComponentAcrossTheAxis) {
    OrvaneSystem system = photon(45.0);
    const double delay = 70.0;
    system.retarder("pol", HV, 0.0, delay);
    // At 45° both components start equal and in phase, and with the axis along ↔ only ↕ is
    // delayed, so the phase of their ratio is the delay itself, with its sign.
    const Complex ratio = amplitude_of(system, {V}) / amplitude_of(system, {H});
    EXPECT_NEAR(std::arg(ratio), rad(delay), 1e-12);
    EXPECT_NEAR(std::abs(ratio), 1.0, 1e-12);
}

TEST(OrvanePhase, MultipliesOnlyTheNamedLabel) {
    OrvaneSystem system;
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    const double phi = 2.0;
    system.phase("path", "B", phi);
    EXPECT_NEAR(std::abs(amplitude_of(system, {"A"}) - Complex(1 / std::sqrt(2.0), 0)), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(amplitude_of(system, {"B"}) - std::polar(1 / std::sqrt(2.0), phi)), 0.0, 1e-12);
}

// Each slit carries 0.5. The polarizer at 90° halves the 45° light in A to 0.25, and B must keep
// both its probability and its amplitude.
TEST(OrvaneConditionalPolarizer, ActsOnlyWhereTheConditionHolds) {
    OrvaneSystem system = photon(45.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    system.polarizer("pol", HV, 90.0, "lost@MA", {.is = {{"path", "A"}}});

    EXPECT_NEAR(system.probability({.alive = {"pol"}, .is = {{"path", "A"}}}), 0.25, 1e-12);
    EXPECT_NEAR(system.probability({.alive = {"pol"}, .is = {{"path", "B"}}}), 0.5, 1e-12);
    EXPECT_NEAR(std::abs(amplitude_of(system, {H, "B"}) - amplitude_of(photon(45.0), {H}) / std::sqrt(2.0)),
                0.0, 1e-12);
}

TEST(OrvaneDeadLabels, LostSinkAndPolarizerDumpsAreNotAlive) {
    OrvaneSystem system;
    system.add_property("pol", {H, V, "lost@X", "absorbed", "dump"});
    // Four amplitudes of 0.5 give each label 0.25. Only the "lost@" label is dead from the start,
    // by its name.
    system.set_state({{{H}, 0.5, 0}, {{"lost@X"}, 0.5, 0}, {{"absorbed"}, 0.5, 0}, {{"dump"}, 0.5, 0}});
    // ↔ and the two labels nothing has marked yet.
    EXPECT_NEAR(system.probability({.alive = {"pol"}}), 0.75, 1e-12);
    system.mark_sink("pol", "absorbed");
    EXPECT_NEAR(system.probability({.alive = {"pol"}}), 0.5, 1e-12);
    // A polarizer's dump counts as absorbed whatever it is called.
    system.polarizer("pol", HV, 90.0, "dump");
    EXPECT_NEAR(system.probability({.alive = {"pol"}}), 0.0, 1e-12);
    // The dump already held 0.25 when the ↔ light was sent there. The norm stays 1 only if the two
    // shares add as probabilities.
    EXPECT_NEAR(norm(system), 1.0, 1e-12);
}

// The first polarizer absorbs 1/2 and the second half of the rest, 1/4, which makes 0.75. Adding
// the amplitudes 0.707 and 0.5 before squaring would give about 1.46, more than the whole photon.
TEST(OrvaneDeadLabels, RepeatedDumpCollectsProbabilityWithoutInterfering) {
    // Two polarizers with one dump label: the second dump must add probability, not amplitude.
    OrvaneSystem system = photon(0.0);
    system.polarizer("pol", HV, 45.0, "lost@P");
    system.polarizer("pol", HV, 90.0, "lost@P");
    EXPECT_NEAR(system.probability({.alive = {"pol"}}), 0.25, 1e-12);
    EXPECT_NEAR(system.probability({.is = {{"pol", "lost@P"}}}), 0.75, 1e-12);
}

} // namespace
