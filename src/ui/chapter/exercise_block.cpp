/*
 * Shows one exercise and judges what the reader submits. The constructor stacks the problem, an
 * answer field or a set of options, a feedback line and the worked solution, which starts hidden.
 * The Check button and the Return key lead to check(), which turns the input into a verdict. Input
 * that cannot be judged only gets a message through say(); a right or wrong answer counts as an
 * attempt, and a right one is also recorded in AppState and opens the solution, unless the
 * settings hide solutions.
 */
#include "ui/chapter/exercise_block.h"

#include "app/app_state.h"
#include "ui/kit/rich_text_label.h"
#include "ui/kit/text_kit.h"
#include "ui/kit/typed_answer.h"
#include "ui/kit/wrapping_check_box.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* ghost_button(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAccessibleName(text);
    ThemeBuilder::set_variation(button, QStringLiteral("GhostButton"));
    button->setCursor(Qt::PointingHandCursor);
    // As the reader's own buttons: a click leaves the arrow keys to the pages.
    button->setFocusPolicy(Qt::TabFocus);
    // Keeps the button as wide as its text; the vertical layout would otherwise stretch it across
    // the column.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

ExerciseBlock::ExerciseBlock(AppState& state, const ExerciseProblem& spec, const QString& chapter_id,
                             QWidget* equation, QWidget* parent)
    : QFrame(parent), m_state(state), m_spec(spec), m_chapter_id(chapter_id) {
    setObjectName(QStringLiteral("Exercise"));
    ThemeBuilder::set_variation(this, QStringLiteral("Panel"));
    // Read once, so that the note or button chosen below and the later checks agree even if the
    // setting changes meanwhile.
    m_solutions_hidden = m_state.settings.hide_solutions;
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    stack->addWidget(TextKit::label(tr("Exercise").toUpper(), QStringLiteral("Kicker")));
    if (!spec.title.isEmpty())
        stack->addWidget(TextKit::label(spec.title, QStringLiteral("H3")));
    RichTextLabel* problem = TextKit::rich_text(spec.text);
    problem->setObjectName(QStringLiteral("Problem"));
    stack->addWidget(problem);
    // Null when the problem has no equation. Otherwise adding it to the layout makes it a child of
    // this block, which then owns it.
    if (equation)
        stack->addWidget(equation);

    // Only one of the two input forms is built, so check() has to make the same test before it
    // touches m_choices or m_field.
    if (spec.is_choice())
        build_choices(stack);
    else
        build_answer_row(stack);

    m_feedback = TextKit::rich_text(QString());
    m_feedback->setObjectName(QStringLiteral("Feedback"));
    m_feedback->setVisible(false);
    stack->addWidget(m_feedback);
    // Has to come after m_feedback is set up, because say() writes to it and makes it visible.
    if (m_state.solved(chapter_id, spec.id))
        say(tr("You have solved this one before."), true);

    m_solution = TextKit::rich_text(spec.solution);
    m_solution->setObjectName(QStringLiteral("Solution"));
    m_solution->setVisible(false);
    // The solution itself is created in both cases, but the button only in one, which is why
    // set_solution_shown() tests for the button.
    if (m_solutions_hidden) {
        QLabel* note =
            TextKit::label(tr("Worked solutions are hidden in the settings."), QStringLiteral("Muted"));
        note->setObjectName(QStringLiteral("SolutionsHidden"));
        stack->addWidget(note);
    } else {
        m_solution_button = ghost_button(tr("Show the worked solution"), QStringLiteral("SolutionButton"));
        connect(m_solution_button, &QPushButton::clicked, this,
                [this] { set_solution_shown(!m_solution_shown); });
        stack->addWidget(m_solution_button);
    }
    stack->addWidget(m_solution);
}

void ExerciseBlock::build_answer_row(QVBoxLayout* stack) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("AnswerField"));
    m_field->setAccessibleName(tr("Your answer"));
    m_field->setPlaceholderText(tr("Your answer"));
    m_field->setMaximumWidth(220);
    connect(m_field, &QLineEdit::returnPressed, this, &ExerciseBlock::check);
    row->addWidget(m_field);
    // A missing unit and an empty one are treated alike. Past this test the optional is sure to
    // hold a value and may be dereferenced.
    if (!m_spec.unit.value_or(QString()).isEmpty()) {
        QLabel* unit = TextKit::label(*m_spec.unit, QString(), false);
        unit->setObjectName(QStringLiteral("AnswerUnit"));
        row->addWidget(unit);
    }
    m_check = ghost_button(tr("Check"), QStringLiteral("CheckButton"));
    m_check->setAccessibleName(tr("Check the answer"));
    connect(m_check, &QPushButton::clicked, this, &ExerciseBlock::check);
    row->addWidget(m_check);
    row->addStretch(1);
    if (!m_spec.expected()) {
        // The content check catches this; a reader sees why nothing can be checked.
        m_field->setEnabled(false);
        m_check->setEnabled(false);
        row->addWidget(
            TextKit::label(QStringLiteral("[answer %1 missing]").arg(m_spec.source), QStringLiteral("Mono")));
    }
    stack->addLayout(row);
}

