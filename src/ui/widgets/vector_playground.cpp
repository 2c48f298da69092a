/*
 * Lets the user turn a unit state vector with a slider or by dragging on the canvas, and shows its
 * amplitudes, probabilities and components. The slider's handler sets m_theta and calls _update(),
 * which recomputes m_values, rewrites the texts and schedules a repaint; a drag is turned into an
 * angle and fed to that same slider. draw() shares one LabelPlacer among its helpers: arrows and
 * captions reserve their space in it, so the order of the helpers decides which labels get first
 * choice. input() and draw() must derive the same zoom and geometry, or the pointer would not
 * match the picture.
 */
#include "ui/widgets/vector_playground.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/label_placer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace VP = VectorPlaygroundModel;
using namespace WidgetKit;

VectorPlayground::VectorPlayground(QWidget* parent) : WidgetBase(parent) {}

QVariantMap VectorPlayground::defaults() const {
    return {{"labels", QStringList(VP::DEFAULT_LABELS)},
            {"angle", VP::DEFAULT_ANGLE},
            {"mode", VP::MODES.first()},
            {"show_probabilities", true}};
}

void VectorPlayground::build() {
    // The drawing code indexes labels 0 and 1 directly and so depends on this step yielding at
    // least two.
    m_labels = VP::labels_from(to_strings(params.value("labels"), VP::DEFAULT_LABELS));
    m_theta = VP::angle_from(pf("angle", VP::DEFAULT_ANGLE));
    m_mode = VP::mode_from(ps("mode", VP::MODES.first()));
    m_show_probabilities = pb("show_probabilities", true);
    // A rebuild makes a new canvas, so a drag begun on the old one must not go on without a new
    // press.
    m_dragging = false;

    const Columns columns = split(WidgetKit::PANEL_WIDTH, STACK_BELOW);
    m_canvas = new Canvas([this](Canvas& canvas, QPainter& c) { draw(canvas, c); },
                          [this](Canvas& canvas, const PointerEvent& e) { input(canvas, e); }, columns.left);
    m_canvas->setObjectName("canvas");
    columns.left->layout()->addWidget(m_canvas);

    QWidget* panel = columns.panel;
    heading(panel, "What to show");
    // The combo box works by position, so MODE_TITLES has to keep the order of MODES.
    QComboBox* mode = option(panel, VP::MODE_TITLES, int(VP::MODES.indexOf(m_mode)));
    mode->setObjectName("mode");
    connect(mode, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index outside the list, such as the -1 of an empty selection, falls back to the first
        // mode.
        m_mode = VP::MODES.value(i, VP::MODES.first());
        _update();
    });
    m_angle = slider(panel, "angle θ", 0.0, 360.0, 1.0, m_theta, fmt_deg);
    m_angle->setObjectName("angle");
    // After build() this handler is the one place that changes m_theta.
    connect(m_angle, &Slider::value_changed, this, [this](double v) {
        m_theta = v;
        _update();
    });
    m_squares = check(panel, "probabilities as squares", m_show_probabilities);
    m_squares->setObjectName("show_probabilities");
    connect(m_squares, &QCheckBox::toggled, this, [this](bool on) {
        m_show_probabilities = on;
        _update();
    });
    // build() can run again on the same widget; the unique connection stops the slot from being
    // attached twice. It needs a member function, since Qt cannot compare lambdas for this.
    connect(this, &WidgetBase::resized, this, &VectorPlayground::fit_panel_contents, Qt::UniqueConnection);
    // Called once by hand, so that the box is fitted without waiting for the first resize.
    fit_panel_contents();
    heading(panel, "Live values");
    m_amplitudes = readout(panel);
    m_amplitudes->setObjectName("amplitudes");
    m_length = readout(panel);
    m_length->setObjectName("length");
    m_probabilities = readout(panel);
    m_probabilities->setObjectName("probabilities");
    m_ket = ket_label(panel, {}, 15);
    m_ket->setObjectName("ket");
    KitExtras::end_panel(panel);
    // Must follow the creation of every label, of the squares box and of the canvas, all of which
    // _update() uses.
    _update();
}

