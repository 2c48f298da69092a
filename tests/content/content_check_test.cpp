/*
 * Tests the content check against small chapters with known faults, and then uses it on the
 * course's real pages. The fixture points the resource root at a temporary folder, writes a
 * pages.json there and looks at the problems that come back; which chapters have a lab still comes
 * from the program's own chapter table. The plain CourseContent tests read the real resource root
 * instead. The last part recomputes numbers quoted in the chapters with the physics engine or the
 * eraser widget's model, formats them as the page would, and searches for that wording on the page
 * with the given title.
 */
#include "content/content_check.h"

#include "engine/orvane_system.h"
#include "labs/experiment_table.h"
#include "platform/resource_root.h"
#include "support/resource_root_guard.h"
#include "ui/widgets/eraser_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

// Tells chapters in the course table from other folders under content/, which may hold a
// pages.json too.
bool is_course_chapter(const QString& id) {
    for (const ChapterRecord& c : chapter_records())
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
        // A fault of the file as a whole is placed at the bare chapter id, while faults in
        // sections, pages and blocks have a longer place. Dropping the longer ones leaves an
        // unreadable file or one without sections, and those still fail the test.
        if (!is_course_chapter(id))
            std::erase_if(problems, [&](const ContentCheck::Problem& p) { return p.where != id; });
        else
            checked << id;
        EXPECT_TRUE(problems.empty()) << ContentCheck::describe(problems).toStdString();
    }
    // Without this, a wrong resource root would give an empty list of chapters and the loop above
    // would pass without having checked one.
    ASSERT_FALSE(checked.isEmpty()) << "no chapter of the course found under "
                                    << ResourceRoot::path(QStringLiteral("content")).toStdString();
}

// --- The check itself, on small chapters written for each fault -------------------------------

const char* GOOD_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#8b5cf6"/></svg>)";

// Creates the folders on the way, so callers can name a deep path at once. The file is closed when
// f goes out of scope, so its content is on disk before the checker opens it. A failed ASSERT
// leaves this helper, not the test that called it.
void write(const QString& file, const QByteArray& text) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(text);
}

// A chapter whose only page holds `blocks` (a JSON list), or a whole file when `file` is given.
struct FaultCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* chapter; // "exp1" has a lab, "intro" has none
    // Used when `file` is null.
    const char* blocks;
    // A complete pages.json, for faults that the one-page frame cannot show: broken JSON, a wrong
    // top level, several sections or pages.
    const char* file;
    const char* expected;       // part of the problem reported
    const char* expected_where; // part of where it is reported
};

// Lets the test framework print a case by its name; without it, the raw bytes of the struct would
// be shown.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Gives each test a resource root of its own with a small set of pictures and equation indexes.
// Just the files are replaced: the ids have to be real ones from the chapter table, because the
// checker looks there for the lab and the next chapter.
class ContentCheckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Both chapters get the same equations, one with a picture that draws and one whose file
        // is there but is not a readable SVG. The second must exist, or the case would test a
        // missing file and not a broken one.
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

    // Writes the text as the chapter's page file and runs the full check on it. A second call with
    // the same id replaces the file.
    std::vector<ContentCheck::Problem> check(const QString& id, const QByteArray& file) {
        write(m_dir.filePath(QStringLiteral("content/%1/pages.json").arg(id)), file);
        return ContentCheck::check_chapter(id);
    }
    // Wraps the blocks in one section and one page titled "Page", so that the place of a fault
    // starts with "page 0 “Page”" and the block's number is its index in the list.
    std::vector<ContentCheck::Problem> check_blocks(const QString& id, const QByteArray& blocks) {
        return check(
            id, R"({"sections": [{"id": "s", "title": "Section", "pages": [{"title": "Page", "blocks": )" +
                    blocks + "}]}]}");
    }

    // Declared before the guard, which takes its path from it. Members are destroyed in reverse
    // order, so the guard goes first and the folder is deleted after it.
    QTemporaryDir m_dir;
    ResourceRootGuard m_root{m_dir.path()};
};

// The counterpart to the faults below: one page that has to come through without a single report,
// so a rule that became too strict would show up here.
TEST_F(ContentCheckFixture, AcceptsAPageThatUsesEveryKindOfBlockRightly) {
    // Besides the block types, the page covers the quieter rules. The fourth block has no type and
    // counts as text, a list holds a bare number, and one lab block names another chapter. The
    // solution of the first exercise says 50 with a no-break space before the unit, as computed
    // from light at 45° on a polarizer at 0°: cos² 45° = ½. The last block calls the sample data
    // simulated and names experiment 2, which the data-set rule and the lead-on rule ask for.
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
        {"type": "lab", "lab": "exp3", "label": "Into another lab", "settings": "P1.angle=0"},
        {"type": "video", "title": "Watch", "url": "http://example.org/film"},
        {"type": "spacer", "height": 12},
        {"type": "question", "text": "What share of |↗⟩ passes a polarizer at 0°?", "answer": "cos^2 45° = ½, the Born rule."},
        {"type": "question", "title": "Think first", "text": "Why?", "answer": "Because."},
        {"type": "exercise", "id": "share", "title": "One polarizer", "text": "What share of |↗⟩ passes at 0°?", "equation": "good",
         "answer": {"source": "polarizer_chain", "params": {"input": 45, "axes": [0]}, "unit": "%", "tolerance": 1},
         "hint": "The Born rule: square the amplitude.", "solution": "cos^2 45° = ½: 50\u00a0%."},
        {"type": "exercise", "id": "which", "text": "Is |Φ⁺⟩ a product?", "answer": {"choices": ["yes", "no"], "correct": 1},
         "hint": "Try to empty the mixed cells.", "solution": "No: a product with both |↔↔⟩ and |↕↕⟩ has the mixed cells too."},
        {"text": "The lab's sample data are simulated. Next, in experiment 2, two slits."}
    ])");
    EXPECT_TRUE(problems.empty()) << ContentCheck::describe(problems).toStdString();
}

