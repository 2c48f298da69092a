/*
 * Checks the lab where the slits are marked and a polarizer P2 on the idler selects the basis: its
 * opening state, its presets, and the physics of its computed rates. The fixture writes
 * one-position data files, and the tests set P2, run frames and read the slit result again. The
 * physics tests tie three facts together: the singles ignore P2, the coincidence fringes deepen
 * with |sin 2γ|, and the patterns for two perpendicular settings add up to the one without P2.
 */
#include "labs/exp6/exp6_lab.h"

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

#include <cmath>

using namespace lab_test;

namespace {

const QString ANGLE = QStringLiteral("angle");
const QString ENABLED = QStringLiteral("enabled");

// Point, time, position (µm), then five acquisitions of D1, D2, coincidences at one position;
// the fourth acquisition's coincidence cell is blank.
QByteArray five_acquisitions(int centre_um) {
    // The rows have no window column, so the 20 s in the expected rates does not come from the
    // file. D1 sums to 6000 over five acquisitions; the coincidences sum to 1000 over the four
    // filled cells.
    return "point,t,pos,d1,d2,cc,d1,d2,cc,d1,d2,cc,d1,d2,cc,d1,d2,cc\n,s,um,n,n,n,n,n,n,n,n,n,n,n,n,n,n,n\n"
           "0,0," +
           QByteArray::number(centre_um) + ",1000,900,100,1100,900,200,1200,900,300,1300,900,,1400,900,400\n";
}

// The helpers read whichever lab the screen holds, so open() must come first in each test, even
// where its return value is not used.
class Exp6LabTest : public ::testing::Test {
protected:
    Exp6LabTest() {
        m_root.write(QStringLiteral("data/lab/experiment-6/Data_45degre.csv"), five_acquisitions(18300));
        for (const char* file : {"Data_135deg.csv", "Data_0deg.csv", "Data_90deg.csv"})
            m_root.write(QStringLiteral("data/lab/experiment-6/") + QString::fromUtf8(file),
                         five_acquisitions(18450));
    }
    Exp6Lab& open() { return m_screen.open_lab<Exp6Lab>(QStringLiteral("exp6")); }
    Exp6Lab& lab() const { return static_cast<Exp6Lab&>(m_screen.lab()); }
    void preset(int index) {
        lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->click();
        m_screen.frames();
    }
    // Switches P2 on as well as turning it, so it also works after a test has disabled P2. Frames
    // run once both parameters are set, and the result is read after that.
    void set_p2(double gamma) {
        lab().rig().p2()->set_param(ENABLED, true);
        lab().rig().p2()->set_param(ANGLE, gamma);
        m_screen.frames();
    }
    const SlitResult& result() const { return *lab().slit_result(); }
    // The coincidence rate at every position.
    std::vector<double> coincidence_rates() const {
        // Evaluates the current result at its own positions and returns a copy, so curves taken at
        // different P2 settings can be compared after the lab has moved on.
        std::vector<double> out;
        for (double y : result().ys)
            out.push_back(result().coincidence_rate(y));
        return out;
    }

    // The root is declared before the screen so that it is built first and removed last.
    TempContentRoot m_root;
    LabScreen m_screen;
};

} // namespace

