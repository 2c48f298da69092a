// The engine against a table of its own earlier results: every operation, the lab chains, long
// polarizer chains and slit patterns from one to ten slits. State texts must match exactly,
// numbers to 1e-12 (relative to their size, at least 1). The table in orvane_reference_data.inc
// was written by an earlier, simpler implementation; inner changes that keep results must keep
// it passing. After a deliberate change of results, write a new table by running the test with
// ORVANE_REFERENCE_OUT=tests/engine/orvane_reference_data.inc (from the tree's root; filter
// OrvaneReference.*), and say why in the commit.

#include "orvane_test_util.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <algorithm>
#include <vector>

using namespace orvane_test;

namespace {

struct Reference {
    std::string name;
    std::string text;
    std::vector<double> numbers;
};

// One line per record: name, tab, text (newlines written as \\n), tab, numbers apart by spaces.
constexpr std::string_view TABLE =
#include "orvane_reference_data.inc"
    ;

// Gathers what the cases compute, in order.
class Recorder {
public:
    void text(const std::string& name, const std::string& text) { m_out.push_back({name, text, {}}); }
    void numbers(const std::string& name, std::vector<double> numbers) {
        m_out.push_back({name, "", std::move(numbers)});
    }

    // Structure, both state texts, every amplitude and the probability of `query`.
    void state(const std::string& name, const OrvaneSystem& system, const LabelMap& map = {},
               const Query& query = {}) {
        std::string out;
        for (const PropertyInfo& p : system.get_properties()) {
            out += p.name + ":";
            for (const std::string& l : p.labels)
                out += l + ",";
            out += ";";
        }
        out += "\n" + system.ket_text();
        if (!map.empty())
            out += "\n" + system.ket_text_mapped(map);
        out += "\n";
        std::vector<double> values = {system.probability(query)};
        for (const Amplitude& a : system.amplitudes()) {
            for (const std::string& l : a.labels)
                out += l + " ";
            out += "|";
            values.insert(values.end(), {a.re, a.im, a.prob});
        }
        m_out.push_back({name, out, std::move(values)});
    }

    void profile(const std::string& name, const std::optional<OrvaneProfile>& profile, double slit) {
        if (!profile) {
            text(name, "none");
            return;
        }
        std::vector<double> values = {profile->visibility(), profile->max(), profile->power()};
        values.insert(values.end(), profile->intensity().begin(), profile->intensity().end());
        values.insert(values.end(), profile->incoherent().begin(), profile->incoherent().end());
        const OrvaneProfile seen = profile->box_convolve(slit);
        values.insert(values.end(), {seen.visibility(), seen.max(), seen.rate_scale(slit, 1500.0),
                                     seen.intensity_at(0.0), seen.intensity_at(1.234e-4)});
        values.insert(values.end(), seen.intensity().begin(), seen.intensity().end());
        numbers(name, values);
    }

    const std::vector<Reference>& results() const { return m_out; }

private:
    std::vector<Reference> m_out;
};

std::string number(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

LabelMap lost_map(const OrvaneSystem& system, const std::string& pol) {
    LabelMap map = {{pol + "/" + H, H}, {pol + "/" + V, V}};
    for (const PropertyInfo& p : system.get_properties())
        for (const std::string& l : p.labels)
            if (l.starts_with(orvane::LOST_PREFIX))
                map[p.name + "/" + l] = "lost " + l.substr(orvane::LOST_PREFIX.size());
    return map;
}

void malus_cases(Recorder& r) {
    for (const double input : {45.0, 137.5}) {
        std::vector<double> angles;
        for (int phi = 0; phi <= 180; ++phi)
            angles.push_back(phi);
        angles.insert(angles.end(), {22.5, -90.0, 270.0, 360.0, -720.0, 1e-9, 89.999, 1000.5});
        for (const double phi : angles) {
            OrvaneSystem s = photon(input);
            s.polarizer("pol", HV, phi, "lost@P1");
            r.state("malus " + number(input) + " " + number(phi), s, {}, {.alive = {"pol"}});
        }
    }
}

// The delayed-choice eraser chain as its lab builds it, then the lab's two patterns.
void delayed_choice_case(Recorder& r) {
    OrvaneSystem s = OrvaneSystem::with_seed(1234);
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"pump",
         [&] {
             s.add_property("pump", HV);
             s.set_linear_polarization("pump", HV, 0.0);
         }},
        {"pump", [&] { s.polarizer("pump", HV, 0.0, "lost@BS"); }},
        {"pump", [&] { s.half_wave_plate("pump", HV, 0.0); }},
        {"pump", [&] { s.half_wave_plate("pump", HV, 22.5); }},
        {"pump", [&] { s.retarder("pump", HV, 0.0, 0.0); }},
        {"pump",
         [&] {
             s.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
             s.add_property("idler_path", {"D2"});
         }},
        {"pol1",
         [&] {
             s.add_property("path", {"S"});
             s.slits("path", "S", {"A", "B"}, 1.0, 0.0, "");
             s.add_label("path", "A");
             s.add_label("path", "B");
         }},
        {"pol1",
         [&] {
             s.polarizer("pol1", HV, 90.0, "lost@PA", {.is = {{"path", "A"}}});
         }},
        {"pol1",
         [&] {
             s.polarizer("pol1", HV, 0.0, "lost@PB", {.is = {{"path", "B"}}});
         }},
        {"pol1", [&] { s.polarizer("pol1", HV, 45.0, "lost@P1"); }},
        {"pol2", [&] { s.polarizer("pol2", HV, 45.0, "lost@P2"); }},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].second();
        r.state("eraser " + std::to_string(i), s, lost_map(s, "pump"), {.alive = {steps[i].first}});
    }
    OrvaneScreen screen;
    screen.set_double_slit(810e-9, 200e-6, 400e-6, 0.32, "A", "B");
    const std::vector<double> ys = OrvaneScreen::linspace(0.002, 61);
    r.profile("eraser singles", s.screen_profile("path", screen, ys, {.alive = {"pol1"}}), 200e-6);
    r.profile("eraser coincidences",
              s.screen_profile("path", screen, ys, {.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}}),
              200e-6);
    r.numbers("eraser probabilities",
              {s.probability({.alive = {"pol1", "pol2"}}), s.probability({.is_not = {{"pol2", "lost@P2"}}})});
}

