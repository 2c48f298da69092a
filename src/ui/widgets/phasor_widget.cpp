#include "ui/widgets/phasor_widget.h"

#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widgets/canvas.h"
#include "ui/widgets/kit_controls.h"
#include "ui/widgets/kit_drawing.h"
#include "ui/widgets/kit_slider.h"
#include "ui/widgets/pattern_plot.h"
#include "ui/widgets/plot_row.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr double STEP = 0.01;

QString wavelengths(double v) { return QString::asprintf("%.2f λ", v); }

QPointF midpoint(QPointF a, QPointF b) { return (a + b) / 2.0; }

} // namespace

PhasorWidget::PhasorWidget(QWidget* parent) : WidgetBase(parent) {}

QVariantMap PhasorWidget::defaults() const {
    return {{QStringLiteral("mode"), PhasorModel::MODES[0]},
            {QStringLiteral("wavelength_nm"), PhasorModel::DEFAULT_WAVELENGTH_NM}};
}

void PhasorWidget::build() {
    m_model.set_params(ps(QStringLiteral("mode"), PhasorModel::MODES[0]),
                       pf(QStringLiteral("wavelength_nm"), PhasorModel::DEFAULT_WAVELENGTH_NM));
    m_dragging = false;

    auto* row = new PlotRow(
        this, [this](WidgetKit::Canvas& canvas, QPainter& c) { draw(canvas, c); },
        [this](WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& e) { input(canvas, e); }, 85, 100,
        PANEL);
    m_canvas = row->canvas();
    m_plot = row->plot();
    m_plot->auto_y = false;
    QWidget* panel = row->panel();

    WidgetKit::heading(panel, QStringLiteral("Mode"));
    m_mode = WidgetKit::option(panel, PhasorModel::MODE_TITLES, m_model.mode_index());
    m_mode->setObjectName(QStringLiteral("mode"));
    m_slider = WidgetKit::slider(panel, m_model.slider_caption(), 0.0, m_model.range_top(), STEP,
                                 m_model.value(), wavelengths);
    m_slider->setObjectName(QStringLiteral("value_slider"));
    WidgetKit::heading(panel, QStringLiteral("Live values"));
    m_k_line = WidgetKit::readout(panel);
    m_k_line->setObjectName(QStringLiteral("k_line"));
    m_phase_line = WidgetKit::readout(panel);
    m_phase_line->setObjectName(QStringLiteral("phase_line"));
    m_value_lines = WidgetKit::readout(panel);
    m_value_lines->setObjectName(QStringLiteral("value_lines"));
    m_norm_line = WidgetKit::readout(panel);
    m_norm_line->setObjectName(QStringLiteral("norm_line"));

    connect(m_mode, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.set_mode(index == 1 ? PhasorModel::Mode::Sum : PhasorModel::Mode::Single);
        set_up_slider();
    });
    connect(m_slider, &WidgetKit::Slider::value_changed, this, [this](double v) {
        m_model.set_value(v);
        _update();
    });
    _update();
}

void PhasorWidget::set_up_slider() {
    m_slider->caption()->setText(m_model.slider_caption());
    m_slider->set_range(0.0, m_model.range_top(), STEP);
    // The raised notification runs the value handler, which updates.
    m_slider->feed(m_model.value());
}

void PhasorWidget::_update() {
    m_model.update();
    m_k_line->setText(m_model.k_line());
    m_phase_line->setText(m_model.phase_line());
    m_value_lines->setText(m_model.value_lines());
    m_norm_line->setText(m_model.norm_line());
    update_plot();
    m_canvas->update();
}

void PhasorWidget::update_plot() {
    m_plot->x_label = m_model.x_caption();
    m_plot->y_label = m_model.y_caption();
    m_plot->y_range = {m_model.y_bottom(), m_model.y_top()};
    PatternPlot::PointSet now;
    now.color = Palette::PINK;
    now.radius = 5.0;
    now.xs = {m_model.value()};
    if (m_model.mode() == PhasorModel::Mode::Single) {
        PatternPlot::Series whole;
        whole.xs = m_model.curve_x();
        whole.ys = m_model.curve_y();
        whole.color = WidgetKit::with_alpha(Palette::TEXT_MUTED, 0.6);
        whole.width = 1.0;
        whole.name = QStringLiteral("cos ks");
        const auto n = std::size_t(m_model.travelled());
        PatternPlot::Series travelled;
        travelled.xs.assign(whole.xs.begin(), whole.xs.begin() + std::ptrdiff_t(n));
        travelled.ys.assign(whole.ys.begin(), whole.ys.begin() + std::ptrdiff_t(n));
        travelled.color = Palette::PINK;
        travelled.width = 2.5;
        m_plot->set_series({std::move(whole), std::move(travelled)});
        now.ys = {m_model.arrow().x()};
    } else {
        PatternPlot::Series intensity;
        intensity.xs = m_model.curve_x();
        intensity.ys = m_model.curve_y();
        intensity.color = Palette::ACCENT_SOFT;
        intensity.width = 2.0;
        intensity.name = QStringLiteral("|sum|²");
        m_plot->set_series({std::move(intensity)});
        const QPointF z = m_model.sum();
        now.ys = {z.x() * z.x() + z.y() * z.y()};
    }
    m_plot->set_points({std::move(now)});
}

void PhasorWidget::input(WidgetKit::Canvas& canvas, const WidgetKit::PointerEvent& e) {
    if (!e.drags(m_dragging))
        return;
    if (const auto v = m_model.wind(e.pos, canvas.size()))
        m_slider->feed(*v);
}

