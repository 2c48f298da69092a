/*
 * Draws a laser beam passing a row of polarizer discs and lets the reader change the chain with
 * two buttons, a slider and handles to drag. build reads the parameters through the model's
 * functions, creates the controls and connects them so that they edit m_angles or m_input_angle
 * and then call _update. _update recomputes m_values, refreshes texts and buttons and has the
 * canvas repainted. The drawing indexes m_values.stages by polarizer, so a change of m_angles must
 * be followed by _update before the next paint. Drawing and hit testing both take their layout
 * from PC::geometry and therefore agree.
 */
#include "ui/widgets/polarizer_chain.h"

#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_slider.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace PC = PolarizerChainModel;
using namespace WidgetKit;

namespace {

// From this canvas height on, draw shows the drag hint; lower canvases go without it.
constexpr double HINT_MIN_HEIGHT = 150.0;
// Serves both as the slider box's minimum width and as the share arrange_controls reserves for it;
// with two different values the wrap decision would not match the layout.
constexpr int SLIDER_MIN_WIDTH = 200;
// The percentage beside the detector shrinks between these two font sizes; the compact drawing
// uses a fixed 18 instead.
constexpr int PERCENT_SIZE = 26;
constexpr int PERCENT_MIN_SIZE = 14;
// Free space that draw_discs adds to the widest label before it compares the sum with the distance
// between discs.
constexpr double LABEL_GAP = 4.0;
constexpr double TIER = 34.0; // the second row of labels under the discs

// "Ψ₁" … "Ψ₆"; from the sixth polarizer on the subscript stays ₆.
QString psi(int number) { return QStringLiteral("Ψ") + QChar(0x2080 + std::clamp(number, 1, 6)); }

} // namespace

PolarizerChain::PolarizerChain(QWidget* parent) : WidgetBase(parent) {}

// The keys are the ones build looks up in params. The angles go into a QVariantList because
// angles_from takes no other type as a list.
QVariantMap PolarizerChain::defaults() const {
    QVariantList chain;
    for (const double angle : PC::DEFAULT_CHAIN)
        chain << angle;
    return {{QStringLiteral("polarizers"), chain},
            {QStringLiteral("input_angle"), PC::DEFAULT_INPUT_ANGLE},
            {QStringLiteral("max"), PC::DEFAULT_MAX}};
}

