/*
 * Checks that the course's pages quote the numbers the engine computes. polarizer_numbers() lists
 * the claims of the introduction and experiment 1, and the test joins them with the lists of the
 * other chapters. For each entry it runs the callable to get a text fragment, looks up the page by
 * chapter and title, and searches the page for the fragment. The callables run after the list
 * functions have returned, so what they use from those functions is captured by value.
 */
#include "content/quoted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quoted {
namespace {

// The phase arrow after travelling x wavelengths.
Complex travelled(double x) {
    // A single path carries the whole amplitude, so the arrow keeps length 1 and only its
    // direction changes, by one full turn per wavelength.
    OrvaneSystem s;
    s.add_property("path", {"A"});
    s.phase("path", "A", 2.0 * std::numbers::pi * x);
    return amplitude_of(s, {"A"});
}

} // namespace

std::vector<Number> polarizer_numbers() {
    // The helpers below repeat 1159 as a literal, so a new open-beam reading has to be entered
    // there as well. The first helper maps the darkest reading, 322, to 0 and the open beam to 1:
    // 616 gives 294 / 837 ≈ 35 %.
    const double rate = 1159.0; // photons per second of the lab's laser, the open-beam reading
    // The course's reference readings of the real experiment: the open beam and the darkest set-up.
    const auto one_background = [](double n) { return (n - 322.0) / (1159.0 - 322.0); };
    // The background a reading n would need to match the predicted share p exactly.
    const auto needed = [](double n, double p) {
        // Solves n = B + p · (1159 − B) for the background B. For 616 and p = ½ that is (616 −
        // 579.5) / 0.5 = 73. p must stay below 1. For 884 at 22.5° the result is negative, about
        // −719, and the page writes it with U+2212, hence the replacement.
        return QStringLiteral("%1 /s").arg(std::lround((n - p * 1159.0) / (1.0 - p))).replace(u'-', u'−');
    };
    return {
        {"exp1", "The chain of polarizers", "share after P1", [] { return pct(chain(45, {0}), 0); }},
        {"exp1", "The chain of polarizers", "share after P2",
         [] {
             // P1 turns the 45° light to 0°, so P2 at 45° halves it again: ½ × ½ = 25 %.
             return pct(chain(45, {0, 45}), 0);
         }},
        {"exp1", "The chain of polarizers", "share after P3",
         [] {
             // P3 at 90° stands 45° from P2, not crossed with it, so a third halving leaves 12.5
             // %; the page needs the one decimal.
             return pct(chain(45, {0, 45, 90}), 1);
         }},
        {"exp1", "The chain of polarizers", "best angle of P2",
         [] {
             // The share is ½ · cos²a · sin²a = ⅛ sin² 2a, zero at the starting angle 0 and
             // largest at 45°. The comparison is strict, so a tie would keep the smaller angle.
             int best = 0;
             for (int a = 1; a < 90; ++a)
                 if (chain(45, {0, double(a), 90}) > chain(45, {0, double(best), 90}))
                     best = a;
             return QStringLiteral("P2 at %1°").arg(best);
         }},
        {"exp1", "The chain of polarizers", "P2 lined up with P1 or P3",
         [] {
             // In both cases two neighbouring polarizers stand at 0° and 90°. The cosine of 90°
             // leaves a tiny residue in floating point, so the test is for nearly zero.
             return chain(45, {0, 0, 90}) < 1e-12 && chain(45, {0, 90, 90}) < 1e-12
                        ? QStringLiteral("dark again")
                        : QString();
         }},
        {"exp1", "Malus's law", "axis at 15° for light at 45°", [] { return pct(chain(45, {15}), 0); }},
        {"exp1", "Malus's law", "table row 22.5°", [] { return pct(chain(45, {22.5}), 1); }},
        {"exp1", "Malus's law", "table row 60°", [] { return pct(chain(60, {0}), 0); }},
        {"exp1", "What the counts show", "predicted rate, one polarizer at 0°",
         [=] { return QStringLiteral("%1 /s").arg(std::lround(chain(45, {0}) * rate)); }},
        {"exp1", "What the counts show", "predicted rate, three polarizers",
         [=] {
             // ⅛ of 1159 is 144.875, rounded to 145 only after the multiplication.
             return QStringLiteral("%1 /s").arg(std::lround(chain(45, {0, 45, 90}) * rate));
         }},
        {"exp1", "What the counts show", "share of the open beam, one at 0°",
         [] { return QStringLiteral("616 ÷ 1159 = ") + pct(616.0 / 1159.0, 0); }},
        {"exp1", "What the counts show", "one background, one at 0°",
         [=] { return pct(one_background(616), 0) + QStringLiteral("\n50 %"); }},
        {"exp1", "What the counts show", "one background, one at 22.5°",
         [=] { return pct(one_background(884), 0) + QStringLiteral("\n") + pct(chain(45, {22.5}), 1); }},
        {"exp1", "What the counts show", "one background, two crossed",
         [=] { return pct(one_background(439), 0) + QStringLiteral("\n0 %"); }},
        {"exp1", "What the counts show", "one background, three",
         [=] { return QStringLiteral("come to ") + pct(one_background(564), 1); }},
        {"exp1", "What the counts show", "background needed, one at 0°",
         [=] { return needed(616, chain(45, {0})) + QStringLiteral(" for one polarizer at 0°"); }},
        {"exp1", "What the counts show", "background needed, two crossed",
         [=] {
             // Crossed polarizers predict a share of 0, so the background needed is the whole
             // reading, 439.
             return needed(439, chain(45, {0, 90})) + QStringLiteral(" for the crossed pair");
         }},
        {"exp1", "What the counts show", "background needed, three",
         [=] {
             // With p = ⅛ this is (564 − 144.875) / 0.875 = 479.
             return needed(564, chain(45, {0, 45, 90})) + QStringLiteral(" for the three");
         }},
        {"exp1", "What the counts show", "background needed, one at 22.5°",
         [=] { return needed(884, chain(45, {22.5})) + QStringLiteral(" for one polarizer at 22.5°"); }},
        {"exp1", "What the counts show", "the two dark set-ups differ",
         [] { return QStringLiteral("differ by %1 /s").arg(439 - 322); }},
        {"intro", "The Born rule", "P(↔) at 60°",
         [] { return QStringLiteral("cos^2 60° = ") + pct(chain(60, {0}), 0); }},
        {"intro", "The Born rule", "horizontal count of a thousand photons at 60°",
         [] { return QStringLiteral("about %1").arg(std::lround(1000 * chain(60, {0}))); }},
        {"intro", "Superposition: a sum of arrows", "equal pieces at 45°",
         [] {
             OrvaneSystem s;
             s.add_property("v", HV);
             // cos 45° = 0.707 is the amplitude, whose square is the probability ½. The page
             // quotes the arrow's length, so it is read from the amplitude and not from chain().
             s.set_linear_polarization("v", HV, 45);
             return QString::number(amplitude_of(s, {"↔"}).real(), 'f', 3);
         }},
        {"intro", "Changing basis", "diagonal amplitudes of |↔⟩",
         [] {
             OrvaneSystem s;
             s.add_property("v", HV);
             // Turning the light by −45° is the same as turning the axes by +45°, so the two
             // labels now stand for the diagonal directions. No polarization is set first: the
             // entry relies on the state a fresh property starts in being |↔⟩.
             s.rotate_polarization("v", HV, -45.0);
             return QStringLiteral("%1 and %2")
                 .arg(QString::number(amplitude_of(s, {"↔"}).real(), 'f', 3),
                      QString::number(amplitude_of(s, {"↕"}).real(), 'f', 3).replace(u'-', u'−'));
         }},
        {"intro", "Phase: an arrow that turns", "distance to point straight down",
         [] {
             // One grid step turns the arrow by 3.6°, so the narrow tolerance can match only the
             // grid point itself. With no match, first_where() gives NaN, whose text is not empty;
             // the entry then fails at the comparison with the page.
             const double s =
                 first_where(0, 3, [](double x) { return std::abs(travelled(x) - Complex(0, -1)) < 1e-9; });
             return QStringLiteral("s = %1 λ").arg(s, 0, 'f', 2);
         }},
        {"intro", "Why phase matters", "first cancelling path difference",
         [] {
             // The two unit arrows cancel when they are half a turn apart, at x = 0.5.
             const double d = first_where(0, 2, [](double x) { return two_paths(x) < 1e-9; });
             return QStringLiteral("Δ = %1 λ").arg(d, 0, 'f', 1);
         }},
        {"intro", "The product state", "every cell at 45° and 45°",
         [] {
             OrvaneSystem s;
             s.add_property("left", HV);
             s.add_property("right", {"A", "B"});
             s.set_linear_polarization("left", HV, 45);
             // set_linear_polarization() serves here as an equal split between any two labels.
             // Each property gives ½, and independent properties multiply: ½ × ½ = 25 %.
             s.set_linear_polarization("right", {"A", "B"}, 45);
             return pct(s.probability({.is = {{"left", "↔"}, {"right", "A"}}}), 0);
         }},
        {"intro", "Smooth change between measurements", "all equal at t = 0.5",
         [] {
             // The angle grows to 90° as t goes from 0 to 1, so t = 0.5 means 45°, in radians.
             const double theta = 90.0 * 0.5 * std::numbers::pi / 180.0;
             OrvaneSystem s;
             s.add_property("apple", {"red", "rotten", "eaten"});
             // The first two amplitudes share a weight of ⅔, divided by cos² and sin²; the third
             // stays at ⅓. The squares therefore add up to 1 at any angle, and at 45° each is ⅓.
             s.set_state({{{"red"}, std::sqrt(2.0 / 3.0) * std::cos(theta), 0.0},
                          {{"rotten"}, std::sqrt(2.0 / 3.0) * std::sin(theta), 0.0},
                          {{"eaten"}, 1.0 / std::sqrt(3.0), 0.0}});
             const double red = probability_of(s, "apple", "red");
             const bool equal = std::abs(red - probability_of(s, "apple", "rotten")) < 1e-12 &&
                                std::abs(red - probability_of(s, "apple", "eaten")) < 1e-12;
             // Unequal shares return a readable note instead of an empty string, so the failure
             // message shows the reason.
             return equal ? pct(red, 1) : QStringLiteral("(not all equal)");
         }},
    };
}

} // namespace Quoted

