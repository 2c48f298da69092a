#include "ui/widgets/malus_widget.h"

#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widgets/canvas.h"
#include "ui/widgets/kit_controls.h"
#include "ui/widgets/kit_drawing.h"
#include "ui/widgets/kit_slider.h"
#include "ui/widgets/pattern_plot.h"
#include "ui/widgets/plot_row.h"

#include <QLabel>
#include <QtMath>
#include <QPainter>

#include <cmath>

namespace {

constexpr double DISC_SCALE = 0.92;
constexpr double HATCH_SPAN = 0.846; // hatch chords span a circle of radius √0.846·R

} // namespace

MalusWidget::MalusWidget(QWidget* parent) : WidgetBase(parent) {}

QVariantMap MalusWidget::defaults() const {
    return {{QStringLiteral("input_angle"), 45.0}, {QStringLiteral("polarizer_angle"), 0.0}};
}

void MalusWidget::build() {
    m_model.set_params(pf(QStringLiteral("input_angle"), 45.0), pf(QStringLiteral("polarizer_angle"), 0.0));
    m_dragging = false;

    auto* row = new PlotRow(
        this, [this](WidgetKit::Canvas& canvas, QPainter& c) { draw(canvas, c); },
        [this](WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& e) { input(canvas, e); }, 125, 100,
        PANEL);
    m_canvas = row->canvas();
    m_plot = row->plot();
    m_plot->auto_x = false;
    m_plot->auto_y = false;
    m_plot->x_range = {0.0, 180.0};
    m_plot->y_range = {0.0, 1.08};
    m_plot->x_label = QStringLiteral("polarizer angle θ_P (°)");
    m_plot->y_label = QStringLiteral("transmission");
    QWidget* panel = row->panel();

    WidgetKit::heading(panel, QStringLiteral("Angles"));
    m_input = WidgetKit::slider(panel, QStringLiteral("incoming polarization θ_in"), 0.0, 180.0, 1.0,
                                m_model.theta_in(), WidgetKit::fmt_deg);
    m_input->setObjectName(QStringLiteral("input_slider"));
    m_polarizer = WidgetKit::slider(panel, QStringLiteral("polarizer axis θ_P"), 0.0, 180.0, 1.0,
                                    m_model.theta_p(), WidgetKit::fmt_deg);
    m_polarizer->setObjectName(QStringLiteral("polarizer_slider"));
    WidgetKit::heading(panel, QStringLiteral("Malus's law"));
    m_delta = WidgetKit::readout(panel);
    m_delta->setObjectName(QStringLiteral("delta"));
    m_amplitude = WidgetKit::readout(panel);
    m_amplitude->setObjectName(QStringLiteral("amplitude"));
    m_transmission = WidgetKit::readout(panel);
    m_transmission->setObjectName(QStringLiteral("transmission"));
    m_ket = WidgetKit::ket_label(panel, {}, 14);
    m_ket->setObjectName(QStringLiteral("ket"));

    connect(m_input, &WidgetKit::Slider::value_changed, this, [this](double v) {
        m_model.set_theta_in(v);
        _update();
    });
    connect(m_polarizer, &WidgetKit::Slider::value_changed, this, [this](double v) {
        m_model.set_theta_p(v);
        _update();
    });
    _update();
}

void MalusWidget::_update() {
    m_model.update();
    m_delta->setText(m_model.delta_text());
    m_amplitude->setText(m_model.amplitude_text());
    m_transmission->setText(m_model.transmission_text());
    m_ket->setText(m_model.ket_line());
    PatternPlot::Series curve;
    curve.xs = m_model.curve_x();
    curve.ys = m_model.curve_y();
    curve.color = Palette::ACCENT_SOFT;
    curve.width = 2.0;
    curve.name = QStringLiteral("cos²(θ_P − θ_in)");
    m_plot->set_series({std::move(curve)});
    PatternPlot::PointSet now;
    now.xs = {m_model.theta_p()};
    now.ys = {m_model.transmission()};
    now.color = Palette::PINK;
    now.radius = 5.5;
    m_plot->set_points({std::move(now)});
    m_canvas->update();
}

void MalusWidget::input(WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& e) {
    if (!e.drags(m_dragging))
        return;
    if (const auto angle = MalusModel::drag_angle(e.pos, canvas.size()))
        m_polarizer->feed(*angle);
}

