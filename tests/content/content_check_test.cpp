#include "content/content_check.h"

#include "app/chapters.h"
#include "engine/orvane_system.h"
#include "platform/resource_root.h"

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
        m_previous_root = ResourceRoot::root();
        ResourceRoot::set_root(m_dir.path());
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
    void TearDown() override { ResourceRoot::set_root(m_previous_root); }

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
    QString m_previous_root;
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
        {"type": "spacer", "height": 12},
        {"text": "The lab's sample data are simulated. Next, in experiment 2, two slits."}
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
    {"last_page_leads_nowhere", "exp1", R"([{"type": "text", "text": "That is all."}])", nullptr,
     "the last page does not lead on to Experiment 2 (“Single and double slit”)", "exp1 › page 0 “Page”"},
    {"only_the_last_page_leads_on", "exp1", nullptr,
     R"({"sections": [{"id": "a", "title": "A", "pages": [
          {"title": "One", "blocks": [{"text": "On to experiment 2."}]},
          {"title": "Two", "blocks": [{"text": "The end."}]}]}]})",
     "does not lead on to Experiment 2", "exp1 › page 1 “Two”"},
    {"data_set_not_called_simulated", "intro",
     R"([{"type": "table", "header": ["Data set", "What it shows"], "rows": [["double slit", "stripes"]]}])",
     nullptr, "speaks of a data set without saying that it is simulated", "intro › page 0 “Page”"},
};

INSTANTIATE_TEST_SUITE_P(Faults, ContentCheckFaults, ::testing::ValuesIn(FAULTS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
