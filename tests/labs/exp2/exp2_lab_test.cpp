/*
 * Runs the 808 nm double-slit lab in a test screen, on measurement files that the tests write
 * themselves. The fixture's constructor writes the CSV files, open() then builds the lab, and the
 * tests drive it through parameters or preset buttons and render frames before they read rows,
 * plot points or the computed pattern. Expected labels, positions and texts are literals, so a
 * changed default in the lab shows up here. The later tests compare presets with each other: shape
 * of the envelope, light lost at the mask, height of the peak.
 */
#include "labs/exp2/exp2_lab.h"

#include "support/temp_content_root.h"
#include "lab/beam_renderer.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/optics/beam_splitter_cube.h"
#include "lab/optics/laser.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/screen_plane.h"
#include "lab/slit_lab_fixture.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"
#include "ui/kit/screen_registry.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace lab_test;

namespace {

// GoogleTest builds a new object for each test, so a preset or parameter set in one test does not
// reach the next. m_root is declared before m_screen, so the folder is created first and removed
// last, after the screen is gone.
class Exp2LabTest : public ::testing::Test {
protected:
    // The files must be in place before open(). Each has two heading lines, names and units, and
    // then just enough rows that the three sets differ once they are centred.
    Exp2LabTest() {
        // The double slit centred at 20 500 µm, the single slits at 20 000 µm; counts in column 2.
        m_root.write(QStringLiteral("data/lab/experiment-2/double_slit_-_calib_123_(1).csv"),
                     "pos,t,counts\num,s,n\n20400,1,120\n20500,1,400\n20600,1,90\n");
        m_root.write(QStringLiteral("data/lab/experiment-2/Single_slit_-_left_slit.csv"),
                     "pos,t,counts\num,s,n\n19900,1,50\n20000,1,200\n");
        m_root.write(QStringLiteral("data/lab/experiment-2/Single_slit_-_right_slit.csv"),
                     "pos,t,counts\num,s,n\n20000,1,210\n20100,1,60\n20200,1,20\n");
    }
    Exp2Lab& open() { return m_screen.open_lab<Exp2Lab>(QStringLiteral("exp2")); }
    QString row(const char* key) const { return m_screen.result(QString::fromUtf8(key)); }
    // Goes through the real button, so its connection is exercised too. click() runs the handler
    // at once, and frames() then lets the rows, the plot and the pattern catch up. The button must
    // exist, since the result of findChild() is used directly.
    void preset(int index) {
        m_screen.lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->click();
        m_screen.frames();
    }

    TempContentRoot m_root;
    LabScreen m_screen;
};

} // namespace

TEST_F(Exp2LabTest, ApparatusOnTheTableAndTheCameraHome) {
    Exp2Lab& lab = open();
    struct Place {
        const char* label;
        float x;
    };
    // Compared by index, so the order counts as well as the places: another piece put in before
    // the mask would also shift the indices 4 and 5 used below for mask and scanner.
    const Place chain[] = {{"LASER", -0.54f}, {"BS", -0.44f},   {"λ/2", -0.34f},
                           {"L1", -0.20f},    {"SLIT", -0.02f}, {"D1", 0.50f}};
    ASSERT_EQ(lab.controller()->components().size(), std::size(chain));
    for (size_t i = 0; i < std::size(chain); ++i) {
        const Apparatus* app = lab.controller()->components()[qsizetype(i)];
        EXPECT_EQ(app->label, QString::fromUtf8(chain[i].label));
        EXPECT_NEAR(app->position().x(), chain[i].x, 1e-6f) << chain[i].label;
        EXPECT_EQ(app->position().z(), 0.0f);
    }
    EXPECT_EQ(lab.laser()->model, QStringLiteral("laser_808"));
    EXPECT_EQ(lab.laser()->param_real(QStringLiteral("power")), 3000.0);
    EXPECT_EQ(lab.laser()->param_real(QStringLiteral("polarization")), 0.0);
    EXPECT_EQ(lab.mask(), lab.controller()->components()[4]);
    EXPECT_EQ(lab.scanner(), lab.controller()->components()[5]);
    // The summary rows reckon with this parameter, not with the places on the table. From SLIT at
    // -0.02 to D1 at 0.50 is 0.52, which would give a fringe spacing of 1.05 mm instead of the
    // 1.01 mm expected below.
    EXPECT_DOUBLE_EQ(lab.scanner()->param_real(QStringLiteral("distance")), 0.5);
    EXPECT_DOUBLE_EQ(lab.controller()->ctx.wavelength, 808.0);
    EXPECT_DOUBLE_EQ(lab.wavelength_nm, 808.0);

    // The dump beside the cube, fed by the light the cube takes out.
    ASSERT_EQ(lab.stray_beams.size(), 1);
    const StrayBeam& stray = lab.stray_beams[0];
    EXPECT_EQ(stray.from, lab.cube());
    ASSERT_NE(stray.to, nullptr);
    EXPECT_EQ(stray.to->label, QStringLiteral("BD"));
    EXPECT_NEAR(stray.to->position().x(), -0.44f, 1e-6f);
    EXPECT_NEAR(stray.to->position().z(), -0.1f, 1e-6f);
    EXPECT_DOUBLE_EQ(stray.to->yaw(), 90.0);
    EXPECT_EQ(stray.mode, QStringLiteral("blocked"));
    EXPECT_DOUBLE_EQ(stray.wavelength, 808.0);

    // The home as the lab sets it; the HUD may back the view off from it to fit its frame.
    const CameraPose home = lab.camera_rig()->lab_home();
    EXPECT_EQ(home.target, QVector3D(0.05f, 0.1f, 0.0f));
    EXPECT_DOUBLE_EQ(home.distance, 1.3);
    EXPECT_DOUBLE_EQ(home.yaw, -30.0);
    EXPECT_DOUBLE_EQ(home.pitch, 20.0);
}