void PhasorWidget::draw(WidgetKit::Canvas& canvas, QPainter& c) const {
    const QSizeF size = canvas.size();
    const PhasorModel::Geometry g = m_model.geometry(size);
    const QPointF o = g.origin;
    const double u = g.unit;
    const double m = m_model.mode() == PhasorModel::Mode::Sum ? 2.0 : 1.0;
    const QColor axes = WidgetKit::with_alpha(Palette::TEXT_DIM, 0.4);
    WidgetKit::line(c, o - QPointF(m * u + 10.0, 0), o + QPointF(m * u + 10.0, 0), axes, 1.0);
    WidgetKit::line(c, o - QPointF(0, m * u + 10.0), o + QPointF(0, m * u + 10.0), axes, 1.0);
    const QFont body = ThemeBuilder::body();
    WidgetKit::text(c, body, o + QPointF(m * u - 14.0, 16.0), QStringLiteral("real"), 12, Palette::TEXT_DIM);
    WidgetKit::text_right(c, body, o + QPointF(-6.0, -m * u + 4.0), QStringLiteral("imaginary"), 12,
                          Palette::TEXT_DIM);
    WidgetKit::circle(c, o, u, WidgetKit::with_alpha(Palette::ACCENT_SOFT, 0.35), 1.0, 96);
    if (m_model.mode() == PhasorModel::Mode::Single)
        draw_single(c, g, size.width());
    else
        draw_sum(c, g, size.width());
    WidgetKit::text_wrapped(c, body, {8.0, size.height() - 8.0}, QStringLiteral("drag the pink handle"),
                            size.width() - 16.0, 12, Palette::TEXT_MUTED, true);
}

void PhasorWidget::draw_single(QPainter& c, const PhasorModel::Geometry& g, double width) const {
    const QPointF o = g.origin;
    const double u = g.unit;
    const QPointF z = m_model.arrow();
    const QPointF tip = g.to_px(z);
    const double turned = WidgetKit::wrap(m_model.phase(), 2.0 * std::numbers::pi);
    WidgetKit::arc(c, o, 0.3 * u, 0.0, turned * 180.0 / std::numbers::pi,
                   WidgetKit::with_alpha(Palette::WARNING, 0.9), 1.5, 64);
    const QPointF foot(tip.x(), o.y());
    WidgetKit::dashed(c, tip, foot, WidgetKit::with_alpha(Palette::PINK, 0.7), 1.2, 4.0);
    WidgetKit::line(c, o, foot, Palette::PINK, 3.0);
    WidgetKit::arrow(c, o, tip, Palette::ACCENT_SOFT, 3.5, 13.0);
    WidgetKit::handle(c, tip, 8.0);
    const QFont mono = ThemeBuilder::mono();
    WidgetKit::pill_clamped(c, mono, tip + QPointF(12, -8), QStringLiteral("e^{iks}"), 14, Palette::TEXT);
    const QPointF cos_at(tip.x() - 30.0, z.y() >= 0.0 ? o.y() + 20.0 : o.y() - 10.0);
    WidgetKit::pill_clamped(c, mono, cos_at, QStringLiteral("cos ks = ") + WidgetKit::fmt_amp(z.x()), 12,
                            Palette::PINK);
    if (turned > 0.05)
        WidgetKit::text(c, mono, o + QPointF(0.3 * u + 6.0, -0.09 * u), QStringLiteral("ks"), 13,
                        Palette::WARNING);
    WidgetKit::text_wrapped(c, ThemeBuilder::body(), {8.0, 16.0},
                            QStringLiteral("one wavelength of travel = one full turn"), width - 16.0, 12,
                            Palette::TEXT_MUTED);
}

void PhasorWidget::draw_sum(QPainter& c, const PhasorModel::Geometry& g, double width) const {
    const QPointF o = g.origin;
    const double u = g.unit;
    const QPointF tip_a = g.to_px(m_model.path_a());
    const QPointF b = m_model.path_b();
    const QPointF tip_b = tip_a + u * QPointF(b.x(), -b.y());
    WidgetKit::circle(c, o, 2.0 * u, WidgetKit::with_alpha(Palette::ACCENT_SOFT, 0.15), 1.0, 128);
    WidgetKit::arrow(c, o, tip_a, Palette::ACCENT_SOFT, 3.0, 12.0);
    WidgetKit::arrow(c, tip_a, tip_b, Palette::PINK, 3.0, 12.0);
    WidgetKit::arrow(c, o, tip_b, Palette::SUCCESS, 4.0, 14.0);
    WidgetKit::handle(c, tip_b, 8.0);
    const QFont mono = ThemeBuilder::mono();
    WidgetKit::pill_clamped(c, mono, midpoint(o, tip_a) + QPointF(-26, -10), QStringLiteral("e^{ika}"), 13,
                            Palette::ACCENT_SOFT);
    WidgetKit::pill_clamped(c, mono, midpoint(tip_a, tip_b) + QPointF(-26, 24), QStringLiteral("e^{ikb}"), 13,
                            Palette::PINK);
    WidgetKit::pill_clamped(c, mono, tip_b + QPointF(12, -8), QStringLiteral("sum"), 13, Palette::SUCCESS);
    WidgetKit::text_wrapped(c, ThemeBuilder::body(), {8.0, 16.0},
                            QStringLiteral("arrows add tip-to-tail; the result's length² is the intensity"),
                            width - 16.0, 12, Palette::TEXT_MUTED);
}
