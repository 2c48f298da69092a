// Bad input: every refused call leaves the state exactly as it was and nothing reads as NaN.

#include "orvane_test_util.h"

#include <functional>
#include <limits>

using namespace orvane_test;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// A pair behind a lossy pump line, with a slit path: every kind of label is present.
OrvaneSystem fixture() {
    OrvaneSystem system = photon(60.0, "pump");
    system.polarizer("pump", HV, 0.0, "lost@BS");
    system.half_wave_plate("pump", HV, 22.5);
    system.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    return system;
}

struct BadCall {
    const char* name;
    std::function<void(OrvaneSystem&)> call;
};

class OrvaneRefusedCall : public ::testing::TestWithParam<BadCall> {};

TEST_P(OrvaneRefusedCall, LeavesTheStateAsItWas) {
    OrvaneSystem system = fixture();
    const OrvaneSystem before = system;
    GetParam().call(system);
    expect_same_state(system, before);
    for (const Amplitude& a : system.amplitudes())
        EXPECT_FALSE(std::isnan(a.prob));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OrvaneRefusedCall,
    ::testing::Values(
        BadCall{"add_existing_property", [](OrvaneSystem& s) { s.add_property("pol1", {"x"}); }},
        BadCall{"add_unnamed_property", [](OrvaneSystem& s) { s.add_property("", {"x"}); }},
        BadCall{"add_property_without_labels", [](OrvaneSystem& s) { s.add_property("q", {}); }},
        BadCall{"add_property_with_repeated_labels",
                [](OrvaneSystem& s) {
                    s.add_property("q", {"a", "a"});
                }},
        BadCall{"add_property_with_empty_label",
                [](OrvaneSystem& s) {
                    s.add_property("q", {"a", ""});
                }},
        BadCall{"add_label_to_unknown_property", [](OrvaneSystem& s) { s.add_label("nothing", "x"); }},
        BadCall{"add_empty_label", [](OrvaneSystem& s) { s.add_label("path", ""); }},
        BadCall{"set_state_short_entry",
                [](OrvaneSystem& s) {
                    s.set_state({{{H, H}, 1.0, 0.0}});
                }},
        BadCall{"set_state_unknown_label",
                [](OrvaneSystem& s) {
                    s.set_state({{{H, H, "Z"}, 1.0, 0.0}});
                }},
        BadCall{"set_state_nan",
                [](OrvaneSystem& s) {
                    s.set_state({{{H, H, "A"}, NaN, 0.0}});
                }},
        BadCall{"set_state_infinite",
                [](OrvaneSystem& s) {
                    s.set_state({{{H, H, "A"}, 0.0, INF}});
                }},
        BadCall{"set_state_huge",
                [](OrvaneSystem& s) {
                    s.set_state({{{H, H, "A"}, 1e200, 0.0}});
                }},
        BadCall{"polarization_unknown_property",
                [](OrvaneSystem& s) { s.set_linear_polarization("pol", HV, 10); }},
        BadCall{"polarization_unknown_label",
                [](OrvaneSystem& s) {
                    s.set_linear_polarization("pol1", {H, "X"}, 10);
                }},
        BadCall{"polarization_one_label",
                [](OrvaneSystem& s) { s.set_linear_polarization("pol1", {H}, 10); }},
        BadCall{"polarization_same_label_twice",
                [](OrvaneSystem& s) {
                    s.set_linear_polarization("pol1", {H, H}, 10);
                }},
        BadCall{"polarization_nan", [](OrvaneSystem& s) { s.set_linear_polarization("pol1", HV, NaN); }},
        BadCall{"polarizer_infinite_angle", [](OrvaneSystem& s) { s.polarizer("pol1", HV, INF, "lost@P"); }},
        BadCall{"polarizer_without_dump", [](OrvaneSystem& s) { s.polarizer("pol1", HV, 10, ""); }},
        BadCall{"polarizer_dump_is_live", [](OrvaneSystem& s) { s.polarizer("pol1", HV, 10, V); }},
        BadCall{"polarizer_when_unknown_property",
                [](OrvaneSystem& s) { s.polarizer("pol1", HV, 10, "lost@P", {.alive = {"nothing"}}); }},
        BadCall{"polarizer_when_unknown_label",
                [](OrvaneSystem& s) {
                    s.polarizer("pol1", HV, 10, "lost@P", {.is = {{"path", "Z"}}});
                }},
        BadCall{"half_wave_plate_nan", [](OrvaneSystem& s) { s.half_wave_plate("pol1", HV, NaN); }},
        BadCall{"retarder_infinite_delay", [](OrvaneSystem& s) { s.retarder("pol1", HV, 0, INF); }},
        BadCall{"rotate_unknown_property", [](OrvaneSystem& s) { s.rotate_polarization("pump", HV, 10); }},
        BadCall{"phase_unknown_label", [](OrvaneSystem& s) { s.phase("path", "Z", 1.0); }},
        BadCall{"phase_nan", [](OrvaneSystem& s) { s.phase("path", "A", NaN); }},
        BadCall{"slits_unknown_source", [](OrvaneSystem& s) { s.slits("path", "Z", {"C"}); }},
        BadCall{"slits_without_names", [](OrvaneSystem& s) { s.slits("path", "A", {}); }},
        BadCall{"slits_repeated_names", [](OrvaneSystem& s) { s.slits("path", "A", {"C", "C"}); }},
        BadCall{"slits_transmission_above_one", [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, 1.5); }},
        BadCall{"slits_transmission_nan", [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, NaN); }},
        BadCall{"slits_phase_infinite", [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, 1.0, INF); }},
        BadCall{"slits_dump_among_names",
                [](OrvaneSystem& s) { s.slits("path", "A", {"C"}, 0.5, 0.0, "C"); }},
        BadCall{"spdc_unknown_pump", [](OrvaneSystem& s) { s.spdc("pump", HV, "s", "i", HV, 0.0); }},
        BadCall{"spdc_same_photon_twice", [](OrvaneSystem& s) { s.spdc("pol1", HV, "s", "s", HV, 0.0); }},
        BadCall{"spdc_existing_name", [](OrvaneSystem& s) { s.spdc("pol1", HV, "path", "i", HV, 0.0); }},
        BadCall{"spdc_one_pair_label", [](OrvaneSystem& s) { s.spdc("pol1", HV, "s", "i", {H}, 0.0); }},
        BadCall{"spdc_nan_phase", [](OrvaneSystem& s) { s.spdc("pol1", HV, "s", "i", HV, NaN); }},
        BadCall{"spdc_pair_label_clashes_with_dump",
                [](OrvaneSystem& s) { s.spdc("pol1", HV, "s", "i", {"lost@BS", "x"}, 0.0); }},
        BadCall{"relabel_unknown_source", [](OrvaneSystem& s) { s.relabel("path", "Z", "Q"); }},
        BadCall{"relabel_to_nothing", [](OrvaneSystem& s) { s.relabel("path", "A", ""); }},
        BadCall{"relabel_when_unknown",
                [](OrvaneSystem& s) { s.relabel("path", "A", "Q", {.is_not = {{"x", "y"}}}); }},
        BadCall{"mark_sink_unknown_property", [](OrvaneSystem& s) { s.mark_sink("nothing", "x"); }},
        BadCall{"project_unknown_property", [](OrvaneSystem& s) { s.project({.is = {{"nothing", "x"}}}); }},
        BadCall{"project_unknown_label", [](OrvaneSystem& s) { s.project({.is_not = {{"path", "Z"}}}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrvaneBadQueries, SelectNothingAndReadAsZero) {
    const OrvaneSystem system = fixture();
    EXPECT_EQ(system.probability({.alive = {"nothing"}}), 0.0);
    EXPECT_EQ(system.probability({.is = {{"path", "Z"}}}), 0.0);
    EXPECT_EQ(system.probability({.is_not = {{"path", "Z"}}}), 0.0);
    EXPECT_TRUE(system.marginals("nothing").empty());
}

TEST(OrvaneLimits, RefuseToGrowPastThemAndStayUsable) {
    OrvaneSystem system;
    for (std::size_t i = 0; i < orvane::MAX_PROPERTIES + 4; ++i)
        system.add_property("p" + std::to_string(i), {"a", "b"});
    EXPECT_EQ(system.get_properties().size(), orvane::MAX_PROPERTIES);
    // Every further label would double the state beyond the limit.
    system.add_label("p0", "c");
    system.mark_sink("p0", "c");
    system.polarizer("p0", {"a", "b"}, 30.0, "lost@P");
    EXPECT_EQ(system.get_properties()[0].labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(system.probability({}), 1.0, 1e-12);
    system.rotate_polarization("p0", {"a", "b"}, 30.0);
    EXPECT_NEAR(system.probability({.is = {{"p0", "b"}}}), 0.25, 1e-12);
}

} // namespace
