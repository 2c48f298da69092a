/*
 * Tests the entangled pair lab, in which each photon of a pair meets its own polarizer and
 * coincidences follow half the squared cosine of the angle difference. Each test sets up the
 * angle-scan file and then opens the lab; it turns polarizers, pump plate, Berek or detector
 * settings and reads the rows, the curve over P1's angle, the lab points and the CHSH value.
 * Expected numbers come from half_cos2() and a pair rate of 1500 per second. The live probability
 * and the drawn curve are checked apart, since some settings move only one of them.
 */
#include "labs/exp4/exp4_lab.h"

#include "support/temp_content_root.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/optics/berek.h"
#include "lab/optics/coincidence_counter.h"
#include "lab/optics/detector.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "labs/exp4/exp4_results.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"
#include "ui/kit/screen_registry.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

using namespace lab_test;

namespace {

const QString ANGLE = QStringLiteral("angle");

// Rows a, b, singles A, singles B, coincidences. The grid's largest count is 200.
const char GRID[] = "a,b,sa,sb,c\ndeg,deg,n,n,n\n"
                    "20,0,900,900,150\n"
                    "24.9,-10,900,900,40\n"
                    "30,0,900,900,160\n"
                    "0,0,900,900,200\n"
                    "0,45,900,900,100\n"
                    "0,90,900,900,3\n";

double half_cos2(double alpha, double beta) {
    return 0.5 * std::pow(std::cos((alpha - beta) * M_PI / 180.0), 2);
}

// Unlike a fixture that fills its folder in the constructor, this one leaves the scan file to each
// test, because its first line, or its absence, is itself under test.
class Exp4LabTest : public ::testing::Test {
protected:
    // Swaps only the text before the first line break, so the units line and the six rows stay the
    // same whatever the heading says. Must be called before open() for the lab to find the file.
    void write_grid(const QByteArray& first_line = "a,b,sa,sb,c") {
        QByteArray text(GRID);
        text.replace(0, text.indexOf('\n'), first_line);
        m_root.write(Exp4Lab::GRID_FILE, text);
    }
    Exp4Lab& open(QSize size = {1600, 900}) {
        return m_screen.open_lab<Exp4Lab>(QStringLiteral("exp4"), size);
    }
    QString row(const char* key) const { return m_screen.result(QString::fromUtf8(key)); }
    Exp4Lab& lab() const { return static_cast<Exp4Lab&>(m_screen.lab()); }
    void preset(int index) {
        lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->click();
        m_screen.frames();
    }
    // Renders after the change, so the next row, curve or point that a test reads belongs to the
    // new value.
    void set(Apparatus* app, const char* name, const QVariant& value) {
        app->set_param(QString::fromUtf8(name), value);
        m_screen.frames();
    }
    // Asks the engine for the chance that both photons are still there after their polarizers, so
    // it reflects the live apparatus and not the formula.
    double both() const { return lab().controller()->system()->probability({.alive = {"pol1", "pol2"}}); }
    // A null string stands for a missing label, so a comparison fails with a message instead of
    // crashing.
    QString note() const {
        auto* label = lab().findChild<QLabel*>(QStringLiteral("DataNote"));
        return label ? label->text() : QString();
    }
    // The first series is the curve itself while the detectors are ideal. The reference points
    // into the plot, so tests copy ys before they turn anything.
    const PatternPlot::Series& curve() const { return lab().coincidence_curve()->series.front(); }

    TempContentRoot m_root;
    LabScreen m_screen;
};

} // namespace

