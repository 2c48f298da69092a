/*
 * Checks the quantum eraser lab with 405 nm light: two slits marked by polarizer films and a third
 * polarizer, P1, that can erase the marking. The fixture writes the data files, open() builds the
 * lab, and the tests turn P1 through presets or switch the films, render, and read rows and the
 * slit result. One test calls the summary function directly with angles and needs no lab. The last
 * tests set the engine's patterns against theory, against each other and against the summary row,
 * so formula and simulation must agree.
 */
#include "labs/exp3/exp3_lab.h"

#include "support/temp_content_root.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/slit_lab_fixture.h"
#include "labs/exp3/exp3_summary.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"
#include "ui/kit/screen_registry.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

using namespace lab_test;

namespace {

const QString ANGLE = QStringLiteral("angle");
const QString ENABLED = QStringLiteral("enabled");

class Exp3LabTest : public ::testing::Test {
protected:
    Exp3LabTest() {
        // Point, time, position (µm), counts in 2 s windows.
        for (const char* angle : {"45", "-45", "0", "90"})
            m_root.write(
                QStringLiteral("data/lab/experiment-3/Data_exp3_-_data_%1.csv").arg(QString::fromUtf8(angle)),
                "n,t,pos,counts\n,s,um,\n1,0,19900,100\n2,2,20000,300\n3,4,20600,40\n");
    }
    Exp3Lab& open() { return m_screen.open_lab<Exp3Lab>(QStringLiteral("exp3")); }
    QString row(const char* key) const { return m_screen.result(QString::fromUtf8(key)); }
    // Renders after the click, so that row() and result() speak of the new state.
    void preset(int index) {
        m_screen.lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->click();
        m_screen.frames();
    }
    // Valid only once open() has run and the lab has a result, as neither the cast nor the
    // dereference is checked. It returns a reference into the lab, so a test that compares two
    // states has to copy the profile first.
    const SlitResult& result() const { return *static_cast<Exp3Lab&>(m_screen.lab()).slit_result(); }

    TempContentRoot m_root;
    LabScreen m_screen;
};

} // namespace

TEST_F(Exp3LabTest, ApparatusFilmsEraserAndCameraHome) {
    Exp3Lab& lab = open();
    struct Place {
        const char* label;
        float x, z;
    };
    // The films share one x, 12 mm behind the mask, and stand 4.5 mm to either side of the axis,
    // one for each slit.
    const Place chain[] = {
        {"LASER", -0.54f, 0}, {"BS", -0.44f, 0},        {"λ/2", -0.37f, 0},        {"L1", -0.29f, 0},
        {"SLIT", -0.20f, 0},  {"PA", -0.188f, 0.0045f}, {"PB", -0.188f, -0.0045f}, {"L2", 0.0f, 0},
        {"P1", 0.2f, 0},      {"D1", 0.5f, 0}};
    ASSERT_EQ(lab.controller()->components().size(), std::size(chain));
    for (size_t i = 0; i < std::size(chain); ++i) {
        const Apparatus* app = lab.controller()->components()[qsizetype(i)];
        EXPECT_EQ(app->label, QString::fromUtf8(chain[i].label));
        EXPECT_NEAR(app->position().x(), chain[i].x, 1e-6f) << chain[i].label;
        EXPECT_NEAR(app->position().z(), chain[i].z, 1e-6f) << chain[i].label;
    }
    EXPECT_EQ(lab.pa()->display_name, QStringLiteral("Polarizer film on slit A"));
    EXPECT_EQ(lab.pb()->display_name, QStringLiteral("Polarizer film on slit B"));
    EXPECT_EQ(lab.pa()->model, QStringLiteral("polarizer_film"));
    EXPECT_EQ(lab.pb()->model, QStringLiteral("polarizer_film"));
    // Each film acts only on photons whose path is its own slit. This condition makes the
    // polarization carry the which-way mark; films acting on both paths would treat them alike and
    // mark nothing.
    EXPECT_EQ(lab.pa()->when.is, (std::map<std::string, std::string>{{"path", "A"}}));
    EXPECT_EQ(lab.pb()->when.is, (std::map<std::string, std::string>{{"path", "B"}}));
    EXPECT_EQ(lab.p1()->display_name, QStringLiteral("Third polarizer (eraser)"));
    EXPECT_DOUBLE_EQ(lab.p1()->param_real(ANGLE), 45.0);
    // Here the parameter matches the table: from SLIT at -0.20 to D1 at 0.50 is 0.7.
    EXPECT_DOUBLE_EQ(lab.scanner()->param_real(QStringLiteral("distance")), 0.7);
    EXPECT_DOUBLE_EQ(lab.wavelength_nm, 405.0);
    ASSERT_EQ(lab.stray_beams.size(), 1);
    EXPECT_EQ(lab.stray_beams[0].to->label, QStringLiteral("BD"));
    EXPECT_DOUBLE_EQ(lab.stray_beams[0].wavelength, 405.0);

    // The home as the lab sets it; the HUD may back the view off from it to fit its frame.
    const CameraPose home = lab.camera_rig()->lab_home();
    EXPECT_EQ(home.target, QVector3D(0.0f, 0.1f, 0.0f));
    EXPECT_DOUBLE_EQ(home.distance, 1.35);
    EXPECT_DOUBLE_EQ(home.yaw, -30.0);
    EXPECT_DOUBLE_EQ(home.pitch, 20.0);

    QStringList items;
    for (int i = 0; i < data_choice(lab)->count(); ++i)
        items << data_choice(lab)->itemText(i);
    EXPECT_EQ(items,
              (QStringList{"none", "lab: P1 = 45°", "lab: P1 = −45°", "lab: P1 = 0°", "lab: P1 = 90°"}));
    EXPECT_EQ(lab.overlay_index, 1);
    // Position column 2 around 20 000 µm, counts of 2 s windows.
    ASSERT_EQ(lab.plot()->points.size(), 1u);
    // The third row lies at 20 600 − 20 000 µm = 0.6 mm, which shows that the uneven steps of the
    // file are kept.
    EXPECT_EQ(lab.plot()->points[0].xs, (std::vector<double>{-0.1, 0.0, 0.6}));
}

