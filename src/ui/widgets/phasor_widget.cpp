/*
 * Shows the phasor as a canvas drawing beside a plot, with a mode box, a slider and live readouts
 * in a side panel. The slider is the common path for changes of value: dragging the handle and
 * switching the mode both feed it, and its handler stores the value and calls _update(). That
 * recomputes m_values once, then refreshes the labels, the plot and the canvas from it. Painting
 * only reads m_settings and m_values, so both must be current before a repaint is requested.
 */
#include "ui/widgets/phasor_widget.h"

#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/label_placer.h"
#include "ui/widget_kit/pattern_plot.h"
#include "ui/widgets/plot_row.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace PM = PhasorModel;
using namespace WidgetKit;

namespace {

// Lines of a 12 px hint across a canvas `width` wide, as text_wrapped breaks it.
int hint_lines(const QString& s, double width) {
    // The 16 px are the 8 px margins on both sides. Width and font size must match the
    // text_wrapped calls below, or the reserved room differs from the drawn text.
    return int(wrapped_lines(ThemeBuilder::body(), s, width - 16.0, 12).size());
}

constexpr double STEP = 0.01;

const QString DRAG_HINT = QStringLiteral("drag the pink handle");

// The canvas's free room for labels: all but the hint at the top and the drag hint at the foot.
LabelPlacer hint_room(const QString& hint, double width, double height) {
    LabelPlacer room(QSizeF(width, height));
    room.take_lines(16.0, hint_lines(hint, width), 12);
    // Position and final flag repeat those of the drag hint in draw(); change them together.
    room.take_lines(height - 8.0, hint_lines(DRAG_HINT, width), 12, true);
    return room;
}

QString wavelengths(double v) { return fmt_num(v, 2) + QStringLiteral(" λ"); }

QPointF midpoint(QPointF a, QPointF b) { return (a + b) / 2.0; }

} // namespace

PhasorWidget::PhasorWidget(QWidget* parent) : WidgetBase(parent) {}

// build() reads the same two keys and falls back to the same values.
QVariantMap PhasorWidget::defaults() const {
    return {{QStringLiteral("mode"), PM::MODES[0]},
            {QStringLiteral("wavelength_nm"), PM::DEFAULT_WAVELENGTH_NM}};
}

void PhasorWidget::build() {
    m_settings = PM::settings_from(ps(QStringLiteral("mode"), PM::MODES[0]),
                                   pf(QStringLiteral("wavelength_nm"), PM::DEFAULT_WAVELENGTH_NM));
    m_dragging = false;

    // The row takes this widget as its parent, so it lives no longer than the captured `this`.
    // Canvas and plot share the free width 85 to 100.
    auto* row = new PlotRow(
        this, [this](Canvas& canvas, QPainter& c) { draw(canvas, c); },
        [this](Canvas& canvas, const PointerEvent& e) { input(canvas, e); }, 85, 100, PANEL);
    m_canvas = row->canvas();
    m_plot = row->plot();
    // update_plot() sets a fixed y range per mode, so the scale stays put while the value moves.
    m_plot->auto_y = false;
    QWidget* panel = row->panel();

    heading(panel, QStringLiteral("Mode"));
    m_mode = option(panel, PM::MODE_TITLES, PM::mode_index(m_settings.mode));
    m_mode->setObjectName(QStringLiteral("mode"));
    m_slider = slider(panel, PM::slider_caption(m_settings.mode), 0.0, PM::range_top(m_settings.mode), STEP,
                      PM::value(m_settings), wavelengths);
    m_slider->setObjectName(QStringLiteral("value_slider"));
    heading(panel, QStringLiteral("Live values"));
    m_k_line = readout(panel);
    m_k_line->setObjectName(QStringLiteral("k_line"));
    m_phase_line = readout(panel);
    m_phase_line->setObjectName(QStringLiteral("phase_line"));
    m_value_lines = readout(panel);
    m_value_lines->setObjectName(QStringLiteral("value_lines"));
    m_norm_line = readout(panel);
    m_norm_line->setObjectName(QStringLiteral("norm_line"));

    // The handlers are connected only after all controls and labels exist, because _update()
    // writes to every readout.
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The mode must be stored first: set_up_slider() looks up caption, range and value by it.
        // Each mode has its own value, so switching back restores the former one.
        m_settings.mode = PM::mode_at(index);
        set_up_slider();
    });
    connect(m_slider, &Slider::value_changed, this, [this](double v) {
        PM::set_value(m_settings, v);
        _update();
    });
    // The slider got its starting value before its handler was connected, so the first fill is
    // done by hand.
    _update();
}

