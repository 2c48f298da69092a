#pragma once
#include <QLocale>
#include <QString>
#include <optional>

// A number the reader typed, with or without a unit, read in the reader's language: "0,92" in
// German, "0.92" in English, "1,2 mm", "870 µm", "12.5 %". A number without a unit is taken in
// the unit the exercise asks for; a unit of the same kind is converted (mm for µm, % for a pure
// number), any other unit is refused.
namespace TypedAnswer {

enum class Reading {
    Number,     // `value` holds the number in the asked unit
    NotANumber, // nothing that reads as a number
    OtherUnit,  // a number in a unit that cannot be turned into the asked one
};

struct Result {
    Reading reading = Reading::NotANumber;
    double value = 0.0;
};

Result read(const QString& typed, const QString& asked_unit, const QLocale& locale = QLocale());

// Whether `unit` is one the reader's answers can be converted from and to ("" is a pure number).
bool known_unit(const QString& unit);

// `value` written in the reader's language with `decimals` decimals: "0,92" in German.
QString written(double value, int decimals, const QLocale& locale = QLocale());

} // namespace TypedAnswer