TEST_F(Exp4LabTest, OpensBalancedWithBothPolarizersHorizontal) {
    write_grid();
    Exp4Lab& lab = open();
    struct Place {
        const char* label;
        double t;
        bool signal;
    };
    // t is the share of the way from the crystal to the end of the arm. Both arms use the same
    // shares, so partners stand equally far along.
    const Place arms[] = {{"L4", 0.3, true},  {"P1", 0.6, true},  {"D1", 1.0, true},
                          {"L5", 0.3, false}, {"P2", 0.6, false}, {"D2", 1.0, false}};
    const QList<Apparatus*> arm_apparatus = lab.pump().signal_path() + lab.pump().idler_path();
    ASSERT_EQ(arm_apparatus.size(), std::size(arms));
    for (size_t i = 0; i < std::size(arms); ++i) {
        SCOPED_TRACE(arms[i].label);
        const Apparatus* app = arm_apparatus[qsizetype(i)];
        EXPECT_EQ(app->label, QString::fromUtf8(arms[i].label));
        const QPointF end = arms[i].signal ? PumpLine::SIGNAL_END : PumpLine::IDLER_END;
        // A straight line from the crystal to the arm's end; the y of these 2D points is the z of
        // the table.
        const QPointF at = PumpLine::BBO_POS + (end - PumpLine::BBO_POS) * arms[i].t;
        EXPECT_NEAR(app->position().x(), at.x(), 1e-6);
        EXPECT_NEAR(app->position().z(), at.y(), 1e-6);
    }
    // Six pieces stand on the two arms, the other eleven elsewhere on the table.
    EXPECT_EQ(lab.controller()->components().size(), 11 + 6);
    EXPECT_DOUBLE_EQ(lab.controller()->ctx.wavelength, 405.0);
    EXPECT_EQ(lab.grid().size(), 6u);

    EXPECT_EQ(row("Polarizer angles (α on P2, β on P1)"), QStringLiteral("α = 0°, β = 0°, α − β = 0°"));
    EXPECT_EQ(row("Coincidence probability"), QStringLiteral("0.500   (½cos²(α−β) = 0.500)"));
    EXPECT_EQ(row("Singles D1 / D2"), QStringLiteral("0.50 / 0.50"));
    EXPECT_EQ(row("Pair state leaving the crystal"),
              QStringLiteral("0.707|↔↔⟩ + 0.707|↕↕⟩   (VV 50 %, HH 50 %)"));

    // The prediction against β, and the camera of the pair labs.
    ASSERT_NE(lab.coincidence_curve(), nullptr);
    EXPECT_EQ(lab.coincidence_curve()->title,
              QStringLiteral("coincidences per second vs P1 angle β   (P2 fixed at α = 0°)"));
    EXPECT_EQ(lab.coincidence_curve()->x_label, QStringLiteral("P1 angle β (°)"));
    EXPECT_EQ(lab.coincidence_curve()->y_label, QStringLiteral("coincidences / s"));
    // From −90° to 90° in steps of 2.5° makes 180 / 2.5 + 1 = 73 samples, both ends included.
    ASSERT_EQ(curve().xs.size(), 73u);
    EXPECT_DOUBLE_EQ(curve().xs.front(), -90.0);
    EXPECT_DOUBLE_EQ(curve().xs.back(), 90.0);
    for (size_t i = 0; i < curve().xs.size(); ++i)
        EXPECT_NEAR(curve().ys[i], 1500.0 * half_cos2(0.0, curve().xs[i]), 1e-9) << curve().xs[i];
    EXPECT_EQ(lab.camera_rig()->lab_home().yaw, 150.0);
}

