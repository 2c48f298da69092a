#include "content/content_check.h"

#include "app/chapters.h"
#include "engine/orvane_system.h"
#include "platform/resource_root.h"
#include "support/resource_root_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

bool is_course_chapter(const QString& id) {
    for (const ChapterRecord& c : chapter_table())
        if (c.id == id)
            return true;
    return false;
}

// Every chapter of the course must be sound. Other folders (the reader's demo, which shows the
// placeholders for broken blocks on purpose) need only a file that reads as a chapter.
TEST(CourseContent, EveryChapterOfTheCourseIsSound) {
    QStringList checked;
    for (const QString& id : ContentCheck::chapters_with_content()) {
        auto problems = ContentCheck::check_chapter(id);
        if (!is_course_chapter(id))
            std::erase_if(problems, [&](const ContentCheck::Problem& p) { return p.where != id; });
        else
            checked << id;
        EXPECT_TRUE(problems.empty()) << ContentCheck::describe(problems).toStdString();
    }
    ASSERT_FALSE(checked.isEmpty()) << "no chapter of the course found under "
                                    << ResourceRoot::path(QStringLiteral("content")).toStdString();
}

// --- The check itself, on small chapters written for each fault -------------------------------

const char* GOOD_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#8b5cf6"/></svg>)";

void write(const QString& file, const QByteArray& text) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(text);
}

// A chapter whose only page holds `blocks` (a JSON list), or a whole file when `file` is given.
struct FaultCase {
    const char* name;
    const char* chapter; // "exp1" has a lab, "intro" has none
    const char* blocks;
    const char* file;
    const char* expected;       // part of the problem reported
    const char* expected_where; // part of where it is reported
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ContentCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* id : {"exp1", "intro"}) {
            const QString math = m_dir.filePath(QStringLiteral("assets/math/%1/").arg(QLatin1String(id)));
            write(math + QStringLiteral("good.svg"), GOOD_SVG);
            write(math + QStringLiteral("broken.svg"), "<svg this is not");
            write(math + QStringLiteral("index.json"),
                  R"({"equations": {"good": {"file": "good.svg", "width": 40, "height": 20},
                                    "broken": {"file": "broken.svg"}}})");
        }
        write(m_dir.filePath(QStringLiteral("assets/pictures/fixture/ok.svg")), GOOD_SVG);
        write(m_dir.filePath(QStringLiteral("outside.svg")), GOOD_SVG);
    }

    std::vector<ContentCheck::Problem> check(const QString& id, const QByteArray& file) {
        write(m_dir.filePath(QStringLiteral("content/%1/pages.json").arg(id)), file);
        return ContentCheck::check_chapter(id);
    }
    std::vector<ContentCheck::Problem> check_blocks(const QString& id, const QByteArray& blocks) {
        return check(
            id, R"({"sections": [{"id": "s", "title": "Section", "pages": [{"title": "Page", "blocks": )" +
                    blocks + "}]}]}");
    }

    QTemporaryDir m_dir;
    ResourceRootGuard m_root{m_dir.path()};
};

TEST_F(ContentCheckFixture, AcceptsAPageThatUsesEveryKindOfBlockRightly) {
    const auto problems = check_blocks("exp1", R"([
        {"type": "section", "text": "Kicker"},
        {"type": "heading", "text": "Heading"},
        {"type": "subheading", "text": "Subheading"},
        {"text": "A ket |↔⟩, a bra ⟨ψ|, x^2, a_1, cos^2θ and [url=https://en.wikipedia.org/wiki/Born_rule]a link[/url]."},
        {"type": "list", "items": ["one", 2]},
        {"type": "equation", "id": "good", "caption": "I_0"},
        {"type": "figure", "src": "assets/pictures/fixture/ok.svg", "caption": "a figure"},
        {"type": "carousel", "slides": [{"src": "assets/pictures/fixture/ok.svg", "caption": "one"}]},
        {"type": "table", "header": ["a", "b"], "rows": [["1", "2"], ["3", "4"]]},
        {"type": "callout", "kind": "paradox", "title": "Puzzle", "text": "[b]bold[/b]"},
        {"type": "widget", "scene": "malus_widget", "params": {"input_angle": 45, "polarizer_angle": 0}, "height": 400},
        {"type": "widget", "scene": "vector_playground", "params": {"labels": ["↔", "↕"], "mode": "basis_change"}},
        {"type": "lab"},
        {"type": "video", "title": "Watch", "url": "http://example.org/film"},
        {"type": "spacer", "height": 12}
    ])");
    EXPECT_TRUE(problems.empty()) << ContentCheck::describe(problems).toStdString();
}