// Takes the fixture and the parameter interface as two bases, so that plain and parameterized
// tests can share the same folder and helpers.
class ContentCheckFaults : public ContentCheckFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentCheckFaults, ReportsTheFaultWhereItIs) {
    const FaultCase& c = GetParam();
    // A case gives either a whole file or a list of blocks; the file wins if it is set.
    const auto problems = c.file ? check(c.chapter, c.file) : check_blocks(c.chapter, c.blocks);
    const QString all = ContentCheck::describe(problems);
    ASSERT_FALSE(problems.empty()) << c.name;
    // One matching problem is enough, and others may stand beside it. Many of the short exp1 pages
    // do not lead on to the next chapter and are reported for that as well, so an exact count
    // would fail.
    bool found = false;
    // Text and place have to match in the same problem; the right words at the wrong block do not
    // count.
    for (const auto& p : problems)
        found = found || (p.what.contains(QString::fromUtf8(c.expected)) &&
                          p.where.contains(QString::fromUtf8(c.expected_where)));
    EXPECT_TRUE(found) << "expected “" << c.expected << "” at “" << c.expected_where << "”, got:\n"
                       << all.toStdString();
}

// Each row gives a name, a chapter, the blocks or a whole file, and a part of the report and of
// its place. A fault in a later block shows that the index is counted: the unknown equation stands
// second and is expected at "block 1 (equation)". "only_the_last_page_leads_on" names experiment 2
// on the first of two pages and still expects the report, at page 1. Rules that depend on the lab
// use "intro", where a lab block without a target must be refused.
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
    {"lab_of_a_chapter_without_one", "intro", R"([{"type": "lab", "lab": "intro"}])", nullptr,
     "lab block names 'intro', which is no chapter with a lab", "intro › page 0"},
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
    {"unit_on_a_loose_space", "exp1", R"([{"type": "text", "text": "the arms are 0.70 m long"}])", nullptr,
     "“0.70 m” can break between number and unit", "block 0 (text)"},
    {"rate_on_a_loose_space_in_a_cell", "exp1",
     R"([{"type": "table", "header": ["P2", "D1 @ 0.00 mm"], "rows": [["45°", "57\u00a0/s"]]}])", nullptr,
     "“0.00 mm” can break", "block 0 (table)"},
    {"question_without_answer", "exp1", R"([{"type": "question", "text": "Why?"}])", nullptr,
     "question has no answer", "block 0 (question)"},
    {"question_without_text", "exp1", R"([{"type": "question", "answer": "Because."}])", nullptr,
     "has no text", "block 0 (question)"},
    {"answer_left_raw", "exp1", R"([{"type": "question", "text": "Why?", "answer": "θ_P"}])", nullptr,
     "notation not typeset, '_' left", "block 0 (question)"},
    {"answer_given_right_away", "exp1",
     R"([{"type": "text", "text": "[b]Try it.[/b] Why?"}, {"type": "text", "text": "Because."}])", nullptr,
     "a “Try it” question belongs in a question block", "block 0 (text)"},
    {"exercise_without_provider", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.", "solution": "½.",
          "answer": {"source": "no_such_provider", "unit": "%", "tolerance": 1}}])",
     nullptr, "no answer provider 'no_such_provider'", "block 0 (exercise)"},
    {"exercise_that_cannot_compute", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.", "solution": "½.",
          "answer": {"source": "polarizer_chain", "params": {"input": 45}, "unit": "%", "tolerance": 1}}])",
     nullptr, "answer provider 'polarizer_chain' cannot compute these params", "block 0 (exercise)"},
    {"exercise_without_unit", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.", "solution": "½.",
          "answer": {"source": "polarizer_chain", "params": {"input": 45, "axes": [0]}, "tolerance": 1}}])",
     nullptr, "answer has no unit", "block 0 (exercise)"},
    {"exercise_in_an_unknown_unit", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.", "solution": "½.",
          "answer": {"source": "polarizer_chain", "params": {"input": 45, "axes": [0]}, "unit": "furlong", "tolerance": 1}}])",
     nullptr, "answer unit 'furlong'", "block 0 (exercise)"},
    {"exercise_without_tolerance", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.", "solution": "½.",
          "answer": {"source": "polarizer_chain", "params": {"input": 45, "axes": [0]}, "unit": "%", "tolerance": 0}}])",
     nullptr, "answer has no tolerance above 0", "block 0 (exercise)"},
    {"solution_that_disagrees", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.", "solution": "cos^2 40° = 59 %.",
          "answer": {"source": "polarizer_chain", "params": {"input": 45, "axes": [0]}, "unit": "%", "tolerance": 1}}])",
     nullptr, "the worked solution does not arrive at 50, the answer as computed", "block 0 (exercise)"},
    {"exercise_without_solution", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.",
          "answer": {"source": "polarizer_chain", "params": {"input": 45, "axes": [0]}, "unit": "%", "tolerance": 1}}])",
     nullptr, "exercise has no worked solution", "block 0 (exercise)"},
    {"exercise_without_hint", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "solution": "½.",
          "answer": {"choices": ["a", "b"], "correct": 0}}])",
     nullptr, "exercise has no hint", "block 0 (exercise)"},
    {"exercise_without_answer", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "What share passes?", "hint": "Malus.", "solution": "½."}])",
     nullptr, "neither an answer source nor choices", "block 0 (exercise)"},
    {"choice_out_of_range", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "Which?", "hint": "Think.", "solution": "b.",
          "answer": {"choices": ["a", "b"], "correct": 2}}])",
     nullptr, "the correct choice 2 is not one of the options", "block 0 (exercise)"},
    {"exercise_id_twice", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "Which?", "hint": "Think.", "solution": "b.", "answer": {"choices": ["a", "b"], "correct": 1}},
         {"type": "exercise", "id": "e1", "text": "Which now?", "hint": "Think.", "solution": "a.", "answer": {"choices": ["a", "b"], "correct": 0}}])",
     nullptr, "exercise id 'e1' is used by an earlier exercise", "block 1 (exercise)"},
    {"exercise_without_id", "exp1",
     R"([{"type": "exercise", "text": "Which?", "hint": "Think.", "solution": "b.", "answer": {"choices": ["a", "b"], "correct": 1}}])",
     nullptr, "exercise has no id", "block 0 (exercise)"},
    {"solution_left_raw", "exp1",
     R"([{"type": "exercise", "id": "e1", "text": "Which?", "hint": "Think.", "solution": "θ_P", "answer": {"choices": ["a", "b"], "correct": 1}}])",
     nullptr, "notation not typeset, '_' left", "block 0 (exercise)"},
    {"same_title_twice", "exp1", nullptr,
     R"({"sections": [{"id": "a", "title": "A", "pages": [{"title": "In the lab", "blocks": [{"text": "x"}]}]},
                      {"id": "b", "title": "B", "pages": [{"title": "In the lab", "blocks": [{"text": "y"}]}]}]})",
     "page title “In the lab” is used by an earlier page", "page 1 “In the lab”"},
};

