#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class OrvaneSystem;

// The engine objects, curves and texts of the eraser widget, without a window.
namespace EraserModel {

constexpr double WAVELENGTH = 0.00000081;
constexpr double SLIT_WIDTH = 0.0002;
constexpr double SEPARATION = 0.0004;
constexpr double DISTANCE = 0.5;
constexpr double HALF_WIDTH = 0.002;
constexpr int POSITIONS = 401;

inline const QStringList MODE_TITLES{"Single photons (Exp 3)", "Entangled pair + idler P2 (Exp 5/6)"};

struct Settings {
    double p1_angle = 45.0;
    double p2_angle = 45.0;
    bool entangled = false;
    bool markers = true;
    bool p1_in = true;
    bool p2_in = true;
};

// An angle parameter wrapped into 0 … 180; 45 when it is not a number.
double angle_from(double given);

OrvaneSystem make_system(const Settings& s);

struct Curve {
    QVector<double> ys; // ÷ the normaliser
    double visibility = 0.0;
    double rate = 0.0;
};
struct Result {
    QVector<double> xs_mm;
    std::optional<Curve> singles;
    std::optional<Curve> coincidences; // entangled mode only
    QString ket;
};
Result compute(const Settings& s);

QString singles_text(const Curve& c);
QString coincidences_text(const Curve& c);
QString single_mode_hint();

} // namespace EraserModel
