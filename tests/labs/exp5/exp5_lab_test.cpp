/*
 * Drives the marked-slit lab through its screen, on data files written to a temporary content
 * root, and checks the state it opens in and what its preset buttons set up. The fixture writes
 * three small scans before a test opens the lab; the test then clicks or changes something, runs
 * frames, and reads the rig, the two plots and the computed slit result. The expected rates follow
 * from the generated counts, so changing those counts shifts the numbers compared here.
 */
#include "labs/exp5/exp5_lab.h"

#include "support/temp_content_root.h"
#include "lab/lab_base_fixture.h"
#include "lab/optics/polarizer.h"
#include "lab/slit_lab_fixture.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"
#include "ui/kit/screen_registry.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lab_test;

namespace {

const QString ANGLE = QStringLiteral("angle");
const QString ENABLED = QStringLiteral("enabled");

// Point, time, position (µm), window, D1, D2, coincidences: two passes of 20 s at each of two
// positions, the second position 100 µm past the file's centre.
QByteArray pair_scan(int centre_um, int d1, int coinc) {
    // The later pass has 40 more D1 counts and 20 more coincidences, so an average differs from
    // either pass alone: 400 and 420 coincidences give 410, or 20.5 per second over the 20 s
    // window.
    QByteArray out = "point,t,pos,window,d1,d2,cc\n,s,um,s,n,n,n\n";
    for (int pass = 0; pass < 2; ++pass)
        for (int dx : {0, 100})
            out += "0,0," + QByteArray::number(centre_um + dx) + ",20," + QByteArray::number(d1 + 40 * pass) +
                   ",500," + QByteArray::number(coinc + 20 * pass) + "\n";
    return out;
}

// A test calls open() first: lab(), preset() and result() take the lab from the screen with an
// unchecked cast, and result() dereferences without a check.
class Exp5LabTest : public ::testing::Test {
protected:
    Exp5LabTest() {
        // Each file has its own centre, and positions are expected relative to it: here 18600 and
        // 18700 µm become 0 and 0.1 mm.
        m_root.write(QStringLiteral("data/lab/experiment-5/Data4_1_-_Feuille_1.csv"),
                     pair_scan(18600, 2000, 400));
        m_root.write(QStringLiteral("data/lab/experiment-5/Data4_2_-_Feuille_1.csv"),
                     pair_scan(19000, 1000, 200));
        m_root.write(QStringLiteral("data/lab/experiment-5/Data4_3_-_Feuille_1_(1).csv"),
                     pair_scan(18450, 500, 100));
    }
    Exp5Lab& open() { return m_screen.open_lab<Exp5Lab>(QStringLiteral("exp5")); }
    Exp5Lab& lab() const { return static_cast<Exp5Lab&>(m_screen.lab()); }
    void preset(int index) {
        lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->click();
        m_screen.frames();
    }
    const SlitResult& result() const { return *lab().slit_result(); }

    // Members are built in this order and destroyed in reverse, so the content root exists before
    // the screen and outlives it.
    TempContentRoot m_root;
    LabScreen m_screen;
};

} // namespace

