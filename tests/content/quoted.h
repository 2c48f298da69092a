#pragma once
// Numbers that the course's pages quote, each recomputed with the engine, and the helpers the
// chapters' lists share.

#include "engine/orvane_system.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace Quoted {

struct Number {
    const char* chapter;
    const char* page;
    const char* what;
    std::function<QString()> text; // the fragment the page must hold, from the engine; empty if wrong
};

std::vector<Number> polarizer_numbers(); // intro and experiment 1
std::vector<Number> slit_numbers();      // experiments 2 and 3: widgets and geometry
std::vector<Number> pair_numbers();      // experiment 4's widgets and reasoning
std::vector<Number> analysis_numbers();  // the interlude on reading data
std::vector<Number> apparatus_numbers(); // the notes on real apparatus
std::vector<Number> exercise_numbers();  // the worked solutions' steps

inline const std::vector<std::string> HV{"↔", "↕"};

// Share of laser light at input_deg still there after the polarizers.
double chain(double input_deg, const std::vector<double>& polarizers);
double probability_of(const OrvaneSystem& s, const std::string& property, const std::string& label);
Complex amplitude_of(const OrvaneSystem& s, const std::vector<std::string>& labels);
// Squared length of the sum of the two unit path arrows at the path difference x (wavelengths).
double two_paths(double x);
// The first value on a 0.01 grid from `from` on where the condition holds; NaN when none.
double first_where(double from, double to, const std::function<bool(double)>& holds);

// The text of the chapter's page with this title, units' no-break spaces as plain spaces; a
// null string when the chapter has no such page.
QString page_text(const char* chapter, const char* title);

// "50.0 %"; a value as the course writes it, with the minus sign U+2212.
QString pct(double p, int decimals);
QString fixed(double v, int decimals);
// A length in metres as millimetres: "1.01 mm".
QString mm(double metres, int decimals = 2);

} // namespace Quoted
