/*
 * Checks how LabResults turns the values a lab adds into the key and value pairs of a header, and
 * how they are found and cleared. A value can give up to three entries: its number, its
 * uncertainty and its shown text. Fits go in through add_fit, which adds the fit's numbers beside
 * its line only when the fit succeeded. The header tests read through header_of(), which also
 * catches keys given twice.
 */
#include "lab_model/lab_results.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Collects the pairs into a map, so the tests compare contents and not order. A repeated key would
// vanish silently in a map, so it is reported first. This has to be an EXPECT, as ASSERT works
// only in functions that return void.
std::map<QString, QString> header_of(const LabResults& results) {
    std::map<QString, QString> out;
    for (const auto& [key, value] : results.header()) {
        EXPECT_FALSE(out.contains(key)) << "twice: " << key.toStdString();
        out[key] = value;
    }
    return out;
}

} // namespace

TEST(LabResults, TheHeaderNamesEveryNumberByKeyAndUnitAndEveryShownRowByLabel) {
    LabResults results;
    // A number goes under its key and the text under the label, which gives two entries.
    results.add({.label = QStringLiteral("Transmission to D1"),
                 .text = QStringLiteral("12.5 %"),
                 .value = 0.125,
                 .key = QStringLiteral("transmission")});
    // With no key, the label and the unit in brackets name the number; with no text there is no
    // second entry.
    results.add({.label = QStringLiteral("predicted rate D1"),
                 .value = 144.875,
                 .unit = QStringLiteral("counts/s"),
                 .look = LabResults::Look::Hidden});
    results.add({.label = QStringLiteral("CHSH"),
                 .text = QStringLiteral("S = 2.79 ± 0.04"),
                 .value = 2.79,
                 .uncertainty = 0.04,
                 .kind = LabResults::Kind::Chsh,
                 .key = QStringLiteral("CHSH S")});
    // With neither key nor unit, the number is named by the bare label, the name its text would
    // need too.
    results.add({.label = QStringLiteral("singles visibility"),
                 .text = QStringLiteral("singles visibility 0.50"),
                 .value = 0.5,
                 .look = LabResults::Look::Inline});
    results.add({.label = QStringLiteral("Idler"), .text = QStringLiteral("goes straight to D2")});

    // The five values give 2 + 1 + 3 + 1 + 1 = 8 entries. The maps are compared whole, so an extra
    // entry fails as well.
    const std::map<QString, QString> expected{{"transmission", "0.125"},
                                              {"Transmission to D1", "12.5 %"},
                                              {"predicted rate D1 (counts/s)", "144.875"},
                                              {"CHSH S", "2.79"},
                                              {"CHSH S uncertainty", "0.04"},
                                              {"CHSH", "S = 2.79 ± 0.04"},
                                              // Shown inside a control: its number, not its text.
                                              {"singles visibility", "0.5"},
                                              {"Idler", "goes straight to D2"}};
    EXPECT_EQ(header_of(results), expected);
}

TEST(LabResults, AFitKeepsItsLineAndItsNumbersOnlyWhenItSucceeded) {
    // fit_of reads a fit by the names of its members, so a local struct with these names will do.
    struct Fitted {
        bool ok = true;
        double visibility = 0.91, visibility_sigma = 0.02, predicted = 0.94, chi2 = 11.0;
        int dof = 10;
        double p_value = 0.36;
    };
    // The label is also the prefix of the names of the fit's numbers, as in "fit · your scan
    // chi2".
    const LabResults::Value line{.label = QStringLiteral("fit · your scan"),
                                 .text = QStringLiteral("V = 0.91 ± 0.02"),
                                 .look = LabResults::Look::Line};
    LabResults results;
    results.add_fit(line, LabResults::fit_of(Fitted{}));
    const std::map<QString, QString> header = header_of(results);
    EXPECT_EQ(header.at("fit · your scan"), "V = 0.91 ± 0.02");
    EXPECT_EQ(header.at("fit · your scan visibility"), "0.91");
    EXPECT_EQ(header.at("fit · your scan visibility uncertainty"), "0.02");
    EXPECT_EQ(header.at("fit · your scan predicted visibility"), "0.94");
    EXPECT_EQ(header.at("fit · your scan chi2"), "11");
    EXPECT_EQ(header.at("fit · your scan dof"), "10");
    EXPECT_EQ(header.at("fit · your scan p-value"), "0.36");
    // The line sets no kind itself; add_fit has to mark it and the numbers alike.
    for (const LabResults::Value& v : results.values())
        EXPECT_EQ(v.kind, LabResults::Kind::Fit) << v.label.toStdString();

    LabResults failed;
    // The failed fit still carries its default numbers, such as a visibility of 0.91, and none of
    // them may reach the header.
    failed.add_fit({.label = line.label, .text = QStringLiteral("too few points")},
                   LabResults::fit_of(Fitted{.ok = false}));
    ASSERT_EQ(failed.values().size(), 1);
    EXPECT_FALSE(failed.values()[0].value);
    EXPECT_EQ(header_of(failed), (std::map<QString, QString>{{"fit · your scan", "too few points"}}));
}

TEST(LabResults, FindTakesALabelOrAKeyAndClearEmptiesValuesAndSeries) {
    LabResults results;
    results.add(
        {.label = QStringLiteral("Transmission to D1"), .value = 0.5, .key = QStringLiteral("transmission")});
    results.add_series({.name = QStringLiteral("quantum prediction"), .xs = {0.0, 1.0}, .ys = {2.0, 3.0}});
    // Two null pointers would compare equal below, so the value has to be found first.
    ASSERT_NE(results.find(QStringLiteral("transmission")), nullptr);
    EXPECT_EQ(results.find(QStringLiteral("transmission")),
              results.find(QStringLiteral("Transmission to D1")));
    // Only a whole label or key matches: this is the start of the label, and it differs from the
    // key in its capital.
    EXPECT_EQ(results.find(QStringLiteral("Transmission")), nullptr);
    results.clear();
    EXPECT_TRUE(results.values().isEmpty());
    EXPECT_TRUE(results.series().isEmpty());
}