TEST_F(Exp4LabTest, PresetsFollowHalfCosSquaredOfTheAngleDifference) {
    write_grid();
    Exp4Lab& lab = open();
    // α is the idler polarizer P2's angle, β the signal polarizer P1's.
    struct Case {
        int preset;
        const char *text, *tooltip;
        double alpha, beta;
        const char *angles, *coincidence;
    };
    // Preset 0 matches the opening state and therefore runs last, so that each click changes an
    // angle. The difference is shown with its sign, as in 0 − 90 = -90°. In preset 4 P2 stands at
    // 60° and P1 at 30°, and cos²(30°)/2 = 0.375.
    const Case cases[] = {
        {1, "45°, 45°", "Both diagonal: still half — the correlation survives a change of basis.", 45, 45,
         "α = 45°, β = 45°, α − β = 0°", "0.500   (½cos²(α−β) = 0.500)"},
        {2, "Crossed 0°, 90°", "Perpendicular: no coincidences at all.", 0, 90,
         "α = 0°, β = 90°, α − β = -90°", "0.000   (½cos²(α−β) = 0.000)"},
        {3, "0°, 45°", "A quarter of the pairs.", 0, 45, "α = 0°, β = 45°, α − β = -45°",
         "0.250   (½cos²(α−β) = 0.250)"},
        {4, "30°, 60°", "3/8 of the pairs: cos²(30°)/2.", 60, 30, "α = 60°, β = 30°, α − β = 30°",
         "0.375   (½cos²(α−β) = 0.375)"},
        {0, "Parallel 0°, 0°", "Both horizontal: half the pairs pass both.", 0, 0,
         "α = 0°, β = 0°, α − β = 0°", "0.500   (½cos²(α−β) = 0.500)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto* button = lab.findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(c.preset));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip));
        preset(c.preset);
        EXPECT_DOUBLE_EQ(lab.p2()->param_real(ANGLE), c.alpha);
        EXPECT_DOUBLE_EQ(lab.p1()->param_real(ANGLE), c.beta);
        EXPECT_NEAR(both(), half_cos2(c.alpha, c.beta), 1e-12);
        EXPECT_EQ(row("Polarizer angles (α on P2, β on P1)"), QString::fromUtf8(c.angles));
        EXPECT_EQ(row("Coincidence probability"), QString::fromUtf8(c.coincidence));
        // Each photon alone passes half the time, whatever the other's polarizer does.
        EXPECT_EQ(row("Singles D1 / D2"), QStringLiteral("0.50 / 0.50"));
        // The coincidence channel follows the same law at the pair rate.
        const AcquisitionChannels channels = lab.acquisition_channels();
        // The indices below need exactly this layout: the singles come first and the coincidences
        // third.
        ASSERT_EQ(channels.size(), 3);
        EXPECT_EQ(channels[2].name, QStringLiteral("D1·D2"));
        EXPECT_NEAR(channels[2].rate, 1500.0 * half_cos2(c.alpha, c.beta), 1e-9);
        // Half of the 1500 pairs per second, the same in each case, since the singles do not
        // depend on the angles.
        EXPECT_NEAR(channels[0].rate, 750.0, 1e-9);
        // The curve runs over P1's angle with P2 held at α, its marker at P1's current angle.
        const PatternPlot* plot = lab.coincidence_curve();
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->title, QStringLiteral("coincidences per second vs P1 angle β   (P2 fixed at α = %1°)")
                                   .arg(int(c.alpha)));
        EXPECT_EQ(plot->x_label, QStringLiteral("P1 angle β (°)"));
        ASSERT_EQ(plot->series.size(), 2u);
        EXPECT_EQ(plot->series[1].name, QStringLiteral("current β"));
        // Two points with the same x make the marker a vertical line at β.
        EXPECT_EQ(plot->series[1].xs, (std::vector<double>{c.beta, c.beta}));
    }
}