// Names each test after its case, so a failure reads as the fault's name and not as a number.
INSTANTIATE_TEST_SUITE_P(Faults, ContentCheckFaults, ::testing::ValuesIn(FAULTS),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The loop every chapter of the course follows ----------------------------------------------

const char* CAROUSEL = R"({"type": "carousel", "slides": [{"src": "assets/pictures/fixture/ok.svg"}]})";
// The loop check looks at a block's type and, for a callout, its kind. The other fields in these
// blocks just make them look like real ones.
const char* PARADOX = R"({"type": "callout", "kind": "paradox", "text": "odd"})";
const char* HISTORY = R"({"type": "callout", "kind": "history", "text": "1935"})";
const char* WIDGET = R"({"type": "widget", "scene": "eraser_widget", "params": {"entangled": true}})";
const char* LAB = R"({"type": "lab"})";

// One chapter put together from the blocks above and the single thing it is expected to lack.
struct LoopCase {
    const char* name;
    const char* chapter;
    std::vector<const char*> blocks; // spread over two pages
    const char* missing;             // "" when the chapter is complete
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// Shares the temporary root with the fault tests, but calls the loop check in place of the full
// one.
class CourseLoop : public ContentCheckFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(CourseLoop, NamesWhatTheChapterLacks) {
    const LoopCase& c = GetParam();
    QByteArrayList first, second;
    // Deals the blocks out in turn: numbers 0, 2 and 4 go to the first page, 1 and 3 to the
    // second. A chapter passes only if the search covers all its pages together.
    for (std::size_t i = 0; i < c.blocks.size(); ++i)
        (i % 2 ? second : first) << QByteArray(c.blocks[i]);
    // A template with two marks. replace() changes the array it is called on, so each page is
    // filled in on a copy. The title goes in before the blocks, so that the search for its mark
    // cannot reach into their text.
    const QByteArray page = R"({"title": "%1", "blocks": [%2]})";
    const QByteArray file = R"({"sections": [{"id": "s", "title": "S", "pages": [)" +
                            QByteArray(page).replace("%1", "One").replace("%2", first.join(", ")) + ", " +
                            QByteArray(page).replace("%1", "Two").replace("%2", second.join(", ")) + "]}]}";
    // Written directly and not through check(), which would run the full check as well.
    write(m_dir.filePath(QStringLiteral("content/%1/pages.json").arg(QLatin1String(c.chapter))), file);
    const auto problems = ContentCheck::check_course_loop(QLatin1String(c.chapter));
    // An empty string, not a null pointer, marks a complete chapter.
    if (!*c.missing) {
        EXPECT_TRUE(problems.empty()) << ContentCheck::describe(problems).toStdString();
        return;
    }
    // Exactly one problem, so a chapter that lacks one thing is not blamed for another. The
    // assertion also protects the index below from an empty list.
    ASSERT_EQ(problems.size(), 1u) << ContentCheck::describe(problems).toStdString();
    // Compared as a whole, unlike the fault cases, so a change to the wording in needs() has to be
    // made here too.
    EXPECT_EQ(problems[0].what, QStringLiteral("chapter has no %1").arg(QString::fromUtf8(c.missing)));
    // What is missing has no page of its own, so the place is the chapter id alone.
    EXPECT_EQ(problems[0].where, QLatin1String(c.chapter));
}

// The introduction passes without widget and lab block, while exp1 is reported for leaving out
// either. The callout without a kind counts as a note, so the chapter that has it in place of its
// history callout still lacks one.
const LoopCase LOOPS[] = {
    {"experiment_complete", "exp1", {CAROUSEL, PARADOX, HISTORY, WIDGET, LAB}, ""},
    {"introduction_needs_no_lab_or_widget", "intro", {CAROUSEL, PARADOX, HISTORY}, ""},
    {"no_carousel", "exp1", {PARADOX, HISTORY, WIDGET, LAB}, "carousel"},
    {"no_paradox", "intro", {CAROUSEL, HISTORY}, "“paradox” callout"},
    {"only_a_note_is_no_history",
     "exp1",
     {CAROUSEL, PARADOX, R"({"type": "callout", "text": "by the way"})", WIDGET, LAB},
     "“history” callout"},
    {"experiment_without_widget", "exp1", {CAROUSEL, PARADOX, HISTORY, LAB}, "widget to explore"},
    {"experiment_without_lab_block", "exp1", {CAROUSEL, PARADOX, HISTORY, WIDGET}, "lab block into its lab"},
};

INSTANTIATE_TEST_SUITE_P(Loops, CourseLoop, ::testing::ValuesIn(LOOPS),
                         [](const auto& info) { return std::string(info.param.name); });

// The same check on the real course. It goes by the chapter table and not by the folders, so the
// demo content is not asked to follow the loop.
TEST(CourseContent, EveryChapterOfTheCourseFollowsTheLoop) {
    for (const ChapterRecord& c : chapter_records()) {
        if (!QFileInfo::exists(ResourceRoot::path(QStringLiteral("content/%1/pages.json").arg(c.id))))
            continue; // a chapter still being written shows its placeholder page
        const auto problems = ContentCheck::check_course_loop(c.id);
        EXPECT_TRUE(problems.empty()) << ContentCheck::describe(problems).toStdString();
    }
}

// --- Numbers the text quotes, recomputed with the engine ---------------------------------------

const std::vector<std::string> HV{"↔", "↕"};

// Share of laser light at input_deg still there after the polarizers.
double chain(double input_deg, const std::vector<double>& polarizers) {
    // Light starts with one polarization property and passes the polarizers in the order of the
    // list. For an input of 45° and axes 0°, 45° and 90°, each step turns the light by 45° and
    // lets half through: ½ · ½ · ½ = 0.125.
    OrvaneSystem s;
    s.add_property("pol", HV);
    s.set_linear_polarization("pol", HV, input_deg);
    // Each polarizer gets its own label for the light it stops, "lost@P1", "lost@P2" and so on,
    // which keeps the losses apart.
    for (std::size_t i = 0; i < polarizers.size(); ++i)
        s.polarizer("pol", HV, polarizers[i], "lost@P" + std::to_string(i + 1));
    // Counts the light that no polarizer has stopped.
    return s.probability({.alive = {"pol"}});
}

// Takes a share between 0 and 1: 0.125 with one decimal gives "12.5 %". The space is a plain one,
// because the page's no-break spaces are turned into plain ones before the comparison.
QString pct(double p, int decimals) {
    return QString::number(100.0 * p, 'f', decimals) + QStringLiteral(" %");
}

// One statement on one page, tied to the calculation behind it. The function runs when the test
// reaches the entry, and it returns an empty string if the statement itself does not hold in the
// model.
struct Quoted {
    const char* chapter;
    // Must equal the page's title exactly; renaming a page means changing its entries here.
    const char* page;
    // Appears only in the failure message, to tell entries for the same page apart.
    const char* what;
    std::function<QString()> text; // the fragment the page must hold, from the engine
};

// --- The entangled slit bench of experiments 5 to 7, chained as their labs chain it ------------

constexpr double PAIRS = 1500.0;         // the crystal's detected pairs per second
constexpr double DETECTOR_SLIT = 200e-6; // D1 looks through a 200 µm slit
constexpr double SCAN_HALF = 0.002;      // and scans ±2 mm
constexpr double LIGHT_SPEED = 299792458.0;
// The hypotenuse over 0.68 m and 0.16 m, about 0.699 m. The places of P2 and the wall are given as
// shares of this length further down.
const double ARM = std::hypot(0.12 + 0.56, 0.16); // crystal to either detector, m

// The settings of one run. The defaults describe experiment 5 with films and P1 in place, so a
// caller names just what differs. Designated initializers have to follow the order of the fields,
// so moving a field here breaks the calls.
struct Bench {
    double slit_to_d1 = 0.43; // m
    // Crossed polarizers behind the two slits, which mark the path in the light's polarization.
    bool films = true;
    // The polarizer at 45° behind the films, in front of D1.
    bool p1 = true;
    std::optional<double> p2 = {}; // the idler polarizer's axis, when it is in the beam
    // Sends the idler into a wall, so that it does not arrive at D2.
    bool wall = false;
};

// What the tables on the pages quote from one run. Fields stay at zero if the engine gives no
// profile for them, as for coincidences that cannot occur.
struct Reading {
    double singles_visibility = 0.0, coincidence_visibility = 0.0; // through D1's slit
    double singles_rate = 0.0, coincidence_rate = 0.0;             // counts per second, D1 at 0
    double pairs_at_d1 = 0.0;                                      // share of pairs with a signal at D1
    double period = 0.0, envelope_zero = 0.0;                      // m
};

// Builds the bench along the beam and then reads it twice, once for all clicks at D1 and once for
// those with a partner at D2. The order of the engine calls is the order of the optics; polarizers
// do not commute, so P1 placed ahead of the films would give another result.
Reading read_bench(const Bench& b) {
    OrvaneSystem s;
    s.add_property("pump", HV);
    s.set_linear_polarization("pump", HV, 45.0); // turned diagonal by the pump's half-wave plate
    // Turns the pump's polarization into that of the pair: pol1 belongs to the signal on its way
    // to D1, pol2 to the idler.
    s.spdc("pump", HV, "pol1", "pol2", HV, 0.0);
    // The idler starts out on its way to D2. The property is there so that the wall can take it
    // off that path and the coincidence query can ask for it.
    s.add_property("idler_path", {"D2"});
    s.add_property("path", {"S"});
    s.slits("path", "S", {"A", "B"});
    // Each film acts on one path only, 90° behind slit A and 0° behind slit B. The two conditions
    // are what tie the polarization to the slit.
    if (b.films) {
        s.polarizer("pol1", HV, 90.0, "lost@PA", {.is = {{"path", "A"}}});
        s.polarizer("pol1", HV, 0.0, "lost@PB", {.is = {{"path", "B"}}});
    }
    if (b.p1)
        s.polarizer("pol1", HV, 45.0, "lost@P1");
    // The idler's path is renamed and its new end marked as a sink. The signal's side is not
    // touched, so the singles stay as they were, while a query for "D2" finds nothing.
    if (b.wall) {
        s.relabel("idler_path", "D2", "wall");
        s.mark_sink("idler_path", "wall");
    }
    if (b.p2)
        s.polarizer("pol2", HV, *b.p2, "lost@P2");

    OrvaneScreen screen;
    // Lengths are in metres. For λ = 810 nm, slits 400 µm apart and L = 0.43 m, the fringe period
    // λL/d is about 0.87 mm; with a slit width of 200 µm the envelope's first zero λL/w is about
    // 1.74 mm, still inside the scan.
    screen.set_double_slit(810e-9, 200e-6, 400e-6, b.slit_to_d1, "A", "B");
    // An odd number of points over the symmetric scan puts one at the centre, where the rates are
    // read. The step is 4 mm / 480, about 8 µm, much finer than the detector's slit.
    const std::vector<double> ys = OrvaneScreen::linspace(SCAN_HALF, 481);
    // Singles ask only that the signal photon is still there, whatever became of the idler.
    const Query singles{.alive = {"pol1"}};
    // A coincidence needs both photons and the idler at D2, so a loss at P2 or the wall lowers
    // this count and not the singles.
    const Query coincidences{.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}};
    Reading r;
    // Taken before the screen comes in: the share of pairs whose signal gets past the films and
    // P1. It also scales the singles rate below.
    r.pairs_at_d1 = s.probability(singles);
    r.period = screen.fringe_spacing();
    r.envelope_zero = screen.envelope_zero();
    // Without a profile the block is skipped, and visibility and rate keep their zeros.
    if (const auto p = s.screen_profile("path", screen, ys, singles)) {
        // Averages over the width of D1's slit, as the detector would see it, which washes the
        // fringes out a little. Visibility and rate are both read from this averaged curve.
        const OrvaneProfile seen = p->box_convolve(DETECTOR_SLIT);
        r.singles_visibility = seen.visibility();
        // rate_scale turns the curve's height into counts per second for this slit, given the
        // total rate of photons that arrive: pairs per second times the share that gets through.
        r.singles_rate = seen.intensity_at(0.0) * seen.rate_scale(DETECTOR_SLIT, PAIRS * r.pairs_at_d1);
    }
    if (const auto p = s.screen_profile("path", screen, ys, coincidences)) {
        const OrvaneProfile seen = p->box_convolve(DETECTOR_SLIT);
        r.coincidence_visibility = seen.visibility();
        // The same scaling, but with the share of pairs in which both photons arrive.
        r.coincidence_rate =
            seen.intensity_at(0.0) * seen.rate_scale(DETECTOR_SLIT, PAIRS * s.probability(coincidences));
    }
    return r;
}

// Writes a minus sign as the pages do, with U+2212 and not the hyphen that QString::number gives:
// −1 with two decimals becomes "−1.00".
QString fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals).replace(u'-', QChar(0x2212));
}
// Rates are quoted as whole counts, rounded to the nearest.
QString per_second(double rate) { return QStringLiteral("%1 /s").arg(std::lround(rate)); }
// Takes metres and keeps two decimals: 0.00087 gives "0.87 mm".
QString mm(double metres) { return fixed(1000.0 * metres, 2) + QStringLiteral(" mm"); }
// Table cells as the page text holds them: one per line.
QString cells(const QStringList& row) { return row.join(QLatin1Char('\n')); }