void polarizer_chain_case(Recorder& r) {
    for (const int n : {7, 32}) {
        OrvaneSystem s = photon(0.0);
        for (int k = 1; k <= n; ++k) {
            s.polarizer("pol", HV, 90.0 * k / n, "lost@P" + std::to_string(k));
            r.state("chain " + std::to_string(n) + " " + std::to_string(k), s, lost_map(s, "pol"),
                    {.alive = {"pol"}});
        }
    }
}

// Every other operation, each on the state the one before left.
void operations_case(Recorder& r) {
    OrvaneSystem s = photon(30.0);
    s.half_wave_plate("pol", HV, 10.0);
    r.state("ops half-wave", s);
    s.retarder("pol", HV, 20.0, 60.0);
    r.state("ops retarder", s);
    s.rotate_polarization("pol", HV, 15.0);
    r.state("ops rotate", s);
    s.phase("pol", V, 0.7);
    r.state("ops phase", s);
    s.add_property("path", {"S"});
    s.slits("path", "S", {"A", "B", "C"}, 0.64, 0.3, "lost@M");
    r.state("ops slits", s, {}, {.alive = {"path"}});
    s.polarizer("pol", HV, 70.0, "lost@PC", {.is_not = {{"path", "A"}}});
    r.state("ops conditioned polarizer", s, {}, {.alive = {"pol", "path"}});
    s.relabel("path", "C", "A", {.is = {{"pol", V}}});
    r.state("ops relabel", s);
    s.mark_sink("path", "B");
    r.state("ops sink", s, {}, {.alive = {"path"}});
    s.add_label("path", "D");
    s.project({.alive = {"path"}});
    r.state("ops project", s);
    s.normalize();
    r.state("ops normalize", s);
    for (const char* p : {"pol", "path"}) {
        std::vector<double> values;
        std::string labels;
        for (const Marginal& m : s.marginals(p)) {
            labels += m.label + ",";
            values.push_back(m.probability);
        }
        r.text(std::string("ops marginals labels ") + p, labels);
        r.numbers(std::string("ops marginals ") + p, values);
    }

    OrvaneSystem pump = photon(60.0, "pump");
    pump.polarizer("pump", HV, 20.0, "lost@BS");
    pump.spdc("pump", HV, "pol1", "pol2", HV, 30.0);
    r.state("ops spdc", pump, {}, {.alive = {"pol1", "pol2"}});
    pump.set_state({{{H, V}, 0.3, -0.4}, {{V, H}, 0.0, 0.5}, {{"lost@BS", "lost@BS"}, -0.2, 0.0}});
    r.state("ops set_state", pump);
    pump.set_linear_polarization("pol2", HV, -33.0);
    r.state("ops set_linear_polarization", pump);

    OrvaneSystem dice = OrvaneSystem::with_seed(99);
    dice.add_property("pol", HV);
    dice.set_linear_polarization("pol", HV, 50.0);
    dice.add_property("path", {"S"});
    dice.slits("path", "S", {"A", "B"});
    std::string outcomes;
    for (int i = 0; i < 40; ++i) {
        for (const OutcomeEntry& e : dice.sample_outcome())
            outcomes += e.property + "=" + e.label + " ";
        outcomes += "|";
    }
    r.text("ops outcomes", outcomes);
    std::vector<double> counts;
    for (const double mean : {0.3, 4.0, 25.0, 1500.0, 1e6})
        counts.push_back(double(dice.counts(mean, 1.0)));
    r.numbers("ops counts", counts);
}