// The curve is a scan of the signal's polarizer: turning P1 moves only the marker, turning P2
// moves the curve.
TEST_F(Exp4LabTest, TheCurveScansP1WithP2Fixed) {
    write_grid();
    Exp4Lab& lab = open();
    set(lab.p2(), "angle", 30.0);
    set(lab.p1(), "angle", 0.0);
    // A copy to compare with later, taken while P2 stands at 30°.
    const std::vector<double> at_p2_30 = curve().ys;
    for (size_t i = 0; i < curve().xs.size(); ++i)
        EXPECT_NEAR(curve().ys[i], 1500.0 * half_cos2(30.0, curve().xs[i]), 1e-9) << curve().xs[i];

    set(lab.p1(), "angle", 70.0);
    // Compared exactly and not within a tolerance: P1's angle must not enter the curve's
    // calculation at all.
    EXPECT_EQ(curve().ys, at_p2_30);
    EXPECT_EQ(lab.coincidence_curve()->series[1].xs, (std::vector<double>{70.0, 70.0}));

    set(lab.p2(), "angle", 75.0);
    // Sample (75 + 90) / 2.5 = 66 lies at β = 75°, where the polarizers are parallel and half of
    // the 1500 pairs pass.
    EXPECT_NEAR(curve().ys[std::size_t((75.0 + 90.0) / 2.5)], 750.0, 1e-9); // the peak at β = α
    EXPECT_NE(curve().ys, at_p2_30);
}

// A half-wave plate turns the polarization by twice its own angle, so the HH amplitude is cos 2θ
// and the VV amplitude sin 2θ. At 24.5° these are cos 49° = 0.656 and sin 49° = 0.755, whose
// squares give 43 % and 57 %. At 0° and 45° one amplitude vanishes and the text drops its term.
TEST_F(Exp4LabTest, ThePumpPlateSetsTheShareOfVVAndHH) {
    write_grid();
    Exp4Lab& lab = open();
    set(lab.p1(), "angle", 45.0);
    set(lab.p2(), "angle", 45.0);
    struct Case {
        double plate;
        const char* state;
        // A negative value means that the probability is not checked for this case, only the text
        // of the state.
        double both;
    };
    // Diagonal polarizers see a product state (one term) pass half and half: ¼, not ½.
    const Case cases[] = {{0.0, "|↔↔⟩   (VV 0 %, HH 100 %)", 0.25},
                          {45.0, "|↕↕⟩   (VV 100 %, HH 0 %)", 0.25},
                          {22.5, "0.707|↔↔⟩ + 0.707|↕↕⟩   (VV 50 %, HH 50 %)", 0.5},
                          {24.5, "0.656|↔↔⟩ + 0.755|↕↕⟩   (VV 57 %, HH 43 %)", -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plate);
        set(lab.pump().hwp(), "angle", c.plate);
        EXPECT_EQ(row("Pair state leaving the crystal"), QString::fromUtf8(c.state));
        if (c.both >= 0.0) {
            EXPECT_NEAR(both(), c.both, 1e-12);
        }
    }
}

TEST_F(Exp4LabTest, TheBerekChangesTheLiveNumbersButNotThePairStateOrTheCurve) {
    write_grid();
    Exp4Lab& lab = open();
    preset(1); // 45°, 45°
    const QString state = row("Pair state leaving the crystal");
    const std::vector<double> before = curve().ys;
    // The label check below guards the index: if the pump line is rearranged, the test stops
    // instead of turning some other piece.
    auto* berek = lab.pump().pump_path()[9];
    ASSERT_EQ(berek->label, QStringLiteral("Berek"));
    set(berek, "retardance", 90.0);
    // A quarter wave with its axis horizontal turns the diagonal pump circular: |↔↔⟩ + i|↕↕⟩,
    // whose pairs pass two diagonal polarizers together a quarter of the time, not half.
    EXPECT_NEAR(both(), 0.25, 1e-9);
    // One row shows both numbers: the live probability falls to 0.250, while the law in brackets
    // knows only the angles and stays at 0.500.
    EXPECT_EQ(row("Coincidence probability"), QStringLiteral("0.250   (½cos²(α−β) = 0.500)"));
    EXPECT_EQ(row("Pair state leaving the crystal"), state);
    EXPECT_EQ(curve().ys, before);
}

