/*
 * Shows labelled outcomes as a row of amplitude bars above a row of probability bars, with one
 * slider for each amplitude. build normalizes the starting values and creates the sliders; moving
 * one calls rescale, which takes a new normalized set from the model, feeds the other sliders and
 * refreshes the view through _update. m_amplitudes, m_probabilities and m_sliders run parallel to
 * m_labels, and the code indexes them by the same number.
 */
#include "ui/widgets/probability_bars.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/kit_slider.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace PB = ProbabilityBarsModel;
using namespace WidgetKit;

namespace {
constexpr double PANEL = 270.0;
} // namespace

ProbabilityBars::ProbabilityBars(QWidget* parent) : WidgetBase(parent) {}

QVariantMap ProbabilityBars::defaults() const {
    QVariantList amplitudes;
    for (double a : PB::DEFAULT_AMPLITUDES)
        amplitudes << a;
    return {{"amplitudes", amplitudes}, {"labels", QStringList(PB::DEFAULT_LABELS)}};
}

void ProbabilityBars::build() {
    m_labels = PB::labels_from(to_strings(params.value("labels"), PB::DEFAULT_LABELS));
    const std::vector<double> given = to_floats(params.value("amplitudes"), PB::DEFAULT_AMPLITUDES);
    // The given amplitudes may have any length: 3 and 4 become 0.6 and 0.8, with probabilities
    // 0.36 and 0.64. Sliders and bars start from the normalized values.
    const PB::Normalized start = PB::normalize_via_orvane(m_labels, PB::amplitudes_for(m_labels, given));
    m_amplitudes = start.amplitudes;
    m_probabilities = start.probabilities;
    m_ket = start.ket;
    m_lock = false;

    const Columns columns = split(PANEL, STACK_BELOW);
    m_canvas = new Canvas([this](Canvas& canvas, QPainter& c) { draw(canvas, c); }, {}, columns.left);
    m_canvas->setObjectName("canvas");
    columns.left->layout()->addWidget(m_canvas);

    QWidget* panel = columns.panel;
    heading(panel, "Amplitudes (drag; others rescale)")->setWordWrap(true);
    // Emptied first so that position i in the list belongs to label i of this build.
    m_sliders.clear();
    for (int i = 0; i < m_labels.size(); ++i) {
        // A normalized real amplitude lies between -1 and 1, so this range covers every state.
        Slider* s = slider(panel, PB::slider_caption(m_labels[i]), -1.0, 1.0, 0.001,
                           m_amplitudes[std::size_t(i)], fmt_amp);
        s->setObjectName(QString("amplitude_%1").arg(i));
        // i is captured by value, which ties each slider to its own amplitude.
        connect(s, &Slider::value_changed, this, [this, i](double v) { rescale(i, v); });
        m_sliders.push_back(s);
    }
    m_norm = readout(panel);
    m_norm->setObjectName("norm");
    m_ket_label = ket_label(panel, {}, 15);
    m_ket_label->setObjectName("ket");
    KitExtras::end_panel(panel);
    // Fills the norm and ket texts, which were created empty or without their values.
    _update();
}

// Feeding the other sliders may make them report a change, and that would come back here and
// rescale again from half-updated values. m_lock turns such nested calls away.
void ProbabilityBars::rescale(int k, double v) {
    if (m_lock)
        return;
    m_lock = true;
    // The new values must be stored before the loop, which feeds the sliders from m_amplitudes.
    apply(PB::rescale(m_labels, m_amplitudes, k, v));
    for (std::size_t i = 0; i < m_sliders.size(); ++i)
        if (int(i) != k)
            m_sliders[i]->feed(m_amplitudes[i]);
    m_lock = false;
    _update();
}

// Replaces all three values together, so bars, norm text and ket describe the same state.
void ProbabilityBars::apply(const PB::Normalized& n) {
    m_amplitudes = n.amplitudes;
    m_probabilities = n.probabilities;
    m_ket = n.ket;
}

void ProbabilityBars::_update() {
    m_norm->setText(PB::norm_text(m_probabilities));
    m_ket_label->setText("|ψ⟩ = " + m_ket);
    m_canvas->update();
}

