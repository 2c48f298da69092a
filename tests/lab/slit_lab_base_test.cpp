#include "lab/slit_lab_base.h"
#include "support/warning_capture.h"

#include "lab/acquisition_panel.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_results.h"
#include "lab/screen_plane.h"
#include "lab/slit_lab_fixture.h"
#include "render/scene.h"

#include <QtMath>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace lab_test;

namespace {

// A slit lab with its scan files in a resource root of its own.
class SlitLabTest : public ::testing::Test {
protected:
    SlitLabTest() {
        m_root.write(QStringLiteral("data/lab/test/double.csv"), scan_file());
        m_root.write(QStringLiteral("data/lab/test/sample.csv"), scan_file(2, true));
        m_root.write(QStringLiteral("data/lab/test/pairs.csv"), scan_file(3));
    }

    ScriptedSlitLab& open_singles(int overlay_index = 1, QSize size = {1600, 900}) {
        return m_screen.open(new ScriptedSlitLab(m_screen.context(),
                                                 [this, overlay_index](ScriptedSlitLab& lab) {
                                                     line.build(lab);
                                                     lab.set_overlays(
                                                         {overlay("double", "data/lab/test/double.csv"),
                                                          overlay("sample", "data/lab/test/sample.csv"),
                                                          overlay("missing", "data/lab/test/gone.csv")});
                                                     lab.overlay_index = overlay_index;
                                                 }),
                             size);
    }
    ScriptedSlitLab& open_pairs(int overlay_index = 0) {
        return m_screen.open(
            new ScriptedSlitLab(m_screen.context(), [this, overlay_index](ScriptedSlitLab& lab) {
                pairs.build(lab);
                lab.set_overlays({overlay("singles", "data/lab/test/double.csv"),
                                  overlay("pairs", "data/lab/test/pairs.csv", "coinc")});
                lab.overlay_index = overlay_index;
            }));
    }
    SlitLabBase& lab() const { return static_cast<SlitLabBase&>(m_screen.lab()); }
    QString text(const char* name) const {
        QLabel* l = result_label(m_screen.lab(), name);
        return l ? l->text() : QString();
    }
    QStringList channel_names() const {
        QStringList names;
        for (const AcquisitionChannel& c : lab().acquisition_channels())
            names << c.name;
        return names;
    }
    // Frames of `dt` until the scan has taken `points` points (or stopped).
    void scan_until(int points, double dt = 0.25) {
        for (int i = 0; i < 1000 && lab().scan_running() && lab().scan_points().size() < points; ++i)
            m_screen.frames(1, dt);
    }

    TempContentRoot m_root;
    LabScreen m_screen;
    SinglesLine line;
    PairLine pairs;
};

} // namespace

