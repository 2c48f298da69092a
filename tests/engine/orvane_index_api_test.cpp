// The index API: names resolved once give the same states as the string API, bad indices are
// refused and reported like bad names, and indices follow the documented numbering.

#include "orvane_test_util.h"

#include <functional>
#include <gmock/gmock.h>

using namespace orvane_test;

namespace {

// Runs each polarization operation twice on equal marked states, once by names and once through a
// Basis resolved beforehand, and demands equal amplitudes and equal ket text. Twin pairs the two
// forms, and each entry starts from fresh states so that no operation sees another's result. The
// remaining tests hold the alive probability by index to the query by name, check that a Basis or
// index naming nothing leaves the state as it was, and follow the numbering while labels are
// appended and a property is replaced.
struct Twin {
    const char* name;
    std::function<void(OrvaneSystem&)> by_name;
    std::function<void(OrvaneSystem&, const OrvaneSystem::Basis&)> by_index;
};

// A marked double slit behind a polarizer at 30°: two properties, lost labels, a condition.
OrvaneSystem marked() {
    OrvaneSystem system = photon(30.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    system.polarizer("pol", HV, 90.0, "lost@PA", {.is = {{"path", "A"}}});
    return system;
}

TEST(OrvaneIndexApi, BasisFormsGiveTheStatesOfTheStringForms) {
    const std::vector<Twin> twins = {
        {"set_linear_polarization", [](OrvaneSystem& s) { s.set_linear_polarization("pol", HV, 12.5); },
         [](OrvaneSystem& s, const OrvaneSystem::Basis& b) { s.set_linear_polarization(b, 12.5); }},
        {"polarizer",
         [](OrvaneSystem& s) {
             s.polarizer("pol", HV, 45.0, "lost@P", {.is = {{"path", "B"}}});
         },
         [](OrvaneSystem& s, const OrvaneSystem::Basis& b) {
             s.polarizer(b, 45.0, "lost@P", {.is = {{"path", "B"}}});
         }},
        {"half_wave_plate", [](OrvaneSystem& s) { s.half_wave_plate("pol", HV, 22.5); },
         [](OrvaneSystem& s, const OrvaneSystem::Basis& b) { s.half_wave_plate(b, 22.5); }},
        {"retarder", [](OrvaneSystem& s) { s.retarder("pol", HV, 10.0, 70.0); },
         [](OrvaneSystem& s, const OrvaneSystem::Basis& b) { s.retarder(b, 10.0, 70.0); }},
        {"rotate_polarization", [](OrvaneSystem& s) { s.rotate_polarization("pol", HV, -35.0); },
         [](OrvaneSystem& s, const OrvaneSystem::Basis& b) { s.rotate_polarization(b, -35.0); }},
    };
    for (const Twin& twin : twins) {
        SCOPED_TRACE(twin.name);
        OrvaneSystem named = marked();
        OrvaneSystem indexed = marked();
        // A Basis holds plain numbers for a property and two of its labels, so it is resolved on
        // the same system that uses it, once marked() has added everything.
        const OrvaneSystem::Basis basis = indexed.basis("pol", HV);
        twin.by_name(named);
        twin.by_index(indexed, basis);
        expect_same_state(indexed, named);
        EXPECT_EQ(indexed.ket_text(), named.ket_text());
    }
}

TEST(OrvaneIndexApi, AliveProbabilityIsTheAliveQuery) {
    const OrvaneSystem system = marked();
    for (const char* p : {"pol", "path"}) {
        const int index = system.property_index(p);
        // Stops here on -1, so that a failed lookup is not passed on as an index.
        ASSERT_GE(index, 0) << p;
        EXPECT_EQ(system.alive_probability(index), system.probability({.alive = {p}})) << p;
    }
    // Path B holds half the weight and meets no polarizer. Path A holds the other half, of which
    // the 90° polarizer passes sin² 30° = 0.25, so 0.5 + 0.125 = 0.625 stays alive.
    EXPECT_NEAR(system.alive_probability(system.property_index("pol")), 0.5 + 0.5 * 0.25, 1e-12);
}

TEST(OrvaneIndexApi, BadIndicesAreRefusedReportedAndChangeNothing) {
    OrvaneSystem system = marked();
    const OrvaneSystem before = system;
    std::vector<Refusal> heard;
    system.set_diagnostics([&heard](const Refusal& r) { heard.push_back(r); });
    // One bad label is enough to spoil the whole Basis: "pol" and H exist, yet the property reads
    // -1.
    const OrvaneSystem::Basis unknown = system.basis("pol", {H, "X"});
    EXPECT_EQ(unknown.property, -1);
    system.polarizer(unknown, 30.0, "lost@P");
    system.half_wave_plate({0, 0, 0}, 30.0);            // the same label twice
    system.rotate_polarization({5, 0, 1}, 30.0);        // no such property
    system.set_linear_polarization({0, 0, 7}, 30.0);    // no such label
    system.polarizer(system.basis("pol", HV), 30.0, V); // the dump is a basis label
    EXPECT_EQ(system.alive_probability(9), 0.0);
    expect_same_state(system, before);
    // Six reports in call order. The failed basis() lookup adds none itself, so the bad label is
    // reported when polarizer uses the Basis; alive_probability reports under the name of the
    // query it stands for.
    const std::vector<std::string> operations = {"polarizer",           "half_wave_plate",
                                                 "rotate_polarization", "set_linear_polarization",
                                                 "polarizer",           "probability"};
    ASSERT_EQ(heard.size(), operations.size());
    for (std::size_t i = 0; i < operations.size(); ++i)
        EXPECT_EQ(heard[i].operation, operations[i]) << i;
}

TEST(OrvaneIndexApi, PropertiesAreNumberedInInsertionOrderAndTheDownConversionAppendsThePair) {
    OrvaneSystem system = photon(45.0, "pump");
    system.add_property("path", {"S", "A"});
    EXPECT_EQ(system.property_count(), 2);
    EXPECT_EQ(system.property_index("pump"), 0);
    EXPECT_EQ(system.property_index("path"), 1);
    EXPECT_EQ(system.label_index(1, "A"), 1);
    EXPECT_EQ(system.label_name(1, 1), "A");
    system.polarizer("pump", HV, 0.0, "lost@BS");
    // The pump started with ↔ and ↕ as labels 0 and 1, and the polarizer's dump is appended behind
    // them, so indices resolved earlier keep their meaning.
    EXPECT_EQ(system.label_index(0, "lost@BS"), 2);

    // This removes property 0, so an index held from before the call now points at a different
    // property and has to be resolved again.
    system.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    EXPECT_EQ(system.property_index("pump"), -1);
    EXPECT_EQ(system.property_index("path"), 0); // moved down by one
    EXPECT_EQ(system.property_index("pol1"), 1);
    EXPECT_EQ(system.property_index("pol2"), 2);
    EXPECT_EQ(system.property_name(2), "pol2");
    // The new photon has the two polarization labels plus the pump's dump, carried over as label
    // 2.
    EXPECT_EQ(system.label_count(1), 3);
    EXPECT_EQ(system.label_name(1, 2), "lost@BS");

    // Out of range reads as nothing.
    EXPECT_EQ(system.property_name(3), "");
    EXPECT_EQ(system.label_count(-1), 0);
    EXPECT_EQ(system.label_name(1, 3), "");
    EXPECT_EQ(system.label_index(7, "A"), -1);
}

} // namespace
