#pragma once
#include "ui/chapter/exercise_problem.h"

#include <QFrame>
#include <optional>

class AppState;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class RichTextLabel;

// An exercise on a page: the problem, a field for the reader's answer (or a row of choices),
// a check that says right or wrong with the hint after a wrong try, and the worked solution,
// shown on request or once the answer is right, unless the settings hide solutions. A right
// answer is recorded in the reader's progress.
class ExerciseBlock final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExerciseBlock)
public:
    // `equation`, when given, is shown under the problem and owned by the block.
    ExerciseBlock(AppState& state, const ExerciseProblem& spec, const QString& chapter_id,
                  QWidget* equation = nullptr, QWidget* parent = nullptr);

    // Checks what the field holds, or the chosen option.
    void check();
    void set_solution_shown(bool shown);

    std::optional<ExerciseProblem::Verdict> verdict() const { return m_verdict; }
    int attempts() const { return m_attempts; }
    bool solution_shown() const { return m_solution_shown; }
    QString feedback() const { return m_feedback_text; }

private:
    void build_answer_row(QVBoxLayout* stack);
    void build_choices(QVBoxLayout* stack);
    void say(const QString& text, bool right);
    QString expected_text() const;

    AppState& m_state;
    ExerciseProblem m_spec;
    QString m_chapter_id;
    bool m_solutions_hidden = false;
    std::optional<ExerciseProblem::Verdict> m_verdict;
    int m_attempts = 0;
    bool m_solution_shown = false;
    QLineEdit* m_field = nullptr;
    QButtonGroup* m_choices = nullptr;
    QPushButton* m_check = nullptr;
    RichTextLabel* m_feedback = nullptr;
    QString m_feedback_text;
    QPushButton* m_solution_button = nullptr;
    RichTextLabel* m_solution = nullptr;
};
