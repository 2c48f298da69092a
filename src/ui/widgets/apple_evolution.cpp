/*
 * Shows the evolving apple state as three bars and drives its time by slider, snapshot buttons or
 * playback. Changes of time pass through the slider's value_changed signal to set_time, which
 * clamps m_t and calls _update. That recomputes m_values, from which the texts and draw take their
 * numbers, so painting runs no engine work. Playback exists only as the connection m_frame to the
 * frame loop, which set_playing makes and breaks.
 */
#include "ui/widgets/apple_evolution.h"

#include "platform/frame_loop.h"
#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/flow_row.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/kit_slider.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace AE = AppleEvolutionModel;
using namespace WidgetKit;

namespace {
constexpr double PANEL = 290.0;
} // namespace

AppleEvolution::AppleEvolution(QWidget* parent) : WidgetBase(parent) {}

// Ends the frame callbacks while the members still exist; QObject's own destructor would cut the
// connection only after they are gone.
AppleEvolution::~AppleEvolution() { QObject::disconnect(m_frame); }

QVariantMap AppleEvolution::defaults() const { return {{"t", 0.0}}; }

void AppleEvolution::build() {
    // A rebuild starts stopped; the old controls are gone already.
    QObject::disconnect(m_frame);
    m_playing = false;
    m_t = AE::time_from(pf("t", 0.0));

    const Columns columns = split(PANEL, STACK_BELOW);
    m_canvas = new Canvas([this](Canvas& canvas, QPainter& c) { draw(canvas, c); }, {}, columns.left);
    m_canvas->setObjectName("canvas");
    columns.left->layout()->addWidget(m_canvas);

    QWidget* panel = columns.panel;
    heading(panel, "Time");
    m_slider = slider(panel, "t", 0.0, 1.0, 0.01, m_t, [](double v) { return fmt_num(v, 2); });
    m_slider->setObjectName("t");
    connect(m_slider, &Slider::value_changed, this, &AppleEvolution::set_time);

    QWidget* buttons = FlowRow::make(panel, 6);
    // Narrow side margins let the five buttons share one row of the panel.
    buttons->setStyleSheet("QPushButton { padding-left: 4px; padding-right: 4px; }");
    m_play = button(buttons, AE::play_caption(false), false);
    m_play->setObjectName("play");
    connect(m_play, &QPushButton::clicked, this, &AppleEvolution::toggle_play);
    for (std::size_t i = 0; i < AE::SNAPSHOTS.size(); ++i) {
        QPushButton* snap = button(buttons, AE::SNAPSHOT_CAPTIONS[int(i)]);
        snap->setObjectName(QString("snapshot_%1").arg(i));
        // `i` is captured by value because the loop variable is gone when the click comes.
        // Playback stops first, otherwise the next frame would move the time on from the snapshot.
        connect(snap, &QPushButton::clicked, this, [this, i] {
            set_playing(false);
            m_slider->feed(AE::SNAPSHOTS[i]);
        });
    }
    m_angle = readout(panel);
    m_angle->setObjectName("angle");
    heading(panel, "Rule");
    ket_label(panel, "|red⟩ ↦ |rotten⟩ gradually,  |eaten⟩ ↦ |eaten⟩", 14);
    heading(panel, "State");
    m_state = ket_label(panel, {}, 16);
    m_state->setObjectName("state");
    KitExtras::end_panel(panel);
    // Must come last: it writes to m_angle, m_state and m_canvas, which have to exist by then.
    _update();
}

void AppleEvolution::set_time(double t) {
    m_t = AE::time_from(t);
    _update();
}

// Computes the state once per change of time and keeps it in m_values for the paints that follow.
// Call it after each change of m_t, or the bars and texts show the old time.
void AppleEvolution::_update() {
    m_values = AE::compute(m_t);
    m_angle->setText(AE::angle_text(m_t));
    m_state->setText(AE::state_text(m_t, m_values.ket));
    m_canvas->update();
}

void AppleEvolution::toggle_play() {
    // A finished run restarts from 0. Without the rewind the first frame would find the time at 1
    // and stop again.
    if (!m_playing && m_t >= 1.0)
        m_slider->feed(0.0);
    set_playing(!m_playing);
}

