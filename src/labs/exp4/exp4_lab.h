#pragma once
#include "lab/lab_base.h"
#include "lab_model/lab_data.h"
#include "lab/pump_line.h"
#include "labs/exp4/exp4_statistics.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QPointer>
#include <vector>

namespace Optics {
class Detector;
class Polarizer;
} // namespace Optics

// The Bell-pair experiment: the pump line and crystal pair make polarization-entangled photon
// pairs; each photon passes a linear polarizer (P1 on the signal, P2 on the idler) and reaches
// its own detector. The results set the probability that both pass beside ½cos²(α − β), show
// the singles and the pair state leaving the crystal, and plot coincidences per second against
// the signal polarizer's angle with the points of the angle scan. No slit, no screen pattern.
class Exp4Lab final : public LabBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Exp4Lab)
public:
    static const QString GRID_FILE;
    static const QString GRID_FIT_KEY;
    static const QString SIMULATED_GRID_FIT_KEY;
    static const QString CHSH_KEY;
    static constexpr int PLOT_MIN_HEIGHT = 170;

    Exp4Lab(const ScreenContext& context, const QString& chapter_id);

    const PumpLine& pump() const { return m_pump; }
    Optics::Polarizer* p1() const { return m_p1; }
    Optics::Polarizer* p2() const { return m_p2; }
    Optics::Detector* d1() const { return m_d1; }
    Optics::Detector* d2() const { return m_d2; }
    const std::vector<GridRecord>& grid() const { return m_grid; }
    // The plot of the last results panel; nullptr before one was built.
    PatternPlot* coincidence_curve() const { return m_plot; }
    // The fit of the angle scan and the CHSH reading of the last results panel.
    const Exp4Statistics::GridFit& grid_fit() const { return m_grid_fit; }
    const Exp4Statistics::ChshReading& chsh() const { return m_chsh; }
    // What the coincidence counter records from ideal rates: through the detectors' models while
    // realistic detectors are on, else the pair rate itself.
    Exp4Statistics::Recorder recorder() const;

    // The plain detectors D1 and D2, then "D1·D2": the pair rate times the share of pairs with
    // both photons through their polarizers.
    AcquisitionChannels acquisition_channels() const override;
    // The detectors count the crystal's pairs, at twice the pump's wavelength.
    double detector_wavelength_nm() const override;
    // No data drop-down here: the angle scan is always shown.
    QString data_label() const override;

protected:
    void build() override;
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override;

private:
    void add_angle_preset(const QString& text, double alpha, double beta, const QString& tooltip);

    PumpLine m_pump{*this};
    Optics::Polarizer* m_p1 = nullptr;
    Optics::Polarizer* m_p2 = nullptr;
    Optics::Detector* m_d1 = nullptr;
    Optics::Detector* m_d2 = nullptr;
    std::vector<GridRecord> m_grid;
    bool m_grid_simulated = false;
    QPointer<PatternPlot> m_plot;
    Exp4Statistics::GridFit m_grid_fit;
    Exp4Statistics::ChshReading m_chsh;
};
