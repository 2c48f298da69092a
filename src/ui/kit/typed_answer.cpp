/*
 * Reads a typed answer as a number with an optional unit and converts it to the unit asked for,
 * and writes values in the form that read accepts. The text is split by a pattern, the number is
 * parsed by locale, and the unit table then decides whether the two units are comparable. A
 * default Result comes back when no number can be read.
 */
#include "ui/kit/typed_answer.h"

#include <QRegularExpression>
#include <cmath>
#include <map>
#include <numbers>

namespace TypedAnswer {
namespace {

// Units convert into each other only when their kinds are the same string.
struct Unit {
    QString kind;
    double factor; // of the kind's base unit
};

const std::map<QString, Unit>& units() {
    const double degree = std::numbers::pi / 180.0;
    // Built on the first call and shared by later ones. Lookups are case-sensitive.
    static const std::map<QString, Unit> table{
        {QString(), {QStringLiteral("number"), 1.0}},
        {QStringLiteral("%"), {QStringLiteral("number"), 0.01}},
        {QStringLiteral("nm"), {QStringLiteral("length"), 1e-9}},
        {QStringLiteral("µm"), {QStringLiteral("length"), 1e-6}},
        {QStringLiteral("um"), {QStringLiteral("length"), 1e-6}},
        {QStringLiteral("mm"), {QStringLiteral("length"), 1e-3}},
        {QStringLiteral("cm"), {QStringLiteral("length"), 1e-2}},
        {QStringLiteral("m"), {QStringLiteral("length"), 1.0}},
        {QStringLiteral("km"), {QStringLiteral("length"), 1e3}},
        {QStringLiteral("ps"), {QStringLiteral("time"), 1e-12}},
        {QStringLiteral("ns"), {QStringLiteral("time"), 1e-9}},
        {QStringLiteral("µs"), {QStringLiteral("time"), 1e-6}},
        {QStringLiteral("us"), {QStringLiteral("time"), 1e-6}},
        {QStringLiteral("ms"), {QStringLiteral("time"), 1e-3}},
        {QStringLiteral("s"), {QStringLiteral("time"), 1.0}},
        {QStringLiteral("/s"), {QStringLiteral("rate"), 1.0}},
        {QStringLiteral("1/s"), {QStringLiteral("rate"), 1.0}},
        {QStringLiteral("Hz"), {QStringLiteral("rate"), 1.0}},
        {QStringLiteral("kHz"), {QStringLiteral("rate"), 1e3}},
        {QStringLiteral("°"), {QStringLiteral("angle"), degree}},
        {QStringLiteral("deg"), {QStringLiteral("angle"), degree}},
        {QStringLiteral("rad"), {QStringLiteral("angle"), 1.0}},
        {QStringLiteral("eV"), {QStringLiteral("energy"), 1.0}},
    };
    return table;
}

// The locale's own reading first; a point still reads as a decimal point where the language
// writes a comma, because readers carry the habit of calculators.
std::optional<double> number(const QString& text, const QLocale& locale) {
    QLocale strict = locale;
    // Grouping is refused so that a misplaced separator cannot change the size of a number. In
    // German "1.5" fails here and the C locale below reads it as 1.5; in English "1,5" fails both
    // ways and gives nothing.
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double v = strict.toDouble(text, &ok);
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        v = c.toDouble(text, &ok);
    }
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

// True for the empty unit too, which the table holds as a plain number.
bool known_unit(const QString& unit) { return units().count(unit) > 0; }

// The exponent needs digits after its "e", so "5eV" splits into 5 and "eV". The number takes all
// the digits it can: "5 1/s" needs its space, as "51/s" reads as 51 with "/s".
Result read(const QString& typed, const QString& asked_unit, const QLocale& locale) {
    // The number, then whatever follows it (a no-break space or none before the unit).
    static const QRegularExpression form(
        QStringLiteral("^\\s*([-+−]?[0-9.,]+(?:[eE][-+]?[0-9]+)?)\\s*(\\S*)\\s*$"));
    QString text = typed;
    // The pattern's \s does not match no-break spaces, so they would end up in the unit.
    text.replace(QChar(0x00a0), u' ').replace(QChar(0x202f), u' ');
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern lets through text such as "1.2.3", which number then rejects.
    const std::optional<double> v = number(m.captured(1).replace(u'−', u'-'), locale);
    if (!v)
        return {};
    const QString unit = m.captured(2);
    // A bare number is taken to be in the asked unit already. An identical unit matches even when
    // the table lacks it.
    if (unit.isEmpty() || unit == asked_unit)
        return {Reading::Number, *v};
    const auto given = units().find(unit);
    const auto asked = units().find(asked_unit);
    // The value stays as typed here, since there is no common base to convert it through.
    if (given == units().end() || asked == units().end() || given->second.kind != asked->second.kind)
        return {Reading::OtherUnit, *v};
    // Through the base unit: 0.5 µm asked in nm is 0.5 · 1e-6 / 1e-9 = 500, and "50 %" asked as a
    // plain number is 0.5.
    return {Reading::Number, *v * given->second.factor / asked->second.factor};
}

QString written(double value, int decimals, const QLocale& locale) {
    QLocale plain = locale;
    // read refuses group separators, so 1234.5 is written without one.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = plain.toString(value, 'f', std::max(0, decimals));
    // The typographic minus is turned back into a hyphen by read.
    return text.replace(u'-', u'−');
}

} // namespace TypedAnswer
