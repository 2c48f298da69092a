/*
 * Puts exercise blocks on a shown page and answers them as a reader would, by typing and pressing
 * Return or by choosing and pressing a button. The JSON fixtures pass through BlockFactory to
 * become ExerciseBlocks, which take their expected value from AnswerRegistry and record a solved
 * exercise in AppState. The tests read the result back from three places: the block's verdict and
 * feedback, the visibility of its child widgets, and the progress state or file. The default
 * locale decides how numbers are read and written, so the fixture puts it back after each test.
 */
#include "ui/chapter/exercise_block.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/experiment_table.h"
#include "support/temp_content_root.h"
#include "support/temp_progress.h"
#include "ui/chapter/block_factory.h"
#include "ui/kit/answer_registry.h"
#include "ui/theme/theme_builder.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Verdict = ExerciseProblem::Verdict;

QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }

// A spacing of 1.01 mm, as a provider computes it; the number is the fixture's own.
const char* SPACING = R"({"type": "exercise", "id": "spacing", "title": "Stripes",
    "text": "How far apart are the stripes?", "hint": "λL/d.", "solution": "λL/d = 1.01 mm.",
    "answer": {"source": "fixture_spacing", "unit": "mm", "tolerance": 0.02}})";
// "correct" counts from 0: 1 means "no", the option the tests click as Choice_1.
const char* CHOICE =
    R"({"type": "exercise", "id": "product", "text": "Is |Φ⁺⟩ a product?", "hint": "Try the mixed cells.",
    "solution": "No.", "answer": {"choices": ["yes", "no"], "correct": 1}})";

class ExerciseBlockTest : public ::testing::Test {
protected:
    ExerciseBlockTest() {
        // The name must match "source" in SPACING, or the block has nothing to check against. The
        // provider ignores its parameters, so 1.01 holds for every block.
        AnswerRegistry::add(QStringLiteral("fixture_spacing"), [](const QVariantMap&) { return 1.01; });
        ThemeBuilder::install(&m_page);
        m_page.resize(900, 700);
        // isVisible() is true only when all the ancestors are shown too; without this the
        // visibility checks would fail for an open solution.
        m_page.show();
    }
    // The default locale is shared by the whole process; a German one left behind would change how
    // later tests read numbers.
    ~ExerciseBlockTest() override { QLocale::setDefault(m_locale); }

    // Gives null when the factory makes something other than an exercise block. The page owns the
    // block from here on.
    ExerciseBlock* make(const char* block) {
        auto* made = qobject_cast<ExerciseBlock*>(
            BlockFactory::make({*m_state, m_db}, json(block), QStringLiteral("exp2"), 820.0));
        if (made) {
            // setParent() hides a widget, so show() has to come after it.
            made->setParent(&m_page);
            made->show();
        }
        return made;
    }

    // Sends Return straight to the field, so it needs no focus. A failed ASSERT_NE leaves just
    // this helper; the calling test goes on.
    static void answer(ExerciseBlock* block, const QString& typed) {
        QLineEdit* field = block->findChild<QLineEdit*>(QStringLiteral("AnswerField"));
        ASSERT_NE(field, nullptr);
        field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);
    }

    static QWidget* child(ExerciseBlock* block, const char* name) {
        return block->findChild<QWidget*>(QLatin1String(name));
    }

    // Members are destroyed in reverse order: m_page goes first and takes its blocks with it while
    // a state and a database still exist.
    TempContentRoot m_root;
    ContentDB m_db;
    TempProgress m_file;
    std::unique_ptr<AppState> m_state = std::make_unique<AppState>(chapter_records(), m_file.path());
    QLocale m_locale;
    QWidget m_page;
};

} // namespace

