/*
 * Plots the intensity that a row of slits throws on a screen, above a strip that draws the slits
 * themselves. build() turns the parameters into m_geometry and creates the controls; their
 * handlers store one value and then call _update(), which recomputes the pattern, refills the plot
 * and the readout and schedules a repaint of the strip. draw_mask() works at paint time from the
 * same m_geometry and borrows the plot's horizontal extent, so the two drawings line up. The
 * screen distance has no slider and changes only through the parameters.
 */
#include "ui/widgets/slit_pattern.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/canvas.h"
#include "ui/widget_kit/flow_row.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/kit_slider.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>

#include <cmath>

namespace SP = SlitPatternModel;
using namespace WidgetKit;

namespace {
constexpr int MASK_HEIGHT = 26;

// The returned formatter keeps the bare pointer, so `unit` has to outlive it; the string literals
// passed in build() do.
Format whole_with(const char* unit) {
    return [unit](double v) { return QString("%1%2").arg(NumberFormat::round_half_away(v)).arg(unit); };
}
} // namespace

SlitPattern::SlitPattern(QWidget* parent) : WidgetBase(parent) {}

QVariantMap SlitPattern::defaults() const {
    // A default-constructed Geometry is also what build() falls back on, so both take their
    // defaults from one place.
    const SP::Geometry d;
    return {{"wavelength_nm", d.wavelength_nm},
            {"slit_width_um", d.slit_width_um},
            {"separation_um", d.separation_um},
            {"slits", d.slits},
            {"distance_m", d.distance_m}};
}

void SlitPattern::build() {
    const SP::Geometry d;
    m_geometry = SP::geometry_from(pf("wavelength_nm", d.wavelength_nm), pf("slit_width_um", d.slit_width_um),
                                   pf("separation_um", d.separation_um), pi_("slits", d.slits),
                                   pf("distance_m", d.distance_m));

    const Columns columns = split(WidgetKit::PANEL_WIDTH, STACK_BELOW);
    m_plot = new PatternPlot(columns.left);
    m_plot->setObjectName("plot");
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_plot->auto_x = false;
    m_plot->auto_y = false;
    // HALF_WIDTH is in metres and the axis in millimetres: 0.006 × 1000 gives a range of -6 to 6,
    // the unit of xs_mm.
    m_plot->x_range = {-SP::HALF_WIDTH * 1000.0, SP::HALF_WIDTH * 1000.0};
    m_plot->x_label = "position on the screen y (mm)";
    m_plot->y_label = "relative intensity";
    m_plot->padding = PatternPlot::widget_padding();
    columns.left->layout()->addWidget(m_plot);
    // The strip shares its parent and layout column with the plot, which is what lets draw_mask()
    // reuse the plot's x coordinates unchanged.
    m_mask = new Canvas([this](Canvas& canvas, QPainter& c) { draw_mask(canvas, c); }, {}, columns.left);
    m_mask->setObjectName("mask");
    m_mask->setFixedHeight(MASK_HEIGHT);
    m_mask->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    columns.left->layout()->addWidget(m_mask);

    QWidget* panel = columns.panel;
    heading(panel, "Geometry");
    // `set` is taken by value and copied into the handler, because the handler lives on after
    // build() has returned. It runs before _update(), which reads the member it writes.
    const auto add = [this, panel](const char* name, const QString& caption, double lo, double hi,
                                   double step, double value, const Format& fmt, auto set) {
        Slider* s = slider(panel, caption, lo, hi, step, value, fmt);
        s->setObjectName(name);
        connect(s, &Slider::value_changed, this, [this, set](double v) {
            set(v);
            _update();
        });
    };
    // The slider delivers a double while the slit count is an int, so the setter rounds. Its
    // limits are the ones geometry_from() clamps to.
    add("slits", "number of slits N", SP::MIN_SLITS, SP::MAX_SLITS, 1, m_geometry.slits, whole_with(""),
        [this](double v) { m_geometry.slits = NumberFormat::round_half_away(v); });
    add("slit_width", "slit width w", 20, 400, 5, m_geometry.slit_width_um, whole_with(" µm"),
        [this](double v) { m_geometry.slit_width_um = v; });
    add("separation", "slit separation d", 100, 1200, 10, m_geometry.separation_um, whole_with(" µm"),
        [this](double v) { m_geometry.separation_um = v; });
    add("wavelength", "wavelength λ", 380, 900, 1, m_geometry.wavelength_nm, whole_with(" nm"),
        [this](double v) { m_geometry.wavelength_nm = v; });

    QWidget* boxes = FlowRow::make(panel, 6);
    // The box starts from the member, not from a parameter, so a rebuild shows the choice made
    // before it.
    m_cover_box = check(boxes, "cover one slit", m_cover);
    m_cover_box->setObjectName("cover");
    connect(m_cover_box, &QCheckBox::toggled, this, [this](bool on) {
        m_cover = on;
        _update();
    });
    QCheckBox* envelope = check(boxes, "envelope", m_show_env);
    envelope->setObjectName("envelope");
    envelope->setToolTip("Show the single-slit envelope (sin α/α)²: the same photons without interference");
    connect(envelope, &QCheckBox::toggled, this, [this](bool on) {
        m_show_env = on;
        _update();
    });
    m_readout = readout(panel, {}, 12);
    m_readout->setObjectName("readout");
    KitExtras::end_panel(panel);
    // This has to come last: _update() uses the plot, the mask, the cover box and the readout
    // without null checks.
    _update();
}

