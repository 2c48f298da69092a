/*
 * Predicts the pattern behind a slit mask, shows it on plots and a glowing screen, and compares it
 * with a simulated scan or a loaded data set. _finish computes and stores the prediction through
 * the controller's hook; on_rebuilt receives it as a map and fills the results. Its order counts:
 * the controls row copies the inline readouts added before it, and the plots draw the fits that
 * add_agreement_rows has stored. A running scan advances with the frames, counts at the scanner's
 * position, moves the scanner on and marks the controller dirty so that the new point appears.
 */
#include "lab/slit_lab_base.h"

#include "lab/lab_hud_kit.h"
#include "lab/lab_hud_results.h"
#include "lab/plot_series.h"
#include "lab_model/realistic_counting.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/screen_plane.h"
#include "lab/slit_finish.h"
#include "lab/slit_plot.h"
#include "ui/kit/number_format.h"
#include "ui/theme/palette.h"
#include "ui/widget_kit/flow_row.h"
#include "ui/widget_kit/kit_drop_down.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QQuaternion>
#include <algorithm>
#include <cmath>

namespace {

// Compared with the target of a loaded data set: a set with this target belongs to the pairs, one
// with another target to the singles.
const QString COINC = QStringLiteral("coinc");
const QString MM = QStringLiteral("mm");
const QString COUNTS_PER_S = QStringLiteral("counts/s");

// The screen stands 12 mm before the scanner, at beam height, its face across the beam.
const QVector3D SCREEN_OFFSET(-0.012f, float(LabBase::BEAM_HEIGHT), 0.0f);
// Degrees about y. The rectangle faces +z in its own frame, so −90° turns its face to −x, the side
// of the scanner on which SCREEN_OFFSET places it, and lays the pattern's x along +z.
constexpr float SCREEN_TURN = -90.0f;
// Light we cannot see glows in a warm red on the screen.
constexpr Palette::LightColor INVISIBLE_SCREEN{0.9, 0.2, 0.25};

QLabel* mono(const QString& text, const QColor& color = {}) {
    return HudKit::label(text, QStringLiteral("Mono"), 0, color);
}

} // namespace

const QString SlitLabBase::DATA_NOTE = QStringLiteral("lab points scaled to the predicted peak");
const QString SlitLabBase::SIMULATED_NOTE =
    QStringLiteral("simulated sample data — lab points scaled to the predicted peak");
const QString SlitLabBase::SIMULATED_TIP =
    QStringLiteral("These data sets are simulated samples that stand in for the measurements until real "
                   "ones are supplied (data/lab/README.md).");

const QString SlitLabBase::SCAN_FIT_KEY = QStringLiteral("fit · your scan");
const QString SlitLabBase::SCAN_COINC_FIT_KEY = QStringLiteral("fit · your scan, pairs");
const QString SlitLabBase::DATA_FIT_KEY = QStringLiteral("fit · lab data");
const QString SlitLabBase::SIMULATED_DATA_FIT_KEY = QStringLiteral("fit · simulated data");

SlitLabBase::SlitLabBase(const ScreenContext& context, const QString& chapter_id, QWidget* parent)
    : LabBase(context, chapter_id, parent) {}

SlitLabBase::~SlitLabBase() = default;

// Can be called again: the path enters extra_alive once and the screen is created once, while
// wavelength, distance and the screen's place are set anew. Either pointer may be null; _finish
// then returns an empty map, and without a scanner the screen is not placed.
void SlitLabBase::setup_slit_lab(Optics::SlitMask* mask, Optics::ScanningDetector* scanner, double wavelength,
                                 double distance) {
    m_mask = mask;
    m_scanner = scanner;
    wavelength_nm = wavelength;
    distance_m = distance;
    // The scanner's parameter is the distance that counts from here on, because _finish reads it
    // back before it computes. Without this line the prediction would use whatever distance the
    // scanner held.
    if (m_scanner)
        m_scanner->set_param(Optics::ScanningDetector::DISTANCE, distance, Apparatus::Notify::Silently);
    controller()->ctx.wavelength = wavelength;
    // What a covered slit absorbs is lost from there on, in the state panel's shares as well.
    std::vector<std::string>& alive = controller()->ctx.extra_alive;
    if (std::find(alive.begin(), alive.end(), controller()->ctx.path) == alive.end())
        alive.push_back(controller()->ctx.path);
    // The hook captures this, so the controller must not call it after the lab is gone.
    controller()->finish_hook = [this](const OrvaneSystem& system, const LabContext& ctx) {
        return _finish(system, ctx);
    };
    if (!m_screen_plane) {
        m_screen_plane = world().apparatus().add_child(std::make_unique<ScreenPlane>());
    }
    if (m_scanner) {
        // The offset is turned with the scanner before it is added, so the screen stands before
        // the scanner at any yaw. At yaw 0 it is shifted by −0.012 m along x, at yaw 90° by +0.012
        // m along z. The screen's own turn is applied first, the yaw after it.
        const QQuaternion turn = QQuaternion::fromAxisAndAngle(0.0f, 1.0f, 0.0f, float(m_scanner->yaw()));
        m_screen_plane->set_position(m_scanner->position() + turn.rotatedVector(SCREEN_OFFSET));
        m_screen_plane->set_rotation(turn * QQuaternion::fromAxisAndAngle(0.0f, 1.0f, 0.0f, SCREEN_TURN));
    }
}

