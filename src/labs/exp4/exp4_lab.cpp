/*
 * Builds a two-arm photon-pair bench and turns its state into a results panel. build() places the
 * optics, loads the angle scan once and adds presets that set the two polarizers. After a rebuild,
 * on_rebuilt() takes the pair and singles probabilities from the bench's own system, then makes a
 * reduced probe of the pair state. The probe and a recorder function feed the scan fit, the CHSH
 * reading and the plotted curve. The plot pointer, fit and reading are kept in members for the
 * accessors, so they describe the last panel built.
 */
#include "labs/exp4/exp4_lab.h"

#include "lab/lab_hud_kit.h"
#include "lab/plot_series.h"
#include "lab/optics/detector.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/spdc_source.h"
#include "labs/exp4/exp4_results.h"
#include "labs/exp4/exp4_statistics.h"
#include "lab_model/realistic_counting.h"
#include "ui/theme/palette.h"

#include <QLabel>

namespace {

// Matches the part of the state in which neither photon was stopped, so its probability is the
// share of pairs that pass both polarizers.
const Query BOTH{.alive = {"pol1", "pol2"}};

constexpr double CURVE_WIDTH = 2.2;
constexpr double POINT_RADIUS = 3.0;
constexpr double MARKER_WIDTH = 1.0;
constexpr double IDEAL_ALPHA = 0.35;
constexpr double IDEAL_WIDTH = 1.5;

} // namespace

const QString Exp4Lab::GRID_FIT_KEY = QStringLiteral("Fit to the angle scan");
const QString Exp4Lab::SIMULATED_GRID_FIT_KEY = QStringLiteral("Fit to the angle scan (simulated sample)");
// The 16 is four pairs of analyser angles times the four counts taken for each in
// Exp4Statistics::chsh(). The text is fixed and has to be kept in step with that loop and its
// counting time.
const QString Exp4Lab::CHSH_KEY = QStringLiteral("CHSH value, simulated counts (16 × 1 s)");

const QString Exp4Lab::GRID_FILE = QStringLiteral("data/lab/experiment-4/Acquisition_-_Feuille_1.csv");

Exp4Lab::Exp4Lab(const ScreenContext& context, const QString& chapter_id) : LabBase(context, chapter_id) {
    setObjectName(QStringLiteral("Exp4Lab"));
}

// Empty without scan rows, so the plot is not recorded with a label for data it doesn't show.
QString Exp4Lab::data_label() const {
    if (m_grid.empty())
        return {};
    return m_grid_simulated ? QStringLiteral("angle scan (simulated sample data)")
                            : QStringLiteral("angle scan (measured)");
}

double Exp4Lab::detector_wavelength_nm() const { return Optics::SPDCSource::PAIR_WAVELENGTH; }

void Exp4Lab::build() {
    // The pump line comes first because both arms are attached to it, and finish_layout() follows
    // once the last element of either arm is in place.
    m_pump.build();
    m_pump.on_signal(new Optics::Lens(QStringLiteral("L4"), 500.0), 0.3);
    m_p1 = m_pump.on_signal(new Optics::Polarizer(QStringLiteral("P1"), 0.0), 0.6);
    m_d1 = m_pump.on_signal(new Optics::Detector(QStringLiteral("D1")), 1.0);
    m_pump.on_idler(new Optics::Lens(QStringLiteral("L5"), 500.0), 0.3);
    m_p2 = m_pump.on_idler(new Optics::Polarizer(QStringLiteral("P2"), 0.0), 0.6);
    m_d2 = m_pump.on_idler(new Optics::Detector(QStringLiteral("D2")), 1.0);
    m_pump.finish_layout();
    controller()->ctx.wavelength = PumpLine::PUMP_NM;

    // The scan is read once here and reused by later rebuilds. The simulated flag comes from the
    // same path, so the fit's label, the data label and the note agree about what the points are.
    m_grid = LabData::load_grid(GRID_FILE);
    m_grid_simulated = LabData::is_simulated(GRID_FILE);

    add_angle_preset(QStringLiteral("Parallel 0°, 0°"), 0.0, 0.0,
                     QStringLiteral("Both horizontal: half the pairs pass both."));
    add_angle_preset(
        QStringLiteral("45°, 45°"), 45.0, 45.0,
        QStringLiteral("Both diagonal: still half — the correlation survives a change of basis."));
    add_angle_preset(QStringLiteral("Crossed 0°, 90°"), 0.0, 90.0,
                     QStringLiteral("Perpendicular: no coincidences at all."));
    add_angle_preset(QStringLiteral("0°, 45°"), 0.0, 45.0, QStringLiteral("A quarter of the pairs."));
    add_angle_preset(QStringLiteral("30°, 60°"), 60.0, 30.0,
                     QStringLiteral("3/8 of the pairs: cos²(30°)/2."));
}

