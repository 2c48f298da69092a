// The written form of a state.

#include "orvane_test_util.h"

#include <functional>
#include <locale>

using namespace orvane_test;

namespace {

// Pins down the exact text written for a state. A table of cases builds small systems, either from
// given amplitudes or through optical operations, and compares the whole string: rounding, signs,
// left-out coefficients and terms, and the separator between labels. Further tests set a comma
// locale around the call and replace labels through a map whose keys join property and label. The
// given amplitudes need not be normalised, which lets the number format be tried on large and tiny
// values.
OrvaneSystem one_property(const std::vector<StateEntry>& entries) {
    OrvaneSystem system;
    system.add_property("pol", HV);
    system.set_state(entries);
    return system;
}

OrvaneSystem marked_slits() {
    OrvaneSystem system = photon(45.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    // Each of the four combinations enters with 0.707² = 0.5. At 90° the polarizer passes ↕ on
    // path A and sends ↔ there to the dump with its sign turned, hence the -0.5 on lost@MA in the
    // expected kets.
    system.polarizer("pol", HV, 90.0, "lost@MA", {.is = {{"path", "A"}}});
    return system;
}

// The state is given as a function, so it is built when its test runs and not while the table is
// being registered.
struct KetCase {
    const char* what;
    std::function<OrvaneSystem()> make;
    std::string text;
};

class OrvaneKetText : public ::testing::TestWithParam<KetCase> {};

TEST_P(OrvaneKetText, WritesTheState) { EXPECT_EQ(GetParam().make().ket_text(), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Formats, OrvaneKetText,
    ::testing::Values(KetCase{"unit coefficient left out", [] { return photon(0.0); }, "|↔⟩"},
                      KetCase{"three significant digits", [] { return photon(45.0); }, "0.707|↔⟩ + 0.707|↕⟩"},
                      KetCase{"leading minus", [] { return photon(135.0); }, "−0.707|↔⟩ + 0.707|↕⟩"},
                      KetCase{"minus between terms", [] { return photon(-30.0); }, "0.866|↔⟩ − 0.5|↕⟩"},
                      KetCase{"small values keep three digits",
                              [] {
                                  // Digits are counted from the first non-zero one, giving 0.0123.
                                  // The other coefficient rounds to 1 and is left out.
                                  return one_property({{{H}, 0.0123456, 0}, {{V}, 0.999924, 0}});
                              },
                              "0.0123|↔⟩ + |↕⟩"},
                      KetCase{"imaginary",
                              [] {
                                  return one_property({{{H}, 0, 0.6}, {{V}, 0.8, 0}});
                              },
                              "0.6i|↔⟩ + 0.8|↕⟩"},
                      KetCase{"unit imaginary",
                              [] {
                                  return one_property({{{H}, 0, -1}});
                              },
                              "−i|↔⟩"},
                      KetCase{"complex, sign taken out",
                              [] {
                                  // The sign follows the real part: -0.5 + 0.5i is written as
                                  // minus (0.5 - 0.5i), which flips the imaginary sign inside the
                                  // brackets.
                                  return one_property({{{H}, 0.5, 0.5}, {{V}, -0.5, 0.5}});
                              },
                              "(0.5 + 0.5i)|↔⟩ − (0.5 − 0.5i)|↕⟩"},
                      KetCase{"negligible terms left out",
                              [] {
                                  // Next to 1, both the imaginary part of 1e-9 and the whole term
                                  // of 1e-7 disappear.
                                  return one_property({{{H}, 1, 1e-9}, {{V}, 1e-7, 0}});
                              },
                              "|↔⟩"},
                      KetCase{"rounding up to one leaves the coefficient out",
                              [] {
                                  return one_property({{{H}, 0.99996, 0}});
                              },
                              "|↔⟩"},
                      KetCase{"rounding up to the next power of ten",
                              [] {
                                  // Rounding 999.96 to three digits carries into a fourth place,
                                  // which must read as 1000 and not in exponent form.
                                  return one_property({{{H}, 999.96, 0}});
                              },
                              "1000|↔⟩"},
                      KetCase{"tiny values keep three digits",
                              [] {
                                  // 0.00012345 lies just above 1e-4, so it is still written out in
                                  // full.
                                  return one_property({{{H}, 0.00012345, 0}, {{V}, 0.001, 0}});
                              },
                              "0.000123|↔⟩ + 0.001|↕⟩"},
                      KetCase{"exponent form below 1e-4 and from 1e6",
                              [] {
                                  // The minus of a purely imaginary coefficient also moves out
                                  // between the terms.
                                  return one_property({{{H}, 2.5e6, 0}, {{V}, 0, -1234567.0}});
                              },
                              "2.5e+06|↔⟩ − 1.23e+06i|↕⟩"},
                      KetCase{"exponent form of small parts",
                              [] {
                                  // No larger term stands beside these parts, and they are
                                  // written, unlike the 1e-7 above.
                                  return one_property({{{H}, 2e-5, -1.5e-5}});
                              },
                              "(2e-05 − 1.5e-05i)|↔⟩"},
                      KetCase{"zero state", [] { return one_property({}); }, "0"},
                      KetCase{"pair written side by side", [] { return pair(45.0); },
                              "0.707|↔↔⟩ + 0.707|↕↕⟩"},
                      KetCase{"longer labels separated", [] { return marked_slits(); },
                              "0.5|↔,B⟩ + 0.5|↕,A⟩ + 0.5|↕,B⟩ − 0.5|lost@MA,A⟩"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, and must still differ after
        // the replacement. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A decimal comma in the program's locale never reaches a ket.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The escape is the number 3, a group size, and not the digit '3'. Under this locale a stream
    // would write 1234.6 with a point after the 1.
    std::string do_grouping() const override { return "\3"; }
};

TEST(OrvaneKetText, IgnoresTheProgramsLocale) {
    // The locale takes ownership of the facet, so it is not deleted here. The call returns the
    // previous global locale, which is put back before the comparison so that later output is
    // unaffected.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string text = one_property({{{H}, 0.5, 0.25}, {{V}, 1234.6, 0}}).ket_text();
    std::locale::global(before);
    // 1234.6 gives 1235 and not 1230: digits before the decimal point are kept even beyond three.
    EXPECT_EQ(text, "(0.5 + 0.25i)|↔⟩ + 1235|↕⟩");
}

TEST(OrvaneKetTextMapped, ShowsMappedLabelsAndLeavesTheRest) {
    const OrvaneSystem system = marked_slits();
    // The keys use the original labels. Here ↔ is replaced while ↕, A and B have no entry and
    // appear as they are.
    EXPECT_EQ(system.ket_text_mapped({{"pol/lost@MA", "lost MA"}, {"pol/↔", "H"}}),
              "0.5|H,B⟩ + 0.5|↕,A⟩ + 0.5|↕,B⟩ − 0.5|lost MA,A⟩");
    // Keys name property and label together: the same label of another property is not mapped.
    EXPECT_EQ(system.ket_text_mapped({{"path/↔", "X"}}), system.ket_text());
}

TEST(OrvaneKetTextMapped, MappingToSingleCharactersWritesTheKetCompactly) {
    const OrvaneSystem system = pair(45.0);
    EXPECT_EQ(system.ket_text_mapped({{"pol1/↔", "H"}, {"pol2/↔", "H"}, {"pol1/↕", "V"}, {"pol2/↕", "V"}}),
              "0.707|HH⟩ + 0.707|VV⟩");
    // One label longer than a character brings the commas back in every term, including the one
    // that holds only single arrows. Length counts characters, not bytes, as the arrows take
    // several bytes each.
    EXPECT_EQ(system.ket_text_mapped({{"pol1/↔", "H1"}}), "0.707|H1,↔⟩ + 0.707|↕,↕⟩");
}

} // namespace