void PhasorWidget::set_up_slider() {
    m_slider->caption()->setText(PM::slider_caption(m_settings.mode));
    // The range is set before the value is fed: returning to the single mode with s = 2.5 needs
    // the top at 3, not the sum mode's 2.
    m_slider->set_range(0.0, PM::range_top(m_settings.mode), STEP);
    // The raised notification runs the value handler, which updates.
    m_slider->feed(PM::value(m_settings));
}

void PhasorWidget::_update() {
    // This must come first, as the texts, the plot and the next paint all read m_values. It sweeps
    // the whole curve through the engine, so it belongs here and not in draw().
    m_values = PM::compute(m_settings);
    m_k_line->setText(PM::k_line(m_settings));
    m_phase_line->setText(PM::phase_line(m_settings));
    m_value_lines->setText(PM::value_lines(m_settings, m_values));
    m_norm_line->setText(PM::norm_line(m_settings, m_values));
    update_plot();
    m_canvas->update();
}

// Labels, range, series and marker are all replaced on each call, so nothing of the previous mode
// remains after a switch.
void PhasorWidget::update_plot() {
    const PM::Mode mode = m_settings.mode;
    m_plot->x_label = PM::x_caption(mode);
    m_plot->y_label = PM::y_caption(mode);
    m_plot->y_range = {PM::y_bottom(mode), PM::y_top(mode)};
    PatternPlot::PointSet now;
    now.color = Palette::PINK;
    now.radius = 5.0;
    now.xs = {PM::value(m_settings)};
    if (mode == PM::Mode::Single) {
        PatternPlot::Series whole;
        whole.xs = m_values.curve_x;
        whole.ys = m_values.curve_y;
        whole.color = with_alpha(Palette::TEXT_MUTED, 0.6);
        whole.width = 1.0;
        whole.name = QStringLiteral("cos ks");
        // The count lies in 1 … 181 and the curves hold SAMPLES points, so the iterators below
        // stay within them and the travelled part has at least one point.
        const auto n = std::size_t(PM::travelled(m_settings));
        PatternPlot::Series travelled;
        // These copies must be taken before `whole` is moved from.
        travelled.xs.assign(whole.xs.begin(), whole.xs.begin() + std::ptrdiff_t(n));
        travelled.ys.assign(whole.ys.begin(), whole.ys.begin() + std::ptrdiff_t(n));
        travelled.color = Palette::PINK;
        travelled.width = 2.5;
        m_plot->set_series({std::move(whole), std::move(travelled)});
        // The marker uses the exact arrow, not the nearest sample: s = 0.26 falls between the
        // samples at 0.25 and 0.267.
        now.ys = {m_values.arrow.x()};
    } else {
        PatternPlot::Series intensity;
        intensity.xs = m_values.curve_x;
        intensity.ys = m_values.curve_y;
        intensity.color = Palette::ACCENT_SOFT;
        intensity.width = 2.0;
        intensity.name = QStringLiteral("|sum|²");
        m_plot->set_series({std::move(intensity)});
        const QPointF z = m_values.sum();
        // The marker's height follows the intensity: 4 at Δ = 0 and 0 at Δ = 0.5.
        now.ys = {z.x() * z.x() + z.y() * z.y()};
    }
    m_plot->set_points({std::move(now)});
}

