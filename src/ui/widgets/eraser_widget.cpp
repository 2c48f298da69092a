/*
 * Keeps every control's state in one Settings struct and redraws everything from it. Each handler
 * writes its own field and calls _update, which runs the model and passes the result to the plot,
 * the readouts and the ket label. A resize takes a shorter path: it only shares out the dial row
 * and shortens the stored ket text again, without running the model. build has to create all the
 * controls before its first _update, because that call writes to them without null checks.
 */
#include "ui/widgets/eraser_widget.h"

#include "ui/theme/theme_builder.h"
#include "ui/widget_kit/dial.h"
#include "ui/widget_kit/flow_row.h"
#include "ui/widget_kit/kit_controls.h"
#include "ui/widget_kit/kit_drawing.h"
#include "ui/widget_kit/kit_extras.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>

namespace EM = EraserModel;
using namespace WidgetKit;

namespace {
constexpr double PANEL = 262.0;
constexpr int DIAL_WIDTH = 96;
constexpr int DIAL_HEIGHT = 104;
constexpr int KET_SIZE = 12;
constexpr int KET_LINES = 2;
} // namespace

EraserWidget::EraserWidget(QWidget* parent) : WidgetBase(parent) {}

QVariantMap EraserWidget::defaults() const {
    return {{"p1_angle", 45.0}, {"entangled", false}, {"p2_angle", 45.0}};
}

void EraserWidget::build() {
    m_settings.p1_angle = EM::angle_from(pf("p1_angle", 45.0));
    m_settings.p2_angle = EM::angle_from(pf("p2_angle", 45.0));
    m_settings.entangled = pb("entangled", false);

    const Columns columns = split(PANEL, STACK_BELOW);
    m_plot = new PatternPlot(columns.left);
    m_plot->setObjectName("plot");
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_plot->auto_x = false;
    // The model's half width of 0.002 m gives a fixed axis of -2 to 2 mm, so the horizontal scale
    // stays the same whatever the curves hold.
    m_plot->x_range = {-EM::HALF_WIDTH * 1000.0, EM::HALF_WIDTH * 1000.0};
    m_plot->x_label = "position on the screen y (mm)";
    m_plot->y_label = "counts (relative)";
    m_plot->padding = PatternPlot::widget_padding();
    columns.left->layout()->addWidget(m_plot);

    QWidget* panel = columns.panel;
    QComboBox* mode = option(panel, EM::MODE_TITLES, m_settings.entangled ? 1 : 0);
    mode->setObjectName("mode");
    connect(mode, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The index follows the order of MODE_TITLES: 0 is single photons, 1 the entangled pair.
        // Reordering the titles would swap the modes.
        m_settings.entangled = i == 1;
        show_mode();
        _update();
    });

    QWidget* dials = FlowRow::make(panel, 8, true);
    m_dial_p1 = new Dial("P1 (eraser)", m_settings.p1_angle, dials);
    m_dial_p1->setObjectName("p1");
    m_dial_p2 = new Dial("P2 (idler)", m_settings.p2_angle, dials);
    m_dial_p2->setObjectName("p2");
    for (Dial* d : {m_dial_p1, m_dial_p2}) {
        d->setMinimumSize(DIAL_WIDTH, DIAL_HEIGHT);
        dials->layout()->addWidget(d);
    }
    connect(m_dial_p1, &Dial::changed, this, [this](double a) {
        m_settings.p1_angle = a;
        _update();
    });
    connect(m_dial_p2, &Dial::changed, this, [this](double a) {
        m_settings.p2_angle = a;
        _update();
    });

    QWidget* switches = FlowRow::make(panel, 10);
    add_switch(switches, "markers", "markers", &EM::Settings::markers)
        ->setToolTip("Polarizers on the slits: A → ↕, B → ↔ (which-path marking)");
    add_switch(switches, "p1_in", "P1 in", &EM::Settings::p1_in);
    m_p2_box = add_switch(switches, "p2_in", "P2 in", &EM::Settings::p2_in);

    m_singles = readout(panel, {}, 12);
    m_singles->setObjectName("singles");
    m_coincidences = readout(panel, {}, 12);
    m_coincidences->setObjectName("coincidences");
    m_ket_label = ket_label(panel, {}, KET_SIZE);
    m_ket_label->setObjectName("ket");
    // fit_ket puts in text already broken into lines for the panel's width, so the label must not
    // wrap it a second time.
    m_ket_label->setWordWrap(false);
    KitExtras::end_panel(panel);
    // build can run again on the same widget, and a unique connection keeps each resize down to
    // one call. Qt supports this for member functions but not for lambdas, so the slot has to stay
    // a named method.
    connect(this, &WidgetBase::resized, this, &EraserWidget::fit_panel_contents, Qt::UniqueConnection);
    fit_panel_contents();
    show_mode();
    _update();
}

// The member pointer tells one handler which flag of m_settings to write, so the three switches
// share this code. It is captured by value because the parameter is gone by the time the box is
// toggled.
QCheckBox* EraserWidget::add_switch(QWidget* row, const char* name, const QString& text,
                                    bool EM::Settings::*field) {
    QCheckBox* box = check(row, text, m_settings.*field);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        m_settings.*field = on;
        _update();
    });
    return box;
}

// Hiding the P2 controls leaves p2_angle and p2_in untouched, so a return to the entangled mode
// finds them as they were.
void EraserWidget::show_mode() {
    m_dial_p2->setVisible(m_settings.entangled);
    m_p2_box->setVisible(m_settings.entangled);
}

void EraserWidget::_update() {
    // A dial is dimmed while its polarizer is out of the beam; its angle stays in the settings and
    // counts again once the polarizer is back in.
    m_dial_p1->set_opacity(m_settings.p1_in ? 1.0 : 0.4);
    m_dial_p2->set_opacity(m_settings.p2_in ? 1.0 : 0.4);
    const EM::Result r = EM::compute(m_settings);
    const std::vector<double> xs(r.xs_mm.begin(), r.xs_mm.end());
    std::vector<PatternPlot::Series> series;
    if (r.singles) {
        series.push_back({xs,
                          {r.singles->ys.begin(), r.singles->ys.end()},
                          Palette::ACCENT_SOFT,
                          2.2,
                          false,
                          "signal alone (singles)"});
        m_singles->setText(EM::singles_text(*r.singles));
    }
    // With single photons there is no second curve, so the coincidences line is reused for a hint
    // on how to set P1.
    if (!m_settings.entangled) {
        m_coincidences->setText(EM::single_mode_hint());
    } else if (r.coincidences) {
        series.push_back({xs,
                          {r.coincidences->ys.begin(), r.coincidences->ys.end()},
                          Palette::PINK,
                          2.2,
                          false,
                          "coincidences with P2"});
        m_coincidences->setText(EM::coincidences_text(*r.coincidences));
    }
    m_plot->set_series(std::move(series));
    // The full text is stored and not the shortened one, so that a wider panel can show more of it
    // again.
    m_ket = r.ket;
    fit_ket();
}

void EraserWidget::fit_panel_contents() {
    // The 8 repeats the value given to FlowRow::make for the dial row in build; change both
    // together.
    if (panel())
        KitExtras::share_row({m_dial_p1, m_dial_p2}, panel()->minimumWidth(), 8, DIAL_WIDTH);
    fit_ket();
}

void EraserWidget::fit_ket() {
    // Until build has made the label and the panel there is nothing to fit.
    if (!m_ket_label || !panel())
        return;
    m_ket_label->setText(
        KitExtras::elided_lines(ThemeBuilder::symbol(KET_SIZE), m_ket, panel()->minimumWidth(), KET_LINES));
}