// The eraser widget's readouts for a setting of its controls.
EraserModel::Settings eraser(bool markers, bool p1_in, std::optional<double> p2, double p1 = 45.0) {
    EraserModel::Settings e;
    e.entangled = true;
    e.markers = markers;
    e.p1_in = p1_in;
    e.p1_angle = p1;
    // No value means that P2 is out of the beam. Its angle still gets a number, 45, since the
    // field is a plain one.
    e.p2_in = p2.has_value();
    e.p2_angle = p2.value_or(45.0);
    return e;
}
// Two curves of the widget that differ only by rounding.
bool same_curve(const QVector<double>& a, const QVector<double>& b) {
    if (a.size() != b.size())
        return false;
    // The largest difference is measured against the first curve's peak, so the limit does not
    // depend on the scale. Two curves that are zero throughout count as the same, because the
    // comparison allows equality.
    double peak = 0.0, gap = 0.0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        peak = std::max(peak, std::abs(a[i]));
        gap = std::max(gap, std::abs(a[i] - b[i]));
    }
    return gap <= 1e-12 * peak;
}

// Gives the text the widget itself would show, so page and widget are held to the same wording.
// The settings must be ones for which the model has a singles result, since it is dereferenced
// without a test.
QString singles_readout(const EraserModel::Settings& e) {
    return EraserModel::singles_text(*EraserModel::compute(e).singles);
}
// The same for the coincidences; called here just with P2 in the beam.
QString coincidences_readout(const EraserModel::Settings& e) {
    return EraserModel::coincidences_text(*EraserModel::compute(e).coincidences);
}