void PhasorWidget::input(Canvas& canvas, const PointerEvent& e) {
    if (!e.drags(m_dragging))
        return;
    // The size is the one draw() uses, so pointer and picture share one geometry. With no value,
    // close to the pivot, the slider stays as it is.
    if (const auto v = PM::wind(e.pos, canvas.size(), m_settings))
        m_slider->feed(*v);
}

void PhasorWidget::draw(Canvas& canvas, QPainter& c) const {
    const QSizeF size = canvas.size();
    const PM::Geometry g = PM::geometry(size, m_settings.mode);
    const QPointF o = g.origin;
    const double u = g.unit;
    // The axes reach 10 px past the largest circle, whose radius is u in the single mode and 2u in
    // the sum mode.
    const double m = m_settings.mode == PM::Mode::Sum ? 2.0 : 1.0;
    const QColor axes = with_alpha(Palette::TEXT_DIM, 0.4);
    line(c, o - QPointF(m * u + 10.0, 0), o + QPointF(m * u + 10.0, 0), axes, 1.0);
    line(c, o - QPointF(0, m * u + 10.0), o + QPointF(0, m * u + 10.0), axes, 1.0);
    const QFont body = ThemeBuilder::body();
    text(c, body, o + QPointF(m * u - 14.0, 16.0), QStringLiteral("real"), 12, Palette::TEXT_DIM);
    text_right(c, body, o + QPointF(-6.0, -m * u + 4.0), QStringLiteral("imaginary"), 12, Palette::TEXT_DIM);
    circle(c, o, u, with_alpha(Palette::ACCENT_SOFT, 0.35), 1.0, 96);
    if (m_settings.mode == PM::Mode::Single)
        draw_single(c, g, size.width());
    else
        draw_sum(c, g, size.width());
    text_wrapped(c, body, {8.0, size.height() - 8.0}, DRAG_HINT, size.width() - 16.0, 12, Palette::TEXT_MUTED,
                 true);
}

// Draws the arrow with its angle arc and its projection on the real axis, then places the labels
// in the room left over.
void PhasorWidget::draw_single(QPainter& c, const PM::Geometry& g, double width) const {
    const QPointF o = g.origin;
    const double u = g.unit;
    const QPointF z = m_values.arrow;
    const QPointF tip = g.to_px(z);
    // Whole turns are dropped so that the arc shows only the angle within the current one: s =
    // 1.25 draws 90°.
    const double turned = wrap(PM::phase(m_settings), 2.0 * std::numbers::pi);
    arc(c, o, 0.3 * u, 0.0, turned * 180.0 / std::numbers::pi, with_alpha(Palette::WARNING, 0.9), 1.5, 64);
    // The foot lies below or above the tip on the real axis, so the line from the origin to it has
    // the length |cos ks|, in the pink of the plot's travelled curve.
    const QPointF foot(tip.x(), o.y());
    dashed(c, tip, foot, with_alpha(Palette::PINK, 0.7), 1.2, 4.0);
    line(c, o, foot, Palette::PINK, 3.0);
    arrow(c, o, tip, Palette::ACCENT_SOFT, 3.5, 13.0);
    handle(c, tip, 8.0);
    const QFont mono = ThemeBuilder::mono();
    const QString hint = QStringLiteral("one wavelength of travel = one full turn");
    LabelPlacer room = hint_room(hint, width, m_canvas->height());
    // The arrow's width and head size repeat the values it was drawn with, so that labels keep
    // clear of its real outline.
    room.take_arrow(o, tip, 3.5, 13.0);
    // The square leaves 1 px around the handle's radius of 8.
    room.take(QRectF(tip - QPointF(9, 9), QSizeF(18, 18)));
    // Below about 3° the arc is too short to carry a label.
    if (turned > 0.05)
        text(c, mono,
             room.place_near(mono, QStringLiteral("ks"), 13, o + QPointF(0.3 * u + 6.0, -0.09 * u),
                             o + 0.3 * u * direction(turned * 90.0 / std::numbers::pi)),
             QStringLiteral("ks"), 13, Palette::WARNING);
    pill_clamped(c, mono,
                 room.place_near(mono, QStringLiteral("e^{iks}"), 14, tip + QPointF(12, -8), tip, true),
                 QStringLiteral("e^{iks}"), 14, Palette::TEXT);
    // The first choice lies across the real axis from the arrow: below it while the imaginary part
    // is zero or positive, above it otherwise.
    const QPointF cos_at(tip.x() - 30.0, z.y() >= 0.0 ? o.y() + 20.0 : o.y() - 10.0);
    const QString cos_text = QStringLiteral("cos ks = ") + fmt_amp(z.x());
    pill_clamped(c, mono, room.place_near(mono, cos_text, 12, cos_at, foot, true), cos_text, 12,
                 Palette::PINK);
    text_wrapped(c, ThemeBuilder::body(), {8.0, 16.0}, hint, width - 16.0, 12, Palette::TEXT_MUTED);
}