void profile_cases(Recorder& r) {
    const std::vector<double> ys = OrvaneScreen::linspace(0.003, 61);
    for (int n = 1; n <= 10; ++n) {
        OrvaneSystem s = photon(20.0);
        s.add_property("path", {"S"});
        OrvaneScreen screen;
        screen.set_double_slit(405e-9, 40e-6, 100e-6, 0.5, "A", "B");
        screen.clear_slits();
        std::vector<std::string> names;
        for (int k = 0; k < n; ++k) {
            names.push_back("s" + std::to_string(k));
            screen.add_slit(names.back(), 100e-6 * (k - 0.5 * (n - 1)) + 7e-6 * k * k);
        }
        s.slits("path", "S", names, 1.0, 0.4);
        // Mark the odd slits vertical, then look at 30°: partly erased markers.
        for (int k = 1; k < n; k += 2)
            s.polarizer("pol", HV, 90.0, "lost@M" + std::to_string(k),
                        {.is = {{"path", names[std::size_t(k)]}}});
        r.profile("slits " + std::to_string(n) + " marked", s.screen_profile("path", screen, ys, {}), 30e-6);
        s.polarizer("pol", HV, 30.0, "lost@P");
        r.profile("slits " + std::to_string(n) + " erased",
                  s.screen_profile("path", screen, ys, {.alive = {"pol"}}), 30e-6);
    }
}

std::vector<Reference> compute() {
    Recorder r;
    malus_cases(r);
    delayed_choice_case(r);
    polarizer_chain_case(r);
    operations_case(r);
    profile_cases(r);
    return r.results();
}

std::string escaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string unescaped(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[++i] == 'n' ? '\n' : s[i];
            continue;
        }
        out += s[i];
    }
    return out;
}

std::vector<Reference> parse_table(std::string_view table) {
    std::vector<Reference> out;
    while (!table.empty()) {
        const std::size_t end = std::min(table.find('\n'), table.size());
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(std::min(end + 1, table.size()));
        const std::size_t a = line.find('\t');
        const std::size_t b = line.find('\t', a + 1);
        if (a == std::string_view::npos || b == std::string_view::npos)
            continue;
        Reference ref{std::string(line.substr(0, a)), unescaped(line.substr(a + 1, b - a - 1)), {}};
        std::string numbers(line.substr(b + 1));
        const char* p = numbers.c_str();
        for (char* next = nullptr;; p = next) {
            const double x = std::strtod(p, &next);
            if (next == p)
                break;
            ref.numbers.push_back(x);
        }
        out.push_back(std::move(ref));
    }
    return out;
}

bool write_table(const char* path, const std::vector<Reference>& table) {
    FILE* f = std::fopen(path, "w");
    if (!f)
        return false;
    std::fprintf(f, "// Written by orvane_reference_test.cpp (ORVANE_REFERENCE_OUT); do not edit by hand.\n");
    std::fprintf(f, "R\"orvane(\n");
    for (const Reference& ref : table) {
        std::fprintf(f, "%s\t%s\t", ref.name.c_str(), escaped(ref.text).c_str());
        for (std::size_t i = 0; i < ref.numbers.size(); ++i)
            std::fprintf(f, "%s%s", i ? " " : "", number(ref.numbers[i]).c_str());
        std::fprintf(f, "\n");
    }
    std::fprintf(f, ")orvane\"\n");
    return std::fclose(f) == 0;
}

TEST(OrvaneReference, ResultsMatchTheRecordedTable) {
    const std::vector<Reference> actual = compute();
    if (const char* out = std::getenv("ORVANE_REFERENCE_OUT")) {
        ASSERT_TRUE(write_table(out, actual)) << out;
        GTEST_SKIP() << "table written to " << out;
    }
    const std::vector<Reference> EXPECTED = parse_table(TABLE);
    ASSERT_EQ(actual.size(), EXPECTED.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Reference& got = actual[i];
        const Reference& want = EXPECTED[i];
        SCOPED_TRACE(want.name);
        ASSERT_EQ(got.name, want.name);
        EXPECT_EQ(got.text, want.text);
        ASSERT_EQ(got.numbers.size(), want.numbers.size());
        for (std::size_t k = 0; k < got.numbers.size(); ++k)
            EXPECT_NEAR(got.numbers[k], want.numbers[k], 1e-12 * std::max(1.0, std::abs(want.numbers[k])))
                << "number " << k;
    }
}

} // namespace
