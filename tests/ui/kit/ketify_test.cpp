/*
 * Pins down how TextKit::ketify() turns plain notation into superscript characters and into small
 * or coloured markup. Each test hands check() a table of inputs and exact results, including
 * inputs that must come back unchanged. small() and coloured() spell out the expected tags, so
 * they have to change together with the tags ketify() writes.
 */
#include "ui/kit/text_kit.h"

#include <gtest/gtest.h>

namespace {

// The markup of the notation: small text, and kets or bras in the symbol font and colour.
QString small(const QString& text) { return "[font_size=12]" + text + "[/font_size]"; }
QString coloured(const QString& text) {
    return "[font=assets/fonts/DejaVuSans.ttf][color=#c4b5fd]" + text + "[/color][/font]";
}

struct Case {
    QString text;
    QString shown;
};

void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TextKit::ketify(c.text), c.shown);
    }
}

} // namespace

// The small form takes at most four characters: x^{abcde} makes abcd small and leaves e} as text.
TEST(Ketify, Superscripts) {
    check({
        {"x^2", "x²"},
        {"E=mc^2", "E=mc²"},
        {"(a+b)^2", "(a+b)²"},
        {"e^{-i}", "e⁻ⁱ"},
        {"10^-9", "10⁻⁹"},
        {"x^{−1}", "x⁻¹"},
        {"|ψ⟩^{+}", coloured("|ψ⟩") + "⁺"},
        {"2^{N}", "2" + small("N")},
        {"a^bc", "a" + small("bc")},
        {"x^{abcde}", "x" + small("abcd") + "e}"},
        {"e^{iθ}", "eⁱθ}"},
        {"x^2^3", "x²^3"},
        {"x^ 2", "x^ 2"},
        {"^2", "^2"},
        {"k^{mts}x^{lsx}", "kᵐᵗˢxˡˢˣ"},
    });
}

// The limit of four holds here too, but braces are not understood after an underscore, and a digit
// is no base.
TEST(Ketify, Subscripts) {
    check({
        {"a_1", "a" + small("1")},
        {"H_2O", "H" + small("2O")},
        {"P_↔", "P" + small("↔")},
        {"ψ_AB and Φ_±", "ψ" + small("AB") + " and Φ" + small("±")},
        {"x_abcdef", "x" + small("abcd") + "ef"},
        {"ψ_{AB}", "ψ_{AB}"},
        {"1_2", "1_2"},
        // Tags are not text: the underscore of a size tag is left alone.
        {"[font_size=14]big[/font_size]", "[font_size=14]big[/font_size]"},
        // The end of a tag is no base either.
        {"x^N_1", "x" + small("N") + "_1"},
    });
}

// A ket may hold 40 characters; 41 leave it plain. A subscript inside, as in |ψ_1⟩, is made small,
// and the ket then stays uncoloured.
TEST(Ketify, KetsAndBras) {
    check({
        {"|H⟩", coloured("|H⟩")},
        {"|↗⟩", coloured("|↗⟩")},
        {"|HV⟩", coloured("|HV⟩")},
        {"|ψ²⟩", coloured("|ψ²⟩")},
        {"⟨H|V⟩", coloured("⟨H|") + "V⟩"},
        {"|H⟩ + |V⟩", coloured("|H⟩") + " + " + coloured("|V⟩")},
        {"|ψ_1⟩", "|ψ" + small("1") + "⟩"},
        {"|⟩ and ⟨|", "|⟩ and ⟨|"},
        {"|" + QString(41, u'a') + "⟩", "|" + QString(41, u'a') + "⟩"},
        {"|" + QString(40, u'a') + "⟩", coloured("|" + QString(40, u'a') + "⟩")},
        {"⟨" + QString(25, u'a') + "|", "⟨" + QString(25, u'a') + "|"},
    });
}

// Without a closing tag there is no link, so the text after it is rewritten.
TEST(Ketify, LinksAreLeftAloneAndTheTextAroundThemRewritten) {
    check({
        {"[url=https://example.org/a_b]a_b and x^2[/url]", "[url=https://example.org/a_b]a_b and x^2[/url]"},
        {"a_1 [url=u]b_2\n|H⟩[/url] c_3", "a" + small("1") + " [url=u]b_2\n|H⟩[/url] c" + small("3")},
        {"[url=x]no end x^2", "[url=x]no end x²"},
    });
}
