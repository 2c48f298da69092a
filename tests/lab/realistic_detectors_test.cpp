// The "Realistic detectors" switch of the counting panel: off, the labs count as they always
// did; on, counting, scans and the predicted curves go through the detectors' models, whose
// parameters the inspector shows. And the agreement of scans and data sets with the prediction.

#include "lab/slit_lab_base.h"

#include "lab/acquisition_panel.h"
#include "lab/detector_params.h"
#include "lab/inspector.h"
#include "lab/lab_hud.h"
#include "lab/photon_mode.h"
#include "lab/slit_lab_fixture.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <cmath>

using namespace lab_test;

namespace {

QStringList param_names(const Apparatus& app) {
    QStringList names;
    for (const NamedParam& p : app.params())
        names << p.name;
    return names;
}

class RealisticDetectorsTest : public ::testing::Test {
protected:
    explicit RealisticDetectorsTest(const QByteArray& settings = "{}") : m_screen(settings) {
        m_root.write(QStringLiteral("data/lab/test/double.csv"), scan_file());
        m_root.write(QStringLiteral("data/lab/test/sample.csv"), scan_file(2, true));
    }
    ScriptedSlitLab& open_singles(int overlay_index = 0) {
        return m_screen.open(
            new ScriptedSlitLab(m_screen.context(), [this, overlay_index](ScriptedSlitLab& lab) {
                line.build(lab);
                lab.set_overlays({overlay("double", "data/lab/test/double.csv"),
                                  overlay("sample", "data/lab/test/sample.csv")});
                lab.overlay_index = overlay_index;
            }));
    }
    ScriptedSlitLab& open_pairs() {
        return m_screen.open(
            new ScriptedSlitLab(m_screen.context(), [this](ScriptedSlitLab& lab) { pairs.build(lab); }));
    }
    SlitLabBase& lab() const { return static_cast<SlitLabBase&>(m_screen.lab()); }
    QCheckBox* switch_box() const { return lab().hud()->counting()->realistic_switch(); }
    void flip() {
        switch_box()->click();
        m_screen.frames();
    }
    double counted(const QString& name) const {
        for (const AcquisitionChannel& c : lab().counted_channels())
            if (c.name == name)
                return c.rate;
        return NAN;
    }
    double ideal(const QString& name) const {
        for (const AcquisitionChannel& c : lab().acquisition_channels())
            if (c.name == name)
                return c.rate;
        return NAN;
    }
    void scan_all() {
        result_button(lab(), "ScanButton")->click();
        m_screen.frames(1, 0.0);
        for (int i = 0; i < 200 && lab().scan_running(); ++i)
            m_screen.frames(1, 0.5);
    }