TEST_F(SlitLabTest, ResultsPanelOfASinglesLab) {
    ScriptedSlitLab& l = open_singles();
    ASSERT_TRUE(l.slit_result());
    const SlitResult& r = *l.slit_result();

    QComboBox* choice = data_choice(l);
    ASSERT_NE(choice, nullptr);
    QStringList items;
    for (int i = 0; i < choice->count(); ++i)
        items << choice->itemText(i);
    EXPECT_EQ(items, (QStringList{"none", "double", "sample", "missing"}));
    EXPECT_EQ(choice->currentIndex(), 1);
    EXPECT_EQ(text("SinglesVisibility"),
              QStringLiteral("singles visibility %1").arg(r.profile.visibility(), 0, 'f', 2));
    EXPECT_EQ(result_label(l, "CoincidenceVisibility"), nullptr);
    EXPECT_EQ(text("PositionReadout"),
              QStringLiteral("D1 @ 0.00 mm: %1 /s").arg(std::llround(r.singles_rate(0.0))));
    QPushButton* scan = result_button(l, "ScanButton");
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->text(), QStringLiteral("▶  Scan D1  (41 points × 0.5 s)"));
    EXPECT_TRUE(scan->toolTip().startsWith(QStringLiteral("Step the detector across the pattern")));
    EXPECT_EQ(result_button(l, "ClearScan"), nullptr);
    // A measured file: the note says only how the points are scaled.
    EXPECT_EQ(text("DataNote"), QStringLiteral("lab points scaled to the predicted peak"));

    // One plot without a title; the measured points at the predicted peak.
    ASSERT_NE(l.plot(), nullptr);
    EXPECT_EQ(l.coincidence_plot(), nullptr);
    EXPECT_TRUE(l.plot()->title.isEmpty());
    EXPECT_GE(l.plot()->minimumHeight(), SlitLabBase::PLOT_MIN_HEIGHT);
    ASSERT_EQ(point_counts(l.plot()), std::vector<size_t>{3});
    const double model_peak = r.profile.max() * r.singles_scale;
    EXPECT_NEAR(l.plot()->points[0].ys[1], model_peak, 1e-9 * model_peak);
    EXPECT_NEAR(l.plot()->points[0].ys[0], model_peak / 3.0, 1e-9 * model_peak);

    // The scanner's label shows the rate at its position.
    EXPECT_DOUBLE_EQ(line.scanner->last_rate, r.singles_rate(0.0));
    EXPECT_EQ(channel_names(), QStringList{"D1"});
    EXPECT_DOUBLE_EQ(l.acquisition_channels()[0].rate, r.singles_rate(0.0));
}

TEST_F(SlitLabTest, SimulatedSampleDataSayWhatTheyAre) {
    open_singles(2);
    EXPECT_EQ(text("DataNote"),
              QStringLiteral("simulated sample data — lab points scaled to the predicted peak"));
    EXPECT_TRUE(data_choice(lab())->toolTip().contains(QStringLiteral("simulated")));
}

TEST_F(SlitLabTest, SummaryRowsFollowTheControlsAndThePlotsFillTheRest) {
    // A compact landscape window, whose sheet stands at the side and gives the results more
    // height than they need.
    ScriptedSlitLab& l = m_screen.open(
        new ScriptedSlitLab(m_screen.context(), [this](ScriptedSlitLab& lab) { line.build(lab); }),
        {990, 760});
    l.hud()->show_tab(QStringLiteral("results"));
    l.before_results = [](ScriptedSlitLab& lab) { lab._summary_rows = {{"First", "1"}, {"Second", "2"}}; };
    l.controller()->rebuild();
    const QList<QWidget*>& items = l.hud()->results()->items();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("SlitControls"));
    EXPECT_EQ(m_screen.result(QStringLiteral("First")), QStringLiteral("1"));
    EXPECT_EQ(m_screen.result(QStringLiteral("Second")), QStringLiteral("2"));
    EXPECT_EQ(items[3]->objectName(), QStringLiteral("SlitPlots"));
    // Without data chosen: no measured points, no note.
    EXPECT_TRUE(point_counts(l.plot()).empty());
    EXPECT_EQ(result_label(l, "DataNote"), nullptr);
    // The plots take the height the rows leave.
    QCoreApplication::processEvents();
    EXPECT_GT(items[3]->height(), SlitLabBase::PLOT_MIN_HEIGHT + 150);
}

TEST_F(SlitLabTest, AMissingDataFileWarnsAndShowsNoPointsButKeepsTheChoice) {
    WarningCapture warnings;
    ScriptedSlitLab& l = open_singles(3);
    EXPECT_TRUE(warnings.lines().contains(QStringLiteral("LabData: missing data/lab/test/gone.csv")));
    EXPECT_EQ(data_choice(l)->currentIndex(), 3);
    EXPECT_TRUE(point_counts(l.plot()).empty());
    EXPECT_EQ(result_label(l, "DataNote"), nullptr);
    // Everything else is there.
    EXPECT_NE(result_label(l, "PositionReadout"), nullptr);
    EXPECT_EQ(l.plot()->series.size(), 3u);
}