// Lists the statements of experiments 5 to 7 with their calculations. The helpers below format a
// table row in the column order of the page. Entries that use a helper capture it by copy, because
// their functions are called after this one has returned and a reference would dangle.
std::vector<Quoted> quoted_numbers_of_the_pair_chapters() {
    // Columns: name, share of pairs with a signal at D1, visibility and rate of the singles.
    const auto row = [](const char* name, const Reading& r) {
        return cells({QString::fromUtf8(name), fixed(100.0 * r.pairs_at_d1, 0) + QStringLiteral(" %"),
                      fixed(r.singles_visibility, 2), per_second(r.singles_rate)});
    };
    // Columns: angle, visibility and rate of the coincidences, then the singles rate, which comes
    // last for comparison. The distance to D1 is 0.32 m in this experiment.
    const auto p2_row = [](const char* angle, double gamma) {
        const Reading r = read_bench({.slit_to_d1 = 0.32, .p2 = gamma});
        return cells({QString::fromUtf8(angle), fixed(r.coincidence_visibility, 2),
                      per_second(r.coincidence_rate), per_second(r.singles_rate)});
    };
    // The law itself, computed without the engine: 22.5° gives sin 45° = 0.71, and −45° gives
    // −1.00.
    const auto law_row = [](const char* angle, double gamma) {
        return cells({QString::fromUtf8(angle), fixed(std::sin(2.0 * gamma * std::numbers::pi / 180.0), 2)});
    };
    // For an unplugged D2 the coincidence rate is written as zero, although the bench, which knows
    // nothing of the cable, computes one.
    const auto preset_row = [](const char* name, const Reading& r, bool unplugged) {
        QStringList c{QString::fromUtf8(name),
                      per_second(r.singles_rate) + QStringLiteral(", visibility ") +
                          fixed(r.singles_visibility, 2),
                      per_second(unplugged ? 0.0 : r.coincidence_rate)};
        // Without coincidences there is no visibility to quote, so the row ends one cell earlier.
        if (!unplugged && r.coincidence_rate > 0.0)
            c << fixed(r.coincidence_visibility, 2);
        return cells(c);
    };
    return {
        // Experiment 5: the idler goes straight to D2.
        {"exp5", "Why the eraser fails here", "singles behind P1 at 45°",
         [] { return singles_readout(eraser(true, true, std::nullopt)); }},
        {"exp5", "Why the eraser fails here", "singles without P1",
         [] { return singles_readout(eraser(true, false, std::nullopt)); }},
        {"exp5", "Why the eraser fails here", "singles without films",
         [] { return singles_readout(eraser(false, true, std::nullopt)); }},
        {"exp5", "Why the eraser fails here", "no P1 angle brings fringes back",
         [] {
             // Tries P1 from 0° to 175° in steps of 5°. The limit of 1e-9 leaves room for
             // rounding; a higher visibility at one angle makes the text empty, and the test fails
             // on that.
             for (int a = 0; a < 180; a += 5)
                 if (EraserModel::compute(eraser(true, true, std::nullopt, a)).singles->visibility > 1e-9)
                     return QString();
             return QStringLiteral("No angle helps.");
         }},
        {"exp5", "Why the eraser fails here", "coincidences lie on the singles",
         [] {
             // The statement on the page is about a picture, so the two curves are compared point
             // by point and the sentence is returned only if they agree.
             const auto r = EraserModel::compute(eraser(true, true, std::nullopt));
             return same_curve(r.coincidences->ys, r.singles->ys)
                        ? QStringLiteral("The pink curve lies on the violet one")
                        : QString();
         }},
        {"exp5", "The set-up", "first zero of the envelope",
         [] {
             // The bare slit is used, but the distance alone matters for this value: about 1.74 mm
             // at 0.43 m.
             return QStringLiteral("λL/w = ") + mm(read_bench({.films = false, .p1 = false}).envelope_zero);
         }},
        {"exp5", "Predictions and sample data", "5.1 bare slit",
         [=] { return row("5.1 bare slit", read_bench({.films = false, .p1 = false})); }},
        {"exp5", "Predictions and sample data", "5.2 marked slits",
         [=] { return row("5.2 marked slits", read_bench({.p1 = false})); }},
        {"exp5", "Predictions and sample data", "5.3 + P1 45°",
         [=] { return row("5.3 + P1 45°", read_bench({})); }},
        {"exp5", "Predictions and sample data", "fringe period",
         [] { return mm(read_bench({}).period) + QStringLiteral(" fringe period"); }},
        {"exp5", "Predictions and sample data", "the three rates in words",
         [] {
             // The rate stands inside a sentence here, so it is rounded as in the tables but
             // written without the unit.
             return QStringLiteral("%1 clicks per second fall into D1's slit")
                 .arg(std::lround(read_bench({.films = false, .p1 = false}).singles_rate));
         }},
        {"exp5", "What a real measurement adds", "accidentals at 20 000 singles per second",
         [] {
             // Twice the time window times the two singles rates: 2 · 10 ns · 20000 · 20000 = 8
             // per second.
             return QStringLiteral("= %1 accidental coincidences per second").arg(2 * 10e-9 * 20000 * 20000);
         }},
        {"exp5", "History and outlook", "share of the pairs behind the eraser",
         [] { return fixed(100.0 * read_bench({}).pairs_at_d1, 0) + QStringLiteral(" % of the pairs"); }},

        // Experiment 6: P2 chooses the idler's basis.
        {"exp6", "The coincidence law", "sin 2γ at 45°", [=] { return law_row("45°", 45.0); }},
        {"exp6", "The coincidence law", "sin 2γ at −45°", [=] { return law_row("−45° (135°)", -45.0); }},
        {"exp6", "The coincidence law", "sin 2γ at 22.5°", [=] { return law_row("22.5°", 22.5); }},
        {"exp6", "The coincidence law", "sin 2γ at 0° or 90°",
         [=] {
             // The page gives 0° and 90° in one row, so both have to produce the same text before
             // it is returned; sin 0° and sin 180° both round to "0.00".
             return law_row("0° or 90°", 0.0) == law_row("0° or 90°", 90.0) ? law_row("0° or 90°", 0.0)
                                                                            : QString();
         }},
        {"exp6", "The coincidence law", "coincidences with P2 at 45°",
         [] { return coincidences_readout(eraser(true, true, 45.0)); }},
        {"exp6", "The coincidence law", "coincidences with P2 at 0°",
         [] { return coincidences_readout(eraser(true, true, 0.0)); }},
        {"exp6", "The coincidence law", "singles, the same for every P2",
         [] {
             // Takes the singles with P2 at 45° as the reference and compares them with P2 out of
             // the beam and at four other angles.
             const auto reference = EraserModel::compute(eraser(true, true, 45.0)).singles->ys;
             for (const std::optional<double> p2 : {std::optional<double>{}, {0.0}, {90.0}, {135.0}, {22.5}})
                 if (!same_curve(EraserModel::compute(eraser(true, true, p2)).singles->ys, reference))
                     return QString();
             // The closing quote belongs to the fragment: the page puts the readout in quotation
             // marks and goes on after them.
             return singles_readout(eraser(true, true, 45.0)) + QStringLiteral("”, whatever you do to P2");
         }},
        {"exp6", "Choosing late", "arm length",
         [] { return QStringLiteral("about %1 m long").arg(fixed(ARM, 2)); }},
        {"exp6", "Choosing late", "the idler reaches P2",
         [] {
             // P2 stands at 0.62 of the arm, about 0.43 m from the crystal. Light takes about 1.4
             // ns for that.
             const double to_p2 = 0.62 * ARM;
             return QStringLiteral("after %1 m, %2 ns")
                 .arg(fixed(to_p2, 2), fixed(1e9 * to_p2 / LIGHT_SPEED, 1));
         }},
        {"exp6", "The set-up", "P2's place",
         [] { return fixed(0.62 * ARM, 2) + QStringLiteral(" m from the crystal"); }},
        {"exp6", "In the lab", "sin 2γ at 22.5°",
         [] { return QStringLiteral("22.5° and it reads ") + fixed(std::sin(std::numbers::pi / 4.0), 2); }},
        {"exp6", "What the data show", "P2 at 45°", [=] { return p2_row("45°", 45.0); }},
        {"exp6", "What the data show", "P2 at −45°", [=] { return p2_row("−45°", -45.0); }},
        {"exp6", "What the data show", "P2 at 0°", [=] { return p2_row("0°", 0.0); }},
        {"exp6", "What the data show", "P2 at 90°", [=] { return p2_row("90°", 90.0); }},
        {"exp6", "What the data show", "fringe period",
         [] { return mm(read_bench({.slit_to_d1 = 0.32}).period) + QStringLiteral(" period"); }},

        // Experiment 7: the wall and the unplugged cable.
        {"exp7", "The unplugged detector", "singles with P1 in",
         [] { return singles_readout(eraser(true, true, 90.0)); }},
        {"exp7", "The unplugged detector", "singles with P1 out",
         [] { return singles_readout(eraser(true, false, 90.0)); }},
        {"exp7", "The unplugged detector", "only the films decide the singles' fringes",
         [] {
             // Checks the claim in both directions for P1 in and out and five settings of P2: with
             // films the singles show no fringes, and without them the visibility is at least
             // 0.99. One exception is enough to return the empty text.
             for (const bool p1 : {true, false})
                 for (const std::optional<double> p2 :
                      {std::optional<double>{}, {0.0}, {45.0}, {90.0}, {135.0}})
                     if (EraserModel::compute(eraser(true, p1, p2)).singles->visibility > 1e-9 ||
                         EraserModel::compute(eraser(false, p1, p2)).singles->visibility < 0.99)
                         return QString();
             return QStringLiteral("Only one control brings the fringes back: unticking “markers”");
         }},
        {"exp7", "The set-up", "the wall's place",
         [] { return fixed(0.45 * ARM, 2) + QStringLiteral(" m from the crystal"); }},
        {"exp7", "What the data show", "Eraser working",
         [=] { return preset_row("Eraser working", read_bench({.slit_to_d1 = 0.36, .p2 = 45.0}), false); }},
        {"exp7", "What the data show", "Wall on idler",
         [=] {
             // With the wall in place the coincidences come out as zero, so preset_row leaves the
             // visibility cell away, although D2 is not unplugged.
             return preset_row("Wall on idler", read_bench({.slit_to_d1 = 0.36, .p2 = 90.0, .wall = true}),
                               false);
         }},
        {"exp7", "What the data show", "D2 unplugged",
         [=] { return preset_row("D2 unplugged", read_bench({.slit_to_d1 = 0.36, .p2 = 90.0}), true); }},
        {"exp7", "What the data show", "fringe period",
         [] { return mm(read_bench({.slit_to_d1 = 0.36}).period) + QStringLiteral(" period"); }},
        {"exp7", "A few rules, seven experiments", "experiment 1's three polarizers",
         [] {
             // The three polarizers at 0°, 45° and 90° let 12.5 % of light at 45° through.
             return QStringLiteral("lets ") + pct(chain(45, {0, 45, 90}), 1) +
                    QStringLiteral(" of the light");
         }},
    };
}