void ProbabilityBars::draw(Canvas& canvas, QPainter& c) const {
    const int n = int(m_labels.size());
    // A canvas too narrow for n bars of the smallest width draws them scaled down instead of cut off.
    const KitExtras::Zoom zoom =
        KitExtras::zoom_to_fit(canvas.size(), PB::LEFT + PB::GAP + n * (PB::MIN_BAR + PB::GAP));
    // From here on positions are in scaled units, so w and h come from the zoom and not from the
    // canvas.
    c.scale(zoom.factor, zoom.factor);
    const double w = zoom.size.width(), h = zoom.size.height();
    const PB::Geometry g = PB::geometry(w, h, n);
    // y_a is the zero line of the amplitudes, which extend s up and down from it; y_p is
    // probability 0 and top is probability 1.
    const double y_a = g.zero_line, s = g.scale, y_p = g.baseline, top = y_p - g.prob_height;
    line(c, {PB::LEFT, y_a}, {w - 6, y_a}, Palette::BORDER);
    line(c, {PB::LEFT, y_p}, {w - 6, y_p}, Palette::BORDER);
    line(c, {PB::LEFT, top}, {w - 6, top}, with_alpha(Palette::BORDER, 0.6));

    // The captions sit a line above their scale marks, which would otherwise run into them.
    text(c, ThemeBuilder::body(), {6, y_a - s - 8}, "amplitude", 12, Palette::TEXT_DIM);
    text(c, ThemeBuilder::body(), {6, top - 8}, "probability", 12, Palette::TEXT_DIM);
    const QFont mono = ThemeBuilder::mono();
    text(c, mono, {36, y_a - s + 10}, "+1", 11, Palette::TEXT_MUTED);
    text(c, mono, {36, y_a + s}, "−1", 11, Palette::TEXT_MUTED);
    text(c, mono, {42, top + 10}, "1", 11, Palette::TEXT_MUTED);
    text(c, mono, {42, y_p}, "0", 11, Palette::TEXT_MUTED);

    for (int i = 0; i < m_labels.size(); ++i) {
        const double a = m_amplitudes[std::size_t(i)], p = m_probabilities[std::size_t(i)];
        // The colours start again from the first when there are more outcomes than series colours.
        const QColor color = Palette::SERIES[std::size_t(i) % Palette::SERIES.size()];
        const QColor light = KitExtras::lighten(color, 0.3);
        const double x = g.bar_x(i), b = g.bar_width, mid = x + b / 2;

        // Signed height; a negative amplitude hangs below the zero line.
        const double ha = a * s;
        c.save();
        c.setPen(QPen(color, 1.2));
        c.setBrush(with_alpha(color, 0.6));
        // The rectangle needs its upper edge and a height that is not negative. With s = 50, an
        // amplitude of 0.6 spans y_a - 30 to y_a, and -0.6 spans y_a to y_a + 30.
        c.drawRect(QRectF(x, y_a - std::max(ha, 0.0), b, std::abs(ha)));
        const double hp = g.prob_height * p;
        c.setBrush(with_alpha(color, 0.75));
        c.drawRect(QRectF(x, y_p - hp, b, hp));
        c.restore();
        // Over narrow bars the texts shorten, then give way, rather than run into their neighbours.
        const double room = b + PB::GAP - 4;
        // The text goes beyond the bar's outer end: above a positive bar, below a negative one,
        // where the larger offset makes up for the height of the letters.
        text_centered(c, mono, {mid, a >= 0 ? y_a - ha - 6 : y_a - ha + 14},
                      KitExtras::first_fitting(mono, 12, room, {fmt_amp(a), fmt_num(a, 2), QString()}), 12,
                      light);
        text_centered(
            c, mono, {mid, y_p - hp - 5},
            KitExtras::first_fitting(mono, 12, room, {PB::bar_probability_text(a, p), fmt_pct(p), QString()}),
            12, light);
        text_centered(c, ThemeBuilder::symbol(), {mid, y_p + 18}, ket(m_labels[i]), 15);
    }
}