TEST_F(Exp5LabTest, OpensOnBareSlitsWithTheFirstCoincidenceSet) {
    Exp5Lab& lab = open();
    EXPECT_EQ(lab.chapter_id, QStringLiteral("exp5"));
    EXPECT_DOUBLE_EQ(lab.scanner()->param_real(QStringLiteral("distance")), 0.43);
    EXPECT_EQ(lab.rig().p2(), nullptr);
    EXPECT_EQ(lab.rig().wall(), nullptr);
    EXPECT_FALSE(lab.rig().pa()->param_bool(ENABLED));
    EXPECT_FALSE(lab.rig().pb()->param_bool(ENABLED));
    EXPECT_FALSE(lab.rig().p1()->param_bool(ENABLED));
    // Entry 0 of the data choice is "none", so 2 means the second data set, the 5.1 coincidences.
    EXPECT_EQ(lab.overlay_index, 2);
    EXPECT_EQ(
        m_screen.result(QStringLiteral("Idler")),
        QStringLiteral("goes straight to D2 (no polarizer) — its polarization is never measured in a basis "
                       "that erases which-way information"));

    QStringList items;
    for (int i = 0; i < data_choice(lab)->count(); ++i)
        items << data_choice(lab)->itemText(i);
    EXPECT_EQ(items, (QStringList{"none", "5.1 singles", "5.1 coincidences", "5.2 singles",
                                  "5.2 coincidences", "5.3 singles", "5.3 coincidences"}));
    // The coincidences of both passes averaged, at 0 and 0.1 mm.
    EXPECT_EQ(point_counts(lab.plot()), std::vector<size_t>{});
    ASSERT_EQ(point_counts(lab.coincidence_plot()), std::vector<size_t>{2});
    EXPECT_EQ(lab.coincidence_plot()->points[0].xs, (std::vector<double>{0.0, 0.1}));

    // The singles set of the same file goes to the singles plot, read from its own column.
    data_choice(lab)->activated(1);
    m_screen.frames();
    ASSERT_EQ(point_counts(lab.plot()), std::vector<size_t>{2});
    EXPECT_EQ(point_counts(lab.coincidence_plot()), std::vector<size_t>{});
    const std::optional<ScanRecord> singles = OverlayOption::load(lab.overlay_options(), 1);
    ASSERT_TRUE(singles);
    EXPECT_EQ(singles->ys, (std::vector<double>{101.0, 101.0})); // (2000 + 2040) / 2 / 20 s
}

TEST_F(Exp5LabTest, PresetsSetFilmsAndEraserAndPickCoincidenceSets) {
    Exp5Lab& lab = open();
    // An angle that no preset label mentions, so a preset that turned P1 to 45° would fail the
    // check in the loop.
    lab.rig().p1()->set_param(ANGLE, 30.0);
    m_screen.frames();
    struct Case {
        int preset;
        const char* text;
        bool films, eraser;
        int data_set;
        bool fringes;
    };
    // The bare slits are the opening state, so their preset runs last, when the films and the
    // eraser are on and it has to switch them off.
    const Case cases[] = {{1, "5.2 marked slits", true, false, 4, false},
                          {2, "5.3 + P1 45°", true, true, 6, false},
                          {0, "5.1 bare slit", false, false, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lab.findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(c.preset))->text(),
                  QString::fromUtf8(c.text));
        preset(c.preset);
        EXPECT_EQ(lab.rig().pa()->param_bool(ENABLED), c.films);
        EXPECT_EQ(lab.rig().pb()->param_bool(ENABLED), c.films);
        EXPECT_EQ(lab.rig().p1()->param_bool(ENABLED), c.eraser);
        EXPECT_DOUBLE_EQ(lab.rig().p1()->param_real(ANGLE), 30.0); // the presets never turn P1
        EXPECT_EQ(lab.overlay_index, c.data_set);
        // The option list has no "none" entry, hence the minus one: choice 4 is option 3, the 5.2
        // coincidences.
        EXPECT_EQ(lab.overlay_options()[c.data_set - 1].target, QStringLiteral("coinc"));
        EXPECT_EQ(point_counts(lab.coincidence_plot()), std::vector<size_t>{2});
        EXPECT_EQ(point_counts(lab.plot()), std::vector<size_t>{});
        // A local eraser on the signal cannot undo a marking that lives in the idler.
        ASSERT_TRUE(result().coincidence);
        if (c.fringes) {
            EXPECT_GT(result().profile.visibility(), 0.7);
            EXPECT_GT(result().coincidence->visibility(), 0.7);
        } else {
            EXPECT_LT(result().profile.visibility(), 0.01);
            EXPECT_LT(result().coincidence->visibility(), 0.01);
        }
    }
}
