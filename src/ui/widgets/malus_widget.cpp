/*
 * Links two angle sliders, a drawing with a draggable axis and a transmission plot to one pair of
 * angles. A slider change stores its angle and calls _update, which runs the model once, keeps the
 * result in m_values and refreshes the readouts, the plot and the canvas. Dragging on the canvas
 * goes through the polarizer slider and so takes the same path. Painting reads m_values and the
 * two angles without running the engine, so these must be set together before a repaint.
 */
#include "ui/widgets/malus_widget.h"

#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/label_placer.h"
#include "ui/widget_kit/pattern_plot.h"
#include "ui/widgets/plot_row.h"

#include <QLabel>
#include <QtMath>
#include <QPainter>

#include <cmath>

namespace MM = MalusModel;
using namespace WidgetKit;

namespace {

constexpr double DISC_SCALE = 0.92;
// 0.92² is about 0.846, so the hatch chords end on the rim of the disc. Change it together with
// DISC_SCALE.
constexpr double HATCH_SPAN = 0.846; // hatch chords span a circle of radius √0.846·R

} // namespace

MalusWidget::MalusWidget(QWidget* parent) : WidgetBase(parent) {}

QVariantMap MalusWidget::defaults() const {
    return {{QStringLiteral("input_angle"), MM::DEFAULT_INPUT_ANGLE},
            {QStringLiteral("polarizer_angle"), MM::DEFAULT_POLARIZER_ANGLE}};
}

void MalusWidget::build() {
    m_theta_in =
        MM::angle_from(pf(QStringLiteral("input_angle"), MM::DEFAULT_INPUT_ANGLE), MM::DEFAULT_INPUT_ANGLE);
    m_theta_p = MM::angle_from(pf(QStringLiteral("polarizer_angle"), MM::DEFAULT_POLARIZER_ANGLE),
                               MM::DEFAULT_POLARIZER_ANGLE);
    // A rebuild in the middle of a drag must not leave the new canvas believing that the drag goes
    // on.
    m_dragging = false;

    auto* row = new PlotRow(
        this, [this](Canvas& canvas, QPainter& c) { draw(canvas, c); },
        [this](Canvas& canvas, const PointerEvent& e) { input(canvas, e); }, 125, 100, PANEL);
    m_canvas = row->canvas();
    m_plot = row->plot();
    // Both axes are fixed, so the curve shifts sideways with θ_in while the scale stands still.
    // The top of 1.08 leaves a margin above full transmission.
    m_plot->auto_x = false;
    m_plot->auto_y = false;
    m_plot->x_range = {0.0, 180.0};
    m_plot->x_steps = PatternPlot::TickSteps::Degrees;
    m_plot->y_range = {0.0, 1.08};
    m_plot->x_label = QStringLiteral("polarizer angle θ_P (°)");
    m_plot->y_label = QStringLiteral("transmission");
    QWidget* panel = row->panel();

    heading(panel, QStringLiteral("Angles"));
    m_input =
        slider(panel, QStringLiteral("incoming polarization θ_in"), 0.0, 180.0, 1.0, m_theta_in, fmt_deg);
    m_input->setObjectName(QStringLiteral("input_slider"));
    m_polarizer = slider(panel, QStringLiteral("polarizer axis θ_P"), 0.0, 180.0, 1.0, m_theta_p, fmt_deg);
    m_polarizer->setObjectName(QStringLiteral("polarizer_slider"));
    heading(panel, QStringLiteral("Malus's law"));
    m_delta = readout(panel);
    m_delta->setObjectName(QStringLiteral("delta"));
    m_amplitude = readout(panel);
    m_amplitude->setObjectName(QStringLiteral("amplitude"));
    m_transmission = readout(panel);
    m_transmission->setObjectName(QStringLiteral("transmission"));
    m_ket = ket_label(panel, {}, 14);
    m_ket->setObjectName(QStringLiteral("ket"));

    // The handlers are connected after the readouts exist, because _update writes to all of them.
    connect(m_input, &Slider::value_changed, this, [this](double v) {
        m_theta_in = v;
        _update();
    });
    connect(m_polarizer, &Slider::value_changed, this, [this](double v) {
        m_theta_p = v;
        _update();
    });
    _update();
}