    TempContentRoot m_root;
    LabScreen m_screen;
    SinglesLine line;
    PairLine pairs;
};

const QString D1 = QStringLiteral("D1");

QString text_of(const LabBase& lab, const char* name) {
    const QLabel* label = result_label(lab, name);
    return label ? label->text() : QString();
}

TEST_F(RealisticDetectorsTest, OffTheLabCountsAsItAlwaysDid) {
    ScriptedSlitLab& l = open_singles();
    const QStringList before = param_names(*line.scanner);
    ASSERT_NE(switch_box(), nullptr);
    EXPECT_FALSE(switch_box()->isChecked());
    EXPECT_EQ(switch_box()->text(), QStringLiteral("Realistic detectors"));
    EXPECT_FALSE(l.detectors().on());
    EXPECT_EQ(l.counted_channels(), l.acquisition_channels());
    EXPECT_FALSE(line.scanner->param_spec(DetectorParams::EFFICIENCY));
    EXPECT_EQ(l.plot()->series.front().name, QStringLiteral("quantum prediction"));

    // On and off again: the detector's parameters, the channels and the curve as before.
    flip();
    EXPECT_TRUE(l.detectors().on());
    flip();
    EXPECT_FALSE(l.detectors().on());
    EXPECT_EQ(param_names(*line.scanner), before);
    EXPECT_EQ(l.counted_channels(), l.acquisition_channels());
    EXPECT_EQ(l.plot()->series.front().name, QStringLiteral("quantum prediction"));
    EXPECT_FALSE(m_screen.state().settings.realistic_detectors);
}

TEST_F(RealisticDetectorsTest, OnTheDetectorShowsItsModelAndTheCountsFollowIt) {
    ScriptedSlitLab& l = open_singles();
    const QStringList before = param_names(*line.scanner);
    flip();
    EXPECT_TRUE(m_screen.state().settings.realistic_detectors); // remembered at once

    // The model's parameters follow the detector's own, with ranges, units and help.
    const QStringList added{DetectorParams::EFFICIENCY, DetectorParams::DARK_RATE, DetectorParams::BACKGROUND,
                            DetectorParams::DEAD_TIME};
    EXPECT_EQ(param_names(*line.scanner), before + added);
    const struct {
        const QString& name;
        double value;
        const char* unit;
    } shown[] = {{DetectorParams::EFFICIENCY, 30.0, " %"},
                 {DetectorParams::DARK_RATE, 250.0, " /s"},
                 {DetectorParams::BACKGROUND, 50.0, " /s"},
                 {DetectorParams::DEAD_TIME, 22.0, " ns"}};
    for (const auto& s : shown) {
        const ParamSpec* spec = line.scanner->param_spec(s.name);
        ASSERT_NE(spec, nullptr) << s.name.toStdString();
        EXPECT_NEAR(spec->value.toDouble(), s.value, 1e-9) << s.name.toStdString(); // silicon at 405 nm
        EXPECT_EQ(spec->unit, QString::fromUtf8(s.unit));
        EXPECT_TRUE(spec->min && spec->max && *spec->min < *spec->max);
        EXPECT_FALSE(spec->help.isEmpty());
    }

    // Counting goes through the model: η·ideal + background, less the dead time's losses.
    const DetectorModel model = l.detectors().model(D1);
    EXPECT_NEAR(model.efficiency, 0.30, 1e-12);
    EXPECT_NEAR(counted(D1), model.measured_rate(ideal(D1)), 1e-9);
    EXPECT_NEAR(counted(D1), 0.3 * ideal(D1) + 300.0, 0.01 * counted(D1));
    // The detector's readouts show what it records, like the counting panel.
    EXPECT_EQ(text_of(l, "PositionReadout"),
              QStringLiteral("D1 @ 0.00 mm: %1 /s").arg(std::llround(counted(D1))));
    EXPECT_NEAR(line.scanner->last_rate, counted(D1), 1e-9);
    const QLabel* expect = l.hud()->counting()->expect_line(D1);
    ASSERT_NE(expect, nullptr);
    EXPECT_EQ(expect->text(), QStringLiteral("expect %1 /s").arg(std::lround(counted(D1))));

    // A parameter changed in the inspector changes what is counted.
    line.scanner->set_param(DetectorParams::DARK_RATE, 1000.0);
    m_screen.frames();
    EXPECT_NEAR(l.detectors().model(D1).dark_rate, 1000.0, 1e-12);
    EXPECT_NEAR(counted(D1), l.detectors().model(D1).measured_rate(ideal(D1)), 1e-9);

    // The plot: the recorded prediction, with the ideal one beside it, dimmed.
    const PatternPlot* plot = l.plot();
    ASSERT_GE(plot->series.size(), 3u);
    EXPECT_EQ(plot->series[0].name, SlitPlot::IDEAL_SERIES);
    EXPECT_LT(plot->series[0].color.alphaF(), 0.5);
    EXPECT_EQ(plot->series[1].name, QStringLiteral("quantum prediction"));
    const std::size_t centre = plot->series[1].ys.size() / 2;
    EXPECT_NEAR(plot->series[1].ys[centre], l.detectors().model(D1).measured_rate(plot->series[0].ys[centre]),
                1e-9);
}

// A lab opened with the switch remembered on starts with real detectors, the counter's window
// among its parameters.
class RealisticFromTheStart : public RealisticDetectorsTest {
protected:
    RealisticFromTheStart() : RealisticDetectorsTest(R"({"realistic_detectors":true})") {}
};

TEST_F(RealisticFromTheStart, PairsGainAccidentalsAndLoseToTheEfficiencies) {
    ScriptedSlitLab& l = open_pairs();
    EXPECT_TRUE(l.detectors().on());
    EXPECT_TRUE(switch_box()->isChecked());
    ASSERT_TRUE(pairs.d2->param_spec(DetectorParams::EFFICIENCY));
    // Pair photons at 810 nm: a silicon SPCM's 60 %.
    EXPECT_NEAR(l.detectors().model(QStringLiteral("D2")).efficiency, 0.60, 1e-9);
    const double d1 = counted(D1), d2 = counted(QStringLiteral("D2"));
    const DetectorModel m1 = l.detectors().model(D1), m2 = l.detectors().model(QStringLiteral("D2"));
    const double truth = m1.efficiency * m2.efficiency * ideal(COINCIDENCE_CHANNEL) *
                         m1.live_fraction(ideal(D1)) * m2.live_fraction(ideal(QStringLiteral("D2")));
    EXPECT_NEAR(counted(COINCIDENCE_CHANNEL), truth + 2.0 * l.detectors().window() * d1 * d2, 1e-9);
    EXPECT_DOUBLE_EQ(l.detectors().window(), 10e-9);
    // The coincidence plot's curve never reaches 0: the accidentals fill the dark fringes.
    const std::vector<double>& coinc = l.coincidence_plot()->series[1].ys;
    EXPECT_GT(*std::min_element(coinc.begin(), coinc.end()), 0.0);
}

TEST_F(RealisticDetectorsTest, AFinishedScanHasItsErrorBarsItsFitAndItsAgreementLine) {
    ScriptedSlitLab& l = open_singles();
    flip();
    EXPECT_FALSE(l.scan_agreement().ok);
    EXPECT_TRUE(m_screen.result(SlitLabBase::SCAN_FIT_KEY).isNull()); // nothing scanned yet
    scan_all();
    ASSERT_EQ(l.scan_points().size(), 41);

    // Every green point carries ±√N over the dwell.
    const PatternPlot::PointSet& points = l.plot()->points.back();
    ASSERT_EQ(points.errors.size(), 41u);
    for (int i = 0; i < 41; ++i)
        EXPECT_NEAR(points.errors[i], std::sqrt(double(l.scan_points()[i].n)) / 0.5, 1e-9) << i;

    // The scan, counted through the model, agrees with the prediction: its background is fitted.
    const SlitAgreement::Result& fit = l.scan_agreement();
    ASSERT_TRUE(fit.ok);
    EXPECT_TRUE(fit.fringes);
    // A scan of few counts may put the visibility on its bound, 1: then the fit gives a one-sided
    // 95 % limit instead of a curvature error, 1.645 σ from the bound.
    const double sigma = fit.visibility_at_bound ? std::abs(fit.visibility - fit.visibility_limit) / 1.645
                                                 : fit.visibility_sigma;
    EXPECT_NEAR(fit.visibility, fit.predicted, 5.0 * sigma);
    EXPECT_GT(fit.p_value, 1e-4);
    EXPECT_EQ(m_screen.result(SlitLabBase::SCAN_FIT_KEY), SlitAgreement::text(fit));
    // Hovering the line says how its p was found.
    const QWidget* line = l.findChild<QWidget*>(QStringLiteral("ScanAgreement"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->toolTip(), SlitAgreement::p_method(fit));
    EXPECT_FALSE(line->toolTip().isEmpty());
    bool drawn = false;
    for (const PatternPlot::Series& s : l.plot()->series)
        drawn |= s.name == QStringLiteral("fit to your scan") && s.xs.size() == 481;
    EXPECT_TRUE(drawn);
}

TEST_F(RealisticDetectorsTest, ADataSetIsFittedAndASimulatedOneSaysSo) {
    const struct {
        int overlay;
        const QString& key;
        const QString& absent;
    } cases[] = {{1, SlitLabBase::DATA_FIT_KEY, SlitLabBase::SIMULATED_DATA_FIT_KEY},
                 {2, SlitLabBase::SIMULATED_DATA_FIT_KEY, SlitLabBase::DATA_FIT_KEY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        ScriptedSlitLab& l = open_singles(c.overlay);
        // Three points only: too few to fit, and the line says so.
        EXPECT_EQ(m_screen.result(c.key), QStringLiteral("too few points in the pattern to fit"));
        EXPECT_TRUE(m_screen.result(c.absent).isNull());
        // The data set's points carry ±√N, scaled with them: 100, 300 and 150 counts in 1 s.
        const PatternPlot::PointSet& data = l.plot()->points.front();
        ASSERT_EQ(data.errors.size(), 3u);
        const double k = data.ys[1] / (300.0 * (c.overlay == 2 ? 2 : 1));
        EXPECT_NEAR(data.errors[1], std::sqrt(300.0 * (c.overlay == 2 ? 2 : 1)) * k, 1e-9);
    }
}

// Photon mode through real detectors: a photon clicks with the detector's efficiency, and the
// background adds clicks at its share of the beam's photons.
TEST_F(RealisticDetectorsTest, PhotonModeClicksThroughTheModel) {
    ScriptedSlitLab& l = open_singles();
    flip();
    const struct {
        double efficiency, dark;
        double low, high; // clicks of photons per photon sent
    } cases[] = {
        {1.0, 0.0, 0.0, 0.06},   // 1 %: hardly a click
        {100.0, 0.0, 0.8, 1.01}, // every photon that arrives (the last few are still flying)
        {100.0, 2000.0, 0.8, 1.01},
    };
    constexpr int FRAMES = 1200;
    constexpr double DT = 0.05;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.efficiency);
        line.scanner->set_param(DetectorParams::EFFICIENCY, c.efficiency);
        line.scanner->set_param(DetectorParams::DARK_RATE, c.dark);
        line.scanner->set_param(DetectorParams::BACKGROUND, 0.0);
        m_screen.frames();
        l.toggle_photons();
        m_screen.frames(FRAMES, DT);
        const PhotonTally& tally = l.photons().tally();
        ASSERT_GT(tally.sent, 300);
        const int clicks = tally.detected.isEmpty() ? 0 : tally.detected.front().second;
        // Dark clicks come at the real share of the beam's photons, one photon per interval of
        // the slowed time, whether or not that photon has been fired yet: Poisson, within 5σ.
        const double dark = c.dark / l.controller()->rate_scale() * FRAMES * DT / PhotonMode::SINGLE_INTERVAL;
        const double spread = 5.0 * std::sqrt(dark);
        EXPECT_GE(clicks, c.low * tally.sent + dark - spread);
        EXPECT_LE(clicks, c.high * tally.sent + dark + spread);
        l.toggle_photons();
    }
}

} // namespace