TEST_F(Exp6LabTest, OpensMarkedWithTheIdlerInTheErasingBasis) {
    Exp6Lab& lab = open();
    EXPECT_EQ(lab.chapter_id, QStringLiteral("exp6"));
    EXPECT_DOUBLE_EQ(lab.scanner()->param_real(QStringLiteral("distance")), 0.32);
    EXPECT_EQ(lab.rig().wall(), nullptr);
    EXPECT_TRUE(lab.rig().pa()->param_bool(ENABLED));
    EXPECT_TRUE(lab.rig().pb()->param_bool(ENABLED));
    EXPECT_TRUE(lab.rig().p1()->param_bool(ENABLED));
    EXPECT_DOUBLE_EQ(lab.rig().p1()->param_real(ANGLE), 45.0);
    EXPECT_TRUE(lab.rig().p2()->param_bool(ENABLED));
    EXPECT_DOUBLE_EQ(lab.rig().p2()->param_real(ANGLE), 45.0);
    EXPECT_EQ(lab.overlay_index, 1);
    EXPECT_EQ(m_screen.result(QStringLiteral("Delayed choice")),
              QStringLiteral(
                  "P2 may be set after D1 has already clicked; the sorted record changes, the D1 singles "
                  "never do"));

    QStringList items;
    for (int i = 0; i < data_choice(lab)->count(); ++i)
        items << data_choice(lab)->itemText(i);
    EXPECT_EQ(items, (QStringList{"none", "P2 45° coincidences", "P2 45° singles", "P2 −45° coincidences",
                                  "P2 0° coincidences", "P2 90° coincidences", "P2 0° singles"}));
    // Five acquisitions averaged, a blank cell left out: (100 + 200 + 300 + 400) / 4 / 20 s.
    const std::optional<ScanRecord> coinc = OverlayOption::load(lab.overlay_options(), 1);
    ASSERT_TRUE(coinc);
    EXPECT_EQ(coinc->xs, (std::vector<double>{0.0}));
    // A blank read as zero would give 1000 / 5 / 20 s = 10 instead of 12.5.
    EXPECT_EQ(coinc->ys, (std::vector<double>{12.5}));
    EXPECT_EQ(coinc->target, QStringLiteral("coinc"));
    const std::optional<ScanRecord> singles = OverlayOption::load(lab.overlay_options(), 2);
    ASSERT_TRUE(singles);
    EXPECT_EQ(singles->ys, (std::vector<double>{60.0})); // 6000 / 5 / 20 s
    EXPECT_EQ(point_counts(lab.coincidence_plot()), std::vector<size_t>{1});
}

TEST_F(Exp6LabTest, PresetsChooseTheBasisAndTheData) {
    Exp6Lab& lab = open();
    struct Case {
        int preset;
        const char* text;
        double gamma;
        int data_set;
        const char* law;
    };
    // The data sets are not in preset order: choices 2 and 6 are singles, and the presets pick the
    // coincidence sets 1, 3, 4 and 5. The case for 45° is the opening state, so it comes last,
    // where it has to undo the 90° setting.
    const Case cases[] = {{1, "P2 −45°", -45, 3, "I ∝ 1 + sin(2γ) cos kΔ,  γ = -45° → sin 2γ = -1.00"},
                          {2, "P2 0°", 0, 4, "I ∝ 1 + sin(2γ) cos kΔ,  γ = 0° → sin 2γ = 0.00"},
                          {3, "P2 90°", 90, 5, "I ∝ 1 + sin(2γ) cos kΔ,  γ = 90° → sin 2γ = 0.00"},
                          {0, "P2 45°", 45, 1, "I ∝ 1 + sin(2γ) cos kΔ,  γ = 45° → sin 2γ = 1.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lab.findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(c.preset))->text(),
                  QString::fromUtf8(c.text));
        // P2 is switched off before each click, so the preset has to enable it and not merely turn
        // it.
        lab.rig().p2()->set_param(ENABLED, false);
        preset(c.preset);
        EXPECT_TRUE(lab.rig().p2()->param_bool(ENABLED));
        EXPECT_DOUBLE_EQ(lab.rig().p2()->param_real(ANGLE), c.gamma);
        EXPECT_EQ(lab.overlay_index, c.data_set);
        EXPECT_EQ(m_screen.result(QStringLiteral("Coincidence law")), QString::fromUtf8(c.law));
    }
    // In floating point sin(-180°) comes out as a tiny negative number, which plain rounding to
    // two places would print as -0.00; the text must read 0.00.
    EXPECT_EQ(Exp6Lab::summary_rows(-90.0)[0].second,
              QStringLiteral("I ∝ 1 + sin(2γ) cos kΔ,  γ = -90° → sin 2γ = 0.00"));
    // Only the printed angle is rounded. The sine uses the full 22.5°, giving sin 45° = 0.71,
    // where the rounded 23° would give sin 46° = 0.72.
    EXPECT_EQ(Exp6Lab::summary_rows(22.5)[0].second,
              QStringLiteral("I ∝ 1 + sin(2γ) cos kΔ,  γ = 23° → sin 2γ = 0.71"));
}