void ExerciseBlock::build_choices(QVBoxLayout* stack) {
    m_choices = new QButtonGroup(this);
    // Makes check boxes behave like radio buttons: choosing one clears the other, and a click
    // cannot clear the chosen one.
    m_choices->setExclusive(true);
    for (int i = 0; i < m_spec.choices.size(); ++i) {
        // A box that wraps, so that a long option reads whole in a phone's column.
        auto* option = new WrappingCheckBox(m_spec.choices[i]);
        option->setObjectName(QStringLiteral("Choice_%1").arg(i));
        option->setAccessibleName(m_spec.choices[i]);
        option->setFocusPolicy(Qt::TabFocus);
        // The id is the option's index, which check() passes on to check_choice(): the third
        // option has id 2.
        m_choices->addButton(option, i);
        stack->addWidget(option);
    }
    m_check = ghost_button(tr("Check"), QStringLiteral("CheckButton"));
    m_check->setAccessibleName(tr("Check the answer"));
    connect(m_check, &QPushButton::clicked, this, &ExerciseBlock::check);
    stack->addWidget(m_check);
}

QString ExerciseBlock::expected_text() const {
    const QString number = TypedAnswer::written(m_spec.expected().value_or(0.0), m_spec.decimals());
    const QString unit = m_spec.unit.value_or(QString());
    // U+00A0 is a no-break space, so a line cannot end between the number and its unit.
    return unit.isEmpty() ? number : number + QChar(0x00a0) + unit;
}

void ExerciseBlock::check() {
    ExerciseProblem::Verdict verdict = ExerciseProblem::Verdict::Wrong;
    if (m_spec.is_choice()) {
        // checkedId() is -1 while nothing is chosen.
        if (m_choices->checkedId() < 0) {
            say(tr("Choose one of the options first."), false);
            return;
        }
        verdict = m_spec.check_choice(m_choices->checkedId());
    } else {
        verdict = m_spec.check(m_field->text());
    }
    // This verdict and the next return before m_verdict and m_attempts change, so a typing slip or
    // a unit that does not fit is not counted as an attempt.
    if (verdict == ExerciseProblem::Verdict::NotANumber) {
        say(tr("That does not read as a number. Type it as in “0.92” or “1.2 mm”."), false);
        return;
    }
    if (verdict == ExerciseProblem::Verdict::OtherUnit) {
        say(tr("That unit does not fit: give the answer in %1.").arg(m_spec.unit.value_or(QString())), false);
        return;
    }
    m_verdict = verdict;
    ++m_attempts;
    if (verdict == ExerciseProblem::Verdict::Right) {
        say(m_spec.is_choice() ? tr("Right.") : tr("Right: %1.").arg(expected_text()), true);
        m_state.mark_solved(m_chapter_id, m_spec.id);
        if (!m_solutions_hidden)
            set_solution_shown(true);
        return;
    }
    say(tr("Not quite. Hint: %1").arg(m_spec.hint), false);
}

void ExerciseBlock::set_solution_shown(bool shown) {
    // Enforced here as well as in check(), so the setting holds whoever calls this.
    if (m_solutions_hidden)
        shown = false;
    m_solution_shown = shown;
    m_solution->setVisible(shown);
    if (m_solution_button) {
        m_solution_button->setText(shown ? tr("Hide the worked solution") : tr("Show the worked solution"));
        // ghost_button() set the accessible name explicitly, so it does not follow the text;
        // without this a screen reader would go on announcing the earlier action.
        m_solution_button->setAccessibleName(m_solution_button->text());
    }
}

void ExerciseBlock::say(const QString& text, bool right) {
    // Keeps the message as it was passed in, while the label gets the result of ketify().
    m_feedback_text = text;
    m_feedback->set_markup(TextKit::ketify(text));
    m_feedback->set_default_color(right ? Palette::ACCENT_SOFT : Palette::PINK);
    m_feedback->setVisible(true);
}
