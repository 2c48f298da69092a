#pragma once
// Slit labs on screen for the tests of the slit lab base and the experiment labs: a scripted
// lab, the single-photon line and the entangled line with its coincidence path, and a resource
// root of their own with small scan files.
#include "support/temp_content_root.h"
#include "lab/lab_base_fixture.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/optics/spdc_source.h"
#include "lab/slit_lab_base.h"
#include "ui/widget_kit/pattern_plot.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace lab_test {

// A slit lab whose build() runs a script.
class ScriptedSlitLab final : public SlitLabBase {
public:
    ScriptedSlitLab(const ScreenContext& context, std::function<void(ScriptedSlitLab&)> script)
        : SlitLabBase(context, QStringLiteral("exp2")), m_script(std::move(script)) {}
    // The hook runs before the base's results, as a subclass sets its summary rows.
    std::function<void(ScriptedSlitLab&)> before_results;

protected:
    void build() override {
        if (m_script)
            m_script(*this);
    }
    void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) override {
        if (before_results)
            before_results(*this);
        SlitLabBase::on_rebuilt(snapshots, result);
    }

private:
    std::function<void(ScriptedSlitLab&)> m_script;
};

// Diagonal light at 405 nm through the double slit onto a scanning detector (±3 mm), a plain
// detector beside the chain's end; the scan files of `Scans` offered as data sets.
struct SinglesLine {
    Optics::Laser* laser = nullptr;
    Optics::SlitMask* mask = nullptr;
    Optics::ScanningDetector* scanner = nullptr;

    void build(ScriptedSlitLab& lab) {
        laser = lab.place(new Optics::Laser(405.0, 45.0, QStringLiteral("LASER"), 2000.0), -0.5);
        mask = lab.place(new Optics::SlitMask(QStringLiteral("SLIT"), 200.0, 400.0), -0.1);
        scanner = lab.place(new Optics::ScanningDetector(QStringLiteral("D1"), 3.0), 0.5, 0.0, 30.0);
        lab.setup_slit_lab(mask, scanner, 405.0, 0.5);
    }
};

// Entangled pairs: the pump at 45°, the crystal, on the signal the double slit with crossed
// films (90° on A, 0° on B), the eraser at 45° and the scanning detector (±2 mm); on the idler
// a polarizer at 45° and the detector D2.
struct PairLine {
    Optics::SlitMask* mask = nullptr;
    Optics::Polarizer* p1 = nullptr;
    Optics::Polarizer* p2 = nullptr;
    Optics::ScanningDetector* scanner = nullptr;
    Optics::Detector* d2 = nullptr;

    template <class T>
    static T* arm(ScriptedSlitLab& lab, T* app, const char* pol, double x, double z) {
        app->ctx_overrides.pol = pol;
        return lab.place(app, x, z);
    }

    void build(ScriptedSlitLab& lab) {
        lab.controller()->ctx.pol = "pump";
        lab.place(new Optics::Laser(405.0, 45.0), -0.5, 0.2);
        lab.place(new Optics::SPDCSource, 0.1);
        mask = arm(lab, new Optics::SlitMask, "pol1", -0.1, 0.1);
        arm(lab, new Optics::Polarizer(QStringLiteral("PA"), 90.0, Query{.is = {{"path", "A"}}}), "pol1",
            -0.15, 0.1);
        arm(lab, new Optics::Polarizer(QStringLiteral("PB"), 0.0, Query{.is = {{"path", "B"}}}), "pol1",
            -0.15, 0.1);
        p1 = arm(lab, new Optics::Polarizer(QStringLiteral("P1"), 45.0), "pol1", -0.3, 0.12);
        scanner = arm(lab, new Optics::ScanningDetector(QStringLiteral("D1"), 2.0), "pol1", -0.5, 0.16);
        p2 = arm(lab, new Optics::Polarizer(QStringLiteral("P2"), 45.0), "pol2", -0.3, -0.12);
        d2 = arm(lab, new Optics::Detector(QStringLiteral("D2")), "pol2", -0.5, -0.16);
        d2->extra_alive = {"idler_path"};
        lab.setup_slit_lab(mask, scanner, 810.0, 0.43);
        lab.controller()->ctx.wavelength = 405.0;
        lab.post_select = Query{.alive = {"pol1"}};
        lab.coincidence_pred = Query{.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}};
    }
};

// Three scans of three points each: rates 100, 300 and 150 /s at −0.5, 0 and +0.5 mm.
inline QByteArray scan_file(int scale = 1, bool simulated = false) {
    QByteArray out =
        simulated ? QByteArray(LabData::SIMULATED_MARKER) + " for a test\n" : QByteArray("stage,t,counts\n");
    out += "um,s,n\n";
    for (const auto& [x, n] : {std::pair{20000, 100}, std::pair{20500, 300}, std::pair{21000, 150}})
        out += QByteArray::number(x) + ",1," + QByteArray::number(n * scale) + "\n";
    return out;
}

inline OverlayOption overlay(const char* name, const char* file, const char* target = "singles") {
    return {.name = QString::fromUtf8(name),
            .file = QString::fromUtf8(file),
            .pos_col = 0,
            .count_col = 2,
            .window = 1.0,
            .centre_um = 20500.0,
            .target = QString::fromUtf8(target)};
}

// The widgets of the results panel, by their object names.
inline QLabel* result_label(const LabBase& lab, const char* name) {
    return lab.findChild<QLabel*>(QString::fromUtf8(name));
}
inline QPushButton* result_button(const LabBase& lab, const char* name) {
    return lab.findChild<QPushButton*>(QString::fromUtf8(name));
}
inline QComboBox* data_choice(const LabBase& lab) {
    return lab.findChild<QComboBox*>(QStringLiteral("LabDataChoice"));
}

// Point sets of a plot: how many points each holds.
inline std::vector<size_t> point_counts(const PatternPlot* plot) {
    std::vector<size_t> out;
    if (plot)
        for (const PatternPlot::PointSet& set : plot->points)
            out.push_back(set.xs.size());
    return out;
}

} // namespace lab_test