void VectorPlayground::fit_panel_contents() {
    if (panel())
        KitExtras::fit_check(m_squares, panel()->minimumWidth());
}

void VectorPlayground::_update() {
    m_values = VP::compute(m_labels, m_theta);
    m_amplitudes->setText(VP::amplitude_text(m_values));
    m_length->setText(VP::length_text(m_values));
    m_probabilities->setText(VP::probability_text(m_labels, m_values));
    m_ket->setText(VP::ket_line(m_mode, m_values));
    // The box is hidden in "unit" mode, where draw() shows no components for the squares to stand
    // on.
    m_squares->setVisible(m_mode != "unit");
    m_canvas->update();
}

void VectorPlayground::input(Canvas& canvas, const PointerEvent& e) {
    // A press anywhere on the canvas starts a drag, not only one on the handle. The code then
    // carries on, so the press itself already turns the vector to the pointer.
    if (e.kind == PointerEvent::Kind::Press && e.primary)
        m_dragging = true;
    else if (e.primary_release())
        m_dragging = false;
    // A release ends the gesture without moving the vector, and moves without a press are ignored.
    if (!m_dragging || e.kind == PointerEvent::Kind::Release)
        return;
    // Repeats the zoom and geometry of draw(). Dividing by the factor undoes the painter's
    // scaling: at a factor of 0.5, a pointer at (100, 80) means the point (200, 160) in the
    // drawing.
    const KitExtras::Zoom zoom = KitExtras::zoom_to_fit(canvas.size(), VP::MIN_DRAWING_WIDTH);
    const VP::Geometry g = VP::geometry(zoom.size, m_values.c_a, m_values.c_b);
    // When the pointer gives no angle, the present one stays. The result goes to the slider
    // instead of straight into m_theta, so that slider, texts and drawing follow one value.
    if (const auto angle = VP::pointer_angle(e.pos / zoom.factor, g.origin))
        m_angle->feed(*angle);
}

void VectorPlayground::draw(Canvas& canvas, QPainter& c) const {
    const KitExtras::Zoom zoom = KitExtras::zoom_to_fit(canvas.size(), VP::MIN_DRAWING_WIDTH);
    c.scale(zoom.factor, zoom.factor);
    const VP::Geometry g = VP::geometry(zoom.size, m_values.c_a, m_values.c_b);
    // Labels find room around the arrows and the two lines of text along the bottom.
    LabelPlacer room(zoom.size);
    // The state arrow is painted last but reserved first, so that no other label settles on it.
    // The two sizes repeat those used in draw_state() and should change with them.
    room.take_arrow(g.origin, g.tip, 3.5, 13.0);
    // Covers the footer's baseline 8 px above the bottom and the hint's raised one at 26 px,
    // including the height of the text.
    room.take(QRectF(0, zoom.size.height() - 40, zoom.size.width(), 40));
    draw_axes(c, g, room);
    if (m_mode == "basis_change")
        draw_basis_change(c, g, zoom.size, room);
    else if (m_mode != "unit")
        draw_components(c, g, zoom.size, room);
    // Last, so that the state arrow and its handle lie on top of the axes, squares and components.
    draw_state(c, g, zoom.size, room);
}

namespace {

// A pill at `first`, or where the placer finds room around `anchor`.
void placed_pill(QPainter& c, LabelPlacer& room, const QFont& font, QPointF first, QPointF anchor,
                 const QString& s, int size, const QColor& color, QSizeF area) {
    // `first` is only the preferred spot. `area` is handed on so that a pill placed near an edge
    // can be held within the drawing.
    KitExtras::pill_within(c, font, room.place_near(font, s, size, first, anchor, true), s, size, color,
                           area);
}

} // namespace