void SlitLabBase::set_overlays(const QList<OverlayOption>& options) { m_overlays = options; }

// The condition a photon must meet to count as a single. An explicit post_select replaces the
// default entirely; otherwise it is enough that the property ctx.pol is alive.
Query SlitLabBase::alive_pred() const {
    if (!post_select.empty())
        return post_select;
    return Query{.alive = {controller()->ctx.pol}};
}

QVariantMap SlitLabBase::_finish(const OrvaneSystem& system, const LabContext& ctx) {
    // Cleared before anything can fail, so that acquisition_channels and the scan do not go on
    // with the rates of an earlier prediction.
    m_result.reset();
    if (!m_mask || !m_scanner)
        return {};
    // Takes over a distance changed on the scanner, so that the member and the prediction agree.
    distance_m = m_scanner->param_real(Optics::ScanningDetector::DISTANCE);
    // Lengths are passed in the units of the parameters, nm, µm and mm; SlitFinish converts them
    // to metres. An empty coincidence_pred means that no pairs are predicted.
    const SlitFinish::Inputs in{.path = ctx.path,
                                .wavelength_nm = wavelength_nm,
                                .width_um = m_mask->param_real(Optics::SlitMask::WIDTH),
                                .separation_um = m_mask->param_real(Optics::SlitMask::SEPARATION),
                                .distance_m = distance_m,
                                .range_mm = m_scanner->param_real(Optics::ScanningDetector::RANGE),
                                .slit_um = m_scanner->param_real(Optics::ScanningDetector::SLIT),
                                .singles = alive_pred(),
                                .coincidences = coincidence_pred,
                                .rate_scale = controller()->rate_scale()};
    // The result is kept here for the rates between rebuilds and also returned as a map, from
    // which on_rebuilt reads it again.
    m_result = SlitFinish::compute(system, in);
    return m_result ? m_result->to_map() : QVariantMap();
}

// Puts the scanner's rate at its present position first, then the pairs if they are predicted,
// then the channels of the base class. Without a prediction only the last remain.
AcquisitionChannels SlitLabBase::acquisition_channels() const {
    AcquisitionChannels channels;
    if (m_result && m_scanner) {
        // The parameter is in mm but the profile is sampled in metres: 1.5 mm becomes 0.0015.
        const double x = m_scanner->param_real(Optics::ScanningDetector::POSITION) * 0.001;
        channels.append({m_scanner->label, m_result->singles_rate(x)});
        if (m_result->coincidence)
            channels.append({COINCIDENCE_CHANNEL, m_result->coincidence_rate(x)});
    }
    channels.append(LabBase::acquisition_channels());
    return channels;
}

// overlay_index counts from 1, with 0 for no data set: index 2 names m_overlays[1]. An index
// outside the list gives an empty label.
QString SlitLabBase::data_label() const {
    if (overlay_index < 1 || overlay_index > m_overlays.size())
        return {};
    const OverlayOption& option = m_overlays[overlay_index - 1];
    return LabData::is_simulated(option.file) ? option.name + QStringLiteral(" (simulated sample data)")
                                              : option.name + QStringLiteral(" (measured)");
}

double SlitLabBase::detector_wavelength_nm() const { return wavelength_nm; }

// A name without a counted channel has rate 0, so callers need not check that the channel exists.
double SlitLabBase::channel_rate(const QString& name) const {
    for (const AcquisitionChannel& channel : counted_channels())
        if (channel.name == name)
            return channel.rate;
    return 0.0;
}

