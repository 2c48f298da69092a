#include "ui/widgets/phasor_model.h"

#include "engine/orvane_system.h"
#include "ui/widgets/widget_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const std::vector<std::string> LABEL_A{"A"};
const std::vector<std::string> LABEL_B{"B"};
const std::vector<std::string> LABEL_S{"S"};
const std::vector<std::string> PATHS{"A", "B"};

double norm2(QPointF z) { return z.x() * z.x() + z.y() * z.y(); }

} // namespace

const QStringList PhasorModel::MODES{QStringLiteral("single"), QStringLiteral("sum")};
const QStringList PhasorModel::MODE_TITLES{QStringLiteral("One arrow  e^{iks}"),
                                           QStringLiteral("Two arrows  e^{ika} + e^{ikb}")};

PhasorModel::PhasorModel() : m_curve_x(SAMPLES), m_curve_y(SAMPLES) {
    set_params(MODES[0], DEFAULT_WAVELENGTH_NM);
}

void PhasorModel::set_params(const QString& mode, double wavelength_nm) {
    m_mode = mode == MODES[1] ? Mode::Sum : Mode::Single;
    const double nm =
        std::isfinite(wavelength_nm) && wavelength_nm > 0.0 ? wavelength_nm : DEFAULT_WAVELENGTH_NM;
    m_lambda = nm * 1e-9;
    m_k = 2.0 * std::numbers::pi / m_lambda;
    m_s = 0.25;
    m_delta = 0.0;
}

void PhasorModel::set_value(double v) { (m_mode == Mode::Sum ? m_delta : m_s) = v; }

double PhasorModel::range_top() const { return m_mode == Mode::Sum ? 2.0 : 3.0; }

QString PhasorModel::slider_caption() const {
    return m_mode == Mode::Sum ? QStringLiteral("path difference Δ = b − a") : QStringLiteral("distance s");
}

double PhasorModel::phase() const { return m_k * value() * m_lambda; }

QPointF PhasorModel::single_arrow(double x) const {
    OrvaneSystem sys;
    sys.add_property("path", LABEL_A);
    sys.phase("path", "A", m_k * x * m_lambda);
    return WidgetKit::amplitude_of(sys, LABEL_A);
}

void PhasorModel::two_paths(double x, QPointF& a, QPointF& b) const {
    OrvaneSystem sys;
    sys.add_property("path", LABEL_S);
    sys.slits("path", "S", PATHS, 1.0, 0.0, "");
    sys.phase("path", "B", m_k * x * m_lambda);
    a = std::numbers::sqrt2 * WidgetKit::amplitude_of(sys, LABEL_A);
    b = std::numbers::sqrt2 * WidgetKit::amplitude_of(sys, LABEL_B);
}

void PhasorModel::update() {
    const double span = range_top();
    for (int i = 0; i < SAMPLES; ++i)
        m_curve_x[std::size_t(i)] = span * i / (SAMPLES - 1);
    if (m_mode == Mode::Single) {
        m_arrow = single_arrow(m_s);
        for (int i = 0; i < SAMPLES; ++i)
            m_curve_y[std::size_t(i)] = single_arrow(m_curve_x[std::size_t(i)]).x();
        return;
    }
    two_paths(m_delta, m_a, m_b);
    QPointF a;
    QPointF b;
    for (int i = 0; i < SAMPLES; ++i) {
        two_paths(m_curve_x[std::size_t(i)], a, b);
        m_curve_y[std::size_t(i)] = norm2(a + b);
    }
}

int PhasorModel::travelled() const {
    return std::clamp(WidgetKit::round_half_away(m_s / 3.0 * 180.0) + 1, 1, SAMPLES);
}

QString PhasorModel::k_line() const {
    return QStringLiteral("k = 2π/λ = %1 × 10⁷ rad/m   (λ = %2 nm)")
        .arg(WidgetKit::fmt_num(m_k / 1e7, 3))
        .arg(WidgetKit::round_half_away(m_lambda * 1e9));
}

QString PhasorModel::phase_line() const {
    const double phi = phase();
    const int degrees = WidgetKit::round_half_away(WidgetKit::wrap(phi * 180.0 / std::numbers::pi, 360.0));
    const QString start =
        m_mode == Mode::Sum ? QStringLiteral("kΔ = 2π·Δ/λ = ") : QStringLiteral("ks = 2π·s/λ = ");
    return start + QStringLiteral("%1 rad = %2°").arg(WidgetKit::fmt_num(phi, 2)).arg(degrees);
}

QString PhasorModel::value_lines() const {
    if (m_mode == Mode::Sum) {
        const QPointF z = sum();
        return QStringLiteral("sum = %1 + %2 i   |sum| = %3")
            .arg(WidgetKit::fmt_amp(z.x()), WidgetKit::fmt_amp(z.y()),
                 WidgetKit::fmt_num(std::sqrt(norm2(z)), 3));
    }
    return QStringLiteral("e^{iks} = cos ks + i sin ks\n       = %1 + %2 i")
        .arg(WidgetKit::fmt_amp(m_arrow.x()), WidgetKit::fmt_amp(m_arrow.y()));
}

QString PhasorModel::norm_line() const {
    if (m_mode == Mode::Sum)
        return QStringLiteral("|sum|² = 2(1 + cos kΔ) = ") + WidgetKit::fmt_num(norm2(sum()), 3);
    return QStringLiteral("|e^{iks}|² = %1  (always 1)").arg(WidgetKit::fmt_num(norm2(m_arrow), 3));
}

QString PhasorModel::x_caption() const {
    return m_mode == Mode::Sum ? QStringLiteral("path difference Δ (wavelengths)")
                               : QStringLiteral("distance s (wavelengths)");
}

QString PhasorModel::y_caption() const {
    return m_mode == Mode::Sum ? QStringLiteral("|sum|²") : QStringLiteral("Re e^{iks} = cos ks");
}

double PhasorModel::y_top() const { return m_mode == Mode::Sum ? 4.3 : 1.15; }

double PhasorModel::y_bottom() const { return m_mode == Mode::Sum ? 0.0 : -1.15; }

PhasorModel::Geometry PhasorModel::geometry(QSizeF canvas) const {
    Geometry g;
    g.origin = QPointF(canvas.width() / 2.0, canvas.height() / 2.0 + 8.0);
    const double shortest = std::min(canvas.width(), canvas.height()) - 48.0;
    g.unit = std::max(20.0, shortest / (m_mode == Mode::Sum ? 4.0 : 2.0));
    return g;
}

std::optional<double> PhasorModel::wind(QPointF pointer, QSizeF canvas) const {
    const Geometry g = geometry(canvas);
    const QPointF pivot = m_mode == Mode::Sum ? g.to_px(QPointF(1.0, 0.0)) : g.origin;
    const QPointF d = pointer - pivot;
    if (std::hypot(d.x(), d.y()) < DEAD_RADIUS)
        return std::nullopt;
    const double f = WidgetKit::wrap(std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi, 360.0) / 360.0;
    const double v = value();
    const double w = std::floor(v);
    double best = w - 1.0 + f;
    for (const double candidate : {w + f, w + 1.0 + f}) {
        if (std::abs(candidate - v) < std::abs(best - v))
            best = candidate;
    }
    return std::clamp(std::round(best * 100.0) / 100.0, 0.0, range_top());
}
