/*
 * Looks answers up by provider name in AnswerRegistry and checks the numbers that come back. A
 * table pairs each provider and its JSON parameters with a value worked out here, apart from the
 * provider; a second test lists inputs for which the lookup has to return nothing. Both tests
 * share one fixture, whose suite set-up registers the answers before the first lookup.
 */
#include "shell/answer_providers.h"

#include "ui/kit/answer_registry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Text that does not parse gives an empty map rather than an error, so a typo in a case reaches
// the provider as missing parameters.
QVariantMap params(const char* json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

double degrees(double d) { return d * std::numbers::pi / 180.0; }

struct ProviderCase {
    const char* provider;
    const char* params;
    double expected; // from the closed form, in the unit the provider answers in
    double tolerance;
};

// gtest finds this function through the namespace of ProviderCase; without it a failing case would
// be reported as raw bytes.
void PrintTo(const ProviderCase& c, std::ostream* os) { *os << c.provider << ' ' << c.params; }

class AnswerProviders : public ::testing::TestWithParam<ProviderCase> {
protected:
    // gtest counts the TEST_P cases and the TEST_F below as separate suites and runs this once for
    // each, so register_answers() has to bear a second call in one process.
    static void SetUpTestSuite() { register_answers(); }
};

// Each provider against the formula the course derives, so that a wrong unit or a wrong
// geometry in a provider shows as a wrong number.
TEST_P(AnswerProviders, AgreeWithTheClosedForm) {
    const ProviderCase& c = GetParam();
    const std::optional<double> v = AnswerRegistry::value(QString::fromUtf8(c.provider), params(c.params));
    // Ends the test on an empty answer, before *v would read a value that is not there.
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(*v, c.expected, c.tolerance);
}

const double SQRT2 = std::numbers::sqrt2;
// A slit 200 µm wide over fringes λL/d apart: the visibility falls to sinc(π·w/period).
double box_visibility(double lambda_nm, double distance_m, double detector_um) {
    // In metres: 810 nm over 0.43 m with slits 400 µm apart gives 870.75 µm. The separation is
    // fixed here, so cases using this function must pass separation_um 400.
    const double period = lambda_nm * 1e-9 * distance_m / 400e-6;
    // For a 200 µm detector x is about 0.722 and the result about 0.915. A width of 0 would divide
    // 0 by 0, which is why that case states its limit, 1.0, directly.
    const double x = std::numbers::pi * detector_um * 1e-6 / period;
    return std::sin(x) / x;
}

// Units differ by provider. Polarizer chains answer in percent: 45° steps pass half each, so three
// give 12.5. Fringe spacing is in millimetres: 808 nm · 0.5 m / 400 µm = 1.01. Accidentals are 2 ·
// 20000 · 20000 · 10 ns = 8, and 400 counts have a relative error of 1/√400 = 5 percent.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerProviders,
    ::testing::Values(
        ProviderCase{"polarizer_chain", R"({"input": 45, "axes": [0, 45, 90]})", 12.5, 1e-9},
        ProviderCase{"polarizer_chain", R"({"input": 0, "axes": [30]})", 75.0, 1e-9},
        ProviderCase{"background_needed", R"({"reading": 616, "open": 1159, "input": 45, "axes": [0]})",
                     (616.0 - 0.5 * 1159.0) / 0.5, 1e-6},
        ProviderCase{"fringe_spacing",
                     R"({"lambda_nm": 808, "width_um": 200, "separation_um": 400, "distance_m": 0.5})", 1.01,
                     1e-9},
        ProviderCase{"detector_slit_visibility",
                     R"({"lambda_nm": 810, "width_um": 200, "separation_um": 400, "distance_m": 0.43,
                         "detector_um": 200})",
                     box_visibility(810, 0.43, 200), 0.01},
        ProviderCase{"detector_slit_visibility",
                     R"({"lambda_nm": 810, "width_um": 200, "separation_um": 400, "distance_m": 0.43,
                         "detector_um": 0})",
                     1.0, 1e-4},
        ProviderCase{"film_visibility", R"({"angle": 80})", std::cos(degrees(80)), 1e-3},
        ProviderCase{"film_visibility", R"({"angle": 90})", 0.0, 1e-6},
        ProviderCase{"poisson_relative", R"({"counts": 400})", 5.0, 1e-9},
        ProviderCase{"difference_sigma", R"({"counts": 564, "background": 322})", std::sqrt(886.0), 1e-9},
        // Two degrees of freedom: the χ² tail is e^(−χ²/2).
        ProviderCase{"chi2_p_value", R"({"chi2": 6, "dof": 2})", std::exp(-3.0), 1e-9},
        ProviderCase{"bell_coincidence", R"({"alpha": 30, "beta": 60})", 0.375, 1e-9},
        ProviderCase{"accidentals", R"({"rate1": 20000, "rate2": 20000, "window_ns": 10})", 8.0, 1e-9},
        ProviderCase{"chsh", R"({"pairs": 1500, "accidentals": 0})", 2.0 * SQRT2, 1e-9},
        ProviderCase{"chsh_visibility_threshold", R"({})", 1.0 / SQRT2, 1e-9},
        ProviderCase{"phase_distance", R"({"lambda_nm": 405, "turn_deg": 90})", 101.25, 1e-9},
        // Accidentals add to all four outcomes alike and shrink every correlation by R/(R + 4A).
        ProviderCase{"chsh", R"({"pairs": 1500, "accidentals": 25})", 2.0 * SQRT2 * 1500.0 / 1600.0, 1e-9},
        ProviderCase{"eraser_visibility", R"({"p1": 45})", 1.0, 1e-3},
        ProviderCase{"eraser_visibility", R"({"p1": 0})", 0.0, 1e-6},
        ProviderCase{"eraser_coincidence_visibility", R"({"p2": 22.5})", std::sin(degrees(45)), 1e-3},
        ProviderCase{"flight_time", R"({"length_m": 0.7})", 0.7 / 299792458.0 * 1e9, 1e-9},
        ProviderCase{"duality_visibility", R"({"distinguishability": 0.6})", 0.8, 1e-12}));

