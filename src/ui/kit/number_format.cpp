#include "ui/kit/number_format.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace NumberFormat {

namespace {

constexpr int MAX_DIGITS = 8;
constexpr double NOISE_SCALE = 1e9;
// Beyond this the value has no billionths left to clean.
constexpr double NOISE_LIMIT = 1e6;
constexpr double WHOLE_TOLERANCE = 1e-6;

const QString NOT_A_NUMBER = QStringLiteral("—");

// x without the noise below a billionth that would otherwise decide a half.
double denoised(double x) {
    return std::abs(x) < NOISE_LIMIT ? std::round(x * NOISE_SCALE) / NOISE_SCALE : x;
}

// x rounded to `digits` decimals (0 … 8), halves away from zero. Below the noise limit the
// rounding works on the whole number of billionths, so that 1.005, stored as 1.00499999…,
// still counts as a half.
double rounded(double x, int digits) {
    const double scale = std::pow(10.0, digits);
    if (std::abs(x) < NOISE_LIMIT) {
        const double billionths = std::round(x * NOISE_SCALE);
        return std::round(billionths / std::pow(10.0, 9 - digits)) / scale;
    }
    const double scaled = x * scale;
    return std::abs(scaled) < 9e15 ? std::round(scaled) / scale : x;
}

QString without_negative_zero(const QString& s) {
    if (!s.startsWith(QLatin1Char('-')))
        return s;
    for (const QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            return s;
    return s.mid(1);
}

} // namespace

int round_half_away(double x) {
    if (std::isnan(x))
        return 0;
    const double r = rounded(x, 0);
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}

QString fixed(double x, int digits) {
    if (!std::isfinite(x))
        return NOT_A_NUMBER;
    digits = std::clamp(digits, 0, MAX_DIGITS);
    // Rounded here; QString::number then only writes the digits.
    return without_negative_zero(QString::number(rounded(x, digits), 'f', digits));
}

QString whole(double x) { return fixed(x, 0); }

QString truncated(double x) {
    if (!std::isfinite(x))
        return NOT_A_NUMBER;
    return without_negative_zero(QString::number(std::trunc(denoised(x)), 'f', 0));
}

QString whole_or_tenth(double x, bool is_int) {
    if (is_int || std::abs(x - std::round(x)) < WHOLE_TOLERANCE)
        return whole(x);
    return fixed(x, 1);
}

QString degrees(double x) { return std::isfinite(x) ? whole(x) + QStringLiteral("°") : NOT_A_NUMBER; }

QString amplitude(double a) { return fixed(a, 3); }

QString percent(double p) {
    return std::isfinite(p) ? fixed(100.0 * p, 1) + QStringLiteral(" %") : NOT_A_NUMBER;
}

QString short_percent(double p) {
    const QString s = fixed(100.0 * p, 1);
    return s.endsWith(QStringLiteral(".0")) ? s.chopped(2) : s;
}

int tick_decimals(double step) {
    step = std::abs(step);
    if (!std::isfinite(step) || step == 0.0)
        return 0;
    for (int d = 0; d < MAX_DIGITS; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, scaled))
            return d;
    }
    return MAX_DIGITS;
}

QString tick(double v, double step) { return fixed(v, tick_decimals(step)); }

QString counted(qint64 n, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

} // namespace NumberFormat
