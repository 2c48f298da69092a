/*
 * Lets the user set two polarizer angles, by dials or by dragging a point on a heat map, and shows
 * the resulting coincidence probabilities. Both ways write m_alpha and m_beta and end in _update,
 * which refreshes m_values, the readouts and the canvas. The heat map does not depend on the
 * current angles, so build makes it once and draw only scales it. Drawing and hit testing both
 * derive the map square from the current canvas size.
 */
#include "ui/widgets/coincidence_widget.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/dial.h"
#include "ui/widget_kit/flow_row.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>

namespace CM = CoincidenceModel;
using namespace WidgetKit;

namespace {
constexpr double PANEL = 262.0;
constexpr int SCALE_BANDS = 40;
} // namespace

CoincidenceWidget::CoincidenceWidget(QWidget* parent) : WidgetBase(parent) {}

QVariantMap CoincidenceWidget::defaults() const { return {{"alpha", 0.0}, {"beta", 0.0}}; }

void CoincidenceWidget::build() {
    m_alpha = KitExtras::wrap(pf("alpha", 0.0), 180.0, 0.0);
    m_beta = KitExtras::wrap(pf("beta", 0.0), 180.0, 0.0);
    m_dragging = false;
    // The costly step of a build: the whole grid goes through the engine here, so that dragging
    // needs only the current point recomputed.
    m_heat = CM::heat_image(CM::grid());

    const Columns columns = split(PANEL, STACK_BELOW);
    m_canvas = new Canvas([this](Canvas& canvas, QPainter& c) { draw(canvas, c); },
                          [this](Canvas& canvas, const PointerEvent& e) { input(canvas, e); }, columns.left);
    m_canvas->setObjectName("map");
    columns.left->layout()->addWidget(m_canvas);

    QWidget* panel = columns.panel;
    QWidget* dials = FlowRow::make(panel, 8, true);
    m_dial_alpha = new Dial("α (signal)", m_alpha, dials);
    m_dial_alpha->setObjectName("alpha");
    m_dial_beta = new Dial("β (idler)", m_beta, dials);
    m_dial_beta->setObjectName("beta");
    m_dial_beta->set_color(Palette::PRIMARY);
    dials->layout()->addWidget(m_dial_alpha);
    dials->layout()->addWidget(m_dial_beta);
    // A dial changes its own angle only; the other keeps its value, even a 180 left by a drag.
    connect(m_dial_alpha, &Dial::changed, this, [this](double a) {
        m_alpha = a;
        _update();
    });
    connect(m_dial_beta, &Dial::changed, this, [this](double b) {
        m_beta = b;
        _update();
    });
    // build can run again on the same widget, and a unique connection keeps fit_dials from being
    // called once more per rebuild. Qt can detect the duplicate only for a member function, so a
    // lambda would not do here.
    connect(this, &WidgetBase::resized, this, &CoincidenceWidget::fit_dials, Qt::UniqueConnection);
    // Sizes the new dials at once instead of waiting for the next resize.
    fit_dials();
    heading(panel, "Coincidences");
    m_joint = readout(panel);
    m_joint->setObjectName("joint");
    m_alone = readout(panel);
    m_alone->setObjectName("alone");
    m_ket = ket_label(panel, {}, 14);
    m_ket->setObjectName("ket");
    KitExtras::end_panel(panel);
    _update();
}

void CoincidenceWidget::fit_dials() {
    // Without a panel there are no dials to size, so a resize at that time does nothing.
    if (panel())
        KitExtras::share_row({m_dial_alpha, m_dial_beta}, panel()->minimumWidth(), 8, Dial::MIN_WIDTH);
}

// Needs all readouts and the canvas to exist, which is why build calls it last.
void CoincidenceWidget::_update() {
    m_values = CM::compute(m_alpha, m_beta);
    m_joint->setText(CM::joint_text(m_alpha, m_beta, m_values.joint));
    m_alone->setText(CM::alone_text(m_values));
    m_ket->setText("|Φ⁺⟩ = " + m_values.ket);
    m_canvas->update();
}

void CoincidenceWidget::set_from_point(QSizeF canvas, QPointF p) {
    const QPointF angles = CM::angles_at(canvas, p);
    m_alpha = angles.x();
    m_beta = angles.y();
    // A drag to the right edge gives 180, which the dial shows as 0, the same polarizer axis.
    // m_alpha keeps the 180 so that the point stays at the edge. If set_angle emitted `changed`,
    // the lambdas in build would overwrite it with 0.
    m_dial_alpha->set_angle(wrap(m_alpha, 180.0));
    m_dial_beta->set_angle(wrap(m_beta, 180.0));
    _update();
}