TEST_F(SlitLabTest, ChoosingADataSetRebuildsWithItsPoints) {
    ScriptedSlitLab& l = open_singles(0);
    EXPECT_TRUE(point_counts(l.plot()).empty());
    Q_EMIT data_choice(l)->activated(1);
    m_screen.frames();
    EXPECT_EQ(l.overlay_index, 1);
    EXPECT_EQ(data_choice(l)->currentIndex(), 1);
    EXPECT_EQ(point_counts(l.plot()), std::vector<size_t>{3});
    Q_EMIT data_choice(l)->activated(0);
    m_screen.frames();
    EXPECT_TRUE(point_counts(l.plot()).empty());
}

TEST_F(SlitLabTest, TheScreenStandsBeforeTheScannerAndGlowsWithThePattern) {
    ScriptedSlitLab& l = open_singles();
    ScreenPlane* screen = l.screen_plane();
    ASSERT_NE(screen, nullptr);
    // 12 mm before the scanner along its own −x, at beam height; turned a quarter about the
    // vertical, so its face (+z) looks back along the scanner's −x.
    const QQuaternion yaw = QQuaternion::fromAxisAndAngle(0, 1, 0, 30.0f);
    const QVector3D expected = line.scanner->position() + yaw.rotatedVector({-0.012f, 0.1f, 0.0f});
    EXPECT_NEAR((screen->position() - expected).length(), 0.0f, 1e-6f);
    const QVector3D face = screen->rotation().rotatedVector({0, 0, 1});
    EXPECT_NEAR((face - yaw.rotatedVector({-1, 0, 0})).length(), 0.0f, 1e-5f);
    // Column order runs along the scanner's +z, the way its carriage moves for positive positions.
    EXPECT_NEAR((screen->rotation().rotatedVector({1, 0, 0}) - yaw.rotatedVector({0, 0, 1})).length(), 0.0f,
                1e-5f);

    // The pattern in the colour of 405 nm, brightest at the centre column pair, over ±3 mm.
    EXPECT_DOUBLE_EQ(screen->half_width, 0.003);
    const QColor centre = screen->texture().pixel(128, 4);
    const QColor violet = QColor(Palette::wavelength_to_color(405.0));
    EXPECT_NEAR(centre.red(), violet.red(), 2);
    EXPECT_NEAR(centre.blue(), violet.blue(), 2);
    const QColor edge = screen->texture().pixel(0, 4);
    EXPECT_LT(edge.blue(), centre.blue() / 4);
    // It does not follow the detector.
    const QVector3D before = screen->position();
    line.scanner->set_param(QStringLiteral("position"), 1.5);
    m_screen.frames();
    EXPECT_EQ(screen->position(), before);
    // The range sets its width.
    line.scanner->set_param(QStringLiteral("range"), 2.0);
    m_screen.frames();
    EXPECT_DOUBLE_EQ(screen->half_width, 0.002);
}