TEST_F(Exp3LabTest, PresetsTurnTheEraserAndChooseTheMatchingData) {
    Exp3Lab& lab = open();
    struct Case {
        int preset;
        const char* text;
        bool in;
        double angle;
        int data_set;
        const char* visibility;
        const char* centre;
    };
    // The lab opens at P1 = 45°, so preset 0 comes last and has to turn P1 back and put it in
    // again. Preset 4 directly follows 90° and must leave that angle alone while it takes P1 out.
    // With P1 in, the centre values follow (1 + sin 2θ)/8: 0.250 at 45°, 0.125 at 0° and 0.000 at
    // −45°.
    const Case cases[] = {
        {1, "P1 −45°", true, -45.0, 2, "|sin 2θ| = 1.00", "0.000"},
        {2, "P1 0°", true, 0.0, 3, "|sin 2θ| = 0.00", "0.125"},
        {3, "P1 90°", true, 90.0, 4, "|sin 2θ| = 0.00", "0.125"},
        {4, "P1 out", false, 90.0, 0, "0 (no P1)", "0.250"}, // the angle stays where it was
        {0, "P1 45°", true, 45.0, 1, "|sin 2θ| = 1.00", "0.250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* button = lab.findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(c.preset));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        preset(c.preset);
        EXPECT_EQ(lab.p1()->param_bool(ENABLED), c.in);
        EXPECT_DOUBLE_EQ(lab.p1()->param_real(ANGLE), c.angle);
        EXPECT_EQ(lab.overlay_index, c.data_set);
        EXPECT_EQ(row("Which-way marking"), QStringLiteral("PA 0°, PB 90° (orthogonal)"));
        EXPECT_EQ(row("Predicted fringe visibility"), QString::fromUtf8(c.visibility));
        EXPECT_EQ(row("Centre intensity / double-slit max"), QString::fromUtf8(c.centre));
        // Data set 0 is "none": the plot then has no point set at all, rather than an empty one.
        EXPECT_EQ(lab.plot()->points.size(), c.data_set ? 1u : 0u);
    }
}

// Uses TEST rather than the fixture, because the rows are worked out from four plain values
// without a lab.
TEST(Exp3Summary, RowsFollowTheAnglesAlone) {
    struct Case {
        double pa, pb;
        bool in;
        double theta;
        const char *marking, *visibility, *centre;
    };
    // The marking text cuts angles towards zero, so 22.5 shows as 22 and -22.7 as -22, and it
    // allows a tiny error, so 90.0000005 still counts as orthogonal to 0. The film angles do not
    // enter the other two rows. At θ = 22.5°, sin 45° = 0.707 gives a visibility of 0.71 and a
    // centre of 1.707 / 8 = 0.213.
    const Case cases[] = {
        {0, 90, true, 45, "PA 0°, PB 90° (orthogonal)", "|sin 2θ| = 1.00", "0.250"},
        {22.5, 90, true, 45, "PA 22°, PB 90° (not orthogonal)", "|sin 2θ| = 1.00", "0.250"},
        {-45, 45, true, 22.5, "PA -45°, PB 45° (orthogonal)", "|sin 2θ| = 0.71", "0.213"},
        {-22.7, 90, false, 45, "PA -22°, PB 90° (not orthogonal)", "0 (no P1)", "0.250"},
        {0, 90, true, -45, "PA 0°, PB 90° (orthogonal)", "|sin 2θ| = 1.00", "0.000"},
        {0, 90.0000005, true, 90, "PA 0°, PB 90° (orthogonal)", "|sin 2θ| = 0.00", "0.125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marking);
        const QList<QPair<QString, QString>> rows = Exp3Summary::rows(c.pa, c.pb, c.in, c.theta);
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0], qMakePair(QStringLiteral("Which-way marking"), QString::fromUtf8(c.marking)));
        EXPECT_EQ(rows[1],
                  qMakePair(QStringLiteral("Predicted fringe visibility"), QString::fromUtf8(c.visibility)));
        EXPECT_EQ(rows[2], qMakePair(QStringLiteral("Centre intensity / double-slit max"),
                                     QString::fromUtf8(c.centre)));
    }
}