// The fixture is parameterized, but a TEST_F has no parameter, so GetParam() must not be called
// here.
TEST_F(AnswerProviders, GiveNothingForACaseTheyCannotCompute) {
    // Some cases leave a parameter out, others give one outside its range, such as a
    // distinguishability of 1.5, for which 1 − 1.5² is negative under the root. A missing
    // detector_um must not be read as 0, since 0 is a valid width with the answer 1.0 above.
    for (const auto& [provider, given] :
         {std::pair{"polarizer_chain", R"({"input": 45})"}, std::pair{"background_needed", R"({"reading": 1,
              "open": 2, "input": 0, "axes": [0]})"},
          std::pair{"fringe_spacing", R"({"lambda_nm": 808})"},
          std::pair{"poisson_relative", R"({"counts": 0})"},
          std::pair{"chsh", R"({"pairs": 0, "accidentals": 0})"}, std::pair{"accidentals", R"({})"},
          std::pair{"accidentals", R"({"rate1": -5, "rate2": 100, "window_ns": 10})"},
          std::pair{"bell_coincidence", R"({"alpha": 30})"},
          std::pair{"duality_visibility", R"({"distinguishability": 1.5})"},
          std::pair{"chi2_p_value", R"({"chi2": 6, "dof": 2.5})"},
          std::pair{"difference_sigma", R"({"counts": 9})"},
          std::pair{"detector_slit_visibility", R"({"lambda_nm": 810, "width_um": 200, "separation_um": 400,
              "distance_m": 0.43})"}})
        EXPECT_FALSE(AnswerRegistry::value(QString::fromUtf8(provider), params(given))) << provider << given;
}

} // namespace