// Goes through the quotes one by one: compute the fragment, find the page by its title, look for
// the fragment in its text. A wrong number is noted and the loop goes on; an empty fragment or a
// missing page ends the test.
TEST(CourseContent, NumbersOfThePairChaptersAreWhatTheEngineComputes) {
    for (const Quoted& q : quoted_numbers_of_the_pair_chapters()) {
        SCOPED_TRACE(std::string(q.chapter) + " › “" + q.page + "” › " + q.what);
        const QString fragment = q.text();
        // An empty fragment is how a calculation says that its statement does not hold. It has to
        // be caught here, because an empty string is contained in each text and would pass below.
        ASSERT_FALSE(fragment.isEmpty());
        const auto pages = ContentCheck::page_texts(QLatin1String(q.chapter));
        // page_texts puts the title on the first line, so that line alone is compared. A title
        // that is mentioned in the body of another page does not match.
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const QString& text) {
            return text.section(QLatin1Char('\n'), 0, 0) == QString::fromUtf8(q.page);
        });
        ASSERT_NE(page, pages.end()) << "no page titled “" << q.page << "”";
        // Units are bound to their numbers with no-break spaces.
        const QString text = QString(*page).replace(QChar(0x00A0), QLatin1Char(' '));
        // A table row is a fragment of several lines, so it is found only if its cells stand next
        // to each other in the same order. A changed number in one of them is enough to fail.
        EXPECT_TRUE(text.contains(fragment)) << "the page does not say “" << fragment.toStdString() << "”";
    }
}

} // namespace