void CoincidenceWidget::input(Canvas& canvas, const PointerEvent& e) {
    if (e.kind == PointerEvent::Kind::Press && e.primary) {
        // A drag must start on the map or within its margin, and a press elsewhere clears the
        // flag. Once started, moves count wherever the pointer is, since angles_at clamps them.
        m_dragging = CM::grabs(canvas.size(), e.pos);
        if (m_dragging)
            set_from_point(canvas.size(), e.pos);
    } else if (e.primary_release()) {
        m_dragging = false;
    } else if (e.kind == PointerEvent::Kind::Move && m_dragging) {
        set_from_point(canvas.size(), e.pos);
    }
}

void CoincidenceWidget::draw(Canvas& canvas, QPainter& c) const {
    const QSizeF size = canvas.size();
    const QRectF map = CM::map_rect(size);
    c.save();
    // The image reaches half a cell beyond the map on each side, and the clip cuts that off.
    // Intersecting keeps a clip that is already set on the painter.
    c.setClipRect(map, Qt::IntersectClip);
    // Without smoothing each grid value stays a flat cell instead of blending into its neighbours.
    c.setRenderHint(QPainter::SmoothPixmapTransform, false);
    c.drawImage(CM::heat_target(map), m_heat);
    c.restore();
    c.save();
    c.setPen(QPen(Palette::BORDER, 1.0));
    c.setBrush(Qt::NoBrush);
    c.drawRect(map);
    c.restore();
    draw_axes(c, map);
    // The diagonal marks α = β, where the joint probability has its maximum of ½.
    dashed(c, map.bottomLeft(), map.topRight(), with_alpha(Palette::TEXT, 0.25), 1.0, 4.0);
    draw_point(c, map, size);
    // The scale's labels, right of its bands, must fit as well.
    const double label_room = 10.0 + text_size(ThemeBuilder::mono(), "50%", 10).width() - 14.0;
    // label_room is what the label needs beyond the 14 px already counted, as draw_scale starts it
    // 10 px from the left edge of the bands. A label 20 px wide needs 8 + 14 + 16 = 38 px right of
    // the map.
    if (CM::has_color_scale(size) && map.right() + 8.0 + 14.0 + label_room <= size.width())
        draw_scale(c, map);
}

void CoincidenceWidget::draw_axes(QPainter& c, const QRectF& map) const {
    const QFont mono = ThemeBuilder::mono();
    for (int t = 0; t <= 180; t += 45) {
        const QString label = QString("%1°").arg(t);
        text_centered(c, mono, {map.left() + t / 180.0 * map.width(), map.bottom() + 14}, label, 11,
                      Palette::TEXT_DIM);
        // β is measured up from the bottom edge; the extra 4 px lower the baseline so that the
        // text is centred on its mark.
        text_right(c, mono, {map.left() - 5, map.bottom() - t / 180.0 * map.height() + 4}, label, 11,
                   Palette::TEXT_DIM);
    }
    const QFont body = ThemeBuilder::body();
    text_centered(c, body, {map.center().x(), map.bottom() + 28}, "α  (signal polarizer)", 12,
                  Palette::TEXT_DIM);
    c.save();
    // The origin moves first and the turn follows, so the text runs upward from 40 px below the
    // map's centre. Reversed, the shift itself would be rotated.
    c.translate(12, map.center().y() + 40);
    c.rotate(-90);
    text(c, body, {0, 0}, "β  (idler polarizer)", 12, Palette::TEXT_DIM);
    c.restore();
}

void CoincidenceWidget::draw_point(QPainter& c, const QRectF& map, QSizeF size) const {
    const QPointF p = CM::point_of(size, m_alpha, m_beta);
    const QColor cross = with_alpha(Palette::PINK, 0.35);
    // The cross lines come first, so that the handle covers their crossing and the pill lies on
    // top.
    line(c, {p.x(), map.top()}, {p.x(), map.bottom()}, cross);
    line(c, {map.left(), p.y()}, {map.right(), p.y()}, cross);
    handle(c, p, 7.0);
    pill(c, ThemeBuilder::mono(), p + CM::pill_offset(size, p),
         CM::pill_text(m_alpha, m_beta, m_values.joint), 12);
}

void CoincidenceWidget::draw_scale(QPainter& c, const QRectF& map) const {
    const double x = map.right() + 8, band = map.height() / SCALE_BANDS;
    // Dividing by SCALE_BANDS - 1 makes the first band exactly 0 and the last exactly 0.5,
    // matching the labels. Each band reaches 0.5 px into the one below, which hides seams when the
    // band height is fractional, such as 356 / 40 = 8.9.
    for (int k = 0; k < SCALE_BANDS; ++k)
        c.fillRect(QRectF(x, map.bottom() - (k + 1) * band, 8, band + 0.5),
                   CM::heat_color(0.5 * k / (SCALE_BANDS - 1)));
    text(c, ThemeBuilder::mono(), {x + 10, map.top() + 10}, "50%", 10, Palette::TEXT_DIM);
    text(c, ThemeBuilder::mono(), {x + 10, map.bottom()}, "0", 10, Palette::TEXT_DIM);
}
