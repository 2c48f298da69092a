#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class OrvaneScreen;
class OrvaneSystem;

// The engine objects, numbers, texts and mask geometry of the slit pattern, without a window.
namespace SlitPatternModel {

constexpr double HALF_WIDTH = 0.006; // metres of screen shown on each side
constexpr int POSITIONS = 601;
constexpr int MIN_SLITS = 1;
constexpr int MAX_SLITS = 6;

struct Geometry {
    double wavelength_nm = 808.0;
    double slit_width_um = 200.0;
    double separation_um = 400.0;
    int slits = 2;
    double distance_m = 0.5;
};

// Content values made usable: reals that are not finite take the defaults, N is clamped.
Geometry geometry_from(double wavelength_nm, double slit_width_um, double separation_um, int slits,
                       double distance_m);

// "A", "B", "C", … for slit 0, 1, 2, …
QString slit_name(int i);
QStringList slit_names(int n);
// Offset of slit i from the centre of the mask, in units of the separation.
double slit_offset(int i, int n);
bool covers(bool cover, int slits);

OrvaneSystem make_system(int slits, bool covered);
OrvaneScreen make_screen(const Geometry& g);

struct Pattern {
    QVector<double> xs_mm;
    QVector<double> intensity; // ÷ the uncovered maximum
    QVector<double> envelope;  // incoherent, same scale
    double visibility = 0.0;
};
// None when the engine gives no profile (an unusable geometry).
std::optional<Pattern> compute(const Geometry& g, bool cover);

QString pattern_name(const Geometry& g, bool cover);
QString readout_text(const Geometry& g, double visibility);
QColor pattern_color(double wavelength_nm);

// The slit mask drawing, on a strip whose plot area starts at x0 and is `width` wide.
struct MaskSlit {
    double centre_x = 0.0;
    double half_width = 0.0;
    bool covered = false;
    QString caption;
};
QVector<MaskSlit> mask_slits(const Geometry& g, bool cover, double x0, double width);

} // namespace SlitPatternModel