TEST_F(Exp3LabTest, PredictedVisibilityComesFromTheEraserAlone) {
    Exp3Lab& lab = open();
    // At 45° the marking is erased: the fringes of the bare double slit come back whole, lowered
    // only by the 200 µm detector slit, sinc(π·200 µm / (λL/d)) with λL/d = 405 nm · 0.7 m / 400 µm.
    const double marked_erased = result().profile.visibility();
    // The fringe spacing is 0.709 mm, so x is about 0.887 and sin(x)/x about 0.874: the detector
    // slit alone takes an eighth off the full visibility.
    const double x = M_PI * 200e-6 / (405e-9 * 0.7 / 400e-6);
    EXPECT_NEAR(marked_erased, std::sin(x) / x, 0.02);
    // Without films there is no mark to erase, so the fringes must match those of the erased
    // state, detector slit included.
    lab.pa()->set_param(ENABLED, false);
    lab.pb()->set_param(ENABLED, false);
    m_screen.frames();
    EXPECT_NEAR(result().profile.visibility(), marked_erased, 1e-9); // no films at all
    lab.pa()->set_param(ENABLED, true);
    lab.pb()->set_param(ENABLED, true);
    // At 50 µm x shrinks to a quarter, about 0.22, and sin(x)/x rises to 0.992, above the limit of
    // 0.98.
    lab.scanner()->set_param(QStringLiteral("slit"), 50.0);
    m_screen.frames();
    EXPECT_GT(result().profile.visibility(), 0.98); // a narrow detector slit: almost 1
    // Back to the wide slit, which still lets 0.87 through, so a visibility under 0.01 below can
    // come only from the marking.
    lab.scanner()->set_param(QStringLiteral("slit"), 200.0);
    m_screen.frames();
    for (int which : {2, 3, 4}) { // 0°, 90°, out: the slits stay marked
        SCOPED_TRACE(which);
        preset(which);
        EXPECT_LT(result().profile.visibility(), 0.01);
    }
}

TEST_F(Exp3LabTest, MinusFortyFiveFringesComplementThePlusFortyFiveOnes) {
    open();
    preset(0);
    // Copied, because result() refers to the lab's current result and the presets that follow
    // change it.
    const OrvaneProfile plus = result().profile;
    preset(1);
    const OrvaneProfile minus = result().profile;
    preset(4);
    const OrvaneProfile out = result().profile;
    // The sums below pair samples by index, which makes sense only on the same grid.
    ASSERT_EQ(plus.ys(), minus.ys());
    // Maxima where the other has minima; together the which-way pattern without the eraser,
    // twice the no-interference envelope of either.
    const size_t centre = plus.ys().size() / 2;
    // Averaging by the detector slit keeps the dark fringe from reaching zero. With a visibility
    // near 0.87 the ratio is about 1.87 / 0.13, or 14, so a factor of 5 leaves ample room.
    EXPECT_GT(plus.intensity()[centre], 5.0 * minus.intensity()[centre]);
    for (size_t i = 0; i < plus.ys().size(); i += 20) {
        SCOPED_TRACE(i);
        const double sum = plus.intensity()[i] + minus.intensity()[i];
        // 45° and −45° are perpendicular, so a photon that one setting stops the other passes, and
        // the two patterns add up to the one without P1. In the sum the fringe terms cancel, which
        // leaves the incoherent part twice.
        EXPECT_NEAR(sum, out.intensity()[i], 1e-9);
        EXPECT_NEAR(sum, 2.0 * plus.incoherent()[i], 1e-9);
    }
}

TEST_F(Exp3LabTest, CentreRowIsTheEnginesCentreAgainstTheBareDoubleSlit) {
    Exp3Lab& lab = open();
    // The centre of the state's own pattern, before the detector slit averages it.
    const auto centre = [&] {
        const OrvaneSystem* system = lab.controller()->system();
        return system->screen_profile("path", result().geometry, {0.0}, {.alive = {"pol"}})->intensity()[0];
    };
    for (Apparatus* app : {static_cast<Apparatus*>(lab.pa()), static_cast<Apparatus*>(lab.pb()),
                           static_cast<Apparatus*>(lab.p1())})
        app->set_param(ENABLED, false);
    m_screen.frames();
    // Measured with both films and P1 out; this is the maximum that the row's ratio refers to.
    const double bare = centre();
    // Only the films go back in here. Each preset sets P1 itself and renders, so no frame is
    // needed in between.
    for (Apparatus* app : {static_cast<Apparatus*>(lab.pa()), static_cast<Apparatus*>(lab.pb())})
        app->set_param(ENABLED, true);
    for (int which : {0, 1, 2, 3, 4}) { // 45°, −45°, 0°, 90°, out
        SCOPED_TRACE(which);
        preset(which);
        // Adding 0.0 turns a negative zero into a plain one, so the text cannot become "-0.000"
        // where the centre is dark.
        EXPECT_EQ(row("Centre intensity / double-slit max"), QString::number(centre() / bare + 0.0, 'f', 3));
    }
}
