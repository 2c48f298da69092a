// Bad input: every refused call leaves the state exactly as it was, nothing reads as NaN, and a
// diagnostics sink hears of it with the operation and the reason.

#include "orvane_test_util.h"

#include <functional>
#include <gmock/gmock.h>
#include <limits>

using namespace orvane_test;

namespace {

// A quiet NaN compares unequal to everything, itself included, so a plain range check such as x >
// limit lets it through. The cases below feed it to angles, phases, amplitudes and a transmission.
const double NaN = std::numeric_limits<double>::quiet_NaN();
// Infinity passes a test for NaN, so cases with it show that a refusal covers all values that are
// not finite.
const double INF = std::numeric_limits<double>::infinity();

// A pair behind a lossy pump line, with a slit path: every kind of label is present.
OrvaneSystem fixture() {
    // The steps build on each other and their order matters. Light at 60° meets a polarizer at 0°,
    // so cos² 60° = 0.25 of it passes and 0.75 ends in the dump label lost@BS.
    OrvaneSystem system = photon(60.0, "pump");
    system.polarizer("pump", HV, 0.0, "lost@BS");
    // A half-wave plate at 22.5° turns the passed light by twice its angle, to 45°, so both
    // polarizations are populated when the pair is made.
    system.half_wave_plate("pump", HV, 22.5);
    // This replaces pump by pol1 and pol2, so later cases can use "pump" as an unknown name. The
    // dump label lost@BS carries over to the new photons, which the clash case for spdc relies on.
    system.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    // The property order is now pol1, pol2, path. The label lists given to set_state below follow
    // it, as in {H, H, "A"}.
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    return system;
}

// One row of the table. The test makes the call twice on one system, so a call must not depend on
// being the first.
struct BadCall {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Compared for equality, unlike the reason, which only has to contain the given text.
    const char* operation; // as the diagnostics sink hears it
    const char* reason;    // a part of the reason it hears
    std::function<void(OrvaneSystem&)> call;
};

// Collects what a system's diagnostics sink hears.
struct Heard {
    // Kept in the order of the calls, which lets tests compare entries by index.
    std::vector<Refusal> refusals;
    // The returned function holds a pointer to this object. The object must stay in place and
    // alive for as long as any system, or a copy of it, can still report through the sink.
    DiagnosticsSink sink() {
        return [this](const Refusal& r) { refusals.push_back(r); };
    }
};

class OrvaneRefusedCall : public ::testing::TestWithParam<BadCall> {};

// Makes the bad call once before a sink is set and once with one, because refusing must protect
// the state whether or not anybody listens.
TEST_P(OrvaneRefusedCall, LeavesTheStateAsItWasAndIsReported) {
    OrvaneSystem system = fixture();
    // The reference copy has to be taken before the first call. Both later comparisons use it, so
    // damage that builds up over two calls would show as well.
    const OrvaneSystem before = system;
    GetParam().call(system);
    expect_same_state(system, before);
    // Checks each probability directly, so that a NaN is named as such instead of depending on how
    // two states are compared.
    for (const Amplitude& a : system.amplitudes())
        EXPECT_FALSE(std::isnan(a.prob));

    Heard heard;
    // Set only now, so the list holds nothing from the first call and the expected count is
    // exactly one.
    system.set_diagnostics(heard.sink());
    GetParam().call(system);
    expect_same_state(system, before);
    // Exactly one report per refused call: a call that reported at two levels would fail here. It
    // is an ASSERT because the next lines index the first entry.
    ASSERT_EQ(heard.refusals.size(), 1U);
    EXPECT_EQ(heard.refusals[0].operation, GetParam().operation);
    EXPECT_THAT(heard.refusals[0].reason, ::testing::HasSubstr(GetParam().reason));
}

// Each row breaks one rule and keeps the other arguments valid, so the reason heard belongs to
// that rule. The last argument turns the name field into the test name.
INSTANTIATE_TEST_SUITE_P(
    Calls, OrvaneRefusedCall,
    ::testing::Values(BadCall{"add_existing_property", "add_property", "exists",
                              [](OrvaneSystem& s) { s.add_property("pol1", {"x"}); }},
                      BadCall{"add_unnamed_property", "add_property", "empty name",
                              [](OrvaneSystem& s) { s.add_property("", {"x"}); }},
                      BadCall{"add_property_without_labels", "add_property", "labels",
                              [](OrvaneSystem& s) { s.add_property("q", {}); }},
                      BadCall{"add_property_with_repeated_labels", "add_property", "labels",
                              [](OrvaneSystem& s) {
                                  // Repeated labels would make two basis states with one name, and
                                  // a query could not tell them apart.
                                  s.add_property("q", {"a", "a"});
                              }},
                      BadCall{"add_property_with_empty_label", "add_property", "labels",
                              [](OrvaneSystem& s) {
                                  s.add_property("q", {"a", ""});
                              }},
                      BadCall{"add_label_to_unknown_property", "add_label", "no property \"nothing\"",
                              [](OrvaneSystem& s) { s.add_label("nothing", "x"); }},
                      BadCall{"add_empty_label", "add_label", "empty label",
                              [](OrvaneSystem& s) { s.add_label("path", ""); }},
                      BadCall{"set_state_short_entry", "set_state", "entry 0",
                              [](OrvaneSystem& s) {
                                  // Two labels for three properties: the entry does not say where
                                  // it stands in path. The reason gives the index of the entry,
                                  // here 0.
                                  s.set_state({{{H, H}, 1.0, 0.0}});
                              }},
                      BadCall{"set_state_unknown_label", "set_state", "entry 0",
                              [](OrvaneSystem& s) {
                                  // The right number of labels, but path has no Z. Naming a label
                                  // in a state does not create it.
                                  s.set_state({{{H, H, "Z"}, 1.0, 0.0}});
                              }},
                      BadCall{"set_state_nan", "set_state", "not finite",
                              [](OrvaneSystem& s) {
                                  s.set_state({{{H, H, "A"}, NaN, 0.0}});
                              }},
                      BadCall{"set_state_infinite", "set_state", "not finite",
                              [](OrvaneSystem& s) {
                                  // The real part is a valid 0 and only the imaginary part is
                                  // infinite, so both parts need checking.
                                  s.set_state({{{H, H, "A"}, 0.0, INF}});
                              }},
                      BadCall{"set_state_huge", "set_state", "too large",
                              [](OrvaneSystem& s) {
                                  // 1e200 is finite, yet its square, 1e400, is beyond the largest
                                  // double of about 1.8e308. The probability would become
                                  // infinite, so a check for finite input alone is not enough.
                                  s.set_state({{{H, H, "A"}, 1e200, 0.0}});
                              }},
                      BadCall{"polarization_unknown_property", "set_linear_polarization",
                              "no property \"pol\"",
                              [](OrvaneSystem& s) { s.set_linear_polarization("pol", HV, 10); }},
                      BadCall{"polarization_unknown_label", "set_linear_polarization",
                              "\"pol1\" has no label \"X\"",
                              [](OrvaneSystem& s) {
                                  s.set_linear_polarization("pol1", {H, "X"}, 10);
                              }},
                      BadCall{"polarization_one_label", "set_linear_polarization", "two different labels",
                              [](OrvaneSystem& s) { s.set_linear_polarization("pol1", {H}, 10); }},
                      BadCall{"polarization_same_label_twice", "set_linear_polarization",
                              "two different labels",
                              [](OrvaneSystem& s) {
                                  // The two labels serve as the axes of the polarization plane, so
                                  // naming H twice leaves only one axis.
                                  s.set_linear_polarization("pol1", {H, H}, 10);
                              }},
                      BadCall{"polarization_nan", "set_linear_polarization", "angle is not finite",
                              [](OrvaneSystem& s) { s.set_linear_polarization("pol1", HV, NaN); }},
                      BadCall{"polarizer_infinite_angle", "polarizer", "angle is not finite",
                              [](OrvaneSystem& s) { s.polarizer("pol1", HV, INF, "lost@P"); }},
                      BadCall{"polarizer_without_dump", "polarizer", "lost label",
                              [](OrvaneSystem& s) { s.polarizer("pol1", HV, 10, ""); }},
                      BadCall{"polarizer_dump_is_live", "polarizer", "lost label",
                              [](OrvaneSystem& s) { s.polarizer("pol1", HV, 10, V); }},
                      BadCall{"polarizer_when_unknown_property", "polarizer",
                              "query alive: no property \"nothing\"",
                              [](OrvaneSystem& s) {
                                  // The polarizer's own arguments are valid and only its condition
                                  // is bad. The reason starts with the part of the query at fault,
                                  // here alive.
                                  s.polarizer("pol1", HV, 10, "lost@P", {.alive = {"nothing"}});
                              }},
                      BadCall{"polarizer_when_unknown_label", "polarizer",
                              "query is: \"path\" has no label \"Z\"",
                              [](OrvaneSystem& s) {
                                  s.polarizer("pol1", HV, 10, "lost@P", {.is = {{"path", "Z"}}});
                              }},
                      BadCall{"half_wave_plate_nan", "half_wave_plate", "angle is not finite",
                              [](OrvaneSystem& s) { s.half_wave_plate("pol1", HV, NaN); }},
                      BadCall{"retarder_infinite_delay", "retarder", "delay is not finite",
                              [](OrvaneSystem& s) { s.retarder("pol1", HV, 0, INF); }},
                      BadCall{"rotate_unknown_property", "rotate_polarization", "no property \"pump\"",
                              [](OrvaneSystem& s) { s.rotate_polarization("pump", HV, 10); }},
                      BadCall{"phase_unknown_label", "phase", "\"path\" has no label \"Z\"",
                              [](OrvaneSystem& s) { s.phase("path", "Z", 1.0); }},
                      BadCall{"phase_nan", "phase", "phase is not finite",
                              [](OrvaneSystem& s) { s.phase("path", "A", NaN); }},
                      BadCall{"slits_unknown_source", "slits", "\"path\" has no label \"Z\"",
                              [](OrvaneSystem& s) { s.slits("path", "Z", {"C"}); }},
                      BadCall{"slits_without_names", "slits",
                              "slit names", [](OrvaneSystem& s) { s.slits("path", "A", {}); }},
                      BadCall{"slits_repeated_names", "slits",
                              "slit names", [](OrvaneSystem& s) { s.slits("path", "A", {"C", "C"}); }},
                      BadCall{"slits_transmission_above_one", "slits", "transmission",
                              [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, 1.5); }},
                      BadCall{"slits_transmission_nan", "slits", "transmission",
                              [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, NaN); }},
                      BadCall{"slits_phase_infinite", "slits", "phase step is not finite",
                              [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, 1.0, INF); }},
                      BadCall{"slits_dump_among_names", "slits", "lost label \"C\"",
                              [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, 0.5, 0.0, "C"); }},
                      BadCall{"spdc_unknown_pump", "spdc", "no property \"pump\"",
                              [](OrvaneSystem& s) { s.spdc("pump", HV, "s", "i", HV, 0.0); }},
                      BadCall{"spdc_same_photon_twice", "spdc", "signal and idler",
                              [](OrvaneSystem& s) { s.spdc("pol1", HV, "s", "s", HV, 0.0); }},
                      BadCall{"spdc_existing_name", "spdc", "\"path\" exists",
                              [](OrvaneSystem& s) { s.spdc("pol1", HV, "path", "i", HV, 0.0); }},
                      BadCall{"spdc_one_pair_label", "spdc", "pair labels",
                              [](OrvaneSystem& s) { s.spdc("pol1", HV, "s", "i", {H}, 0.0); }},
                      BadCall{"spdc_nan_phase", "spdc", "phase is not finite",
                              [](OrvaneSystem& s) { s.spdc("pol1", HV, "s", "i", HV, NaN); }},
                      BadCall{"spdc_pair_label_clashes_with_dump", "spdc", "pair label \"lost@BS\"",
                              [](OrvaneSystem& s) {
                                  // pol1 still carries the dump label lost@BS from the pump's
                                  // polarizer. A live pair label of the same name would mix lost
                                  // light with created pairs.
                                  s.spdc("pol1", HV, "s", "i", {"lost@BS", "x"}, 0.0);
                              }},
                      BadCall{"relabel_unknown_source", "relabel", "\"path\" has no label \"Z\"",
                              [](OrvaneSystem& s) { s.relabel("path", "Z", "Q"); }},
                      BadCall{"relabel_to_nothing", "relabel", "target",
                              [](OrvaneSystem& s) { s.relabel("path", "A", ""); }},
                      BadCall{"relabel_when_unknown", "relabel", "query is_not: no property \"x\"",
                              [](OrvaneSystem& s) {
                                  // Conditions are checked in is_not as well, where an unknown
                                  // name could otherwise pass as a condition that always holds.
                                  s.relabel("path", "A", "Q", {.is_not = {{"x", "y"}}});
                              }},
                      BadCall{"mark_sink_unknown_property", "mark_sink", "no property \"nothing\"",
                              [](OrvaneSystem& s) { s.mark_sink("nothing", "x"); }},
                      BadCall{"project_unknown_property", "project", "query is: no property \"nothing\"",
                              [](OrvaneSystem& s) {
                                  s.project({.is = {{"nothing", "x"}}});
                              }},
                      BadCall{"project_unknown_label", "project", "query is_not: \"path\" has no label \"Z\"",
                              [](OrvaneSystem& s) {
                                  s.project({.is_not = {{"path", "Z"}}});
                              }},
                      BadCall{"counts_negative_rate", "counts", "rate",
                              [](OrvaneSystem& s) { s.counts(-1.0, 1.0); }},
                      BadCall{"counts_infinite_time", "counts", "not finite",
                              [](OrvaneSystem& s) { s.counts(10.0, INF); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads have no state to protect, so they answer a bad query with zero or an empty result.
TEST(OrvaneBadQueries, SelectNothingAndReadAsZero) {
    const OrvaneSystem system = fixture();
    EXPECT_EQ(system.probability({.alive = {"nothing"}}), 0.0);
    EXPECT_EQ(system.probability({.is = {{"path", "Z"}}}), 0.0);
    // No entry has the label Z, so taken literally "path is not Z" would hold for all of them and
    // read as 1. The unknown label makes the whole query invalid, and it reads as 0.
    EXPECT_EQ(system.probability({.is_not = {{"path", "Z"}}}), 0.0);
    EXPECT_TRUE(system.marginals("nothing").empty());
}

TEST(OrvaneBadQueries, AreReportedByTheReadThatRefusedThem) {
    OrvaneSystem system = fixture();
    Heard heard;
    system.set_diagnostics(heard.sink());
    OrvaneScreen screen;
    // A valid screen whose slit labels exist in path, so the first two refused profiles fail only
    // because of the property or the query.
    screen.set_double_slit(800e-9, 100e-6, 300e-6, 0.5, "A", "B");
    const std::vector<double> ys = OrvaneScreen::linspace(0.002, 11);
    // pol1 exists and only the second name is unknown, so the check must go through the whole
    // list.
    EXPECT_EQ(system.probability({.alive = {"pol1", "nothing"}}), 0.0);
    EXPECT_TRUE(system.marginals("nothing").empty());
    EXPECT_FALSE(system.screen_profile("nothing", screen, ys, {}));
    EXPECT_FALSE(system.screen_profile("path", screen, ys, {.is = {{"pol1", "Z"}}}));
    // A default-constructed screen has no slits set, so there is no pattern to compute.
    EXPECT_FALSE(system.screen_profile("path", OrvaneScreen(), ys, {}));
    EXPECT_FALSE(system.screen_profile("path", screen, {0.1, -0.1}, {}));
    // Operation and part of the reason, in the order of the six calls above. Adding or moving a
    // call means changing this list too.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"probability", "query alive: no property \"nothing\""},
        {"marginals", "no property \"nothing\""},
        {"screen_profile", "no property \"nothing\""},
        {"screen_profile", "query is: \"pol1\" has no label \"Z\""},
        {"screen_profile", "screen"},
        {"screen_profile", "ascending"},
    };
    ASSERT_EQ(heard.refusals.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heard.refusals[i].operation, expected[i].first) << i;
        EXPECT_THAT(heard.refusals[i].reason, ::testing::HasSubstr(expected[i].second)) << i;
    }
}

