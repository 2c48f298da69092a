/*
 * Reads one exercise from its JSON block, lists what keeps it from being used, and judges the
 * reader's answers. from() is lenient: a missing or mistyped value falls back to an empty or unset
 * one, and problems() turns such gaps into messages. A typed answer gets its number and unit from
 * TypedAnswer and is then compared with expected(), which asks AnswerRegistry anew on each call; a
 * choice is judged by its index alone.
 */
#include "ui/chapter/exercise_problem.h"

#include "ui/kit/answer_registry.h"
#include "ui/kit/typed_answer.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

ExerciseProblem ExerciseProblem::from(const QJsonObject& block) {
    ExerciseProblem spec;
    spec.id = block.value(QStringLiteral("id")).toString();
    spec.title = block.value(QStringLiteral("title")).toString();
    spec.text = block.value(QStringLiteral("text")).toString();
    spec.equation = block.value(QStringLiteral("equation")).toString();
    spec.hint = block.value(QStringLiteral("hint")).toString();
    spec.solution = block.value(QStringLiteral("solution")).toString();
    const QJsonObject answer = block.value(QStringLiteral("answer")).toObject();
    spec.source = answer.value(QStringLiteral("source")).toString();
    spec.params = answer.value(QStringLiteral("params")).toObject().toVariantMap();
    // Unit and tolerance stay unset unless given with the right type, so problems() can tell a
    // missing unit from "", the valid unit of a pure number.
    if (answer.value(QStringLiteral("unit")).isString())
        spec.unit = answer.value(QStringLiteral("unit")).toString();
    if (answer.value(QStringLiteral("tolerance")).isDouble())
        spec.tolerance = answer.value(QStringLiteral("tolerance")).toDouble();
    for (const QJsonValue& choice : answer.value(QStringLiteral("choices")).toArray())
        spec.choices << choice.toString();
    // -1 matches no option, so a block without a correct index has no right choice and problems()
    // reports it.
    spec.correct = answer.value(QStringLiteral("correct")).toInt(-1);
    return spec;
}

std::optional<double> ExerciseProblem::expected() const { return AnswerRegistry::value(source, params); }

QStringList ExerciseProblem::problems() const {
    QStringList out;
    if (id.isEmpty())
        out << QStringLiteral("exercise has no id");
    if (text.trimmed().isEmpty())
        out << QStringLiteral("exercise has no problem text");
    if (solution.trimmed().isEmpty())
        out << QStringLiteral("exercise has no worked solution");
    if (hint.trimmed().isEmpty())
        out << QStringLiteral("exercise has no hint for a wrong try");
    // A choice needs no source, unit or tolerance, so the checks below are skipped for it.
    if (is_choice()) {
        if (choices.size() < 2)
            out << QStringLiteral("a choice needs at least two options");
        if (correct < 0 || correct >= choices.size())
            out << QStringLiteral("the correct choice %1 is not one of the options").arg(correct);
        return out;
    }
    // The order matters: expected() is asked only for a registered source, and only the first
    // failure is reported.
    if (source.isEmpty())
        out << QStringLiteral("exercise has neither an answer source nor choices");
    else if (!AnswerRegistry::has(source))
        out << QStringLiteral("no answer provider '%1'").arg(source);
    else if (!expected())
        out << QStringLiteral("answer provider '%1' cannot compute these params").arg(source);
    if (!unit)
        out << QStringLiteral("answer has no unit (\"\" for a pure number)");
    else if (!TypedAnswer::known_unit(*unit))
        out << QStringLiteral("answer unit '%1' is not one answers can be typed in").arg(*unit);
    // Negating the comparison refuses NaN as well as zero and negative values.
    if (!tolerance || !(*tolerance > 0.0))
        out << QStringLiteral("answer has no tolerance above 0");
    return out;
}

ExerciseProblem::Verdict ExerciseProblem::check(const QString& typed, const QLocale& locale) const {
    const TypedAnswer::Result read = TypedAnswer::read(typed, unit.value_or(QString()), locale);
    if (read.reading == TypedAnswer::Reading::NotANumber)
        return Verdict::NotANumber;
    if (read.reading == TypedAnswer::Reading::OtherUnit)
        return Verdict::OtherUnit;
    const std::optional<double> want = expected();
    // Rounding noise at the edge of the tolerance decides nothing.
    const double slack = 1e-9 * std::max(1.0, std::abs(want.value_or(0.0)));
    // With 2.0 expected and a tolerance of 0.1, a typed 2.1 differs by slightly more than 0.1 in
    // binary; the slack of 2e-9 still makes it right. Without an expected value the answer is
    // wrong.
    return want && std::abs(read.value - *want) <= tolerance.value_or(0.0) + slack ? Verdict::Right
                                                                                   : Verdict::Wrong;
}

ExerciseProblem::Verdict ExerciseProblem::check_choice(int index) const {
    return index >= 0 && index == correct ? Verdict::Right : Verdict::Wrong;
}

int ExerciseProblem::decimals() const {
    // A tolerance of 0.05 gives 1.3, rounded up to 2 decimals; 5 gives a negative number, clamped
    // to 0. Subtracting 1e-9 keeps a logarithm that lands a hair above a whole number from costing
    // an extra decimal.
    const double t = tolerance.value_or(1.0);
    return t > 0.0 ? std::clamp(int(std::ceil(-std::log10(t) - 1e-9)), 0, 6) : 0;
}
