/*
 * Supplies the calculations and the text formatting from which the chapters' lists build their
 * quoted fragments. The calculating helpers set up a small OrvaneSystem, let it evolve and read a
 * probability or an amplitude back by label. The formatting helpers all go through fixed(), so
 * signs and rounding agree everywhere, and page_text() fetches the page that a fragment is
 * compared with.
 */
#include "content/quoted.h"

#include "content/content_check.h"

#include <cmath>
#include <numbers>

namespace Quoted {

// Each polarizer turns the light to its own axis, so the order counts: 45° light through 0°, 45°,
// 90° keeps ½ × ½ × ½ = 12.5 %, but through 0°, 90° nothing.
double chain(double input_deg, const std::vector<double>& polarizers) {
    OrvaneSystem s;
    s.add_property("pol", HV);
    s.set_linear_polarization("pol", HV, input_deg);
    for (std::size_t i = 0; i < polarizers.size(); ++i)
        s.polarizer("pol", HV, polarizers[i], "lost@P" + std::to_string(i + 1));
    return s.probability({.alive = {"pol"}});
}

// An unknown label also gives 0, so a misspelt one looks like an impossible outcome.
double probability_of(const OrvaneSystem& s, const std::string& property, const std::string& label) {
    for (const Marginal& m : s.marginals(property))
        if (m.label == label)
            return m.probability;
    return 0.0;
}

// The labels must match in full and in the same order; no match gives a zero amplitude.
Complex amplitude_of(const OrvaneSystem& s, const std::vector<std::string>& labels) {
    for (const Amplitude& a : s.amplitudes())
        if (a.labels == labels)
            return {a.re, a.im};
    return {};
}

double two_paths(double x) {
    OrvaneSystem s;
    s.add_property("path", {"S"});
    s.slits("path", "S", {"A", "B"});
    s.phase("path", "B", 2.0 * std::numbers::pi * x);
    // Each slit holds 1/√2 of the amplitude, and √2 scales both arrows to length 1. The result
    // runs from 4 at x = 0 to 0 at x = 0.5.
    const Complex sum = std::sqrt(2.0) * (amplitude_of(s, {"A"}) + amplitude_of(s, {"B"}));
    return std::norm(sum);
}

double first_where(double from, double to, const std::function<bool(double)>& holds) {
    // Multiplying the index, rather than adding 0.01 repeatedly, keeps rounding errors from piling
    // up; the 1e-9 lets `to` itself be tried.
    for (int i = 0; from + 0.01 * i <= to + 1e-9; ++i)
        if (holds(from + 0.01 * i))
            return from + 0.01 * i;
    return std::nan("");
}

QString page_text(const char* chapter, const char* title) {
    // A page's title is the first line of its text, and it must match exactly.
    for (const QString& text : ContentCheck::page_texts(QLatin1String(chapter)))
        if (text.section(QLatin1Char('\n'), 0, 0) == QString::fromUtf8(title))
            return QString(text).replace(QChar(0x00A0), QLatin1Char(' '));
    return {};
}

QString pct(double p, int decimals) { return fixed(100.0 * p, decimals) + QStringLiteral(" %"); }

QString fixed(double v, int decimals) {
    // A value that rounds to zero is written without a sign.
    const QString text = QString::number(v, 'f', decimals);
    // Tests the rounded text, not v: −0.004 with two decimals would otherwise become "−0.00".
    if (text.toDouble() == 0.0)
        return QString::number(0.0, 'f', decimals);
    return text.startsWith(u'-') ? QStringLiteral("−") + text.mid(1) : text;
}

QString mm(double metres, int decimals) { return fixed(metres * 1000.0, decimals) + QStringLiteral(" mm"); }

} // namespace Quoted
