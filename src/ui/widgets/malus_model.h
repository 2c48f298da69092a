#pragma once
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// The numbers, texts, geometry and drag rule of the Malus widget, without a window: light
// polarized at θ_in meets one polarizer P1 at θ_P.
namespace MalusModel {

constexpr int SAMPLES = 181; // φ = 0, 1, …, 180
constexpr double DEAD_RADIUS = 3.0;
constexpr double DEFAULT_INPUT_ANGLE = 45.0;
constexpr double DEFAULT_POLARIZER_ANGLE = 0.0;

// An angle parameter wrapped into [0, 180); `fallback` when it is not a number.
double angle_from(double given, double fallback);

struct Values {
    double transmission = 0.0;
    double amplitude = 0.0; // signed, along the polarizer axis
    QString ket;
    std::vector<double> curve_x; // 0 … 180
    std::vector<double> curve_y; // transmission at every whole degree of θ_P
};
// 182 fresh engine systems: the setting and the curve.
Values compute(double theta_in, double theta_p);
// The engine's transmission through P1 at φ for light polarized at θ_in.
double transmission_at(double theta_in, double phi);

QString delta_text(double theta_in, double theta_p); // "Δ = θ_P − θ_in = -45°"
QString amplitude_text(const Values& v);             // "amplitude  cos Δ = 0.707"
QString transmission_text(const Values& v);          // "transmission  cos²Δ = 50.0 %"
QString ket_line(const Values& v);                   // "after P1:  " and the ket text

struct Geometry {
    QPointF centre;
    double radius = 0.0;
    QPointF handle;
};
// O = (W/2, H/2 + 4); R = max(24, min(W − 90, H − 50)/2); the handle at O + R·dir(θ_P).
Geometry geometry(QSizeF canvas, double theta_p);
// The polarizer angle a pointer gives (pivot O, dead radius 3, wrapped into [0, 180)).
std::optional<double> drag_angle(QPointF pointer, QSizeF canvas);

} // namespace MalusModel