TEST_F(SlitLabTest, AScanStepsTheDetectorCountsAtEachPointAndLeavesItAtTheFarEnd) {
    ScriptedSlitLab& l = open_singles();
    result_button(l, "ScanButton")->click();
    m_screen.frames(1, 0.0);
    EXPECT_TRUE(l.scan_running());
    EXPECT_DOUBLE_EQ(line.scanner->param_real(QStringLiteral("position")), -3.0);
    EXPECT_EQ(result_button(l, "ScanButton")->text(), QStringLiteral("■  Stop scan  (0 / 41)"));

    // 0.25 s frames: the first point after two of them, at −3 mm.
    m_screen.frames(1, 0.25);
    EXPECT_TRUE(l.scan_points().isEmpty());
    m_screen.frames(1, 0.25);
    ASSERT_EQ(l.scan_points().size(), 1);
    EXPECT_DOUBLE_EQ(l.scan_points()[0].x_mm, -3.0);
    EXPECT_EQ(l.scan_points()[0].nc, 0); // no coincidence channel
    EXPECT_NEAR(line.scanner->param_real(QStringLiteral("position")), -2.85, 1e-12);
    EXPECT_EQ(result_button(l, "ScanButton")->text(), QStringLiteral("■  Stop scan  (1 / 41)"));
    // The green points arrive on the plot as they are counted.
    EXPECT_EQ(point_counts(l.plot()), (std::vector<size_t>{3, 1}));

    scan_until(41);
    EXPECT_FALSE(l.scan_running());
    ASSERT_EQ(l.scan_points().size(), 41);
    EXPECT_DOUBLE_EQ(line.scanner->param_real(QStringLiteral("position")), 3.0);
    EXPECT_EQ(result_button(l, "ScanButton")->text(), QStringLiteral("▶  Scan D1  (41 points × 0.5 s)"));
    ASSERT_NE(result_button(l, "ClearScan"), nullptr);
    EXPECT_EQ(point_counts(l.plot()), (std::vector<size_t>{3, 41}));

    // The counts are Poisson draws at the predicted rates: their sum lies within a few
    // standard deviations of its mean.
    const SlitResult& r = *l.slit_result();
    double mean = 0.0;
    qint64 total = 0;
    for (const ScanPoint& p : l.scan_points()) {
        mean += r.singles_rate(p.x_mm * 0.001) * 0.5;
        total += p.n;
    }
    EXPECT_NEAR(double(total), mean, 5.0 * std::sqrt(mean));

    // The points stay through later changes until cleared.
    line.scanner->set_param(QStringLiteral("slit"), 300.0);
    m_screen.frames();
    EXPECT_EQ(point_counts(l.plot()), (std::vector<size_t>{3, 41}));
    result_button(l, "ClearScan")->click();
    m_screen.frames();
    EXPECT_TRUE(l.scan_points().isEmpty());
    EXPECT_EQ(point_counts(l.plot()), std::vector<size_t>{3});
    EXPECT_EQ(result_button(l, "ClearScan"), nullptr);
}

TEST_F(SlitLabTest, ScanBeyondTheDetectorLimitAndStoppedHalfway) {
    ScriptedSlitLab& l = open_singles(0);
    line.scanner->set_param(QStringLiteral("range"), 6.0); // the carriage reaches ±3 mm only
    m_screen.frames();
    l.scan_start();
    m_screen.frames(1, 0.0);
    scan_until(12, 0.5);
    ASSERT_EQ(l.scan_points().size(), 12);
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(l.scan_points()[i].x_mm, -3.0) << i;
    EXPECT_NEAR(l.scan_points()[11].x_mm, -2.7, 1e-12);
    // The plot shows every point, also those that did not move the detector.
    EXPECT_EQ(point_counts(l.plot()), std::vector<size_t>{12});

    // A frame of several seconds takes one point only.
    m_screen.frames(1, 4.0);
    EXPECT_EQ(l.scan_points().size(), 13);

    result_button(l, "ScanButton")->click(); // stop
    m_screen.frames();
    EXPECT_FALSE(l.scan_running());
    EXPECT_EQ(l.scan_points().size(), 13);
    m_screen.frames(10, 0.5);
    EXPECT_EQ(l.scan_points().size(), 13);
}

TEST_F(SlitLabTest, WithTheShutterClosedCurvesAreFlatAndRatesZero) {
    ScriptedSlitLab& l = open_singles();
    line.laser->set_param(QStringLiteral("on"), false);
    m_screen.frames();
    ASSERT_NE(l.plot(), nullptr);
    EXPECT_DOUBLE_EQ(l.plot()->y_range.to, 1.08);
    for (size_t s = 0; s < 2; ++s)
        EXPECT_EQ(*std::max_element(l.plot()->series[s].ys.begin(), l.plot()->series[s].ys.end()), 0.0);
    // Measured points keep their own rates when there is no prediction to scale them to.
    EXPECT_DOUBLE_EQ(l.plot()->points[0].ys[1], 300.0);
    EXPECT_EQ(text("PositionReadout"), QStringLiteral("D1 @ 0.00 mm: 0 /s"));
    EXPECT_EQ(l.acquisition_channels()[0].rate, 0.0);
    // The screen goes dark with the beams, and lights up again when the shutter opens.
    EXPECT_EQ(l.screen_plane()->texture().pixel(128, 0), QColor(0, 0, 0));
    line.laser->set_param(QStringLiteral("on"), true);
    m_screen.frames();
    EXPECT_NE(l.screen_plane()->texture().pixel(128, 0), QColor(0, 0, 0));
}

