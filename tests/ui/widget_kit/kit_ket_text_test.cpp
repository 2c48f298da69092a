/*
 * Checks how a system's state is written as a sum of coefficients and kets. States are set
 * directly, or reached through polarization, pair creation and polarizers, and ket_text is
 * compared with the expected string. Coefficients follow the three-decimal amplitude readouts, so
 * rounding decides which terms and factors appear. The last test covers the labels of absorbed
 * light, which are rewritten for display unless a map names them.
 */
#include "ui/widget_kit/kit_ket_text.h"

#include "engine/orvane_system.h"
#include "ui/widget_kit/widget_kit.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A system of one property "v" with the labels given and the state given (not normalised).
OrvaneSystem one_property(const std::vector<std::string>& labels, const std::vector<StateEntry>& state) {
    OrvaneSystem sys;
    sys.add_property("v", labels);
    sys.set_state(state);
    return sys;
}

} // namespace

TEST(KitKetText, CoefficientsReadAsTheAmplitudeReadouts) {
    const double s = std::sqrt(0.5);
    struct Case {
        const char* what;
        OrvaneSystem sys;
        // Replacement labels, keyed by property, a slash and the label, as in "v/H". A label
        // without an entry is not replaced by the map.
        LabelMap map;
        QString want;
    };
    // Rounding comes before the choice of what to write. 0.9999 reads 1.000 and its factor is
    // dropped, 0.0004 reads 0.000 and its term is dropped, while 0.0123 stays as 0.012. A complex
    // factor with a negative real part gives its sign to the term: -0.5 + 0.5i becomes − (0.500 −
    // 0.500i). When no term is left the text is "0", never an empty string.
    const Case cases[] = {
        {"three decimals on every term",
         one_property({"A", "B"}, {{{"A"}, 0.5, 0}, {{"B"}, 0.8660254, 0}}),
         {},
         "0.500|A⟩ + 0.866|B⟩"},
        {"trailing zeros kept",
         one_property({"A", "B"}, {{{"A"}, 0.3420201, 0}, {{"B"}, -0.9396926, 0}}),
         {},
         "0.342|A⟩ − 0.940|B⟩"},
        {"a one is left out", one_property({"↔", "↕"}, {{{"↔"}, 1, 0}}), {}, "|↔⟩"},
        {"a leading minus",
         one_property({"A", "B"}, {{{"A"}, -s, 0}, {{"B"}, s, 0}}),
         {},
         "−0.707|A⟩ + 0.707|B⟩"},
        {"complex",
         one_property({"A", "B"}, {{{"A"}, 0.5, 0.5}, {{"B"}, -0.5, 0.5}}),
         {},
         "(0.500 + 0.500i)|A⟩ − (0.500 − 0.500i)|B⟩"},
        {"pure imaginary",
         one_property({"A", "B"}, {{{"A"}, s, 0}, {{"B"}, 0, -s}}),
         {},
         "0.707|A⟩ − 0.707i|B⟩"},
        {"an imaginary one", one_property({"A"}, {{{"A"}, 0, 1}}), {}, "i|A⟩"},
        {"a part that reads 0.000 is no part",
         one_property({"A", "B"}, {{{"A"}, 1, 0.0004}, {{"B"}, 0.0004, 0}}),
         {},
         "|A⟩"},
        {"noise is no term", one_property({"A", "B"}, {{{"A"}, 1, 0}, {{"B"}, -1e-17, 0}}), {}, "|A⟩"},
        {"small but shown",
         one_property({"A", "B"}, {{{"A"}, 0.9999, 0}, {{"B"}, 0.0123, 0}}),
         {},
         "|A⟩ + 0.012|B⟩"},
        {"nothing left", one_property({"A", "B"}, {{{"A"}, 0.0004, 0}}), {}, "0"},
        {"zero state", one_property({"A"}, {}), {}, "0"},
        {"mapped long labels take commas",
         one_property({"↔", "lost@P1"}, {{{"↔"}, s, 0}, {{"lost@P1"}, s, 0}}),
         {{"v/lost@P1", "lost P1"}},
         "0.707|↔⟩ + 0.707|lost P1⟩"},
        {"mapped to single characters",
         one_property({"H", "V"}, {{{"H"}, s, 0}, {{"V"}, -s, 0}}),
         {{"v/H", "↗↙"}, {"v/V", "↘"}},
         "0.707|↗↙⟩ − 0.707|↘⟩"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetKit::ket_text(c.sys, c.map), c.want) << c.what;
}

TEST(KitKetText, PairsWriteTheirLabelsSideBySideOrWithCommas) {
    const auto& hv = WidgetKit::hv();
    OrvaneSystem pair;
    pair.add_property("pump", hv);
    // At 45° both amplitudes are cos 45° = sin 45° = 0.707, and spdc passes them on to the pairs
    // ↔↔ and ↕↕.
    pair.set_linear_polarization("pump", hv, 45.0);
    pair.spdc("pump", hv, "pol1", "pol2", hv, 0.0);
    EXPECT_EQ(WidgetKit::ket_text(pair), "0.707|↔↔⟩ + 0.707|↕↕⟩");

    OrvaneSystem product;
    product.add_property("l", {"H", "V"});
    product.add_property("r", {"up", "down"});
    // One label longer than a character is enough for commas: H and V are single, but "up" and
    // "down" are not, and "Hup" would be hard to read.
    product.set_state(
        {{{"H", "up"}, 0.5, 0}, {{"H", "down"}, 0.5, 0}, {{"V", "up"}, 0.5, 0}, {{"V", "down"}, -0.5, 0}});
    EXPECT_EQ(WidgetKit::ket_text(product), "0.500|H,up⟩ + 0.500|H,down⟩ + 0.500|V,up⟩ − 0.500|V,down⟩");
}

TEST(KitKetText, EveryAngleReadsLikeItsAmplitudes) {
    // The ket of cos θ|A⟩ + sin θ|B⟩ carries exactly the texts fmt_amp gives its two amplitudes.
    for (int degrees = 0; degrees < 360; ++degrees) {
        OrvaneSystem sys;
        sys.add_property("v", {"A", "B"});
        sys.set_linear_polarization("v", {"A", "B"}, degrees);
        const QString ket = WidgetKit::ket_text(sys);
        const double c = WidgetKit::amplitude_of(sys, {"A"}).x();
        const double s = WidgetKit::amplitude_of(sys, {"B"}).x();
        for (const double a : {c, s}) {
            // The sign is left out because the ket writes it apart from the digits, as "−" with a
            // space when it joins two terms.
            const QString digits = WidgetKit::fmt_amp(std::abs(a));
            // These two never appear in the ket. At 90° the amplitudes read 0.000 and 1.000, and
            // the ket is just |B⟩.
            if (digits != "0.000" && digits != "1.000") {
                EXPECT_TRUE(ket.contains(digits)) << degrees << ": " << ket.toStdString();
            }
        }
        // Finds a number cut to one or two decimals, such as "0.5|". In "0.500|" a further digit
        // follows, so it does not match.
        EXPECT_FALSE(ket.contains(QRegularExpression("\\d\\.\\d{1,2}\\D")))
            << degrees << ": " << ket.toStdString();
    }
}

TEST(KitKetText, DeadLabelsReadAsTheLabWritesThem) {
    using WidgetKit::shown_label;
    EXPECT_EQ(shown_label("lost@P1"), "lost P1");
    EXPECT_EQ(shown_label("lost@MA"), "lost MA");
    EXPECT_EQ(shown_label("lost@"), "lost@"); // no element named: nothing to say
    EXPECT_EQ(shown_label("↔"), "↔");
    EXPECT_EQ(shown_label("lost"), "lost");

    const auto& hv = WidgetKit::hv();
    OrvaneSystem through;
    through.add_property("pol", hv);
    through.set_linear_polarization("pol", hv, 45.0);
    // A polarizer at 0° lets ↔ pass, and the ↕ amplitude of 0.707 moves to the label "lost@P1"
    // instead of vanishing, so the state keeps two terms.
    through.polarizer("pol", hv, 0.0, "lost@P1", {});
    EXPECT_EQ(WidgetKit::ket_text(through), "0.707|↔⟩ + 0.707|lost P1⟩");
    // A map entry still decides for the labels it names.
    EXPECT_EQ(WidgetKit::ket_text(through, {{"pol/lost@P1", "gone"}}), "0.707|↔⟩ + 0.707|gone⟩");

    OrvaneSystem pair;
    pair.add_property("pump", hv);
    pair.set_linear_polarization("pump", hv, 45.0);
    pair.spdc("pump", hv, "pol1", "pol2", hv, 0.0);
    pair.polarizer("pol2", hv, 0.0, "lost@B", {});
    const QString ket = WidgetKit::ket_text(pair);
    // Looks for parts of the text only, so this case checks the rewriting inside a pair and leaves
    // the rest of the ket open.
    EXPECT_FALSE(ket.contains("lost@")) << ket.toStdString();
    EXPECT_TRUE(ket.contains("lost B")) << ket.toStdString();
}