// --- Results ---

void SlitLabBase::on_rebuilt(const QList<Snapshot>&, const QVariantMap& result) {
    // A map without a slit result, or a lab without a scanner, adds nothing to the results.
    const std::optional<SlitResult> slit = SlitResult::from_map(result);
    if (!slit || !m_scanner)
        return;
    const double x = m_scanner->param_real(Optics::ScanningDetector::POSITION) * 0.001;
    const std::optional<ScanRecord> overlay = OverlayOption::load(m_overlays, overlay_index);

    // With real detectors the detector's readouts show what it records, like the counting panel.
    m_scanner->last_rate = detectors().on()
                               ? detectors().model(m_scanner->label).measured_rate(slit->singles_rate(x))
                               : slit->singles_rate(x);
    // Must follow the new last_rate. add_readouts prints the same number, so it too has to run
    // after the assignment.
    m_scanner->refresh_visual();

    if (m_screen_plane) {
        const QColor light = Palette::is_visible(wavelength_nm)
                                 ? QColor(Palette::wavelength_to_color(wavelength_nm))
                                 : QColor(INVISIBLE_SCREEN);
        // No photons reach the screen (the shutter closed): it goes dark with the beams.
        static const std::vector<double> dark;
        // With an empty intensity column_value returns 0 for each column, which paints black,
        // while the width still follows the scan range. The range is given in mm and passed as a
        // half width in metres.
        m_screen_plane->set_profile(slit->profile.ys(),
                                    slit->singles_scale > 0.0 ? slit->profile.intensity() : dark, light,
                                    m_scanner->param_real(Optics::ScanningDetector::RANGE) * 0.001);
    }

    add_readouts(*slit, x * 1000.0);
    add_controls_row(overlay);
    for (const auto& [label, text] : _summary_rows)
        results().add({.label = label, .text = text});
    add_agreement_rows(*slit, overlay);
    record_scan(slit->coincidence.has_value());
    add_plots(*slit, overlay, x * 1000.0);
}

// Adds the values that add_controls_row later shows in its row; the Inline look is what marks them
// for it.
void SlitLabBase::add_readouts(const SlitResult& result, double x_mm) {
    const auto visibility = [this](const QString& label, double v, LabResults::Tone tone,
                                   const QString& name) {
        results().add({.label = label,
                       .text = label + QStringLiteral(" %1").arg(v, 0, 'f', 2),
                       .value = v,
                       .look = LabResults::Look::Inline,
                       .tone = tone,
                       .name = name});
    };
    visibility(QStringLiteral("singles visibility"), result.profile.visibility(), LabResults::Tone::Accent,
               QStringLiteral("SinglesVisibility"));
    if (result.coincidence)
        visibility(QStringLiteral("coincidence visibility"), result.coincidence->visibility(),
                   LabResults::Tone::Pink, QStringLiteral("CoincidenceVisibility"));
    const QString at = QStringLiteral("%1 @ %2 mm").arg(m_scanner->label).arg(x_mm, 0, 'f', 2);
    // The text rounds the rate to a whole number, the value keeps it in full: 1234.6 reads as 1235
    // /s.
    results().add(
        {.label = at,
         .text =
             QStringLiteral("D1 @ %1 mm: %2 /s").arg(x_mm, 0, 'f', 2).arg(std::llround(m_scanner->last_rate)),
         .value = m_scanner->last_rate,
         .unit = COUNTS_PER_S,
         .look = LabResults::Look::Inline,
         .tone = LabResults::Tone::Plain,
         .name = QStringLiteral("PositionReadout")});
}

// Stores the scan as raw counts per point, not as rates, so the unit has to name the dwell: with a
// dwell of 2 it reads "counts in 2 s". Nothing is stored before the first point. The pairs are
// left out when the present prediction has none, whatever the points hold.
void SlitLabBase::record_scan(bool coincidences) {
    if (m_scan.points().isEmpty())
        return;
    const QString per_step = QStringLiteral("counts in %1 s").arg(QString::number(m_scan.dwell, 'g', 10));
    const auto series = [&](const QString& name, SlitPlot::ScanKey key) {
        LabResults::Series s{
            .kind = LabResults::SeriesKind::Scan, .name = name, .x_unit = MM, .y_unit = per_step};
        for (const ScanPoint& p : m_scan.points()) {
            s.xs.push_back(p.x_mm);
            s.ys.push_back(double(key == SlitPlot::ScanKey::Singles ? p.n : p.nc));
        }
        results().add_series(std::move(s));
    };
    series(m_scanner->label, SlitPlot::ScanKey::Singles);
    if (coincidences)
        series(COINCIDENCE_CHANNEL, SlitPlot::ScanKey::Coincidences);
}