void VectorPlayground::draw_axes(QPainter& c, const VP::Geometry& g, LabelPlacer& room) const {
    const QPointF o = g.origin;
    const double r = g.radius;
    // The circle's radius stands for length 1, so a normalized state ends on it at any angle.
    circle(c, o, r, with_alpha(Palette::ACCENT_SOFT, 0.22), 1.0, 96);
    const QColor axis = with_alpha(Palette::TEXT_DIM, 0.3);
    // The faint lines run through both halves of each axis, because amplitudes can be negative;
    // the arrows mark only the positive directions. Screen y grows downwards, so "up" is a
    // subtraction.
    line(c, o - QPointF(r, 0), o + QPointF(r, 0), axis);
    line(c, o - QPointF(0, r), o + QPointF(0, r), axis);
    arrow(c, o, o + QPointF(r, 0), with_alpha(Palette::TEXT_DIM, 0.9), 2.0, 10.0);
    arrow(c, o, o - QPointF(0, r), with_alpha(Palette::TEXT_DIM, 0.9), 2.0, 10.0);
    // Both arrows are reserved before either label is placed, so the first label cannot end up on
    // the second axis.
    room.take_arrow(o, o + QPointF(r, 0), 2.0, 10.0);
    room.take_arrow(o, o - QPointF(0, r), 2.0, 10.0);
    const QFont symbol = ThemeBuilder::symbol();
    const QString first = ket(m_labels[0]), second = ket(m_labels[1]);
    const double fw = text_size(symbol, first, 17).width();
    // The candidates start just beyond the arrow tip. The last two are pulled back by the text's
    // width, for drawings with little room to the right of the circle.
    text(c, symbol,
         room.place(symbol, first, 17,
                    {o + QPointF(r + 6, 6), o + QPointF(r + 6, 24), o + QPointF(r + 6, -8),
                     o + QPointF(r - fw, 26), o + QPointF(r - fw, -10)}),
         first, 17);
    const double w = text_size(symbol, second, 17).width();
    // Centred above the tip first, then to its right and to its left.
    text(c, symbol,
         room.place(symbol, second, 17,
                    {o - QPointF(w / 2, r + 8), o + QPointF(8, -r + 4), o - QPointF(w + 8, r - 4)}),
         second, 17);
}