void MalusWidget::draw(WidgetKit::Canvas& canvas, QPainter& c) const {
    const QSizeF size = canvas.size();
    const auto g = MalusModel::geometry(size, m_model.theta_p());
    const QPointF o = g.centre;
    const double r = g.radius;
    const QColor axes = WidgetKit::with_alpha(Palette::TEXT_DIM, 0.25);
    WidgetKit::line(c, o - QPointF(r, 0), o + QPointF(r, 0), axes, 1.0);
    WidgetKit::line(c, o - QPointF(0, r), o + QPointF(0, r), axes, 1.0);
    WidgetKit::text(c, ThemeBuilder::symbol(), o + QPointF(r + 4.0, 5.0), QStringLiteral("|↔⟩"), 14,
                    Palette::TEXT_DIM);
    WidgetKit::text_centered(c, ThemeBuilder::symbol(), o - QPointF(0, r + 6.0), QStringLiteral("|↕⟩"), 14,
                             Palette::TEXT_DIM);
    WidgetKit::circle(c, o, r, WidgetKit::with_alpha(Palette::ACCENT_SOFT, 0.18), 1.0, 96);
    draw_polarizer(c, o, r);

    const QPointF tip = o + r * WidgetKit::direction(m_model.theta_in());
    const QPointF shadow = o + m_model.amplitude() * r * WidgetKit::direction(m_model.theta_p());
    WidgetKit::dashed(c, tip, shadow, WidgetKit::with_alpha(Palette::WARNING, 0.9), 1.5, 5.0);
    WidgetKit::arrow(c, o, tip, Palette::ACCENT_SOFT, 3.0, 12.0);
    WidgetKit::arrow(c, o, shadow, Palette::SUCCESS, 4.5, 13.0);
    draw_labels(c, o, r, size);
}

void MalusWidget::draw_polarizer(QPainter& c, QPointF o, double r) const {
    const QPointF u = WidgetKit::direction(m_model.theta_p());
    const QPointF n(-u.y(), u.x());
    WidgetKit::disc(c, o, DISC_SCALE * r, WidgetKit::with_alpha(Palette::POLARIZER, 0.1));
    const QColor hatch = WidgetKit::with_alpha(Palette::POLARIZER, 0.25);
    for (int k = -4; k <= 4; ++k) {
        if (k == 0)
            continue;
        const double offset = k * DISC_SCALE * r / 5.0;
        const double half = std::sqrt(std::max(0.0, HATCH_SPAN * r * r - offset * offset));
        const QPointF mid = o + offset * n;
        WidgetKit::line(c, mid - half * u, mid + half * u, hatch, 1.0);
    }
    WidgetKit::line(c, o - r * u, o + r * u, Palette::POLARIZER, 3.0);
}

void MalusWidget::draw_labels(QPainter& c, QPointF o, double r, QSizeF size) const {
    const QFont mono = ThemeBuilder::mono();
    const double theta_in = m_model.theta_in();
    const double theta_p = m_model.theta_p();
    const QPointF dir_in = WidgetKit::direction(theta_in);
    const QPointF tip = o + r * dir_in;
    const QPointF shadow = o + m_model.amplitude() * r * WidgetKit::direction(theta_p);
    WidgetKit::pill_clamped(c, mono, tip + (dir_in.x() >= 0.0 ? QPointF(8, -6) : QPointF(-70, -6)),
                            QStringLiteral("in θ_in"), 12, Palette::ACCENT_SOFT);
    WidgetKit::pill_clamped(c, mono, shadow + QPointF(8, 20),
                            QStringLiteral("cos Δ = ") + WidgetKit::fmt_amp(m_model.amplitude()), 12,
                            Palette::SUCCESS);

    if (std::abs(qDegreesToRadians(theta_p - theta_in)) > 0.03) {
        WidgetKit::arc(c, o, 0.28 * r, theta_in, theta_p, WidgetKit::with_alpha(Palette::WARNING, 0.9), 1.5,
                       48);
        const double m = -qDegreesToRadians(theta_in + theta_p) / 2.0;
        WidgetKit::text(c, mono, o + (0.28 * r + 12.0) * QPointF(std::cos(m), std::sin(m)) + QPointF(-6, 5),
                        QStringLiteral("Δ"), 13, Palette::WARNING);
    }

    const QPointF handle = o + r * WidgetKit::direction(theta_p);
    WidgetKit::handle(c, handle, 8.0);
    WidgetKit::pill_clamped(c, mono, handle + QPointF(10, -8),
                            QStringLiteral("P1 axis %1°").arg(WidgetKit::round_half_away(theta_p)), 12,
                            Palette::PINK);
    WidgetKit::text_wrapped(c, ThemeBuilder::body(), {8.0, 16.0},
                            QStringLiteral("transmission = shadow² = ") +
                                WidgetKit::fmt_pct(m_model.transmission()),
                            size.width() - 16.0, 13, Palette::TEXT);
    WidgetKit::text_wrapped(c, ThemeBuilder::body(), {8.0, size.height() - 8.0},
                            QStringLiteral("drag the pink handle to turn the polarizer"), size.width() - 16.0,
                            12, Palette::TEXT_MUTED, true);
}