// Alpha belongs to P2 on the idler and beta to P1 on the signal, the reverse of what the element
// numbers suggest. Swapping them would leave the ideal coincidence share unchanged, since it
// depends on the difference, but would move the plot's fixed angle and its β marker.
void Exp4Lab::add_angle_preset(const QString& text, double alpha, double beta, const QString& tooltip) {
    add_preset(
        text,
        [this, alpha, beta] {
            m_p2->set_param(Optics::Polarizer::ANGLE, alpha, Apparatus::Notify::Silently);
            m_p1->set_param(Optics::Polarizer::ANGLE, beta, Apparatus::Notify::Silently);
        },
        tooltip);
}

AcquisitionChannels Exp4Lab::acquisition_channels() const {
    AcquisitionChannels channels = LabBase::acquisition_channels();
    const OrvaneSystem* system = controller()->system();
    // Appended after the base class's channels. With no system yet the rate is 0 rather than a
    // null dereference, and the recorder is not applied to it here.
    channels.append(
        {COINCIDENCE_CHANNEL, controller()->rate_scale() * (system ? system->probability(BOTH) : 0.0)});
    return channels;
}

// The arguments of a recorder are the D1 rate, the D2 rate and the pair rate, in that order; the
// callers in Exp4Statistics pass signal, idler, both to match. With realistic detectors off the
// two singles rates are ignored.
Exp4Statistics::Recorder Exp4Lab::recorder() const {
    if (!detectors().on())
        return [](double, double, double pairs) { return pairs; };
    // The models and the window are looked up when the recorder is made, not when it is called, so
    // a changed detector setting needs a new recorder. on_rebuilt() makes one each time.
    return [d1 = detectors().model(m_d1->label), d2 = detectors().model(m_d2->label),
            window = detectors().window()](double first, double second, double pairs) {
        return RealisticCounting::recorded_pairs(d1, d2, window, first, second, pairs);
    };
}