TEST_F(Exp6LabTest, SinglesOnD1NeverChangeWithTheIdlersBasis) {
    Exp6Lab& lab = open();
    // The reference is copied at the opening setting, P2 at 45°, so later recomputation cannot
    // change it.
    const std::vector<double> singles = result().profile.intensity();
    const double scale = result().singles_scale;
    const double d1 = lab.acquisition_channels()[0].rate;
    EXPECT_LT(result().profile.visibility(), 0.01);
    // The same numbers up to the last bits that summing over the idler's labels leaves.
    const auto expect_unchanged = [&] {
        // The result is fetched anew on each call, and the tolerance is relative to each point, so
        // faint positions are held as tightly as bright ones.
        const std::vector<double>& now = result().profile.intensity();
        ASSERT_EQ(now.size(), singles.size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i], singles[i], 1e-12 * singles[i]) << i;
        EXPECT_NEAR(result().singles_scale, scale, 1e-12 * scale);
        EXPECT_NEAR(lab.acquisition_channels()[0].rate, d1, 1e-12 * d1);
    };
    for (double gamma : {-45.0, 0.0, 30.0, 90.0, -72.5}) {
        SCOPED_TRACE(gamma);
        set_p2(gamma);
        expect_unchanged();
    }
    // Taking P2 out altogether must leave the singles alone too, not just turning it.
    lab.rig().p2()->set_param(ENABLED, false);
    m_screen.frames();
    expect_unchanged();
}

TEST_F(Exp6LabTest, CoincidenceVisibilityFollowsSinTwoGammaLessOnlyTheDetectorSlit) {
    open();
    // Perfect fringes of spacing λL/d seen through the 200 µm detector slit keep sinc(πw/(λL/d)).
    const double u = M_PI * 200e-6 / (810e-9 * 0.32 / 400e-6);
    // The spacing is 810 nm × 0.32 m / 400 µm = 648 µm, so u is about 0.97 and the slit factor
    // about 0.85. At γ = 30° the expected visibility is then 0.866 × 0.85, about 0.74. The 0.32 m
    // is the lab's opening distance, and the two must agree.
    const double slit = std::sin(u) / u;
    for (double gamma : {45.0, -45.0, 30.0, 22.5, 10.0, 0.0, 90.0, -60.0}) {
        SCOPED_TRACE(gamma);
        set_p2(gamma);
        ASSERT_TRUE(result().coincidence);
        // The absolute value is needed because a negative sin 2γ swaps bright and dark fringes
        // without making them shallower: -45° must reach the same visibility as 45°.
        EXPECT_NEAR(result().coincidence->visibility(), std::abs(std::sin(2.0 * gamma * M_PI / 180.0)) * slit,
                    0.02);
    }
}

TEST_F(Exp6LabTest, ComplementaryFringesAddUpToTheIdlerCountedInAnyBasis) {
    Exp6Lab& lab = open();
    set_p2(45.0);
    const std::vector<double> plus = coincidence_rates();
    set_p2(-45.0);
    const std::vector<double> minus = coincidence_rates();
    lab.rig().p2()->set_param(ENABLED, false);
    m_screen.frames();
    const std::vector<double> no_p2 = coincidence_rates();
    ASSERT_EQ(plus.size(), no_p2.size());
    const size_t centre = plus.size() / 2;
    // The detector slit keeps the dark centre above zero: at a visibility near 0.85 the ratio is
    // about 1.85 / 0.15, or 12, well clear of the factor 5.
    EXPECT_GT(plus[centre], 5.0 * minus[centre]); // a bright centre against a dark one
    // The result still belongs to P2 switched off here, so this says that the unsorted
    // coincidences have no fringes.
    EXPECT_LT(result().coincidence->visibility(), 0.01);
    for (size_t i = 0; i < plus.size(); i += 10) {
        SCOPED_TRACE(i);
        // 45° and -45° are perpendicular, so an ideal P2 passes each idler share at one setting or
        // the other. The tolerance is scaled by the centre rate, which keeps it meaningful where
        // the local rate is close to zero.
        EXPECT_NEAR(plus[i] + minus[i], no_p2[i], 1e-9 * no_p2[centre]);
    }
}
