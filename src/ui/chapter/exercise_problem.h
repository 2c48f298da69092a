#pragma once
#include <QJsonObject>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One exercise of a page as its block describes it: the problem, the answer the reader is to
// give (a number with a unit and a tolerance, or one of a few choices), a hint for a wrong try
// and the worked solution. A number's expected value comes from an answer provider.
struct ExerciseProblem {
    enum class Verdict {
        Right,
        Wrong,
        NotANumber,
        OtherUnit,
    };

    QString id; // unique within its chapter; progress keeps it once solved
    QString title;
    QString text;
    QString equation; // an equation id of the chapter, shown under the problem; may be empty
    QString hint;
    QString solution;

    QString source; // answer provider of a number
    QVariantMap params;
    std::optional<QString> unit; // "" for a pure number
    std::optional<double> tolerance;

    QStringList choices;
    int correct = -1;

    static ExerciseProblem from(const QJsonObject& block);

    bool is_choice() const { return !choices.isEmpty(); }
    // The provider's value, in `unit`; nothing when it cannot give one.
    std::optional<double> expected() const;
    // What keeps the exercise from being asked and checked; empty when nothing does.
    QStringList problems() const;

    Verdict check(const QString& typed, const QLocale& locale = QLocale()) const;
    Verdict check_choice(int index) const;
    // Decimals to write the expected value with: those the tolerance resolves.
    int decimals() const;
};
