#pragma once
#include <QString>

// How every number on screen is written: widget readouts, lab results, the inspector, the 3D
// labels and the state panel. One value gives one text wherever it shows.
//
// The rules, shared by every operation below:
// - halves go away from zero (0.125 at two decimals is 0.13, −2.5 as a whole number is −3);
// - floating-point noise below a billionth does not decide a half: 0.18749999999999997 is taken
//   as 0.1875, so a probability the engine gives either way reads the same;
// - a value that rounds to zero carries no minus sign ("0.000", never "-0.000");
// - a value that is not a finite number reads "—".
namespace NumberFormat {

// x rounded to the nearest whole number by the rules above; 0 for NaN, clamped to int.
int round_half_away(double x);

// Fixed point with `digits` decimals (clamped to 0 … 8): fixed(3.14159, 2) is "3.14".
QString fixed(double x, int digits);
// The rounded whole number: whole(579.5) is "580".
QString whole(double x);
// The whole part, toward zero, for values that are written truncated (a wavelength of 808.9 nm
// reads 808).
QString truncated(double x);

// The whole number when x is whole within 1e-6 or `is_int`, else one decimal: 45, 22.5, 0.3.
QString whole_or_tenth(double x, bool is_int = false);

// Degrees: the rounded whole number and "°" (44.6 gives "45°").
QString degrees(double x);
// An amplitude: three decimals (0.70711 gives "0.707").
QString amplitude(double a);
// A probability as a percentage: one decimal of 100·p, a space, "%" (0.5 gives "50.0 %").
QString percent(double p);
// A probability as a short percentage number, without the sign: the whole number where the
// one-decimal percentage is whole, else that one decimal. It never rounds further than
// percent() does, so the two never disagree: 0.5 gives "50", 0.125 gives "12.5".
QString short_percent(double p);

// The label of a plot tick at v on an axis whose ticks are `step` apart: as many decimals as
// the step needs (none from 1 on, "0.2" for 0.2, "0.05" for 0.05), the same on every tick.
QString tick(double v, double step);
// The decimals a tick step needs: 0 for steps of 1 or more, 1 for 0.2 or 0.5, 2 for 0.05 …
int tick_decimals(double step);

// A count and its noun, singular for exactly one: counted(1, "pair", "pairs") is "1 pair",
// counted(0, …) "0 pairs".
QString counted(qint64 n, const QString& one, const QString& many);

} // namespace NumberFormat