// Chains the two path arrows and draws their sum from the origin to the end of the chain.
void PhasorWidget::draw_sum(QPainter& c, const PM::Geometry& g, double width) const {
    const QPointF o = g.origin;
    const double u = g.unit;
    const QPointF tip_a = g.to_px(m_values.path_a);
    const QPointF b = m_values.path_b;
    // Arrow b starts at tip_a, so only its scaled, y-flipped offset is added; to_px would add the
    // origin again. The result is the pixel position of the sum.
    const QPointF tip_b = tip_a + u * QPointF(b.x(), -b.y());
    // Two unit arrows can reach no further than 2u, so this circle bounds the sum.
    circle(c, o, 2.0 * u, with_alpha(Palette::ACCENT_SOFT, 0.15), 1.0, 128);
    arrow(c, o, tip_a, Palette::ACCENT_SOFT, 3.0, 12.0);
    arrow(c, tip_a, tip_b, Palette::PINK, 3.0, 12.0);
    arrow(c, o, tip_b, Palette::SUCCESS, 4.0, 14.0);
    // The handle sits on the tip of b and circles tip_a, the pivot from which wind() measures the
    // angle.
    handle(c, tip_b, 8.0);
    const QFont mono = ThemeBuilder::mono();
    const QString hint = QStringLiteral("arrows add tip-to-tail; the result's length² is the intensity");
    LabelPlacer room = hint_room(hint, width, m_canvas->height());
    // All three arrows and the handle are reserved before the first label is placed; a later
    // reservation could not move a label already drawn.
    room.take_arrow(o, tip_a, 3.0, 12.0);
    room.take_arrow(tip_a, tip_b, 3.0, 12.0);
    room.take_arrow(o, tip_b, 4.0, 14.0);
    room.take(QRectF(tip_b - QPointF(9, 9), QSizeF(18, 18)));
    const auto pill_near = [&](const QString& s, QPointF first, QPointF anchor, const QColor& color) {
        pill_clamped(c, mono, room.place_near(mono, s, 13, first, anchor, true), s, 13, color);
    };
    pill_near(QStringLiteral("sum"), tip_b + QPointF(12, -8), tip_b, Palette::SUCCESS);
    // Each path label is anchored to the middle of its own arrow and so follows it as b turns.
    pill_near(QStringLiteral("e^{ika}"), midpoint(o, tip_a) + QPointF(-26, -10), midpoint(o, tip_a),
              Palette::ACCENT_SOFT);
    pill_near(QStringLiteral("e^{ikb}"), midpoint(tip_a, tip_b) + QPointF(-26, 24), midpoint(tip_a, tip_b),
              Palette::PINK);
    text_wrapped(c, ThemeBuilder::body(), {8.0, 16.0}, hint, width - 16.0, 12, Palette::TEXT_MUTED);
}