void VectorPlayground::draw_basis_change(QPainter& c, const VP::Geometry& g, QSizeF area,
                                         LabelPlacer& room) const {
    const QPointF o = g.origin, d = VP::diagonal_d(), e = VP::diagonal_e();
    const double r = g.radius;
    const QColor faint = with_alpha(Palette::SUCCESS, 0.3);
    // The second basis is drawn like the first: faint lines through both directions, arrows for
    // the positive ones only.
    line(c, o - r * d, o + r * d, faint);
    line(c, o - r * e, o + r * e, faint);
    arrow(c, o, o + r * d, with_alpha(Palette::SUCCESS, 0.8), 2.0, 10.0);
    arrow(c, o, o + r * e, with_alpha(Palette::SUCCESS, 0.8), 2.0, 10.0);
    room.take_arrow(o, o + r * d, 2.0, 10.0);
    room.take_arrow(o, o + r * e, 2.0, 10.0);
    const QFont symbol = ThemeBuilder::symbol();
    // This axis points up to the left, so its label has to end at the tip; the measured width
    // moves the start back by that much.
    const double ew = text_size(symbol, "|↘↖⟩", 16).width();
    text(c, symbol, room.place(symbol, "|↗↙⟩", 16, LabelPlacer::around(o + (r + 4) * d, 4.0, 40, 11, 1)),
         "|↗↙⟩", 16, Palette::SUCCESS);
    text(c, symbol,
         room.place(symbol, "|↘↖⟩", 16,
                    {o + (r + 10) * e + QPointF(-2 - ew, 4), o + (r + 4) * e + QPointF(-ew - 4, -4),
                     o + (r + 4) * e + QPointF(-ew - 4, 16)}),
         "|↘↖⟩", 16, Palette::SUCCESS);

    // The feet of the perpendiculars from the tip onto the diagonals. At θ = 75° they lie at cos
    // 30° = 0.87 and sin 30° = 0.5 of the radius; a negative amplitude puts the foot on the
    // opposite half of its line.
    const QPointF pd = o + m_values.c_d * r * d, pe = o + m_values.c_e * r * e;
    dashed(c, g.tip, pd, with_alpha(Palette::SUCCESS, 0.8), 1.5, 5.0);
    dashed(c, g.tip, pe, with_alpha(Palette::SUCCESS, 0.8), 1.5, 5.0);
    line(c, o, pd, Palette::SUCCESS, 3.0);
    line(c, o, pe, Palette::SUCCESS, 3.0);
    // Anchored at the middle of the component, so that the pill stays beside it as it shrinks or
    // changes sign.
    placed_pill(c, room, ThemeBuilder::mono(), o + 0.5 * m_values.c_d * r * d + QPointF(14, 22),
                o + 0.5 * m_values.c_d * r * d, "cos(θ−45°) = " + fmt_amp(m_values.c_d), 13, Palette::SUCCESS,
                area);
    // The offset of -140 starts this pill well to the left, making room for its text and keeping
    // it apart from the one above.
    placed_pill(c, room, ThemeBuilder::mono(), o + 0.5 * m_values.c_e * r * e + QPointF(-140, 22),
                o + 0.5 * m_values.c_e * r * e, "sin(θ−45°) = " + fmt_amp(m_values.c_e), 13, Palette::SUCCESS,
                area);
    // The projections on the original axes remain as thinner, fainter lines, so the same vector
    // can be read in both bases.
    dashed(c, g.tip, g.foot_x, with_alpha(Palette::ACCENT_SOFT, 0.5), 1.0, 4.0);
    dashed(c, g.tip, g.foot_y, with_alpha(Palette::ACCENT_SOFT, 0.5), 1.0, 4.0);
}

void VectorPlayground::draw_squares(QPainter& c, const VP::Geometry& g, LabelPlacer& room) const {
    const QPointF o = g.origin;
    // Each side is the length of a component, so the area relative to the squared radius is the
    // probability. With a radius of 200 and an amplitude of 0.5, the side is 100 and the area
    // 10000 of 40000, or 0.25.
    const double sa = std::abs(m_values.c_a) * g.radius, sb = std::abs(m_values.c_b) * g.radius;
    // Each square stands on its component but on the side facing away from the vector: for a
    // vector pointing up and right, this one lies below the horizontal axis and the other to the
    // left of the vertical one. min() finds the corner for negative components too.
    const QRectF qa(std::min(o.x(), g.foot_x.x()), m_values.c_b >= 0 ? o.y() : o.y() - sa, sa, sa);
    const QRectF qb(m_values.c_a >= 0 ? o.x() - sb : o.x(), std::min(o.y(), g.foot_y.y()), sb, sb);
    c.save();
    c.setPen(QPen(with_alpha(Palette::ACCENT, 0.7), 1.2));
    c.setBrush(with_alpha(Palette::ACCENT, 0.18));
    c.drawRect(qa);
    c.setPen(QPen(with_alpha(Palette::PINK, 0.6), 1.2));
    c.setBrush(with_alpha(Palette::PINK, 0.14));
    c.drawRect(qb);
    c.restore();
    // The caption sits lower in a square below the axis and higher in one above it, in both cases
    // a little away from the axis and the arc.
    square_caption(c, g, qa, "cos²θ = " + fmt_num(m_values.p_a, 3), m_values.c_b < 0 ? -2 : 12,
                   Palette::ACCENT_SOFT, room);
    square_caption(c, g, qb, "sin²θ = " + fmt_num(m_values.p_b, 3), 5, Palette::PINK, room);
}