class ContentCheckFaults : public ContentCheckFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentCheckFaults, ReportsTheFaultWhereItIs) {
    const FaultCase& c = GetParam();
    const auto problems = c.file ? check(c.chapter, c.file) : check_blocks(c.chapter, c.blocks);
    const QString all = ContentCheck::describe(problems);
    ASSERT_FALSE(problems.empty()) << c.name;
    bool found = false;
    for (const auto& p : problems)
        found = found || (p.what.contains(QString::fromUtf8(c.expected)) &&
                          p.where.contains(QString::fromUtf8(c.expected_where)));
    EXPECT_TRUE(found) << "expected “" << c.expected << "” at “" << c.expected_where << "”, got:\n"
                       << all.toStdString();
}

const FaultCase FAULTS[] = {
    {"not_json", "exp1", nullptr, R"({"sections": [)", "does not parse", "exp1"},
    {"list_at_top", "exp1", nullptr, "[]", "is not a JSON object", "exp1"},
    {"no_sections", "exp1", nullptr, "{}", "has no sections", "exp1"},
    {"section_without_pages", "exp1", nullptr, R"({"sections": [{"id": "a", "title": "A"}]})",
     "section has no pages", "section 0"},
    {"empty_page", "exp1", "[]", nullptr, "page is empty", "page 0 “Page”"},
    {"unknown_type", "exp1", R"([{"type": "quote", "text": "x"}])", nullptr, "unknown block type 'quote'",
     "block 0 (quote)"},
    {"empty_text", "exp1", R"([{"type": "text", "text": ""}])", nullptr, "has no text", "block 0 (text)"},
    {"unknown_widget", "exp1", R"([{"type": "widget", "scene": "no_such_widget"}])", nullptr,
     "no widget 'no_such_widget'", "block 0 (widget)"},
    {"unknown_param", "exp1", R"([{"type": "widget", "scene": "malus_widget", "params": {"theta": 30}}])",
     nullptr, "malus_widget has no param theta", "block 0 (widget)"},
    {"param_of_wrong_kind", "exp1",
     R"([{"type": "widget", "scene": "polarizer_chain", "params": {"polarizers": "0, 45"}}])", nullptr,
     "param polarizers is a text", "block 0 (widget)"},
    {"list_of_wrong_items", "exp1",
     R"([{"type": "widget", "scene": "probability_bars", "params": {"amplitudes": ["½"]}}])", nullptr,
     "param amplitudes is a list", "block 0 (widget)"},
    {"mode_typo", "exp1",
     R"([{"type": "widget", "scene": "vector_playground", "params": {"mode": "projections"}}])", nullptr,
     "mode is 'projections', not one of", "block 0 (widget)"},
    {"missing_equation", "exp1", R"([{"type": "text", "text": "x"}, {"type": "equation", "id": "nope"}])",
     nullptr, "equation 'nope' is not in assets/math/exp1/index.json", "block 1 (equation)"},
    {"equation_image_broken", "exp1", R"([{"type": "equation", "id": "broken"}])", nullptr,
     "the image of equation 'broken' does not render", "block 0 (equation)"},
    {"figure_climbs_out", "exp1", R"([{"type": "figure", "src": "../outside.svg"}])", nullptr,
     "'../outside.svg' is outside the resource root", "block 0 (figure)"},
    {"figure_absolute", "exp1", R"([{"type": "figure", "src": "/etc/hostname"}])", nullptr,
     "is outside the resource root", "block 0 (figure)"},
    {"figure_missing", "exp1", R"([{"type": "figure", "src": "assets/pictures/fixture/none.svg"}])", nullptr,
     "does not exist", "block 0 (figure)"},
    {"slide_missing", "exp1",
     R"([{"type": "carousel", "slides": [{"src": "assets/pictures/fixture/ok.svg"}, {"src": "assets/pictures/fixture/gone.png"}]}])",
     nullptr, "'assets/pictures/fixture/gone.png' does not exist", "block 0 (carousel)"},
    {"slide_not_a_picture", "exp1",
     R"([{"type": "carousel", "slides": [{"src": "content/exp1/pages.json"}]}])", nullptr,
     "is not a picture that renders", "block 0 (carousel)"},
    {"script_link", "exp1", R"([{"type": "text", "text": "[url=javascript:alert(1)]press[/url]"}])", nullptr,
     "link 'javascript:alert(1)' is not an http or https address", "block 0 (text)"},
    {"file_link_in_caption", "exp1",
     R"([{"type": "figure", "src": "assets/pictures/fixture/ok.svg", "caption": "[url=file:///etc/hostname]x[/url]"}])",
     nullptr, "is not an http or https address", "block 0 (figure)"},
    {"video_not_web", "exp1", R"([{"type": "video", "url": "ftp://example.org/film"}])", nullptr,
     "link 'ftp://example.org/film' is not an http or https address", "block 0 (video)"},
    {"video_without_url", "exp1", R"([{"type": "video", "title": "Film"}])", nullptr,
     "is not an http or https address", "block 0 (video)"},
    {"unknown_callout_kind", "exp1", R"([{"type": "callout", "kind": "aside", "text": "x"}])", nullptr,
     "unknown callout kind 'aside'", "block 0 (callout)"},
    {"short_table_row", "exp1", R"([{"type": "table", "header": ["a", "b", "c"], "rows": [["1", "2"]]}])",
     nullptr, "row 0 has 2 cells, the table has 3 columns", "block 0 (table)"},
    {"lab_in_the_introduction", "intro", R"([{"type": "lab"}])", nullptr,
     "lab block in a chapter that has no lab", "intro › page 0"},
    {"notation_left_raw", "exp1", R"([{"type": "text", "text": "the angle θ_P"}])", nullptr,
     "notation not typeset, '_' left", "block 0 (text)"},
    {"brace_left_raw", "exp1", R"([{"type": "list", "items": ["a phase e^{iφ}"]}])", nullptr,
     "notation not typeset, '}' left", "block 0 (list)"},
    {"unclosed_bold", "exp1", R"([{"type": "callout", "kind": "note", "text": "[b]loud"}])", nullptr,
     "unbalanced [b]", "block 0 (callout)"},
};

INSTANTIATE_TEST_SUITE_P(Faults, ContentCheckFaults, ::testing::ValuesIn(FAULTS),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Numbers the text quotes, recomputed with the engine ---------------------------------------

const std::vector<std::string> HV{"↔", "↕"};

// Share of laser light at input_deg still there after the polarizers.
double chain(double input_deg, const std::vector<double>& polarizers) {
    OrvaneSystem s;
    s.add_property("pol", HV);
    s.set_linear_polarization("pol", HV, input_deg);
    for (std::size_t i = 0; i < polarizers.size(); ++i)
        s.polarizer("pol", HV, polarizers[i], "lost@P" + std::to_string(i + 1));
    return s.probability({.alive = {"pol"}});
}

double probability_of(const OrvaneSystem& s, const std::string& property, const std::string& label) {
    for (const Marginal& m : s.marginals(property))
        if (m.label == label)
            return m.probability;
    return 0.0;
}

Complex amplitude_of(const OrvaneSystem& s, const std::vector<std::string>& labels) {
    for (const Amplitude& a : s.amplitudes())
        if (a.labels == labels)
            return {a.re, a.im};
    return {};
}

// The phase arrow after travelling x wavelengths.
Complex travelled(double x) {
    OrvaneSystem s;
    s.add_property("path", {"A"});
    s.phase("path", "A", 2.0 * std::numbers::pi * x);
    return amplitude_of(s, {"A"});
}

// Squared length of the sum of the two unit path arrows at the path difference x.
double two_paths(double x) {
    OrvaneSystem s;
    s.add_property("path", {"S"});
    s.slits("path", "S", {"A", "B"});
    s.phase("path", "B", 2.0 * std::numbers::pi * x);
    const Complex sum = std::sqrt(2.0) * (amplitude_of(s, {"A"}) + amplitude_of(s, {"B"}));
    return std::norm(sum);
}

// The first value on a 0.01 grid from `from` on where the condition holds.
double first_where(double from, double to, const std::function<bool(double)>& holds) {
    for (int i = 0; from + 0.01 * i <= to + 1e-9; ++i)
        if (holds(from + 0.01 * i))
            return from + 0.01 * i;
    return std::nan("");
}

QString pct(double p, int decimals) {
    return QString::number(100.0 * p, 'f', decimals) + QStringLiteral(" %");
}

struct Quoted {
    const char* chapter;
    const char* page;
    const char* what;
    std::function<QString()> text; // the fragment the page must hold, from the engine
};

std::vector<Quoted> quoted_numbers() {
    const double rate = 1159.0; // photons per second of the lab's laser, the open-beam reading
    const auto raw = [](double n) { return (n - 322.0) / (1159.0 - 322.0); };
    return {
        {"exp1", "The chain of polarizers", "share after P1", [] { return pct(chain(45, {0}), 0); }},
        {"exp1", "The chain of polarizers", "share after P2",
         [] {
             return pct(chain(45, {0, 45}), 0);
         }},
        {"exp1", "The chain of polarizers", "share after P3",
         [] {
             return pct(chain(45, {0, 45, 90}), 1);
         }},
        {"exp1", "The chain of polarizers", "best angle of P2",
         [] {
             int best = 0;
             for (int a = 1; a < 90; ++a)
                 if (chain(45, {0, double(a), 90}) > chain(45, {0, double(best), 90}))
                     best = a;
             return QStringLiteral("P2 at %1°").arg(best);
         }},
        {"exp1", "The chain of polarizers", "P2 lined up with P1 or P3",
         [] {
             return chain(45, {0, 0, 90}) < 1e-12 && chain(45, {0, 90, 90}) < 1e-12
                        ? QStringLiteral("dark again")
                        : QString();
         }},
        {"exp1", "Malus's law", "axis at 15° for light at 45°", [] { return pct(chain(45, {15}), 0); }},
        {"exp1", "Malus's law", "table row 22.5°", [] { return pct(chain(45, {22.5}), 1); }},
        {"exp1", "Malus's law", "table row 60°", [] { return pct(chain(60, {0}), 0); }},
        {"exp1", "What the counts show", "predicted rate, one polarizer at 0°",
         [=] { return QStringLiteral("%1 /s").arg(std::lround(chain(45, {0}) * rate)); }},
        {"exp1", "What the counts show", "predicted rate, three polarizers",
         [=] {
             return QStringLiteral("%1 /s").arg(std::lround(chain(45, {0, 45, 90}) * rate));
         }},
        {"exp1", "What the counts show", "raw, one at 0°",
         [=] { return QStringLiteral("%1 % →").arg(std::lround(100 * raw(616))); }},
        {"exp1", "What the counts show", "raw, one at 22.5°",
         [=] { return QStringLiteral("%1 % →").arg(std::lround(100 * raw(884))); }},
        {"exp1", "What the counts show", "raw, two crossed",
         [=] { return QStringLiteral("%1 % →").arg(std::lround(100 * raw(439))); }},
        {"exp1", "What the counts show", "raw, three",
         [=] { return pct(raw(564), 1) + QStringLiteral(" →"); }},
        {"intro", "The Born rule", "P(↔) at 60°",
         [] { return QStringLiteral("cos^2 60° = ") + pct(chain(60, {0}), 0); }},
        {"intro", "The Born rule", "horizontal count of a thousand photons at 60°",
         [] { return QStringLiteral("about %1").arg(std::lround(1000 * chain(60, {0}))); }},
        {"intro", "Superposition: a sum of arrows", "equal pieces at 45°",
         [] {
             OrvaneSystem s;
             s.add_property("v", HV);
             s.set_linear_polarization("v", HV, 45);
             return QString::number(amplitude_of(s, {"↔"}).real(), 'f', 3);
         }},
        {"intro", "Changing basis", "diagonal amplitudes of |↔⟩",
         [] {
             OrvaneSystem s;
             s.add_property("v", HV);
             s.rotate_polarization("v", HV, -45.0);
             return QStringLiteral("%1 and %2")
                 .arg(QString::number(amplitude_of(s, {"↔"}).real(), 'f', 3),
                      QString::number(amplitude_of(s, {"↕"}).real(), 'f', 3).replace(u'-', u'−'));
         }},
        {"intro", "Phase: an arrow that turns", "distance to point straight down",
         [] {
             const double s =
                 first_where(0, 3, [](double x) { return std::abs(travelled(x) - Complex(0, -1)) < 1e-9; });
             return QStringLiteral("s = %1 λ").arg(s, 0, 'f', 2);
         }},
        {"intro", "Why phase matters", "first cancelling path difference",
         [] {
             const double d = first_where(0, 2, [](double x) { return two_paths(x) < 1e-9; });
             return QStringLiteral("Δ = %1 λ").arg(d, 0, 'f', 1);
         }},
        {"intro", "The product state", "every cell at 45° and 45°",
         [] {
             OrvaneSystem s;
             s.add_property("left", HV);
             s.add_property("right", {"A", "B"});
             s.set_linear_polarization("left", HV, 45);
             s.set_linear_polarization("right", {"A", "B"}, 45);
             return pct(s.probability({.is = {{"left", "↔"}, {"right", "A"}}}), 0);
         }},
        {"intro", "Smooth change between measurements", "all equal at t = 0.5",
         [] {
             const double theta = 90.0 * 0.5 * std::numbers::pi / 180.0;
             OrvaneSystem s;
             s.add_property("apple", {"red", "rotten", "eaten"});
             s.set_state({{{"red"}, std::sqrt(2.0 / 3.0) * std::cos(theta), 0.0},
                          {{"rotten"}, std::sqrt(2.0 / 3.0) * std::sin(theta), 0.0},
                          {{"eaten"}, 1.0 / std::sqrt(3.0), 0.0}});
             const double red = probability_of(s, "apple", "red");
             const bool equal = std::abs(red - probability_of(s, "apple", "rotten")) < 1e-12 &&
                                std::abs(red - probability_of(s, "apple", "eaten")) < 1e-12;
             return equal ? pct(red, 1) : QStringLiteral("(not all equal)");
         }},
    };
}

TEST(CourseContent, NumbersInTheTextAreWhatTheEngineComputes) {
    for (const Quoted& q : quoted_numbers()) {
        SCOPED_TRACE(std::string(q.chapter) + " › “" + q.page + "” › " + q.what);
        const QString fragment = q.text();
        ASSERT_FALSE(fragment.isEmpty());
        const auto pages = ContentCheck::page_texts(QLatin1String(q.chapter));
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const QString& text) {
            return text.section(QLatin1Char('\n'), 0, 0) == QString::fromUtf8(q.page);
        });
        ASSERT_NE(page, pages.end()) << "no page titled “" << q.page << "”";
        // Units are bound to their numbers with no-break spaces.
        const QString text = QString(*page).replace(QChar(0x00A0), QLatin1Char(' '));
        EXPECT_TRUE(text.contains(fragment)) << "the page does not say “" << fragment.toStdString() << "”";
    }
}

} // namespace
