/*
 * Checks that a typed answer is read as a number in the unit the exercise asks for, and that a
 * number is written back in the reader's own notation. Each table row goes through
 * TypedAnswer::read and expects a number, text that is not a number, or a unit that does not fit.
 * The last test pins the exact text that TypedAnswer::written produces.
 */
#include "ui/kit/typed_answer.h"

#include <gtest/gtest.h>

namespace {

using TypedAnswer::Reading;

struct ReadCase {
    const char* typed;
    const char* unit; // the unit the exercise asks for
    QLocale::Language language;
    Reading reading;
    // Expressed in the asked unit, and compared only for Reading::Number; the 0.0 in the other
    // rows is not looked at.
    double value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.typed << "\" for " << c.unit; }

class TypedAnswerRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TypedAnswerRead, ReadsTheNumberInTheAskedUnit) {
    const ReadCase& c = GetParam();
    const TypedAnswer::Result r =
        TypedAnswer::read(QString::fromUtf8(c.typed), QString::fromUtf8(c.unit), QLocale(c.language));
    EXPECT_EQ(r.reading, c.reading);
    if (c.reading == Reading::Number) {
        // The tolerance is 1e-12 up to a magnitude of 1 and grows with the value beyond it: 0.87
        // gets 1e-12, 1200 gets 1.2e-9.
        EXPECT_NEAR(r.value, c.value, 1e-12 * std::max(1.0, std::abs(c.value)));
    }
}

// Values are converted to the asked unit: "1,2 mm" asked in µm is 1.2 × 1000 = 1200, and "12.5 %"
// asked without a unit is 12.5 / 100 = 0.125. A bare number passes even when the asked unit is
// unknown, as with "0.5" for furlong.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedAnswerRead,
    ::testing::Values(ReadCase{"0.92", "", QLocale::English, Reading::Number, 0.92},
                      ReadCase{"0,92", "", QLocale::German, Reading::Number, 0.92},
                      // A point reads as a decimal point in German too, never as thousands.
                      ReadCase{"0.92", "", QLocale::German, Reading::Number, 0.92},
                      ReadCase{"1,2 mm", "µm", QLocale::German, Reading::Number, 1200.0},
                      ReadCase{"870\u00a0µm", "mm", QLocale::English, Reading::Number, 0.87},
                      ReadCase{"870um", "mm", QLocale::English, Reading::Number, 0.87},
                      ReadCase{"12.5 %", "", QLocale::English, Reading::Number, 0.125},
                      ReadCase{"0.125", "%", QLocale::English, Reading::Number,
                               0.125}, // no unit: the asked one
                      ReadCase{"1.6e-3 s", "ms", QLocale::English, Reading::Number, 1.6},
                      ReadCase{"  −719 /s ", "/s", QLocale::English, Reading::Number, -719.0},
                      ReadCase{"25 Hz", "/s", QLocale::English, Reading::Number, 25.0},
                      ReadCase{"90°", "rad", QLocale::English, Reading::Number, 1.5707963267948966},
                      ReadCase{"12 s", "mm", QLocale::English, Reading::OtherUnit, 0.0},
                      ReadCase{"5 furlong", "mm", QLocale::English, Reading::OtherUnit, 0.0},
                      ReadCase{"0.5", "furlong", QLocale::English, Reading::Number, 0.5},
                      ReadCase{"0.5 mm", "furlong", QLocale::English, Reading::OtherUnit, 0.0},
                      // Thousands separators are ambiguous across languages: refused rather than guessed.
                      ReadCase{"1,200", "", QLocale::English, Reading::NotANumber, 0.0},
                      ReadCase{"", "", QLocale::English, Reading::NotANumber, 0.0},
                      ReadCase{"about 3", "", QLocale::English, Reading::NotANumber, 0.0},
                      ReadCase{"3 4", "", QLocale::English, Reading::OtherUnit, 0.0},
                      ReadCase{"1..2", "", QLocale::English, Reading::NotANumber, 0.0}));

TEST(TypedAnswerWritten, InTheReadersLanguageWithoutGroupsAndWithATrueMinus) {
    EXPECT_EQ(TypedAnswer::written(0.92, 2, QLocale(QLocale::German)), QStringLiteral("0,92"));
    EXPECT_EQ(TypedAnswer::written(0.92, 2, QLocale(QLocale::English)), QStringLiteral("0.92"));
    // QLocale would group this as "20,000" by default, a form that the reading cases above refuse
    // for "1,200".
    EXPECT_EQ(TypedAnswer::written(20000.0, 0, QLocale(QLocale::English)), QStringLiteral("20000"));
    // The sign is U+2212, so a plain hyphen would fail here; the fraction is rounded away.
    EXPECT_EQ(TypedAnswer::written(-719.4, 0, QLocale(QLocale::English)), QStringLiteral("−719"));
}

} // namespace
