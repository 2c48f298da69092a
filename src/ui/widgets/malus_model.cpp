#include "ui/widgets/malus_model.h"

#include "engine/orvane_system.h"
#include "ui/widgets/widget_kit.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr char LOST[] = "lost@P1";

const Query& alive_pol() {
    static const Query query{{"pol"}, {}, {}};
    return query;
}

OrvaneSystem through_p1(double theta_in, double phi) {
    OrvaneSystem sys;
    sys.add_property("pol", WidgetKit::hv());
    sys.set_linear_polarization("pol", WidgetKit::hv(), theta_in);
    sys.polarizer("pol", WidgetKit::hv(), phi, LOST, {});
    return sys;
}

} // namespace

MalusModel::MalusModel() : m_curve_x(SAMPLES), m_curve_y(SAMPLES) {
    for (int i = 0; i < SAMPLES; ++i)
        m_curve_x[std::size_t(i)] = i;
}

void MalusModel::set_params(double theta_in, double theta_p) {
    m_theta_in = WidgetKit::wrap(theta_in, 180.0);
    m_theta_p = WidgetKit::wrap(theta_p, 180.0);
}

double MalusModel::transmission_at(double theta_in, double phi) {
    return through_p1(theta_in, phi).probability(alive_pol());
}

void MalusModel::update() {
    static const std::vector<std::string> horizontal{WidgetKit::hv()[0]};
    static const std::vector<std::string> vertical{WidgetKit::hv()[1]};
    const OrvaneSystem sys = through_p1(m_theta_in, m_theta_p);
    m_transmission = sys.probability(alive_pol());
    const double phi = qDegreesToRadians(m_theta_p);
    m_amplitude = WidgetKit::amplitude_of(sys, horizontal).x() * std::cos(phi) +
                  WidgetKit::amplitude_of(sys, vertical).x() * std::sin(phi);
    m_ket = QString::fromStdString(sys.ket_text());
    for (int i = 0; i < SAMPLES; ++i)
        m_curve_y[std::size_t(i)] = transmission_at(m_theta_in, i);
}

QString MalusModel::delta_text() const {
    return QStringLiteral("Δ = θ_P − θ_in = %1°").arg(WidgetKit::round_half_away(m_theta_p - m_theta_in));
}

QString MalusModel::amplitude_text() const {
    return QStringLiteral("amplitude  cos Δ = ") + WidgetKit::fmt_amp(m_amplitude);
}

QString MalusModel::transmission_text() const {
    return QStringLiteral("transmission  cos²Δ = ") + WidgetKit::fmt_pct(m_transmission);
}

QString MalusModel::ket_line() const { return QStringLiteral("after P1:  ") + m_ket; }

MalusModel::Geometry MalusModel::geometry(QSizeF canvas, double theta_p) {
    Geometry g;
    const double W = canvas.width();
    const double H = canvas.height();
    g.centre = QPointF(W / 2.0, H / 2.0 + 4.0);
    g.radius = std::max(24.0, std::min(W - 90.0, H - 50.0) / 2.0);
    g.handle = g.centre + g.radius * WidgetKit::direction(theta_p);
    return g;
}

std::optional<double> MalusModel::drag_angle(QPointF pointer, QSizeF canvas) {
    return WidgetKit::angle_from_pointer(pointer, geometry(canvas, 0.0).centre, DEAD_RADIUS, 180.0);
}