void VectorPlayground::square_caption(QPainter& c, const VP::Geometry& g, const QRectF& square,
                                      const QString& s, double below_centre, const QColor& color,
                                      LabelPlacer& room) const {
    const QFont mono = ThemeBuilder::mono();
    const QSizeF size = text_size(mono, s, 12);
    // Only a square that holds its caption gets one.
    if (square.width() <= 36 || square.width() < size.width() + 4)
        return;
    QRectF theta_rect;
    // The same threshold as in draw_state(): for smaller angles no arc label is drawn, and the
    // empty rectangle then intersects nothing.
    if (m_theta > 0.5) {
        const QSizeF t = text_size(mono, VP::theta_label(m_theta), 13);
        // Text positions are baselines, so the height is subtracted to get the top of the
        // rectangle.
        theta_rect = QRectF(VP::theta_label_at(g, m_theta) - QPointF(0, t.height()), t);
    }
    // Where the arc's label would cover the caption, the caption moves to the top or bottom of the square.
    for (const double y :
         {square.center().y() + below_centre, square.top() + size.height() + 2, square.bottom() - 6}) {
        const QRectF at(square.center().x() - size.width() / 2, y - size.height(), size.width(),
                        size.height());
        // The last position is accepted even if it overlaps, so a square large enough for its
        // caption does get one. The exact comparison works because y came from the same
        // expression.
        if (!at.intersects(theta_rect) || y == square.bottom() - 6) {
            text_centered(c, mono, {square.center().x(), y}, s, 12, color);
            // Reserved at once, so that pills placed later keep off the caption.
            room.take_text(mono, {square.center().x() - size.width() / 2, y}, s, 12);
            return;
        }
    }
}

void VectorPlayground::draw_components(QPainter& c, const VP::Geometry& g, QSizeF area,
                                       LabelPlacer& room) const {
    const QPointF o = g.origin, t = g.tip, fx = g.foot_x, fy = g.foot_y;
    if (m_show_probabilities)
        draw_squares(c, g, room);
    dashed(c, t, fx, with_alpha(Palette::ACCENT_SOFT, 0.9), 1.5, 5.0);
    dashed(c, t, fy, with_alpha(Palette::ACCENT_SOFT, 0.9), 1.5, 5.0);
    // Below the axis when the vector points up and above it when it points down, which keeps the
    // pill out of the triangle under the vector. The min() finds the left end of the component
    // whatever its sign.
    const QPointF first_at(std::min(o.x(), fx.x()) + 4, o.y() + (m_values.c_b >= 0 ? 15 : -6));
    if (m_mode == "superposition") {
        // Head to tail: along the first axis to its foot and from there to the tip, so that the
        // two arrows visibly add up to the state.
        arrow(c, o, fx, Palette::ACCENT_SOFT, 3.0, 11.0);
        arrow(c, fx, t, Palette::SUCCESS, 3.0, 11.0);
        // Both arrows are reserved before either pill is placed, so neither pill covers the
        // other's arrow.
        room.take_arrow(o, fx, 3.0, 11.0);
        room.take_arrow(fx, t, 3.0, 11.0);
        placed_pill(c, room, ThemeBuilder::symbol(), first_at, (o + fx) / 2, "cos θ " + ket(m_labels[0]), 13,
                    Palette::ACCENT_SOFT, area);
        // The pill goes on the outer side of the vertical arrow; on the left it starts 110 px away
        // to leave room for its text.
        const QPointF second_at(m_values.c_a >= 0 ? fx.x() + 10 : fx.x() - 110, (fx.y() + t.y()) / 2 + 5);
        placed_pill(c, room, ThemeBuilder::symbol(), second_at, (fx + t) / 2, "+ sin θ " + ket(m_labels[1]),
                    13, Palette::SUCCESS, area);
        return;
    }
    line(c, o, fx, Palette::ACCENT_SOFT, 3.0);
    // Here both components start at the origin and lie on their own axes, in the colours of the
    // matching squares.
    line(c, o, fy, Palette::PINK, 3.0);
    placed_pill(c, room, ThemeBuilder::mono(), first_at, (o + fx) / 2, "cos θ = " + fmt_amp(m_values.c_a), 13,
                Palette::ACCENT_SOFT, area);
    // Placed beside the dashed line under the tip, which is as long as the component on the
    // vertical axis, at half its height.
    const QPointF second_at(m_values.c_a >= 0 ? t.x() + 10 : t.x() - 110, (o.y() + fy.y()) / 2 + 5);
    placed_pill(c, room, ThemeBuilder::mono(), second_at, QPointF(t.x(), (o.y() + fy.y()) / 2),
                "sin θ = " + fmt_amp(m_values.c_b), 13, Palette::PINK, area);
}