TEST_F(Exp4LabTest, LabPointsOnlyWithinFiveDegreesOfAlphaScaledToHalfThePairRate) {
    write_grid();
    Exp4Lab& lab = open();
    // α = 0°: the three rows at a = 0, scaled so that the largest count (200) is 750 /s.
    ASSERT_EQ(lab.coincidence_curve()->points.size(), 1u);
    // This reference is read only before P2 turns, because turning it gives the plot other points.
    const PatternPlot::PointSet& at_zero = lab.coincidence_curve()->points.front();
    EXPECT_EQ(at_zero.xs, (std::vector<double>{0.0, 45.0, 90.0}));
    EXPECT_NEAR(at_zero.ys[0], 750.0, 1e-9);
    EXPECT_NEAR(at_zero.ys[1], 375.0, 1e-9);
    EXPECT_EQ(at_zero.color, Palette::WARNING);

    struct Case {
        double alpha;
        std::vector<double> bs;
    };
    // 20 and 30 lie exactly 5° from 25 and are left out; 24.9 is in.
    const Case cases[] = {{25.0, {-10.0}}, {26.0, {-10.0, 0.0}}, {-4.9, {0.0, 45.0, 90.0}}, {60.0, {}}};
    // The window is strict: a row counts when |a − α| < 5. At α = 26°, 24.9 and 30 are 1.1 and 4
    // away and count, while 20 is 6 away and does not. At −4.9° the rows at a = 0 are just inside.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        set(lab.p2(), "angle", c.alpha);
        // Calls the selection directly for the exact b values, then checks that the plot agrees.
        // Where no row fits, as at 60°, the plot has no point set.
        const Exp4Results::Curve points = Exp4Results::lab_points(lab.grid(), c.alpha, 1500.0);
        EXPECT_EQ(points.xs, c.bs);
        EXPECT_EQ(lab.coincidence_curve()->points.size(), c.bs.empty() ? 0u : 1u);
    }

    // Shutter closed: a flat prediction and the raw counts.
    set(lab.p2(), "angle", 0.0);
    set(lab.pump().pump_path()[0], "on", false);
    // Without pump light the pair rate is zero, and scaling to half of it would press the points
    // onto the axis, so the counts appear as they stand in the file.
    EXPECT_EQ(lab.coincidence_curve()->points.front().ys, (std::vector<double>{200.0, 100.0, 3.0}));
    for (double y : curve().ys)
        EXPECT_EQ(y, 0.0);
}