TEST_F(SlitLabTest, WithoutAProfileThePanelIsEmptyAndTheScreenKeepsItsPicture) {
    ScriptedSlitLab& l = m_screen.open(new ScriptedSlitLab(m_screen.context(), [this](ScriptedSlitLab& lab) {
        line.build(lab);
        lab.place(new Optics::Detector(QStringLiteral("D9")), 0.55, 0.1);
    }));
    const QColor lit = l.screen_plane()->texture().pixel(128, 0);
    ASSERT_NE(lit, QColor(0, 0, 0));
    EXPECT_EQ(channel_names(), (QStringList{"D1", "D9"}));

    l.post_select = Query{.alive = {"no_such_property"}}; // the engine gives no profile
    l.controller()->rebuild();
    EXPECT_FALSE(l.slit_result());
    EXPECT_TRUE(l.hud()->results()->items().isEmpty());
    EXPECT_EQ(l.screen_plane()->texture().pixel(128, 0), lit);
    EXPECT_EQ(channel_names(), QStringList{"D9"});
}

TEST_F(SlitLabTest, CoincidencePathTwoPlotsTwoVisibilitiesAndTheD1D2Channel) {
    ScriptedSlitLab& l = open_pairs();
    ASSERT_TRUE(l.slit_result());
    const SlitResult& r = *l.slit_result();
    ASSERT_TRUE(r.coincidence);
    EXPECT_EQ(channel_names(), (QStringList{"D1", "D1·D2", "D2"}));
    EXPECT_DOUBLE_EQ(l.acquisition_channels()[1].rate, r.coincidence_rate(0.0));

    // Crossed films mark the slits: no fringes in the singles. Eraser and idler polarizer at 45°
    // erase the marking for the pairs counted together: fringes, lowered only by the detector
    // slit (sinc(π·200 µm / (λL/d)) with λL/d = 810 nm · 0.43 m / 400 µm).
    const double period = 810e-9 * 0.43 / 400e-6;
    const double x = M_PI * 200e-6 / period;
    EXPECT_LT(r.profile.visibility(), 0.01);
    EXPECT_NEAR(r.coincidence->visibility(), std::sin(x) / x, 0.02);
    EXPECT_EQ(text("SinglesVisibility"), QStringLiteral("singles visibility 0.00"));
    EXPECT_EQ(text("CoincidenceVisibility"),
              QStringLiteral("coincidence visibility %1").arg(r.coincidence->visibility(), 0, 'f', 2));
    // The readout names D1 and gives the singles rate.
    EXPECT_EQ(text("PositionReadout"),
              QStringLiteral("D1 @ 0.00 mm: %1 /s").arg(std::llround(r.singles_rate(0.0))));

    ASSERT_NE(l.plot(), nullptr);
    ASSERT_NE(l.coincidence_plot(), nullptr);
    EXPECT_EQ(l.plot()->title, QStringLiteral("D1 singles"));
    EXPECT_EQ(l.coincidence_plot()->title, QStringLiteral("D1·D2 coincidences"));
    EXPECT_EQ(l.coincidence_plot()->series[0].color, Palette::PINK);
    const double coinc_peak = r.coincidence->max() * r.coinc_scale;
    EXPECT_NEAR(*std::max_element(l.coincidence_plot()->series[0].ys.begin(),
                                  l.coincidence_plot()->series[0].ys.end()),
                coinc_peak, 1e-9 * coinc_peak);

    // Turning the idler polarizer to 0° tells which slit: the coincidence fringes vanish too.
    pairs.p2->set_param(QStringLiteral("angle"), 0.0);
    m_screen.frames();
    EXPECT_LT(l.slit_result()->coincidence->visibility(), 0.01);
}