void SlitLabBase::add_controls_row(const std::optional<ScanRecord>& overlay) {
    // The note closes the row on a line of its own, wrapped, so that narrow panels keep it whole.
    auto* row = new QWidget;
    // The widgets of this row are created anew by each call, so what they show comes from members
    // such as overlay_index and m_scan, not from the earlier widgets.
    row->setObjectName(QStringLiteral("SlitControls"));
    QBoxLayout* lines = HudKit::vbox(row, ROW_SPACING);
    auto* items = new QWidget;
    auto* flow = new FlowRow(items, ROW_SPACING, false);
    lines->addWidget(items);

    flow->addWidget(HudKit::label(QStringLiteral("Lab data"), QStringLiteral("Muted")));

    auto* choice = new WidgetKit::DropDown;
    choice->setObjectName(QStringLiteral("LabDataChoice"));
    // Keeps keyboard focus where it is when the list is used.
    choice->setFocusPolicy(Qt::NoFocus);
    choice->addItem(QStringLiteral("none"));
    for (const OverlayOption& option : m_overlays)
        choice->addItem(option.name);
    // Item 0 is "none", so item k stands for m_overlays[k − 1] and the size of the list is itself
    // a valid index: three data sets allow 0 to 3.
    choice->setCurrentIndex(std::clamp(overlay_index, 0, int(m_overlays.size())));
    const bool simulated = overlay && overlay_index > 0 && overlay_index <= m_overlays.size() &&
                           LabData::is_simulated(m_overlays[overlay_index - 1].file);
    if (simulated)
        choice->setToolTip(SIMULATED_TIP);
    // activated fires only when the user chooses an item. currentIndexChanged would also report
    // changes made by code. The new index takes effect through the rebuild, which loads the data
    // set.
    connect(choice, &QComboBox::activated, this, [this](int index) {
        overlay_index = index;
        controller()->mark_dirty();
    });
    flow->addWidget(choice);

    // Sees only what has been added so far: the readouts are in, the fit rows come later and have
    // the Line look.
    for (const LabResults::Value& v : results().values())
        if (v.look == LabResults::Look::Inline) {
            QLabel* readout = mono(v.text, LabHudResults::color(v.tone));
            readout->setObjectName(v.name);
            flow->addWidget(readout);
        }

    // While the scan runs the button shows progress, such as "(5 / 31)". The number moves on
    // because scan_advance marks the controller dirty after each counted point.
    const QString scan_text =
        m_scan.running()
            ? QStringLiteral("■  Stop scan  (%1 / %2)").arg(m_scan.index()).arg(m_scan.steps)
            : QStringLiteral("▶  Scan D1  (%1 × %2 s)")
                  .arg(NumberFormat::counted(m_scan.steps, QStringLiteral("point"), QStringLiteral("points")))
                  .arg(m_scan.dwell, 0, 'f', 1);
    QPushButton* scan = HudKit::button(
        scan_text, QStringLiteral("Step the detector across the pattern and count at each position, like the "
                                  "real motorised scan. Green points: your counts."));
    scan->setObjectName(QStringLiteral("ScanButton"));
    // Asks for the state at the moment of the click, not when the button was made, so a button
    // from before the end of a scan still does the right thing.
    connect(scan, &QPushButton::clicked, this, [this] {
        if (m_scan.running())
            scan_stop();
        else
            scan_start();
    });
    flow->addWidget(scan);

    // Offered only when points are present and no scan is running; during a scan the button above
    // serves to stop it.
    if (!m_scan.points().isEmpty() && !m_scan.running()) {
        QPushButton* clear = HudKit::button(QStringLiteral("clear scan"));
        clear->setObjectName(QStringLiteral("ClearScan"));
        connect(clear, &QPushButton::clicked, this, &SlitLabBase::scan_clear);
        flow->addWidget(clear);
    }
    if (overlay) {
        QLabel* note = HudKit::label(simulated ? SIMULATED_NOTE : DATA_NOTE, QStringLiteral("Muted"));
        note->setObjectName(QStringLiteral("DataNote"));
        note->setWordWrap(true);
        lines->addWidget(note);
    }
    add_result_control(row);
}

