#pragma once
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The numbers, texts, geometry and winding drag rule of the phasor widget, without a window:
// the phase factor of a travelling photon, one arrow e^{iks} over the distance s (single mode),
// or two path arrows added tip to tail over the path difference Δ (sum mode). Complex numbers
// are (re, im) as QPointF.
namespace PhasorModel {

enum class Mode { Single, Sum };
constexpr int SAMPLES = 181;
constexpr double DEAD_RADIUS = 3.0;
constexpr double DEFAULT_WAVELENGTH_NM = 405.0;
inline const QStringList MODES{QStringLiteral("single"), QStringLiteral("sum")};
// The drop-down entries, in the order of MODES.
inline const QStringList MODE_TITLES{QStringLiteral("One arrow  e^{iks}"),
                                     QStringLiteral("Two arrows  e^{ika} + e^{ikb}")};

struct Settings {
    Mode mode = Mode::Single;
    double wavelength = DEFAULT_WAVELENGTH_NM * 1e-9; // metres
    double s = 0.25;                                  // single mode, wavelengths
    double delta = 0.0;                               // sum mode, wavelengths
};
// A mode outside MODES acts as "single"; a wavelength that is not a positive finite number acts
// as 405 nm. s starts at 0.25 and Δ at 0.
Settings settings_from(const QString& mode, double wavelength_nm);

int mode_index(Mode mode);
Mode mode_at(int index);
// s in the single mode, Δ in the sum mode; each mode keeps its own.
double value(const Settings& s);
void set_value(Settings& s, double v);
// The slider's range top for the mode: 3 (s) or 2 (Δ); the bottom is 0.
double range_top(Mode mode);
QString slider_caption(Mode mode);
double k(const Settings& s);     // 2π/λ, rad/m
double phase(const Settings& s); // k·value·λ, radians

struct Values {
    QPointF arrow;  // single mode
    QPointF path_a; // sum mode
    QPointF path_b;
    std::vector<double> curve_x;
    std::vector<double> curve_y;
    QPointF sum() const { return path_a + path_b; }
};
// 182 fresh engine systems: the current value and the curve of the mode.
Values compute(const Settings& s);
// Samples of the curve travelled so far in the single mode: round(s/3·180) + 1 in 1 … 181.
int travelled(const Settings& s);

// The arrow of one path for a distance x in wavelengths, and the two paths for a path
// difference x, straight from the engine.
QPointF single_arrow(double wavelength, double x);
void two_paths(double wavelength, double x, QPointF& a, QPointF& b);

QString k_line(const Settings& s);
QString phase_line(const Settings& s);
QString value_lines(const Settings& s, const Values& v);
QString norm_line(const Settings& s, const Values& v);
QString x_caption(Mode mode);
QString y_caption(Mode mode);
double y_top(Mode mode); // y range −1.15 … 1.15 (single) or 0 … 4.3 (sum)
double y_bottom(Mode mode);

struct Geometry {
    QPointF origin;
    double unit = 0.0;
    QPointF to_px(QPointF z) const { return origin + unit * QPointF(z.x(), -z.y()); }
};
// O = (W/2, H/2 + 8); u = max(20, (min(W, H) − 48)/2) single, /4 sum.
Geometry geometry(QSizeF canvas, Mode mode);
// The value a pointer winds to: the turn fraction about the pivot (O, or the tip of arrow a in
// the sum mode) placed in the whole turn nearest the current value, snapped to 0.01 and clamped
// to the range. None within 3 px of the pivot.
std::optional<double> wind(QPointF pointer, QSizeF canvas, const Settings& s);

} // namespace PhasorModel