// The wording depends on the file: a first line that declares simulated data, a plain heading, or
// no file at all. With no file there are no points either.
TEST_F(Exp4LabTest, TheNoteSaysWhatTheLabPointsAre) {
    struct Case {
        const char* first_line; // nullptr: no file
        const char* starts;
    };
    const Case cases[] = {
        {"Simulated sample data, not a measurement: a test grid",
         "Lab points: a simulated 4×4 angle scan (1 s windows) with a slightly unbalanced pair (more VV than "
         "HH), "
         "as real crystal pairs often give — move the pump λ/2 off 22.5° to reproduce it."},
        {"a,b,sa,sb,c", "Lab points: the site's 4×4 angle scan (1 s windows). Note the real pair was "
                        "unbalanced (more VV than "
                        "HH) — try moving the pump λ/2 off 22.5° to reproduce that."},
        {nullptr, "No lab points: the angle scan file is missing or holds no rows."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        if (c.first_line)
            write_grid(c.first_line);
        else
            QFile::remove(m_root.path(Exp4Lab::GRID_FILE));
        // Opens the lab again for each case, after the file has been changed or removed, so that
        // it starts from the new state of the folder.
        open();
        EXPECT_EQ(note(), QString::fromUtf8(c.starts));
        EXPECT_EQ(lab().coincidence_curve()->points.size(), c.first_line ? 1u : 0u);
    }
}

// The lab counts the four standard settings itself: S = 2√2 for the pair it opens with, less
// for an unbalanced pair and for real detectors that add accidentals; each reading within its
// stated uncertainty of the prediction.
TEST_F(Exp4LabTest, TheLabCountsTheChshValueAtTheFourStandardSettings) {
    write_grid("Simulated sample data, not a measurement: a test grid");
    Exp4Lab& lab = open();
    // Kept as a copy, since the settings change below and later readings are held against this
    // one.
    const Exp4Statistics::ChshReading opened = lab.chsh();
    EXPECT_NEAR(opened.predicted.s, 2.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(opened.counted.s, opened.predicted.s, 5.0 * opened.counted.sigma);
    // Each correlation rests on four one-second counts, about 1500 pairs together, and has the
    // variance (1 − E²)/N = 0.5 / 1500. Four of them add up to 0.00133, whose root is 0.0365.
    EXPECT_NEAR(opened.counted.sigma, 0.0365, 0.004); // 1500 pairs in each second
    const QString text = row("CHSH value, simulated counts (16 × 1 s)");
    EXPECT_TRUE(text.startsWith(QStringLiteral("S = "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("(predicted 2.83) · S > 2 is what no local theory allows")));

    set(lab.pump().hwp(), "angle", 27.0);
    // At 27° the amplitudes are cos 54° and sin 54°, and twice their product is 0.951. At the
    // usual settings S is then √2 · (1 + 0.951) = 2.76, lower than 2.83 but still above 2.
    EXPECT_LT(lab.chsh().predicted.s, opened.predicted.s - 0.01);
    EXPECT_GT(lab.chsh().predicted.s, 2.0);
    set(lab.pump().hwp(), "angle", 22.5);

    // Real detectors: a wide window and a bright room lower S; the ideal curve stays, dimmed.
    lab.detectors().set(true);
    m_screen.frames();
    ASSERT_TRUE(lab.pump().counter()->param_spec(QStringLiteral("coincidence_window")));
    set(lab.pump().counter(), "coincidence_window", 100.0);
    set(lab.d1(), "background", 2000.0);
    set(lab.d2(), "background", 2000.0);
    EXPECT_LT(lab.chsh().predicted.s, opened.predicted.s - 0.01);
    // With real detectors the series shift: the ideal curve stays in front and the prediction with
    // accidentals takes place 1, where the marker stood before.
    EXPECT_EQ(lab.coincidence_curve()->series.front().name, QStringLiteral("ideal detectors"));
    EXPECT_EQ(lab.coincidence_curve()->series[1].name, QStringLiteral("quantum prediction"));
    // The first sample is β = −90° against α = 0°, where the ideal rate is zero, so whatever
    // remains is accidental.
    EXPECT_GT(lab.coincidence_curve()->series[1].ys.front(), 0.0); // the accidentals of crossed polarizers

    // The angle scan's fit, called simulated as its data are.
    EXPECT_FALSE(row("Fit to the angle scan (simulated sample)").isNull());
    EXPECT_TRUE(row("Fit to the angle scan").isNull());
}

// The uncertainty of a count is its square root, and it must be taken from the raw count before
// scaling: √200 · 3.75 = 53.0, whereas the root of the scaled 750 would give 27.4, far too small.
TEST_F(Exp4LabTest, LabPointsCarryTheirPoissonBars) {
    write_grid();
    Exp4Lab& lab = open();
    // α = 0°: the rows at a = 0 give points, the largest count 200 standing at half of 1500.
    const PatternPlot::PointSet& points = lab.coincidence_curve()->points.front();
    ASSERT_EQ(points.errors.size(), points.ys.size());
    // The factor that turns counts into plotted rates: 750 / 200 = 3.75. The bars for 100 and 3
    // counts are then 37.5 and 6.5.
    const double k = 0.5 * 1500.0 / 200.0;
    const double counts[] = {200.0, 100.0, 3.0};
    ASSERT_EQ(points.ys.size(), std::size(counts));
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_NEAR(points.errors[i], std::sqrt(counts[i]) * k, 1e-9) << i;
}
