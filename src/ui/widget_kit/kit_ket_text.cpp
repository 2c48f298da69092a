/*
 * Writes a quantum state as a line of signed kets. Each amplitude first has its negligible parts
 * set to zero, then gets its display labels, and is collected as a term. Only when the terms are
 * complete is the string built, because the separator between labels depends on all the labels
 * shown.
 */
#include "ui/widget_kit/kit_ket_text.h"

#include "engine/orvane_system.h"
#include "ui/kit/number_format.h"

#include <QStringList>

#include <algorithm>
#include <string_view>
#include <cmath>

namespace WidgetKit {
namespace {

constexpr double RELATIVE_CUTOFF = 1e-4;
const QString ONE = QStringLiteral("1.000");
const QString ZERO = QStringLiteral("0.000");
const QString PLUS = QStringLiteral(" + ");
const QString MINUS = QStringLiteral(" − ");

// The magnitude as it is written; empty for one, which a ket leaves out.
QString magnitude(double x) {
    // The comparison is made on the rounded digits, so 0.9999 is left out just as an exact 1 is.
    const QString digits = NumberFormat::amplitude(std::abs(x));
    return digits == ONE ? QString() : digits;
}

// The coefficient with its sign taken out; `negative` tells the sign.
QString coefficient(double re, double im, bool& negative) {
    // Comparing with exactly 0.0 works here because ket_text has already replaced parts too small
    // to show by 0.0.
    if (im == 0.0) {
        negative = re < 0.0;
        return magnitude(re);
    }
    if (re == 0.0) {
        negative = im < 0.0;
        const QString m = NumberFormat::amplitude(std::abs(im));
        return (m == ONE ? QString() : m) + QStringLiteral("i");
    }
    // The sign of the real part is pulled out of the whole bracket, which flips the imaginary part
    // too: −0.5 + 0.5i becomes a minus sign and "(0.500 − 0.500i)".
    negative = re < 0.0;
    if (negative) {
        re = -re;
        im = -im;
    }
    return QStringLiteral("(") + NumberFormat::amplitude(re) + (im < 0.0 ? MINUS : PLUS) +
           NumberFormat::amplitude(std::abs(im)) + QStringLiteral("i)");
}

bool single_character(const QString& s) { return s.toUcs4().size() == 1; }

} // namespace

std::string shown_label(const std::string& label) {
    const std::string_view prefix = orvane::LOST_PREFIX;
    // The size test is strict, so a label that is nothing but the prefix stays as it is.
    if (label.size() > prefix.size() && label.starts_with(prefix))
        return "lost " + label.substr(prefix.size());
    return label;
}

QString ket_text(const OrvaneSystem& sys, const LabelMap& map) {
    const std::vector<Amplitude> amplitudes = sys.amplitudes();
    const std::vector<PropertyInfo> properties = sys.get_properties();
    double largest = 0.0;
    for (const Amplitude& a : amplitudes)
        largest = std::max({largest, std::abs(a.re), std::abs(a.im)});
    // Real and imaginary parts are compared separately, not by modulus. With a largest part of 0.8
    // the cutoff is 0.00008. For an all-zero state it is 0, and the parts then drop out through
    // the "0.000" test.
    const double cutoff = RELATIVE_CUTOFF * largest;
    // A part too small to show, relative to the state or at three decimals, counts as zero.
    const auto shown = [cutoff](double x) {
        return std::abs(x) >= cutoff && NumberFormat::amplitude(std::abs(x)) != ZERO ? x : 0.0;
    };

    struct Term {
        double re, im;
        QStringList names;
    };
    std::vector<Term> terms;
    bool compact = true;
    for (const Amplitude& a : amplitudes) {
        const double re = shown(a.re);
        const double im = shown(a.im);
        if (re == 0.0 && im == 0.0)
            continue;
        Term t{re, im, {}};
        for (std::size_t p = 0; p < a.labels.size(); ++p) {
            const std::string& label = a.labels[p];
            // Labels are matched to properties by position; one beyond the known properties skips
            // the map and falls back to shown_label.
            const auto entry = p < properties.size() ? map.find(properties[p].name + "/" + label) : map.end();
            t.names << QString::fromStdString(entry != map.end() ? entry->second : shown_label(label));
            // One longer label in any shown term puts commas into every ket. Skipped terms never
            // reach this line, so their labels have no say.
            compact = compact && single_character(t.names.back());
        }
        terms.push_back(std::move(t));
    }
    if (terms.empty())
        return QStringLiteral("0");

    QString out;
    for (const Term& t : terms) {
        bool negative = false;
        const QString c = coefficient(t.re, t.im, negative);
        // A leading minus stands without spaces, while later signs are part of the joiner: −0.6
        // and −0.8 give "−0.600|a⟩ − 0.800|b⟩".
        if (out.isEmpty())
            out += negative ? QStringLiteral("−") : QString();
        else
            out += negative ? MINUS : PLUS;
        out += c + QStringLiteral("|") + t.names.join(compact ? QString() : QStringLiteral(",")) +
               QStringLiteral("⟩");
    }
    return out;
}

} // namespace WidgetKit