void MalusWidget::_update() {
    // The model runs first: the texts, the plot and the later repaint all read m_values.
    m_values = MM::compute(m_theta_in, m_theta_p);
    m_delta->setText(MM::delta_text(m_theta_in, m_theta_p));
    m_amplitude->setText(MM::amplitude_text(m_values));
    m_transmission->setText(MM::transmission_text(m_values));
    m_ket->setText(MM::ket_line(m_values));
    PatternPlot::Series curve;
    curve.xs = m_values.curve_x;
    curve.ys = m_values.curve_y;
    curve.color = Palette::ACCENT_SOFT;
    curve.width = 2.0;
    curve.name = QStringLiteral("cos²(θ_P − θ_in)");
    m_plot->set_series({std::move(curve)});
    PatternPlot::PointSet now;
    // Marks the current setting on the curve. With θ_in = 45° and θ_P = 0° it sits at (0, 0.5).
    now.xs = {m_theta_p};
    now.ys = {m_values.transmission};
    now.color = Palette::PINK;
    now.radius = 5.5;
    m_plot->set_points({std::move(now)});
    m_canvas->update();
}

void MalusWidget::input(Canvas& canvas, const PointerEvent& e) {
    if (!e.drags(m_dragging))
        return;
    // No angle comes back when the pointer gives no usable direction, and the polarizer then stays
    // where it is. The slider gets the new angle instead of m_theta_p, so that slider, readouts
    // and drawing cannot drift apart.
    if (const auto angle = MM::drag_angle(e.pos, canvas.size()))
        m_polarizer->feed(*angle);
}

// Paints from back to front: axes, circle and polarizer first, then the arrows, then the labels.
void MalusWidget::draw(Canvas& canvas, QPainter& c) const {
    const QSizeF size = canvas.size();
    const auto g = MM::geometry(size, m_theta_p);
    const QPointF o = g.centre;
    const double r = g.radius;
    const QColor axes = with_alpha(Palette::TEXT_DIM, 0.25);
    line(c, o - QPointF(r, 0), o + QPointF(r, 0), axes, 1.0);
    line(c, o - QPointF(0, r), o + QPointF(0, r), axes, 1.0);
    circle(c, o, r, with_alpha(Palette::ACCENT_SOFT, 0.18), 1.0, 96);
    draw_polarizer(c, o, r);

    const QPointF tip = o + r * direction(m_theta_in);
    // The amplitude is signed, so a negative one puts the shadow on the far side of the centre. It
    // is then still the foot of the perpendicular from the tip to the axis, and the dashed line
    // meets the axis at a right angle.
    const QPointF shadow = o + m_values.amplitude * r * direction(m_theta_p);
    dashed(c, tip, shadow, with_alpha(Palette::WARNING, 0.9), 1.5, 5.0);
    arrow(c, o, tip, Palette::ACCENT_SOFT, 3.0, 12.0);
    arrow(c, o, shadow, Palette::SUCCESS, 4.5, 13.0);
    draw_labels(c, o, r, size);
}

// u runs along the polarizer axis and n across it, so the hatching turns with the axis.
void MalusWidget::draw_polarizer(QPainter& c, QPointF o, double r) const {
    const QPointF u = direction(m_theta_p);
    const QPointF n(-u.y(), u.x());
    disc(c, o, DISC_SCALE * r, with_alpha(Palette::POLARIZER, 0.1));
    const QColor hatch = with_alpha(Palette::POLARIZER, 0.25);
    // The chords lie a fifth of the disc radius apart. The middle one is left out because the
    // solid axis line is drawn there, and ±5 would have almost no length.
    for (int k = -4; k <= 4; ++k) {
        if (k == 0)
            continue;
        const double offset = k * DISC_SCALE * r / 5.0;
        // Half the chord length by Pythagoras. For r = 100 and k = 4 the offset is 73.6, so half
        // is √(8460 - 5417), about 55. The lower bound of 0 guards the root against rounding.
        const double half = std::sqrt(std::max(0.0, HATCH_SPAN * r * r - offset * offset));
        const QPointF mid = o + offset * n;
        line(c, mid - half * u, mid + half * u, hatch, 1.0);
    }
    line(c, o - r * u, o + r * u, Palette::POLARIZER, 3.0);
}

