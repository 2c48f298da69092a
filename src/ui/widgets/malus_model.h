#pragma once
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// Malus's law for one polarizer P1: the transmission and the signed transmitted amplitude at
// the polarizer angle, the transmission curve over every whole degree, the readout texts, the
// canvas geometry and the drag rule.
class MalusModel final {
public:
    static constexpr int SAMPLES = 181; // φ = 0, 1, …, 180
    static constexpr double DEAD_RADIUS = 3.0;

    MalusModel();

    // Both wrapped into [0, 180), as the parameters are read.
    void set_params(double theta_in, double theta_p);
    void set_theta_in(double degrees) { m_theta_in = degrees; }
    void set_theta_p(double degrees) { m_theta_p = degrees; }
    double theta_in() const { return m_theta_in; }
    double theta_p() const { return m_theta_p; }

    // 182 fresh engine systems: the current setting and the curve.
    void update();

    double transmission() const { return m_transmission; }
    double amplitude() const { return m_amplitude; }
    const QString& ket_text() const { return m_ket; }
    const std::vector<double>& curve_x() const { return m_curve_x; }
    const std::vector<double>& curve_y() const { return m_curve_y; }

    // The engine's transmission through P1 at φ for light polarized at θ_in.
    static double transmission_at(double theta_in, double phi);

    QString delta_text() const;        // "Δ = θ_P − θ_in = -45°"
    QString amplitude_text() const;    // "amplitude  cos Δ = 0.707"
    QString transmission_text() const; // "transmission  cos²Δ = 50.0 %"
    QString ket_line() const;          // "after P1:  " and the ket text

    struct Geometry {
        QPointF centre;
        double radius = 0.0;
        QPointF handle;
    };
    // O = (W/2, H/2 + 4); R = max(24, min(W − 90, H − 50)/2); the handle at O + R·dir(θ_P).
    static Geometry geometry(QSizeF canvas, double theta_p);
    // The polarizer angle a pointer gives (pivot O, dead radius 3, wrapped into [0, 180)).
    static std::optional<double> drag_angle(QPointF pointer, QSizeF canvas);

private:
    double m_theta_in = 45.0;
    double m_theta_p = 0.0;
    double m_transmission = 0.0;
    double m_amplitude = 0.0;
    QString m_ket;
    std::vector<double> m_curve_x;
    std::vector<double> m_curve_y;
};