// Sets up the state first and the widgets after it. The cap is read before the angles because
// angles_from cuts the list to it, and arrange_controls and _update come last because they use the
// widgets created here.
void PolarizerChain::build() {
    m_max = PC::max_from(pi_(QStringLiteral("max"), PC::DEFAULT_MAX));
    m_angles = PC::angles_from(params.value(QStringLiteral("polarizers")), m_max);
    m_input_angle = PC::input_angle_from(pf(QStringLiteral("input_angle"), PC::DEFAULT_INPUT_ANGLE));
    // No polarizer is held after a build, so pointer moves turn nothing until the next press.
    m_drag = -1;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_canvas = new Canvas([this](Canvas& canvas, QPainter& c) { draw(canvas, c); },
                          [this](Canvas& canvas, const PointerEvent& e) { input(canvas, e); }, this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    // Stretch 1 gives the canvas the height that the controls and the two text lines leave over.
    column->addWidget(m_canvas, 1);

    auto* controls = new QWidget(this);
    // The grid gets its items in arrange_controls, since their cells depend on the width of the
    // widget.
    m_controls = new QGridLayout(controls);
    m_controls->setContentsMargins(0, 0, 0, 0);
    m_controls->setHorizontalSpacing(10);
    m_controls->setVerticalSpacing(6);
    column->addWidget(controls);
    m_add = button(controls, QStringLiteral("+ Add polarizer"), false);
    m_add->setObjectName(QStringLiteral("add"));
    m_remove = button(controls, QStringLiteral("− Remove last"), true);
    m_remove->setObjectName(QStringLiteral("remove"));
    // The slider has a box of its own so that arrange_controls can move it between grid cells as
    // one item with a fixed minimum width.
    m_slider_box = new QWidget(controls);
    m_slider_box->setMinimumWidth(SLIDER_MIN_WIDTH);
    m_slider_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* slider_column = new QVBoxLayout(m_slider_box);
    slider_column->setContentsMargins(0, 0, 0, 0);
    m_input =
        slider(m_slider_box, QStringLiteral("laser polarization"), 0.0, 180.0, 1.0, m_input_angle, fmt_deg);
    m_input->setObjectName(QStringLiteral("input_slider"));

    m_formula = readout(this);
    m_formula->setObjectName(QStringLiteral("formula"));
    column->addWidget(m_formula);
    m_ket = ket_label(this, {}, 14);
    m_ket->setObjectName(QStringLiteral("ket"));
    column->addWidget(m_ket);

    connect(m_add, &QPushButton::clicked, this, [this] {
        // _update disables the button at the cap, and this check keeps the chain within m_max
        // however the click arrives. With the default chain of three and a max of 3, a polarizer
        // must be removed before one can be added.
        if (PC::can_add(m_angles, m_max))
            m_angles.push_back(PC::next_angle(m_angles));
        _update();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // If the removed polarizer was being dragged, m_drag now points past the end; turned
        // compares it with the chain length and returns nothing.
        if (PC::can_remove(m_angles))
            m_angles.pop_back();
        _update();
    });
    connect(m_input, &Slider::value_changed, this, [this](double v) {
        // The slider's value is stored as it comes, so 180 can occur here although the parameter
        // is wrapped into [0, 180). Both describe the same polarization axis.
        m_input_angle = v;
        _update();
    });
    arrange_controls();
    _update();
}

// Resizes can come before build has created the grid. m_controls is null then, and as a QPointer
// it also becomes null when the grid is deleted.
void PolarizerChain::resizeEvent(QResizeEvent* event) {
    WidgetBase::resizeEvent(event);
    if (m_controls)
        arrange_controls();
}

void PolarizerChain::arrange_controls() {
    // The slider goes to a line of its own when the buttons leave it less than its minimum.
    const int spacing = m_controls->horizontalSpacing();
    // The slider counts with its minimum width and the two gaps between three items are included.
    // With button hints of 130 and 120 and a spacing of 10 this is 470, so a width of 469 wraps
    // and 470 does not.
    const int one_line =
        m_add->sizeHint().width() + m_remove->sizeHint().width() + SLIDER_MIN_WIDTH + 2 * spacing;
    const bool wrapped = width() < one_line;
    // All three items are taken out and placed again, so the grid holds each of them once
    // whichever arrangement was there before. On the first call there is nothing to take out yet.
    m_controls->removeWidget(m_add);
    m_controls->removeWidget(m_remove);
    m_controls->removeWidget(m_slider_box);
    m_controls->addWidget(m_add, 0, 0);
    m_controls->addWidget(m_remove, 0, 1);
    if (wrapped)
        m_controls->addWidget(m_slider_box, 1, 0, 1, 3);
    else
        m_controls->addWidget(m_slider_box, 0, 2);
    // Column 2 takes the spare width in both arrangements, so the slider grows while the buttons
    // keep their size.
    m_controls->setColumnStretch(2, 1);
}

// Has to run after each change to the chain or the input angle. m_values is computed first because
// the formula, the ket line and the repaint all read it.
void PolarizerChain::_update() {
    m_values = PC::compute(m_angles, m_input_angle);
    m_add->setEnabled(PC::can_add(m_angles, m_max));
    m_remove->setEnabled(PC::can_remove(m_angles));
    m_formula->setText(PC::formula(m_angles, m_input_angle, m_values));
    m_ket->setText(PC::ket_line(m_values));
    m_canvas->update();
}

// A press picks a polarizer, moves turn the one held in m_drag, and the release lets go of it.
// Size and angles are read afresh for each event, so a resize during a drag does not leave an
// outdated layout behind.
void PolarizerChain::input(Canvas& canvas, const PointerEvent& e) {
    const QSizeF size = canvas.size();
    if (e.primary_press())
        m_drag = PC::pick(e.pos, size, m_angles);
    else if (e.primary_release())
        m_drag = -1;
    // The press itself already turns the polarizer, so a click on a disc away from its handle
    // swings the axis towards the pointer without any move.
    const bool turning = e.primary_press() || e.kind == PointerEvent::Kind::Move;
    if (!turning || m_drag < 0)
        return;
    // Without a value, as when the pointer is too close to the centre for a direction, the angle
    // stays and nothing is recomputed.
    if (const auto angle = PC::turned(m_drag, e.pos, size, m_angles)) {
        m_angles[std::size_t(m_drag)] = *angle;
        _update();
    }
}

// The beam is painted first so that the laser's nozzle and the discs lie on top of it. One
// geometry serves all parts, so they cannot disagree within a paint.
void PolarizerChain::draw(Canvas& canvas, QPainter& c) const {
    const QSizeF size = canvas.size();
    const auto g = PC::geometry(size, int(m_angles.size()));
    draw_beam(c, g);
    draw_laser(c, g);
    draw_discs(c, g, size.height());
    draw_detector(c, g, size.width());
    if (size.height() >= HINT_MIN_HEIGHT)
        text_wrapped(c, ThemeBuilder::body(), {8.0, 15.0},
                     QStringLiteral(
                         "drag a pink dot to turn a polarizer; % = light reaching D1 relative to the laser"),
                     size.width() - 16.0, 12, Palette::TEXT_MUTED);
}

void PolarizerChain::draw_beam(QPainter& c, const PC::Geometry& g) const {
    const int n = int(m_angles.size());
    // The stops are the laser's edge, the preparation disc, the n polarizers and the detector: n +
    // 3 points and n + 2 segments. An empty chain leaves two segments, both at full strength.
    std::vector<QPointF> stops{QPointF(g.laser.right(), g.beam_y)};
    for (int k = 0; k <= n; ++k)
        stops.push_back(g.slot(k));
    stops.push_back(QPointF(g.detector.left(), g.beam_y));
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        // Segments 0 and 1 reach the first polarizer at full strength; then each follows its stage.
        const double s = i < 2 ? 1.0 : m_values.stages[i - 2];
        line(c, stops[i], stops[i + 1], with_alpha(Palette::LASER_RED, 0.15 + 0.85 * s), 1.5 + 4.0 * s);
    }
}