void MalusWidget::draw_labels(QPainter& c, QPointF o, double r, QSizeF size) const {
    const QFont mono = ThemeBuilder::mono();
    const QFont symbol = ThemeBuilder::symbol();
    const QFont body = ThemeBuilder::body();
    const double theta_in = m_theta_in;
    const double theta_p = m_theta_p;
    const QPointF dir_in = direction(theta_in);
    const QPointF tip = o + r * dir_in;
    const QPointF shadow = o + m_values.amplitude * r * direction(theta_p);
    const QPointF axis_handle = o + r * direction(theta_p);

    // The texts along the edges first; the labels inside find room around what is drawn.
    LabelPlacer room(size);
    const QString top = QStringLiteral("transmission = shadow² = ") + fmt_pct(m_values.transmission);
    const QString hint = QStringLiteral("drag the pink handle to turn the polarizer");
    // The lines are counted after wrapping, so a narrow canvas reserves every line the text will
    // need. Width and text size must match the text_wrapped calls at the end.
    room.take_lines(16.0, int(wrapped_lines(body, top, size.width() - 16.0, 13).size()), 13);
    room.take_lines(size.height() - 8.0, int(wrapped_lines(body, hint, size.width() - 16.0, 12).size()), 12,
                    true);
    // The arrow sizes repeat those in draw; if they differ, labels may be placed over an arrow.
    room.take_arrow(o, tip, 3.0, 12.0);
    room.take_arrow(o, shadow, 4.5, 13.0);
    // A square of 18 px around the handle of radius 8 leaves 1 px free on each side.
    room.take(QRectF(axis_handle - QPointF(9, 9), QSizeF(18, 18)));

    const QString h_ket = QStringLiteral("|↔⟩"), v_ket = QStringLiteral("|↕⟩");
    const double h_width = text_size(symbol, h_ket, 14).width();
    // The first candidates lie to the right of the circle; the last two are pulled in by the
    // text's width, so that the ket ends at the circle's edge.
    text(c, symbol,
         room.place(symbol, h_ket, 14,
                    {o + QPointF(r + 4.0, 5.0), o + QPointF(r + 4.0, 20.0), o + QPointF(r + 4.0, -8.0),
                     o + QPointF(r - h_width, 20.0), o + QPointF(r - h_width, -8.0)}),
         h_ket, 14, Palette::TEXT_DIM);
    const double v_width = text_size(symbol, v_ket, 14).width();
    text(c, symbol,
         room.place(symbol, v_ket, 14,
                    {o - QPointF(v_width / 2.0, r + 6.0), o + QPointF(8.0, -r + 4.0),
                     o - QPointF(v_width + 8.0, r - 4.0), o + QPointF(8.0, -r + 18.0)}),
         v_ket, 14, Palette::TEXT_DIM);

    // Below 0.03 rad, about 1.7°, the arc would be too short to see: a difference of 1° draws
    // none, 2° does.
    if (std::abs(qDegreesToRadians(theta_p - theta_in)) > 0.03) {
        arc(c, o, 0.28 * r, theta_in, theta_p, with_alpha(Palette::WARNING, 0.9), 1.5, 48);
        // The middle of the arc, negated because y grows downwards on the canvas. For 45° and 0°
        // the mean is 22.5°, so u is about (0.92, -0.38), pointing up and to the right.
        const double m = -qDegreesToRadians(theta_in + theta_p) / 2.0;
        const QPointF u(std::cos(m), std::sin(m));
        std::vector<QPointF> along;
        // Distances beyond the arc at which the Δ may stand; 0 puts it on the arc itself. The
        // small shift roughly centres the sign on its point.
        for (const double out : {12.0, 22.0, 34.0, 0.0, 48.0})
            along.push_back(o + (0.28 * r + out) * u + QPointF(-6, 5));
        text(c, mono, room.place(mono, QStringLiteral("Δ"), 13, along), QStringLiteral("Δ"), 13,
             Palette::WARNING);
    }

    const QString axis = QStringLiteral("P1 axis %1°").arg(NumberFormat::round_half_away(theta_p));
    const QString in = QStringLiteral("in θ_in");
    const QString amp = QStringLiteral("cos Δ = ") + fmt_amp(m_values.amplitude);
    pill_clamped(c, mono, room.place_near(mono, axis, 12, axis_handle + QPointF(10, -8), axis_handle, true),
                 axis, 12, Palette::PINK);
    // An arrow that points left gets its label to the left of the tip, so that the text does not
    // run back over the arrow.
    pill_clamped(c, mono,
                 room.place_near(mono, in, 12, tip + (dir_in.x() >= 0.0 ? QPointF(8, -6) : QPointF(-70, -6)),
                                 tip, true),
                 in, 12, Palette::ACCENT_SOFT);
    pill_clamped(c, mono, room.place_near(mono, amp, 12, shadow + QPointF(8, 20), shadow, true), amp, 12,
                 Palette::SUCCESS);

    // Drawn after the labels, so the handle stays visible where one of them comes close.
    handle(c, axis_handle, 8.0);
    text_wrapped(c, body, {8.0, 16.0}, top, size.width() - 16.0, 13, Palette::TEXT);
    text_wrapped(c, body, {8.0, size.height() - 8.0}, hint, size.width() - 16.0, 12, Palette::TEXT_MUTED,
                 true);
}