// The row is added even when the fit did not succeed, with the text that SlitAgreement gives for
// it; only a successful fit gets the tip about its p value.
void SlitLabBase::add_fit(const QString& label, const SlitAgreement::Result& fit, LabResults::Tone tone,
                          const QString& name) {
    results().add_fit({.label = label,
                       .text = SlitAgreement::text(fit),
                       .look = LabResults::Look::Line,
                       .tone = tone,
                       .name = name,
                       .tip = fit.ok ? SlitAgreement::p_method(fit) : QString()},
                      LabResults::fit_of(fit));
}

void SlitLabBase::add_agreement_rows(const SlitResult& result, const std::optional<ScanRecord>& overlay) {
    // All three are cleared first because add_plots draws each fit whose ok is set. A fit left
    // from an earlier rebuild would otherwise appear over the new pattern.
    m_scan_fit = m_scan_coinc_fit = m_data_fit = {};
    // A scan is judged once it is complete: half a scan fits only half a pattern.
    if (!m_scan.running() && !m_scan.points().isEmpty()) {
        // The dwell goes along because the points hold counts, while the fitted curve is drawn as
        // a rate.
        m_scan_fit = SlitAgreement::fit(
            result.singles_shape, result.profile.ys(),
            SlitAgreement::from_scan(m_scan.points(), SlitPlot::ScanKey::Singles, m_scan.dwell));
        add_fit(SCAN_FIT_KEY, m_scan_fit, LabResults::Tone::Success, QStringLiteral("ScanAgreement"));
        if (result.coincidence) {
            m_scan_coinc_fit = SlitAgreement::fit(
                result.coincidence_shape, result.coincidence->ys(),
                SlitAgreement::from_scan(m_scan.points(), SlitPlot::ScanKey::Coincidences, m_scan.dwell));
            add_fit(SCAN_COINC_FIT_KEY, m_scan_coinc_fit, LabResults::Tone::Success,
                    QStringLiteral("ScanCoincidenceAgreement"));
        }
    }
    m_data_simulated = false;
    if (overlay) {
        // One flag picks both the shape and its positions, so they come from the same profile. It
        // also guards the dereference: the coincidence profile is touched only when it exists.
        const bool coinc = overlay->target == COINC && result.coincidence;
        m_data_fit = SlitAgreement::fit(coinc ? result.coincidence_shape : result.singles_shape,
                                        (coinc ? *result.coincidence : result.profile).ys(),
                                        SlitAgreement::from_overlay(*overlay));
        m_data_simulated = overlay_index > 0 && overlay_index <= m_overlays.size() &&
                           LabData::is_simulated(m_overlays[overlay_index - 1].file);
        // Sample data are simulated: the fit of them says so where it stands.
        add_fit(m_data_simulated ? SIMULATED_DATA_FIT_KEY : DATA_FIT_KEY, m_data_fit, LabResults::Tone::Pink,
                QStringLiteral("DataAgreement"));
    }
}

