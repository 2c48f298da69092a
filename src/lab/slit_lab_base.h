#pragma once
#include "lab/lab_base.h"
#include "lab/slit_plot.h"
#include "lab_model/slit_agreement.h"
#include "lab/slit_overlay.h"
#include "lab/slit_result.h"
#include "lab_model/slit_scan.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <memory>
#include <optional>

class ScreenPlane;
namespace Optics {
class ScanningDetector;
class SlitMask;
} // namespace Optics

// The base of every lab that sends photons through a slit mask onto a scanning detector. After
// each rebuild it derives the pattern on the detector plane from the final state, paints it on
// a small glowing screen beside the detector, and fills the results panel: the data drop-down,
// the visibilities, the detector readout, the scan buttons, the lab's summary rows and one or
// two plots of the prediction beside measured data and the user's own scan. It also runs the
// scan: the detector steps across the pattern and counts at each step, one step per dwell.
//
// A subclass places its apparatus in build(), among them one slit mask and one scanning
// detector, then calls setup_slit_lab() and set_overlays(), chooses overlay_index and adds
// presets. Its on_rebuilt() sets _summary_rows (label and text of a row each) and then calls this
// base's on_rebuilt(), which puts everything into the lab's results. With a
// coincidence query the lab also predicts coincidences ("D1·D2"): a second plot, a second
// visibility and a counting channel.
class SlitLabBase : public LabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlitLabBase)
public:
    static constexpr int PLOT_MIN_HEIGHT = 170;
    static constexpr int ROW_SPACING = 12;
    static constexpr int PLOT_SPACING = 8;
    // The note beside measured points: for measurements, and for the simulated sample files that
    // stand in for them (LabData::is_simulated), whose drop-down also says so in its tooltip.
    static const QString DATA_NOTE;
    static const QString SIMULATED_NOTE;
    static const QString SIMULATED_TIP;

    SlitLabBase(const ScreenContext& context, const QString& chapter_id, QWidget* parent = nullptr);
    ~SlitLabBase() override;

    double distance_m = 0.5;      // slit → detector L, refreshed from the scanner at every rebuild
    double wavelength_nm = 405.0; // of the light at the slits
    Query post_select;            // photons counted as singles; empty: {alive: [ctx pol]}
    Query coincidence_pred;       // coincidences; empty: none predicted
    int overlay_index = 0;        // 0 no data, i the i-th overlay option
    QList<QPair<QString, QString>> _summary_rows;

    Optics::SlitMask* mask() const { return m_mask; }
    Optics::ScanningDetector* scanner() const { return m_scanner; }
    ScreenPlane* screen_plane() const { return m_screen_plane; }
    // The singles plot of the last results panel; nullptr before one was built.
    PatternPlot* plot() const { return m_plot; }
    PatternPlot* coincidence_plot() const { return m_coinc_plot; }
    const QList<OverlayOption>& overlay_options() const { return m_overlays; }

    // Stores the mask and the scanner, sets the scanner's distance silently, the controller's
    // wavelength and finish hook, and stands the glowing screen 12 mm before the scanner.
    void setup_slit_lab(Optics::SlitMask* mask, Optics::ScanningDetector* scanner, double wavelength_nm,
                        double distance_m);
    void set_overlays(const QList<OverlayOption>& options);

    // The scan.
    const SlitScan& scan() const { return m_scan; }
    bool scan_running() const { return m_scan.running(); }
    const QList<ScanPoint>& scan_points() const { return m_scan.points(); }
    double scan_dwell() const { return m_scan.dwell; }
    void set_scan_steps(int steps) { m_scan.steps = std::max(steps, 1); }
    void scan_start();
    void scan_stop();
    void scan_clear();
    void scan_advance(double dt);

    // post_select, or {alive: [ctx pol]} when it is empty.
    Query alive_pred() const;
    // The finish hook installed on the controller: the pattern of the final state. A lab that
    // changes the result overrides it and stores its own with set_slit_result().
    virtual QVariantMap _finish(const OrvaneSystem& system, const LabContext& ctx);
    // The result of the last finish, or none.
    const std::optional<SlitResult>& slit_result() const { return m_result; }

    // The scanning detector's channel, then "D1·D2" when coincidences are predicted (both only
    // with a profile), then the plain detectors.
    AcquisitionChannels acquisition_channels() const override;
    // The slits' light: wavelength_nm.
    double detector_wavelength_nm() const override;

    // The agreement rows of the last results panel: of the user's scan (singles, and
    // coincidences when predicted) and of the chosen data set. Not ok while there is nothing to fit.
    const SlitAgreement::Result& scan_agreement() const { return m_scan_fit; }
    const SlitAgreement::Result& scan_coincidence_agreement() const { return m_scan_coinc_fit; }
    const SlitAgreement::Result& data_agreement() const { return m_data_fit; }
    static const QString SCAN_FIT_KEY;
    static const QString SCAN_COINC_FIT_KEY;
    static const QString DATA_FIT_KEY;
    static const QString SIMULATED_DATA_FIT_KEY;

    // The data drop-down: 0 none, i the i-th overlay option.
    int data_choice_count() const override { return int(m_overlays.size()); }
    int data_choice() const override { return overlay_index; }
    void set_data_choice(int index) override { overlay_index = index; }
    // The chosen data set's name, said simulated when its file is generated sample data.
    QString data_label() const override;

protected:
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;
    void process_frame(double dt) override;
    // Replaces the result of the last finish (the channels and the scan read it).
    void set_slit_result(std::optional<SlitResult> result) { m_result = std::move(result); }

private:
    // The data drop-down, the readouts, the scan buttons and the data note.
    void add_controls_row(const std::optional<ScanRecord>& overlay);
    void add_plots(const SlitResult& result, const std::optional<ScanRecord>& overlay, double x_mm);
    // The visibilities and the detector's reading, shown in the controls row.
    void add_readouts(const SlitResult& result, double x_mm);
    // The fits of the scan and of the data set, and their rows.
    void add_agreement_rows(const SlitResult& result, const std::optional<ScanRecord>& overlay);
    void add_fit(const QString& label, const SlitAgreement::Result& fit, LabResults::Tone tone,
                 const QString& name);
    // The user's scan as counted, a series per channel.
    void record_scan(bool coincidences);
    // The recorded curves of a plot while realistic detectors are on.
    void record_curves(SlitPlot::Inputs& in, const SlitResult& result, bool coincidences) const;
    // The channel's expected rate, 0 when there is no such channel.
    double channel_rate(const QString& name) const;

    Optics::SlitMask* m_mask = nullptr;
    Optics::ScanningDetector* m_scanner = nullptr;
    ScreenPlane* m_screen_plane = nullptr; // owned by the scene tree
    QList<OverlayOption> m_overlays;
    SlitScan m_scan;
    std::optional<SlitResult> m_result;
    QPointer<PatternPlot> m_plot;
    QPointer<PatternPlot> m_coinc_plot;
    SlitAgreement::Result m_scan_fit;
    SlitAgreement::Result m_scan_coinc_fit;
    SlitAgreement::Result m_data_fit;
    bool m_data_simulated = false;
};