void SlitPattern::_update() {
    // With a single slit the box is greyed out but m_cover keeps its value, so the choice takes
    // effect again once N is back at 2 or more.
    m_cover_box->setEnabled(m_geometry.slits >= 2);
    // When no pattern comes back, the curves and the readout of the last usable geometry stay in
    // place.
    const auto pattern = SP::compute(m_geometry, m_cover);
    if (!pattern)
        return;
    m_visibility = pattern->visibility;
    const std::vector<double> xs(pattern->xs_mm.begin(), pattern->xs_mm.end());
    std::vector<PatternPlot::Series> series;
    if (m_show_env)
        series.push_back({xs,
                          {pattern->envelope.begin(), pattern->envelope.end()},
                          with_alpha(Palette::TEXT_DIM, 0.9),
                          1.5,
                          true,
                          "envelope (sin α/α)²"});
    series.push_back({xs,
                      {pattern->intensity.begin(), pattern->intensity.end()},
                      SP::pattern_color(m_geometry.wavelength_nm),
                      2.2,
                      false,
                      SP::pattern_name(m_geometry, m_cover)});
    // The uncovered pattern peaks at 1 after scaling, so a top of 1.08 leaves a little headroom.
    // The fixed range keeps heights comparable when a slit is covered.
    m_plot->y_range = {0.0, 1.08};
    m_plot->set_series(std::move(series));
    m_readout->setText(SP::readout_text(m_geometry, m_visibility));
    m_mask->update();
}

// The strip is MASK_HEIGHT = 26 high, so mid is 13 + 2 = 15: the bar fills y 10 to 20 and the
// captions have their baseline at 8, above it.
void SlitPattern::draw_mask(Canvas& canvas, QPainter& c) const {
    const QRectF area = m_plot->_plot_rect();
    const double mid = canvas.height() / 2.0 + 2.0;
    c.fillRect(QRectF(area.left(), mid - 5, area.width(), 10), with_alpha(Palette::BORDER, 0.9));
    for (const SP::MaskSlit& s : SP::mask_slits(m_geometry, m_cover, area.left(), area.width())) {
        // Open slits are painted over the bar in the inset background colour and so look like
        // holes; a covered one gets a muted fill instead.
        const QColor opening = s.covered ? with_alpha(Palette::TEXT_MUTED, 0.9) : Palette::BG_INSET;
        c.fillRect(QRectF(s.centre_x - s.half_width, mid - 5, 2 * s.half_width, 10), opening);
        text_centered(c, ThemeBuilder::mono(), {s.centre_x, mid - 7}, s.caption, 10, Palette::TEXT_DIM);
    }
    text(c, ThemeBuilder::body(), {2, mid + 4}, "mask", 10, Palette::TEXT_MUTED);
}