// Fills in the curves that real detectors would record. With ideal detectors both stay empty, and
// data_factor in add_plots then falls back to the predicted curve. Values are appended, so the
// curves must be empty on entry.
void SlitLabBase::record_curves(SlitPlot::Inputs& in, const SlitResult& result, bool coincidences) const {
    if (!detectors().on() || !in.profile)
        return;
    const std::vector<double>& intensity = in.profile->intensity();
    const std::vector<double>& incoherent = in.profile->incoherent();
    const DetectorModel scanner = detectors().model(m_scanner->label);
    if (!coincidences) {
        std::vector<double> ideal, envelope;
        // A missing incoherent value counts as 0, which keeps the envelope as long as the curve.
        for (std::size_t i = 0; i < intensity.size(); ++i) {
            ideal.push_back(intensity[i] * in.scale);
            envelope.push_back(i < incoherent.size() ? incoherent[i] * in.scale : 0.0);
        }
        in.recorded = RealisticCounting::recorded_curve(ideal, scanner);
        in.recorded_envelope = RealisticCounting::recorded_curve(envelope, scanner);
        return;
    }
    // A coincidence: the scanner's singles at each position against the partner's steady rate.
    const QStringList pair = RealisticCounting::pair_of(COINCIDENCE_CHANNEL);
    // value(1) gives an empty string if the list is too short; the rate below then stays 0 unless
    // a channel has an empty name.
    const QString partner = pair.value(1);
    double partner_rate = 0.0;
    for (const AcquisitionChannel& c : acquisition_channels())
        if (c.name == partner)
            partner_rate = c.rate;
    const DetectorModel other = detectors().model(partner);
    const double window = detectors().window();
    const std::vector<double>& singles = result.profile.intensity();
    // Zeros rather than empty curves: an empty one would stand for ideal detectors, while here the
    // plot has to show that no pairs are recorded.
    if (!detectors().pairs_reach_counter(COINCIDENCE_CHANNEL)) {
        in.recorded.assign(intensity.size(), 0.0);
        in.recorded_envelope = in.recorded;
        return;
    }
    // Profiles made by SlitFinish share one set of positions, so index i means the same place in
    // singles and pairs. The scanner's singles rate at that place enters both the curve and the
    // envelope, since pairs are judged together with the load on each detector.
    for (std::size_t i = 0; i < intensity.size(); ++i) {
        const double d1 = i < singles.size() ? singles[i] * result.singles_scale : 0.0;
        in.recorded.push_back(RealisticCounting::recorded_pairs(scanner, other, window, d1, partner_rate,
                                                                intensity[i] * in.scale));
        const double flat = i < incoherent.size() ? incoherent[i] * in.scale : 0.0;
        in.recorded_envelope.push_back(
            RealisticCounting::recorded_pairs(scanner, other, window, d1, partner_rate, flat));
    }
}

void SlitLabBase::add_plots(const SlitResult& result, const std::optional<ScanRecord>& overlay, double x_mm) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("SlitPlots"));
    QBoxLayout* line = HudKit::hbox(row, PLOT_SPACING);
    const bool coincidences = result.coincidence.has_value();
    const bool coinc_overlay = overlay && overlay->target == COINC;

    // The pointers reach into the result and the data set held by on_rebuilt, so they are good
    // only during that call. A data set for the pairs leaves the overlay null here, which also
    // keeps its fit off this plot.
    SlitPlot::Inputs singles{.profile = &result.profile,
                             .scale = result.singles_scale,
                             .overlay = overlay && !coinc_overlay ? &*overlay : nullptr,
                             .x_mm = x_mm,
                             .title = coincidences ? QStringLiteral("D1 singles") : QString(),
                             .color = Palette::ACCENT_SOFT,
                             .scan = &m_scan.points(),
                             .key = SlitPlot::ScanKey::Singles,
                             .dwell = m_scan.dwell};
    record_curves(singles, result, false);
    // Turns a fit into a line, with its rates multiplied by factor. Fits to a scan use 1, as they
    // are in the plot's own unit; fits to a data set need the same factor as its points.
    const auto fit_line = [](const SlitAgreement::Result& fit, const QColor& color, double factor,
                             const QString& name) {
        PatternPlot::Series line{.color = color, .width = 1.2, .dashed = false, .name = name};
        line.xs = fit.curve_mm;
        for (double y : fit.curve_rates)
            line.ys.push_back(y * factor);
        return line;
    };
    // A data set is drawn scaled to the predicted peak, and its fit with it.
    const auto data_factor = [](const SlitPlot::Inputs& in) {
        double peak = 0.0;
        if (!in.recorded.empty())
            peak = *std::max_element(in.recorded.begin(), in.recorded.end());
        else if (in.profile)
            for (double y : in.profile->intensity())
                peak = std::max(peak, y * in.scale);
        return in.overlay ? SlitPlot::overlay_factor(peak, in.overlay->peak) : 1.0;
    };
    if (m_scan_fit.ok)
        singles.extra.push_back(
            fit_line(m_scan_fit, Palette::SUCCESS, 1.0, QStringLiteral("fit to your scan")));
    if (m_data_fit.ok && singles.overlay)
        singles.extra.push_back(
            fit_line(m_data_fit, Palette::PINK, data_factor(singles), QStringLiteral("fit to the lab data")));
    // Made only after the recorded curves and fit lines are in the inputs.
    m_plot = SlitPlot::make(singles, PLOT_MIN_HEIGHT);
    m_plot->setObjectName(QStringLiteral("SinglesPlot"));
    PlotSeries::record(results(), *m_plot, MM, COUNTS_PER_S, data_label());
    line->addWidget(m_plot, 1);

    // Without pairs the member must not keep pointing at the plot of an earlier rebuild.
    m_coinc_plot = nullptr;
    if (coincidences) {
        // The copy carries over position, scan and dwell. What belongs to the singles is replaced
        // or emptied below.
        SlitPlot::Inputs pairs = singles;
        pairs.profile = &*result.coincidence;
        pairs.scale = result.coinc_scale;
        pairs.overlay = coinc_overlay ? &*overlay : nullptr;
        pairs.title = QStringLiteral("D1·D2 coincidences");
        pairs.color = Palette::PINK;
        pairs.key = SlitPlot::ScanKey::Coincidences;
        // Needed because record_curves appends: without it the pairs' curve would follow behind
        // the singles' values. The extra lines are emptied too, or the singles' fits would be
        // drawn on this plot.
        pairs.recorded.clear();
        pairs.recorded_envelope.clear();
        pairs.extra.clear();
        record_curves(pairs, result, true);
        if (m_scan_coinc_fit.ok)
            pairs.extra.push_back(
                fit_line(m_scan_coinc_fit, Palette::SUCCESS, 1.0, QStringLiteral("fit to your scan")));
        // Pink is the colour of the predicted curve on this plot, so the fit to the data takes
        // another one than on the singles plot.
        if (m_data_fit.ok && pairs.overlay)
            pairs.extra.push_back(fit_line(m_data_fit, Palette::WARNING, data_factor(pairs),
                                           QStringLiteral("fit to the lab data")));
        m_coinc_plot = SlitPlot::make(pairs, PLOT_MIN_HEIGHT);
        m_coinc_plot->setObjectName(QStringLiteral("CoincidencePlot"));
        PlotSeries::record(results(), *m_coinc_plot, MM, COUNTS_PER_S, data_label());
        line->addWidget(m_coinc_plot, 1);
    }
    row->setMinimumHeight(PLOT_MIN_HEIGHT);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    add_result_control(row, 1);
}