TEST_F(SlitLabTest, ACoincidenceDataSetGoesToTheCoincidencePlotOnly) {
    struct Case {
        int index;
        std::vector<size_t> singles, pairs;
    };
    for (const Case& c : {Case{1, {3}, {}}, Case{2, {}, {3}}}) {
        SCOPED_TRACE(c.index);
        ScriptedSlitLab& l = open_pairs(c.index);
        EXPECT_EQ(point_counts(l.plot()), c.singles);
        EXPECT_EQ(point_counts(l.coincidence_plot()), c.pairs);
        if (!c.pairs.empty())
            EXPECT_EQ(l.coincidence_plot()->points[0].color, Palette::WARNING);
        else
            EXPECT_EQ(l.plot()->points[0].color, Palette::PINK);
    }
}

TEST_F(SlitLabTest, ScanOfThePairsCountsCoincidencesToo) {
    ScriptedSlitLab& l = open_pairs();
    l.scan_start();
    m_screen.frames(1, 0.0);
    EXPECT_DOUBLE_EQ(pairs.scanner->param_real(QStringLiteral("position")), -2.0);
    scan_until(41, 0.5);
    ASSERT_EQ(l.scan_points().size(), 41);
    qint64 singles = 0, coincidences = 0;
    for (const ScanPoint& p : l.scan_points()) {
        singles += p.n;
        coincidences += p.nc;
    }
    EXPECT_GT(coincidences, 0);
    EXPECT_GT(singles, coincidences);
    EXPECT_EQ(point_counts(l.coincidence_plot()), std::vector<size_t>{41});
    EXPECT_EQ(l.coincidence_plot()->points[0].color, Palette::SUCCESS);
}

TEST_F(SlitLabTest, InvisibleLightGlowsInTheScreensSubstituteColour) {
    ScriptedSlitLab& l = open_pairs();
    const QColor centre = l.screen_plane()->texture().pixel(128, 0);
    // (0.9, 0.2, 0.25) scaled by the pattern: red leads, green and blue a quarter of it.
    ASSERT_GT(centre.red(), 100);
    EXPECT_NEAR(double(centre.green()) / centre.red(), 0.2 / 0.9, 0.03);
    EXPECT_NEAR(double(centre.blue()) / centre.red(), 0.25 / 0.9, 0.03);
}

TEST_F(SlitLabTest, TheScanButtonCountsItsPointsInTheRightNumber) {
    ScriptedSlitLab& l = open_singles();
    struct Case {
        int steps;
        const char* text;
    };
    const Case cases[] = {{1, "▶  Scan D1  (1 point × 0.5 s)"}, {2, "▶  Scan D1  (2 points × 0.5 s)"}};
    for (const Case& c : cases) {
        l.set_scan_steps(c.steps);
        l.controller()->mark_dirty();
        m_screen.frames();
        EXPECT_EQ(result_button(l, "ScanButton")->text(), QString::fromUtf8(c.text));
    }
}

// The lab's scan follows the simulated time of the frame loop, not the number of frames: at 5
// and at 60 frames a second it ends after 41 × 0.5 s, within one frame.
TEST_F(SlitLabTest, AScanLastsItsDwellTimeAtFiveAndAtSixtyFramesASecond) {
    for (const double dt : {0.2, 1.0 / 60.0}) {
        SCOPED_TRACE(dt);
        ScriptedSlitLab& l = open_singles(0);
        result_button(l, "ScanButton")->click();
        m_screen.frames(1, 0.0);
        ASSERT_TRUE(l.scan_running());
        double elapsed = 0.0;
        for (int i = 0; i < 100000 && l.scan_running(); ++i) {
            m_screen.frames(1, dt);
            elapsed += dt;
        }
        EXPECT_EQ(l.scan_points().size(), 41);
        EXPECT_GE(elapsed, 20.5 - 1e-9);
        EXPECT_LT(elapsed, 20.5 + dt + 1e-9);
    }
}