void VectorPlayground::draw_state(QPainter& c, const VP::Geometry& g, QSizeF area, LabelPlacer& room) const {
    const QPointF o = g.origin;
    const QFont mono = ThemeBuilder::mono();
    // Near zero the arc would have no visible length and its label would sit on the horizontal
    // arrow.
    if (m_theta > 0.5) {
        const double r = 0.22 * g.radius;
        arc(c, o, r, 0.0, m_theta, with_alpha(Palette::WARNING, 0.9), 1.5, 48);
        // Out along the arc's bisector until the label clears the arrows.
        const QString label = VP::theta_label(m_theta);
        const QSizeF m = text_size(mono, label, 13);
        // The bisector points to the middle of the arc: at θ = 90° it lies at 45°.
        const QPointF u = direction(m_theta / 2.0);
        std::vector<QPointF> along{VP::theta_label_at(g, m_theta)};
        // The steps are 8 px, starting 14 px beyond the arc; a radius of 100 gives 13 of them.
        // Left of the origin the text is moved back by its width, and below it down by most of its
        // height, so that it grows away from the arc.
        for (double out = 14.0; out < 14.0 + g.radius; out += 8.0)
            along.push_back(o + (r + out) * u +
                            QPointF(u.x() >= 0 ? 0.0 : -m.width(), u.y() <= 0 ? 0.0 : m.height() * 0.7));
        // Rings around the middle of the arc come last, for when nothing along the bisector is
        // free.
        for (const double gap : {6.0, 18.0, 32.0})
            for (const QPointF p : LabelPlacer::around(o + r * u, gap, m.width(), m.height() * 0.7))
                along.push_back(p);
        text(c, mono, room.place(mono, label, 13, along), label, 13, Palette::WARNING);
    }
    arrow(c, o, g.tip, Palette::PINK, 3.5, 13.0);
    // Drawn after the arrow, so that the grip covers its point.
    handle(c, g.tip, 8.0);
    // The offsets follow the signs of the amplitudes and put the label on the outer side of the
    // tip in each quadrant.
    placed_pill(c, room, ThemeBuilder::symbol(),
                g.tip + QPointF(m_values.c_a >= 0 ? 14 : -46, m_values.c_b >= 0 ? -10 : 22), g.tip, "|ψ⟩", 16,
                Palette::TEXT, area);

    const QString footer = VP::footer_text(m_mode), hint = "drag the pink handle";
    const QFont body = ThemeBuilder::body();
    const int footer_size = KitExtras::fitted_size(body, footer, 13, area.width() - 16);
    // The 24 px are the two 8 px margins plus an 8 px gap. A footer of 250 and a hint of 120 need
    // 394, so on a drawing 360 wide the hint moves up.
    const double needed =
        text_size(body, footer, footer_size).width() + text_size(body, hint, 12).width() + 24;
    // On a narrow canvas the hint moves up a line rather than run into the footer.
    const double hint_y = needed > area.width() ? area.height() - 26 : area.height() - 8;
    text(c, body, {8, area.height() - 8}, footer, footer_size, Palette::TEXT_DIM);
    text_right(c, body, {area.width() - 8, hint_y}, hint, 12, Palette::TEXT_MUTED);
}