// --- The scan ---

void SlitLabBase::scan_start() {
    if (!m_scanner)
        return;
    // Moves the scanner to the position that start returns for the present range, so the first
    // dwell is counted there and not where the user left the detector.
    m_scanner->set_param(Optics::ScanningDetector::POSITION,
                         m_scan.start(m_scanner->param_real(Optics::ScanningDetector::RANGE)));
    controller()->mark_dirty();
}

// The rebuild changes the button back and, if points are present, adds their fits, which are held
// back while a scan runs.
void SlitLabBase::scan_stop() {
    m_scan.stop();
    controller()->mark_dirty();
}

// The rebuild then leaves out the scan's points, its series and its fits, all of which depend on
// points being present.
void SlitLabBase::scan_clear() {
    m_scan.clear();
    controller()->mark_dirty();
}

void SlitLabBase::scan_advance(double dt) {
    if (!m_scan.running() || !m_scanner)
        return;
    // The callback supplies one point from the scanner's present position and the rates there. It
    // has to run before the move below, or the counts would be paired with the wrong position.
    // Pairs are 0 when the last prediction has none or failed.
    const SlitScan::Step step = m_scan.advance(dt, [this] {
        const double dwell = m_scan.dwell;
        const bool pairs = m_result && m_result->coincidence;
        return ScanPoint{m_scanner->param_real(Optics::ScanningDetector::POSITION),
                         dice().counts(channel_rate(m_scanner->label), dwell),
                         pairs ? dice().counts(channel_rate(COINCIDENCE_CHANNEL), dwell) : 0};
    });
    // Nothing new to show during a dwell, so these frames cause no rebuild.
    if (step == SlitScan::Step::Waiting)
        return;
    // The next position is worked out from the present range, so a range changed during the scan
    // applies to the points still to come. On an outcome other than Counted the scanner stays
    // where it is, but the rebuild still follows.
    if (step == SlitScan::Step::Counted)
        m_scanner->set_param(
            Optics::ScanningDetector::POSITION,
            m_scan.position(m_scan.index(), m_scanner->param_real(Optics::ScanningDetector::RANGE)));
    // A point that stays on the detector's limit moves nothing, yet the plot must show it.
    controller()->mark_dirty();
}

// The scan lives on frame time: dt is what it is advanced by, so it stands still while no frames
// are processed.
void SlitLabBase::process_frame(double dt) {
    LabBase::process_frame(dt);
    scan_advance(dt);
}