namespace {

TEST(CourseContent, NumbersInTheTextAreWhatTheEngineComputes) {
    // One test runs all the lists, so the order here is also the order in which failures appear.
    std::vector<Quoted::Number> all = Quoted::polarizer_numbers();
    for (auto&& list : {Quoted::slit_numbers(), Quoted::pair_numbers(), Quoted::analysis_numbers(),
                        Quoted::apparatus_numbers(), Quoted::exercise_numbers()})
        all.insert(all.end(), list.begin(), list.end());
    for (const Quoted::Number& q : all) {
        // Adds chapter, page and claim to any failure in this round of the loop; without it a
        // message would not show which entry failed.
        SCOPED_TRACE(std::string(q.chapter) + " › “" + q.page + "” › " + q.what);
        const QString fragment = q.text();
        // An ASSERT ends the whole test, so an empty fragment or an unknown page hides the entries
        // after it. A fragment that is merely absent from its page is an EXPECT, and the loop goes
        // on.
        ASSERT_FALSE(fragment.isEmpty());
        const QString text = Quoted::page_text(q.chapter, q.page);
        // page_text() returns a null string only when no title matches, so isNull() separates a
        // wrong title from wrong contents.
        ASSERT_FALSE(text.isNull()) << "no page titled “" << q.page << "”";
        EXPECT_TRUE(text.contains(fragment)) << "the page does not say “" << fragment.toStdString() << "”";
    }
}

} // namespace