TEST_F(ExerciseBlockTest, TypedAnswersAreJudgedWithinTheToleranceAndInAnyUnitOfTheirKind) {
    // The target is 1.01 mm. Accepted answers lie 0.015 (1.025 mm), 0.02 (1030 µm) and 0.01 (0,1
    // cm = 1.00 mm) away; 1.04 is 0.03 away and wrong. A unit of another kind or an unreadable
    // number gets no verdict and costs no try.
    const struct {
        const char* typed;
        QLocale::Language language;
        std::optional<Verdict> verdict; // nothing: not counted as a try
        const char* said;
    } cases[] = {
        {"1.01", QLocale::English, Verdict::Right, "Right: 1.01\u00a0mm."},
        {"1.025 mm", QLocale::English, Verdict::Right, "Right"},
        {"1030 µm", QLocale::English, Verdict::Right, "Right"},
        {"0,1 cm", QLocale::German, Verdict::Right, "Right: 1,01\u00a0mm."},
        {"1.04", QLocale::English, Verdict::Wrong, "Hint: λL/d."},
        {"0.101", QLocale::English, Verdict::Wrong, "Not quite"},
        {"1.01 s", QLocale::English, std::nullopt, "give the answer in mm"},
        {"one mm", QLocale::English, std::nullopt, "does not read as a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the block is made, so that building it, reading the answer and writing the
        // feedback all happen under the same locale.
        QLocale::setDefault(QLocale(c.language));
        ExerciseBlock* block = make(SPACING);
        ASSERT_NE(block, nullptr);
        answer(block, QString::fromUtf8(c.typed));
        EXPECT_EQ(block->verdict(), c.verdict);
        EXPECT_EQ(block->attempts(), c.verdict ? 1 : 0);
        EXPECT_TRUE(block->feedback().contains(QString::fromUtf8(c.said))) << block->feedback().toStdString();
        // An empty optional compares unequal to Right, so the uncounted answers also expect the
        // solution to stay closed.
        EXPECT_EQ(block->solution_shown(), c.verdict == Verdict::Right);
        delete block;
    }
}

TEST_F(ExerciseBlockTest, TheSolutionWaitsForAnAttemptOrARequest) {
    ExerciseBlock* block = make(SPACING);
    ASSERT_NE(block, nullptr);
    QWidget* solution = child(block, "Solution");
    ASSERT_NE(solution, nullptr);
    EXPECT_FALSE(solution->isVisible());
    answer(block, QStringLiteral("2"));
    EXPECT_FALSE(solution->isVisible()) << "a wrong try shows the hint, not the solution";
    // The one button both opens and closes the solution, with no right answer needed first.
    auto* button = qobject_cast<QPushButton*>(child(block, "SolutionButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(solution->isVisible());
    button->click();
    EXPECT_FALSE(solution->isVisible());
}

TEST_F(ExerciseBlockTest, ARightAnswerIsSavedAndGreetedNextTime) {
    answer(make(SPACING), QStringLiteral("1.01"));
    EXPECT_TRUE(m_state->solved(QStringLiteral("exp2"), QStringLiteral("spacing")));
    // The new state is built before the old one is destroyed, so the solved mark must already be
    // in the file when the answer has been checked.
    m_state = std::make_unique<AppState>(chapter_records(), m_file.path()); // as at the next start
    EXPECT_EQ(m_state->solved_count(QStringLiteral("exp2")), 1);
    EXPECT_TRUE(make(SPACING)->feedback().contains(QStringLiteral("solved this one before")));
}

TEST_F(ExerciseBlockTest, AWrongAnswerRecordsNothing) {
    const QByteArray before = m_file.read();
    answer(make(SPACING), QStringLiteral("3"));
    EXPECT_EQ(m_state->solved_count(QStringLiteral("exp2")), 0);
    EXPECT_EQ(m_file.read(), before);
}

TEST_F(ExerciseBlockTest, AChoiceIsCheckedOnceOneIsChosen) {
    ExerciseBlock* block = make(CHOICE);
    ASSERT_NE(block, nullptr);
    auto* check = qobject_cast<QPushButton*>(child(block, "CheckButton"));
    ASSERT_NE(check, nullptr);
    // Checking with nothing chosen asks for a choice and is no attempt; that is why the count at
    // the end is 2, one wrong and one right.
    check->click();
    EXPECT_EQ(block->attempts(), 0);
    EXPECT_TRUE(block->feedback().contains(QStringLiteral("Choose one")));
    qobject_cast<QAbstractButton*>(child(block, "Choice_0"))->click();
    check->click();
    EXPECT_EQ(block->verdict(), Verdict::Wrong);
    EXPECT_TRUE(block->feedback().contains(QStringLiteral("Try the mixed cells.")));
    qobject_cast<QAbstractButton*>(child(block, "Choice_1"))->click();
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(child(block, "Choice_0"))->isChecked())
        << "one choice at a time";
    check->click();
    EXPECT_EQ(block->verdict(), Verdict::Right);
    EXPECT_EQ(block->attempts(), 2);
    EXPECT_TRUE(m_state->solved(QStringLiteral("exp2"), QStringLiteral("product")));
}

TEST_F(ExerciseBlockTest, ATeacherCanHideTheSolutions) {
    // Set before the block is made, since the block is expected to be built without its solution
    // button.
    m_state->settings.hide_solutions = true;
    ExerciseBlock* block = make(SPACING);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(child(block, "SolutionButton"), nullptr);
    EXPECT_NE(child(block, "SolutionsHidden"), nullptr);
    answer(block, QStringLiteral("1.01"));
    EXPECT_EQ(block->verdict(), Verdict::Right);
    EXPECT_FALSE(block->solution_shown());
    // The solution widget still exists here, but even a right answer leaves it hidden.
    EXPECT_FALSE(child(block, "Solution")->isVisible());
}

TEST_F(ExerciseBlockTest, AnAnswerWithoutItsProviderCannotBeChecked) {
    QByteArray block = SPACING;
    // Changes a copy, so SPACING keeps its working provider for the other tests.
    block.replace("fixture_spacing", "no_such_provider");
    ExerciseBlock* made = make(block.constData());
    ASSERT_NE(made, nullptr);
    QLineEdit* field = made->findChild<QLineEdit*>(QStringLiteral("AnswerField"));
    EXPECT_FALSE(field->isEnabled());
    field->setText(QStringLiteral("1.01"));
    // The field is disabled, so check() is called directly. Even the number that would be right
    // with the provider counts as wrong, and nothing is recorded.
    made->check();
    EXPECT_EQ(made->verdict(), Verdict::Wrong);
    EXPECT_EQ(m_state->solved_count(QStringLiteral("exp2")), 0);
}