void Exp4Lab::on_rebuilt(const QList<Snapshot>&, const QVariantMap&) {
    const OrvaneSystem* system = controller()->system();
    // Leaves before any row is added, so the fit, reading and plot pointer of the last panel stay
    // as they were.
    if (!system)
        return;
    const double alpha = m_p2->param_real(Optics::Polarizer::ANGLE);
    const double beta = m_p1->param_real(Optics::Polarizer::ANGLE);
    const double both = system->probability(BOTH);
    const double s1 = system->probability({.alive = {"pol1"}});
    const double s2 = system->probability({.alive = {"pol2"}});
    // The probe knows just the pump plate's angle and the crystal's phase. The probabilities above
    // come from the whole bench, so other elements of the pump line can change those rows without
    // moving the curve, the fit or the CHSH value.
    const OrvaneSystem probe = Exp4Results::pair_probe(m_pump.hwp()->param_real(Optics::HalfWavePlate::ANGLE),
                                                       m_pump.bbo()->param_real(Optics::SPDCSource::PHASE));

    results().add({.label = QStringLiteral("Polarizer angles (α on P2, β on P1)"),
                   .text = Exp4Results::angles_row(alpha, beta),
                   .kind = LabResults::Kind::Note});
    results().add({.label = QStringLiteral("Coincidence probability"),
                   .text = Exp4Results::coincidence_row(both, alpha, beta),
                   .value = both,
                   .tone = LabResults::Tone::Pink});
    results().add({.label = QStringLiteral("Singles D1 / D2"), .text = Exp4Results::singles_row(s1, s2)});
    // The visible singles row holds two numbers in one text and no value. These hidden rows carry
    // the same numbers separately.
    results().add({.label = QStringLiteral("Singles D1"), .value = s1, .look = LabResults::Look::Hidden});
    results().add({.label = QStringLiteral("Singles D2"), .value = s2, .look = LabResults::Look::Hidden});
    results().add({.label = QStringLiteral("Pair state leaving the crystal"),
                   .text = Exp4Results::pair_state_row(probe),
                   .kind = LabResults::Kind::Note});

    const double rate = controller()->rate_scale();
    const Exp4Statistics::Recorder recorder = this->recorder();
    // Runs for an empty scan too: the result then has ok false and replaces an older fit, while
    // the row itself is left out.
    m_grid_fit = Exp4Statistics::fit_grid(probe, m_grid);
    if (!m_grid.empty())
        results().add_fit({.label = m_grid_simulated ? SIMULATED_GRID_FIT_KEY : GRID_FIT_KEY,
                           .text = Exp4Statistics::fit_text(m_grid_fit),
                           .tone = LabResults::Tone::Warning,
                           .name = QStringLiteral("GridAgreement")},
                          LabResults::fit_of(m_grid_fit));
    // The mean handed to the draw already includes the counting time, multiplied in by
    // expected_quad().
    m_chsh = Exp4Statistics::chsh(probe, rate, recorder,
                                  [this](double mean) { return double(dice().counts(mean, 1.0)); });
    results().add({.label = CHSH_KEY,
                   .text = Exp4Statistics::chsh_text(m_chsh),
                   .value = m_chsh.counted.s,
                   .uncertainty = m_chsh.counted.sigma,
                   .kind = LabResults::Kind::Chsh,
                   .tone = LabResults::Tone::Pink,
                   .key = QStringLiteral("CHSH S"),
                   .name = QStringLiteral("Chsh")});
    results().add({.label = QStringLiteral("CHSH S predicted"),
                   .value = m_chsh.predicted.s,
                   .kind = LabResults::Kind::Chsh,
                   .look = LabResults::Look::Hidden});

    const Exp4Results::Curve ideal = Exp4Results::prediction(probe, alpha, rate);
    // With ideal detectors the plotted curve is the ideal one itself, so the recorder version is
    // computed just when it can differ.
    const Exp4Results::Curve curve =
        detectors().on() ? Exp4Statistics::recorded_prediction(probe, alpha, rate, recorder) : ideal;
    // The points stand where the prediction puts parallel polarizers: half the pair rate, or
    // what real detectors record of it.
    const double points_rate = detectors().on() ? 2.0 * recorder(0.5 * rate, 0.5 * rate, 0.5 * rate) : rate;
    // lab_points() puts the largest count at half the rate it is given, which is why points_rate
    // carries a factor 2. With ideal detectors and 1000 pairs per second the top point stands at
    // 500. Points and errors must get the same rate, or the bars would not fit their points.
    const Exp4Results::Curve points = Exp4Results::lab_points(m_grid, alpha, points_rate);
    const std::vector<double> errors = Exp4Results::lab_point_errors(m_grid, alpha, points_rate);

    // A new widget is made for each panel. m_plot is a QPointer, so it turns null by itself when
    // the widget is destroyed.
    m_plot = new PatternPlot;
    m_plot->setObjectName(QStringLiteral("CoincidenceCurve"));
    m_plot->setMinimumHeight(PLOT_MIN_HEIGHT);
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_plot->title = Exp4Results::plot_title(alpha);
    m_plot->x_label = QStringLiteral("P1 angle β (°)");
    m_plot->y_label = QStringLiteral("coincidences / s");
    std::vector<PatternPlot::Series> series;
    // The faint ideal curve is added for comparison just with realistic detectors, as it would
    // otherwise lie exactly on the main curve.
    if (detectors().on()) {
        QColor dim = Palette::PINK;
        dim.setAlphaF(float(IDEAL_ALPHA));
        series.push_back({.xs = ideal.xs,
                          .ys = ideal.ys,
                          .color = dim,
                          .width = IDEAL_WIDTH,
                          .name = QStringLiteral("ideal detectors")});
    }
    series.push_back({.xs = curve.xs,
                      .ys = curve.ys,
                      .color = Palette::PINK,
                      .width = CURVE_WIDTH,
                      .name = QStringLiteral("quantum prediction")});
    // Set here without the β marker, because the marker's height is read from the plot's y range
    // after curves and points are in. The list is not moved yet, since the marker is still to be
    // appended.
    m_plot->set_series(series);
    if (!points.xs.empty())
        m_plot->set_points({{.xs = points.xs,
                             .ys = points.ys,
                             .color = Palette::WARNING,
                             .radius = POINT_RADIUS,
                             .name = PlotSeries::DATA_POINTS,
                             .errors = errors}});
    // Two points at the same x make a vertical line at P1's present angle, from 0 to the top of
    // the range.
    series.push_back({.xs = {beta, beta},
                      .ys = {0.0, m_plot->y_range.to},
                      .color = Palette::ACCENT_SOFT,
                      .width = MARKER_WIDTH,
                      .dashed = true,
                      .name = QStringLiteral("current β")});
    // Replaces the earlier series with the full list. Recording comes after this, so it sees the
    // finished plot.
    m_plot->set_series(std::move(series));
    PlotSeries::record(results(), *m_plot, QStringLiteral("°"), QStringLiteral("coincidences/s"),
                       data_label());
    add_result_control(m_plot, 1);

    QLabel* note = HudKit::label(Exp4Results::note(m_grid, m_grid_simulated), QStringLiteral("Muted"));
    note->setObjectName(QStringLiteral("DataNote"));
    note->setWordWrap(true);
    add_result_control(note);
}
