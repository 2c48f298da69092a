// The numbers that the chapter on entangled pairs (experiment 4) quotes, from the engine's
// down-conversion with the lab's pump and pair rate.

#include "content/quoted.h"
#include "engine/orvane_stats.h"

#include <QStringList>

#include <cmath>

namespace Quoted {
namespace {

constexpr double PAIR_RATE = 1500.0; // detected pairs per second of the lab's crystal

// The pair as it leaves the crystal, for the pump's half-wave plate at `plate` degrees (the pump
// leaves it at twice that angle) and the crystal's relative phase in degrees.
OrvaneSystem pair(double plate = 22.5, double phase = 0.0) {
    OrvaneSystem s;
    s.add_property("pump", HV);
    s.set_linear_polarization("pump", HV, 2.0 * plate);
    s.spdc("pump", HV, "pol1", "pol2", HV, phase);
    return s;
}

OrvaneSystem through(OrvaneSystem s, double signal, double idler) {
    s.polarizer("pol1", HV, signal, "lost@P1");
    s.polarizer("pol2", HV, idler, "lost@P2");
    return s;
}

double both(const OrvaneSystem& s, double signal, double idler) {
    return through(s, signal, idler).probability({.alive = {"pol1", "pol2"}});
}

double signal_alone(const OrvaneSystem& s, double signal, double idler) {
    return through(s, signal, idler).probability({.alive = {"pol1"}});
}

QString deg(double a) { return fixed(a, a == std::round(a) ? 0 : 1) + QStringLiteral("°"); }

// A share of the signal's clicks, in the words of the chapter's table.
QString share_in_words(double share) {
    const std::pair<double, const char*> words[] = {
        {1.0, "all"}, {0.75, "three quarters"}, {0.5, "half"}, {0.0, "none"}};
    for (const auto& [value, word] : words)
        if (std::abs(share - value) < 1e-9)
            return QString::fromUtf8(word);
    return QStringLiteral("(%1)").arg(share);
}

} // namespace

std::vector<Number> pair_numbers() {
    std::vector<Number> out = {
        {"exp4", "Each photon alone", "a single photon at every angle",
         [] {
             double low = 1.0, high = 0.0;
             for (int a = 0; a < 180; ++a) {
                 OrvaneSystem s = pair();
                 s.polarizer("pol1", HV, a, "lost@P1");
                 low = std::min(low, s.probability({.alive = {"pol1"}}));
                 high = std::max(high, s.probability({.alive = {"pol1"}}));
             }
             return high - low < 1e-12 ? QStringLiteral("all give ") + pct(low, 0) : QString();
         }},
        {"exp4", "Exploring the coincidences", "where the coincidences vanish",
         [] {
             QStringList found;
             for (double alpha : {0.0, 30.0})
                 for (int b = 0; b <= 180; ++b)
                     if (both(pair(), alpha, b) < 1e-12) {
                         found << deg(b);
                         break;
                     }
             return found.size() == 2
                        ? QStringLiteral("vanish at β = %1. With α = 30° the dark point moves to β = %2")
                              .arg(found[0], found[1])
                        : QString();
         }},
        {"exp4", "Exploring the coincidences", "the singles in the widget",
         [] { return QStringLiteral("singles read ") + pct(signal_alone(pair(), 0, 37), 1); }},
        {"exp4", "What a change of basis changes", "a mixture of definite pairs at 45°, 45°",
         [] {
             OrvaneSystem hh, vv;
             for (OrvaneSystem* s : {&hh, &vv}) {
                 s->add_property("pol1", HV);
                 s->add_property("pol2", HV);
             }
             hh.set_linear_polarization("pol1", HV, 0);
             hh.set_linear_polarization("pol2", HV, 0);
             vv.set_linear_polarization("pol1", HV, 90);
             vv.set_linear_polarization("pol2", HV, 90);
             const double mixture = 0.5 * both(hh, 45, 45) + 0.5 * both(vv, 45, 45);
             const bool same_at_zero =
                 std::abs(0.5 * both(hh, 0, 0) + 0.5 * both(vv, 0, 0) - both(pair(), 0, 0)) < 1e-12;
             return same_at_zero && std::abs(mixture - 0.25) < 1e-12 &&
                            std::abs(both(pair(), 45, 45) - 0.5) < 1e-12
                        ? QStringLiteral("½ × ½ = ¼ of the pairs, not in ½")
                        : QString();
         }},
        {"exp4", "The set-up", "coincidences per second for parallel polarizers",
         [] {
             return QStringLiteral("give %1 coincidences per second")
                 .arg(std::lround(PAIR_RATE * both(pair(), 0, 0)));
         }},
        {"exp4", "An unbalanced pair", "the plate at 25°",
         [] {
             const OrvaneSystem s = pair(25.0);
             return QStringLiteral("%1 |↕↕⟩ against %2 |↔↔⟩. At 45°, 45° that is hardly visible, %3 instead "
                                   "of %4, but at "
                                   "0°, 0° the coincidences fall to %5, and at 90°, 90° they rise to %6")
                 .arg(pct(s.probability({.is = {{"pol1", "↕"}, {"pol2", "↕"}}}), 0),
                      pct(s.probability({.is = {{"pol1", "↔"}, {"pol2", "↔"}}}), 0),
                      fixed(both(s, 45, 45), 3), fixed(both(pair(), 45, 45), 3), fixed(both(s, 0, 0), 3),
                      fixed(both(s, 90, 90), 3));
         }},
        {"exp4", "An unbalanced pair", "the crystal's phase at 180°",
         [] {
             const OrvaneSystem s = pair(22.5, 180.0);
             return QStringLiteral("still %1; at 45°, 45° the coincidences drop to %2")
                 .arg(fixed(both(s, 0, 0), 3), fixed(both(s, 45, 45), 3));
         }},
    };
    // ½cos²(α − β) for the settings of the chapter's table and the lab's presets.
    for (const auto& [signal, idler] :
         {std::pair{0.0, 0.0}, {45.0, 45.0}, {0.0, 90.0}, {0.0, 45.0}, {30.0, 60.0}})
        out.push_back({"exp4", "Two polarizers", "a row of the coincidence table", [signal, idler] {
                           return deg(signal) + QLatin1Char('\n') + deg(idler) + QLatin1Char('\n') +
                                  fixed(both(pair(), signal, idler), 3);
                       }});
    // Alice's rate for Bob's settings, and the share of her clicks that have partners.
    for (double bob : {0.0, 30.0, 45.0, 90.0})
        out.push_back({"exp4", "Why no message travels", "a row of the singles table", [bob] {
                           const double alice = signal_alone(pair(), 0, bob);
                           return deg(bob) + QLatin1Char('\n') + pct(alice, 0) + QLatin1Char('\n') +
                                  share_in_words(both(pair(), 0, bob) / alice);
                       }});
    // The pump plate's table: the two kinds of pair and two coincidence settings.
    for (double plate : {0.0, 15.0, 22.5, 25.0, 30.0, 45.0})
        out.push_back({"exp4", "An unbalanced pair", "a row of the pump plate's table", [plate] {
                           const OrvaneSystem s = pair(plate);
                           return deg(plate) + QLatin1Char('\n') +
                                  pct(s.probability({.is = {{"pol1", "↔"}, {"pol2", "↔"}}}), 0) +
                                  QLatin1Char('\n') +
                                  pct(s.probability({.is = {{"pol1", "↕"}, {"pol2", "↕"}}}), 0) +
                                  QLatin1Char('\n') + fixed(both(s, 0, 0), 3) + QLatin1Char('\n') +
                                  fixed(both(s, 45, 45), 3);
                       }});
    // CHSH at the four standard settings (α on the idler, β on the signal), one second each.
    const auto chsh_at = [](double rate) {
        const auto quad = [rate](double a, double b) {
            const auto n = [rate](double alpha, double beta) {
                return rate * through(pair(), beta, alpha).probability({.alive = {"pol1", "pol2"}});
            };
            return orvane::CoincidenceQuad{n(a, b), n(a + 90, b + 90), n(a, b + 90), n(a + 90, b)};
        };
        return orvane::chsh(quad(0, 22.5), quad(0, 67.5), quad(45, 22.5), quad(45, 67.5));
    };
    out.push_back({"exp4", "What the sample data show", "CHSH of the Bell state",
                   [chsh_at] { return QStringLiteral("2√2 = ") + fixed(chsh_at(PAIR_RATE).s, 2); }});
    out.push_back({"exp4", "What the sample data show", "CHSH uncertainty at the lab's pair rate", [chsh_at] {
                       return QStringLiteral("about ±%1 at %2 pairs per second")
                           .arg(fixed(chsh_at(PAIR_RATE).sigma, 2))
                           .arg(PAIR_RATE, 0, 'f', 0);
                   }});
    return out;
}

} // namespace Quoted