void AppleEvolution::set_playing(bool playing) {
    m_playing = playing;
    // Per-frame work only while playing.
    QObject::disconnect(m_frame);
    // The disconnect above also keeps this connection single: two of them would run on_frame twice
    // per frame and double the speed.
    if (playing)
        m_frame = connect(&FrameLoop::instance(), &FrameLoop::frame, this, &AppleEvolution::on_frame);
    if (m_play)
        m_play->setText(AE::play_caption(playing));
}

void AppleEvolution::on_frame(double dt) {
    const double t = AE::advance(m_t, dt);
    // A frame of 0.016 s moves t by 0.004, less than half of the slider's 0.01 step. The slider is
    // therefore moved silently and the unrounded t is sent by hand; it reaches set_time at once,
    // so m_t is already new in the check below.
    m_slider->set_value_silently(t);
    // The exact time, not the slider's step, so that small frames still move it.
    Q_EMIT m_slider->value_changed(t);
    // advance caps t at exactly 1.0, so this comparison is certain to end the run.
    if (m_t >= 1.0)
        set_playing(false);
}

void AppleEvolution::draw(Canvas& canvas, QPainter& c) const {
    const double w = canvas.width();
    const AE::Geometry g = AE::geometry(w, canvas.height());
    line(c, {12, g.bottom}, {w - 12, g.bottom}, Palette::BORDER);
    const char* guide_labels[] = {"⅓", "⅔", "1"};
    for (int k = 1; k <= 3; ++k) {
        // The guides sit at thirds of the full height, which stands for probability 1. ⅓ is the
        // constant level of "eaten", and ⅔ is the most that "red" or "rotten" reaches.
        const double y = g.bottom - g.height * k / 3.0;
        line(c, {12, y}, {w - 12, y}, with_alpha(Palette::BORDER, 0.7));
        text(c, ThemeBuilder::mono(), {12, y - 3}, guide_labels[k - 1], 11, Palette::TEXT_MUTED);
    }
    for (int i = 0; i < 3; ++i) {
        const QColor color = AE::COLORS[std::size_t(i)];
        const double p = m_values.probabilities[std::size_t(i)];
        const double x = g.bar_x(i), top = g.bottom - p * g.height, mid = x + g.bar_width / 2;
        // A faint column of full height behind each bar shows what probability 1 would be.
        c.fillRect(QRectF(x, g.bottom - g.height, g.bar_width, g.height), with_alpha(color, 0.08));
        c.save();
        c.setPen(QPen(color, 1.5));
        c.setBrush(with_alpha(color, 0.75));
        c.drawRect(QRectF(x, top, g.bar_width, g.bottom - top));
        c.restore();
        text_centered(c, ThemeBuilder::symbol(), {mid, g.bottom + 20}, ket(AE::LABELS[i]), 16);
        // Over narrow bars the texts drop their words rather than run into the next bar.
        const QFont mono = ThemeBuilder::mono();
        // Neighbouring bar centres lie bar_width + 24 apart, so texts no wider than this leave at
        // least 4 px between them.
        const double room = g.bar_width + 20;
        const QString amplitude = fmt_amp(m_values.amplitudes[std::size_t(i)]);
        text_centered(c, mono, {mid, std::max(g.top - 26, top - 22)},
                      KitExtras::first_fitting(mono, 12, room, {"amplitude " + amplitude, amplitude}), 12,
                      Palette::TEXT_DIM);
        text_centered(c, mono, {mid, std::max(g.top - 10, top - 6)},
                      KitExtras::first_fitting(mono, 13, room, {"P = " + fmt_pct(p), fmt_pct(p)}), 13,
                      KitExtras::lighten(color, 0.3));
    }
    const QString caption = "probability = amplitude²  (bars sum to 1)";
    text(c, ThemeBuilder::body(), {6, 14}, caption,
         KitExtras::fitted_size(ThemeBuilder::body(), caption, 12, w - 12), Palette::TEXT_MUTED);
}