void PolarizerChain::draw_laser(QPainter& c, const PC::Geometry& g) const {
    c.save();
    c.setPen(Qt::NoPen);
    c.setBrush(Palette::APPARATUS_BODY);
    c.drawRoundedRect(g.laser, 6.0, 6.0);
    // The nozzle starts 2 px inside the body, so no gap shows between them, and covers the first 6
    // px of the beam.
    c.drawRect(QRectF(g.laser.right() - 2.0, g.beam_y - 5.0, 8.0, 10.0));
    c.restore();
    // The compact box is only 30 px wide, so the name moves below it.
    if (g.compact)
        text(c, ThemeBuilder::body(), {g.laser.left(), g.laser.bottom() + 16.0}, QStringLiteral("LASER"), 11,
             Palette::TEXT_DIM);
    else
        text_centered(c, ThemeBuilder::body(), {g.laser.center().x(), g.laser.center().y() + 5.0},
                      QStringLiteral("LASER"), 12, Palette::APPARATUS_TEXT);
}

void PolarizerChain::draw_discs(QPainter& c, const PC::Geometry& g, double canvas_height) const {
    const double r = g.radius;
    const QFont mono = ThemeBuilder::mono();
    const auto& angles = m_angles;
    // Full labels ("P1  0°", "prep 45°") in one row under the discs where they fit; else the bare
    // angles (the Ψ above each disc still names it); else the full ones alternating between two
    // rows, where the canvas is high enough; else none (the formula readout gives every angle).
    bool full = true;
    // full is captured by reference, so label, prep_label and widest_label use whichever form is
    // set when they are called. The measuring below depends on this.
    const auto label = [&](int i) {
        const int degrees = NumberFormat::round_half_away(angles[std::size_t(i)]);
        return full ? QStringLiteral("P%1  %2°").arg(i + 1).arg(degrees) : QStringLiteral("%1°").arg(degrees);
    };
    const auto prep_label = [&] {
        const int degrees = NumberFormat::round_half_away(m_input_angle);
        return full ? QStringLiteral("prep %1°").arg(degrees) : QStringLiteral("%1°").arg(degrees);
    };
    const auto widest_label = [&] {
        // The percentages are printed in the same columns as the labels, so their longest text
        // counts towards the width as well.
        double widest =
            std::max(text_size(mono, prep_label(), 12).width(), text_size(mono, "100.0 %", 12).width());
        for (int i = 0; i < int(angles.size()); ++i)
            widest = std::max(widest, text_size(mono, label(i), 13).width());
        return widest;
    };
    const double widest_full = widest_label();
    full = false;
    const double widest_short = widest_label();
    // In the second row the percentage sits r + 34 + TIER below the beam; 6 px more are kept free
    // under it.
    const bool room_below = g.beam_y + r + 34.0 + TIER + 6.0 <= canvas_height;
    const bool one_row = g.step >= widest_short + LABEL_GAP;
    // Suppose the widest full label is 62 and the widest short one 52. A step of 70 shows full
    // labels in one row, 60 shows short ones, and 50 shows full ones in two rows if there is room
    // below. At 30 even two rows are too tight and no labels appear.
    full = g.step >= widest_full + LABEL_GAP || (g.step < widest_short + LABEL_GAP && room_below);
    // With two rows only every second disc shares a row, hence twice the step.
    const bool labels =
        g.step >= widest_short + LABEL_GAP || (2.0 * g.step >= widest_full + LABEL_GAP && room_below);
    // Below the disc, in the label row of slot k.
    const auto below = [&](int slot, double y) {
        // In two rows the even slots, the preparation disc among them, keep the upper row and the
        // odd ones move down by TIER.
        return QPointF(0, r + y + (one_row || slot % 2 == 0 ? 0.0 : TIER));
    };

    // The preparation disc gets no handle, because its angle is set with the slider.
    const QPointF prep = g.slot(0);
    polarizer_disc(c, prep, r, m_input_angle, Palette::NEUTRAL, 0.5);
    if (labels)
        text_centered(c, mono, prep + below(0, 18.0), prep_label(), 12, Palette::TEXT_DIM);
    text_centered(c, ThemeBuilder::symbol(), prep - QPointF(0, r + 10.0), QStringLiteral("Ψ₀"), 14,
                  Palette::TEXT_DIM);
    // Polarizer i stands in slot i + 1, as slot 0 belongs to the preparation.
    for (int i = 0; i < int(angles.size()); ++i) {
        const QPointF at = g.slot(i + 1);
        polarizer_disc(c, at, r, angles[std::size_t(i)], Palette::POLARIZER, 0.35);
        // PC::handle also gives pick its targets, so the dot is drawn where it can be grabbed; it
        // comes after the disc to lie on top.
        handle(c, PC::handle(g, m_angles, i), 7.0);
        if (labels) {
            text_centered(c, mono, at + below(i + 1, 18.0), label(i), 13, Palette::TEXT);
            text_centered(c, mono, at + below(i + 1, 34.0), fmt_pct(m_values.stages[std::size_t(i)]), 12,
                          Palette::ACCENT_SOFT);
        }
        text_centered(c, ThemeBuilder::symbol(), at - QPointF(0, r + 10.0), psi(i + 1), 14,
                      Palette::TEXT_DIM);
    }
}