TEST_F(Exp2LabTest, SummaryRowsFromTheGeometry) {
    Exp2Lab& lab = open();
    // With L = 0.5 m and slits 400 µm apart, 808e-9 · 0.5 / 400e-6 = 1.01 mm; with slits 200 µm
    // wide the envelope ends at 2.02 mm. The two texts therefore also pin the default slit sizes.
    EXPECT_EQ(row("Fringe spacing λL/d"), QStringLiteral("1.01 mm"));
    EXPECT_EQ(row("First envelope zero λL/w"), QStringLiteral("±2.02 mm"));
    EXPECT_EQ(row("Light"), QStringLiteral("808 nm — infrared, invisible to the eye (shown dark red)"));
    // Both lengths are proportional to L, so doubling it doubles both rows. The rows are read only
    // after frames() has run.
    lab.scanner()->set_param(QStringLiteral("distance"), 1.0);
    m_screen.frames();
    EXPECT_EQ(row("Fringe spacing λL/d"), QStringLiteral("2.02 mm"));
    EXPECT_EQ(row("First envelope zero λL/w"), QStringLiteral("±4.04 mm"));
    // Narrower slits: a wider envelope; closer slits: wider fringes.
    lab.mask()->set_param(QStringLiteral("width"), 100.0);
    lab.mask()->set_param(QStringLiteral("separation"), 200.0);
    m_screen.frames();
    // Now L = 1 m, d = 200 µm and w = 100 µm: 808e-9 / 200e-6 = 4.04 mm and 808e-9 / 100e-6 = 8.08
    // mm.
    EXPECT_EQ(row("Fringe spacing λL/d"), QStringLiteral("4.04 mm"));
    EXPECT_EQ(row("First envelope zero λL/w"), QStringLiteral("±8.08 mm"));
}

TEST_F(Exp2LabTest, DataSetsAndPresets) {
    Exp2Lab& lab = open();
    QComboBox* choice = data_choice(lab);
    ASSERT_NE(choice, nullptr);
    QStringList items;
    for (int i = 0; i < choice->count(); ++i)
        items << choice->itemText(i);
    EXPECT_EQ(items, (QStringList{"none", "double slit", "left slit only", "right slit only"}));
    // Entry 0 is "none", so the lab opens with the double slit's data already chosen.
    EXPECT_EQ(lab.overlay_index, 1);
    // The double slit's points, relative to its centre at 20 500 µm.
    ASSERT_EQ(lab.plot()->points.size(), 1u);
    EXPECT_EQ(lab.plot()->points[0].xs, (std::vector<double>{-0.1, 0.0, 0.1}));

    struct Case {
        int preset;
        const char* mode;
        int data_set;
        std::vector<double> xs;
    };
    // The lab opens on data set 1, so the run starts at preset 2 and ends at 0, and each click has
    // to change the data set. The data set is the preset plus one, because "none" takes entry 0.
    // Positions are in mm from the centre: 19 900 − 20 000 µm = −0.1 mm.
    const Case cases[] = {
        {2, "B only", 3, {0.0, 0.1, 0.2}}, {1, "A only", 2, {-0.1, 0.0}}, {0, "double", 1, {-0.1, 0.0, 0.1}}};
    const QStringList tooltips{"Both slits open: interference fringes under the diffraction envelope.",
                               "Cover slit B: only the single-slit envelope remains, centred on the axis.",
                               "Cover slit A: the same envelope as slit A alone — far from the mask, a "
                               "slit's position does not move its pattern."};
    const QStringList texts{"Double slit", "Slit A only", "Slit B only"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        auto* button = lab.findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(c.preset));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), texts[c.preset]);
        EXPECT_EQ(button->toolTip(), tooltips[c.preset]);
        preset(c.preset);
        EXPECT_EQ(lab.mask()->param_text(QStringLiteral("mode")), QString::fromUtf8(c.mode));
        EXPECT_EQ(lab.overlay_index, c.data_set);
        EXPECT_EQ(data_choice(lab)->currentIndex(), c.data_set);
        ASSERT_EQ(lab.plot()->points.size(), 1u);
        EXPECT_EQ(lab.plot()->points[0].xs, c.xs);
    }

    // After "Slit B only", another data set leaves the mask as it is.
    preset(2);
    // QComboBox emits activated() when the user picks an entry, not when code sets the index, so
    // the signal is sent by hand. The link runs one way: a preset chooses the data, but choosing
    // data does not move the mask.
    Q_EMIT data_choice(lab)->activated(1);
    m_screen.frames();
    EXPECT_EQ(lab.overlay_index, 1);
    EXPECT_EQ(lab.mask()->param_text(QStringLiteral("mode")), QStringLiteral("B only"));
}