// What the engine defines as doing nothing is no refusal: the sink hears nothing.
TEST(OrvaneDiagnostics, AcceptedCallsAndDefinedNoOpsAreNotReported) {
    // Declared before the systems, so it is destroyed after them and their sinks stay valid
    // throughout.
    Heard heard;
    OrvaneSystem system;
    // Set on the empty system, so the building steps are also required to be silent.
    system.set_diagnostics(heard.sink());
    system.add_property("pump", HV);
    system.set_linear_polarization("pump", HV, 60.0);
    system.polarizer("pump", HV, 0.0, "lost@BS");
    system.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    system.add_label("path", "A"); // exists: no change
    system.polarizer("pol1", HV, 90.0, "lost@PA", {.is = {{"path", "A"}}});
    // C is not yet a label of path. An unknown target is accepted, whereas an unknown source is
    // refused.
    system.relabel("path", "B", "C", {.alive = {"pol2"}});
    system.mark_sink("path", "C");
    // Accepted because pol2 took over lost@BS from the pump. With a label pol2 does not have, the
    // same query would be refused.
    system.project({.is_not = {{"pol2", "lost@BS"}}});
    system.probability({.alive = {"pol1", "path"}});
    system.marginals("pol2");
    // A rate of zero is a valid input that gives no counts; the table above shows that a negative
    // one is refused.
    system.counts(0.0, 1.0);
    OrvaneSystem dark;
    // Both systems report to the same list, so the single check at the end covers them both.
    dark.set_diagnostics(heard.sink());
    dark.add_property("pol", HV);
    dark.set_state({{{H}, 0.0, 0.0}});
    dark.normalize();      // a zero state stays zero
    dark.sample_outcome(); // nothing to draw
    // The message after the check is evaluated only on failure, when the list has a first entry,
    // so front() is not called on an empty list.
    EXPECT_TRUE(heard.refusals.empty())
        << heard.refusals.front().operation << ": " << heard.refusals.front().reason;
}