void PolarizerChain::draw_detector(QPainter& c, const PC::Geometry& g, double width) const {
    c.save();
    c.setPen(Qt::NoPen);
    c.setBrush(Palette::APPARATUS_BODY);
    c.drawRoundedRect(g.detector, 5.0, 5.0);
    c.restore();
    text_centered(c, ThemeBuilder::body(), {g.detector.center().x(), g.detector.bottom() + 16.0},
                  QStringLiteral("D1"), 12, Palette::TEXT_DIM);
    // The 70 px right of the detector hold "50%" at 26 px but not "100%" or "12.5%": smaller
    // until it fits.
    const QString percent = PC::detector_text(m_values);
    const QFont bold = ThemeBuilder::body(700);
    if (g.compact) {
        // Under D1, ending at the canvas's right edge at the latest.
        const double w = text_size(bold, percent, 18).width();
        // Centred under the detector unless that would run past the edge. On a canvas 400 wide the
        // detector's centre is at 380; a text 50 wide would start at 355 and is moved to 346, so
        // it ends 4 px before the edge.
        const double x = std::min(g.detector.center().x() - w / 2.0, width - 4.0 - w);
        text(c, bold, {x, g.detector.bottom() + 38.0}, percent, 18, Palette::TEXT);
        return;
    }
    // 8 px separate the text from the detector and 2 px stay free at the canvas's edge, which
    // leaves 50 px.
    const double room = width - g.detector.right() - 8.0 - 2.0;
    int size = PERCENT_SIZE;
    // Stops at the smallest size even if the text is still too wide.
    while (size > PERCENT_MIN_SIZE && text_size(bold, percent, size).width() > room)
        --size;
    text(c, bold, {g.detector.right() + 8.0, g.beam_y + 9.0}, percent, size, Palette::TEXT);
}