// What the single-slit tooltips promise is what the engine's far field shows: either slit alone
// gives one envelope, centred on the axis, without fringes.
TEST_F(Exp2LabTest, EitherSlitAloneGivesTheSameCentredEnvelope) {
    Exp2Lab& lab = open();
    std::vector<std::vector<double>> patterns;
    for (int preset_index : {1, 2}) {
        SCOPED_TRACE(preset_index);
        preset(preset_index);
        ASSERT_TRUE(lab.slit_result());
        const OrvaneProfile& profile = lab.slit_result()->profile;
        const std::vector<double>& ys = profile.ys();
        const std::vector<double>& intensity = profile.intensity();
        ASSERT_FALSE(intensity.empty());
        const auto peak = std::max_element(intensity.begin(), intensity.end()) - intensity.begin();
        const double step = ys[1] - ys[0];
        // The axis may fall between two samples, so the largest one may lie up to one grid step
        // away from it.
        EXPECT_LE(std::abs(ys[size_t(peak)]), step) << "the peak lies on the axis";
        EXPECT_LT(profile.visibility(), 0.01) << "no fringes";
        // Stored as a copy, so that the next preset cannot alter the pattern already recorded.
        patterns.push_back(intensity);
    }
    ASSERT_EQ(patterns[0].size(), patterns[1].size());
    // The tolerance is absolute, 1e-9, for intensities up to 1 and relative above that, so that
    // large values are not held to more digits than a double carries.
    for (size_t i = 0; i < patterns[0].size(); ++i)
        EXPECT_NEAR(patterns[0][i], patterns[1][i], 1e-9 * std::max(1.0, patterns[0][i])) << i;
}

TEST_F(Exp2LabTest, InfraredLightShowsInTheSubstituteColours) {
    Exp2Lab& lab = open();
    // The beams: drawn dark red, at 0.6 of their intensity.
    const auto look =
        BeamRenderer::looks({.from = {}, .to = {1, 0, 0}, .intensity = 1.0, .wavelength = 808.0});
    // Has to stop the test on failure, because look is dereferenced in the loop below.
    ASSERT_TRUE(look);
    bool found = false;
    // Hidden nodes of the pool do not count: a beam in the right colour must really be on show.
    for (const SceneNode* c : lab.world().beams().pool())
        if (c->is_visible() && c->material()->albedo.rgb() == look->second.color.rgb())
            found = true;
    EXPECT_TRUE(found);
    // The screen: (0.9, 0.2, 0.25) at the bright centre.
    const QColor centre = lab.screen_plane()->texture().pixel(128, 0);
    // The colour times 255: 229.5, 51 and 63.75, with three levels of room for rounding.
    EXPECT_NEAR(centre.red(), 230, 3);
    EXPECT_NEAR(centre.green(), 51, 3);
    EXPECT_NEAR(centre.blue(), 64, 3);
}

// A covered slit absorbs the light that reaches it: half the photons are lost at the mask, and
// the single-slit peak is a quarter of the double-slit one (a little more through the detector
// slit, which averages the narrow central fringe more than the broad envelope).
TEST_F(Exp2LabTest, ACoveredSlitAbsorbsHalfTheLightAndLeavesAQuarterOfThePeak) {
    Exp2Lab& lab = open();
    preset(0);
    // The reference with both slits open, taken before a preset covers one of them.
    const double double_peak = lab.slit_result()->singles_rate(0.0);
    for (int preset_index : {1, 2}) {
        SCOPED_TRACE(preset_index);
        preset(preset_index);
        // One slit gives half the amplitude on the axis, and intensity goes with the square, hence
        // a quarter. Only half the light is lost, though, because the open pair's bright centre
        // stands at twice its own average: 0.5 · 0.5 = 0.25.
        EXPECT_NEAR(lab.controller()->alive_after_apparatus(lab.mask()), 0.5, 1e-12);
        const double ratio = lab.slit_result()->singles_rate(0.0) / double_peak;
        EXPECT_GT(ratio, 0.25);
        EXPECT_LT(ratio, 0.27);
    }
}