TEST(OrvaneDiagnostics, CopiesKeepTheSinkAndAnEmptySinkHearsNothing) {
    Heard heard;
    OrvaneSystem system = fixture();
    system.set_diagnostics(heard.sink());
    OrvaneSystem copy = system.duplicate();
    // The sink was set on the original only, so a report from this call proves that the copy took
    // it along.
    copy.phase("nothing", "x", 1.0);
    ASSERT_EQ(heard.refusals.size(), 1U);
    EXPECT_EQ(heard.refusals[0].operation, "phase");
    // An empty sink switches reporting off. The refused call after it must still return normally,
    // and the count stays at the one report from the copy.
    system.set_diagnostics({});
    system.phase("nothing", "x", 1.0);
    EXPECT_EQ(heard.refusals.size(), 1U);
}

TEST(OrvaneLimits, RefuseToGrowPastThemAndStayUsable) {
    OrvaneSystem system;
    Heard heard;
    system.set_diagnostics(heard.sink());
    // Four more than the limit, so the last four calls are refused and give the first four entries
    // of the list.
    for (std::size_t i = 0; i < orvane::MAX_PROPERTIES + 4; ++i)
        system.add_property("p" + std::to_string(i), {"a", "b"});
    EXPECT_EQ(system.get_properties().size(), orvane::MAX_PROPERTIES);
    // Every further label would double the state beyond the limit.
    system.add_label("p0", "c");
    // c is not a label of p0, so marking it as a sink would have to add it and meets the same
    // limit as add_label.
    system.mark_sink("p0", "c");
    // The rotation itself would fit, but the dump label lost@P would be a new one, so the whole
    // call is refused.
    system.polarizer("p0", {"a", "b"}, 30.0, "lost@P");
    const std::vector<std::string> refused = {"add_property", "add_property", "add_property", "add_property",
                                              "add_label",    "mark_sink",    "polarizer"};
    ASSERT_EQ(heard.refusals.size(), refused.size());
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(heard.refusals[i].operation, refused[i]) << i;
    EXPECT_THAT(heard.refusals[0].reason, ::testing::HasSubstr("too many properties"));
    EXPECT_THAT(heard.refusals[6].reason, ::testing::HasSubstr("too many"));
    // None of the three refused calls may leave its new label behind, neither c nor lost@P.
    EXPECT_EQ(system.get_properties()[0].labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(system.probability({}), 1.0, 1e-12);
    // A rotation needs no new label, so it must still work at the limit. p0 starts in its first
    // label, a, and turning it by 30° gives b the probability sin² 30° = 0.25.
    system.rotate_polarization("p0", {"a", "b"}, 30.0);
    EXPECT_NEAR(system.probability({.is = {{"p0", "b"}}}), 0.25, 1e-12);
}

} // namespace
