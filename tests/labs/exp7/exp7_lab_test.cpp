#include "labs/exp7/exp7_lab.h"

#include "support/temp_content_root.h"
#include "lab/inspector.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_hud.h"
#include "lab/optics/detector.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/wall.h"
#include "lab/photon_mode.h"
#include "lab/slit_lab_fixture.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"
#include "ui/kit/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace lab_test;

namespace {

const QString ANGLE = QStringLiteral("angle");
const QString ENABLED = QStringLiteral("enabled");

class Exp7LabTest : public ::testing::Test {
protected:
    Exp7LabTest() {
        const QByteArray scan = "point,t,pos,window,d1,d2,cc\n,s,um,s,n,n,n\n0,0,18600,20,800,0,2\n";
        m_root.write(QStringLiteral("data/lab/experiment-7/6.1_wall_-_Feuille_1_(2).csv"), scan);
        m_root.write(QStringLiteral("data/lab/experiment-7/6.2_unplugged_-_Feuille_1_(1).csv"), scan);
    }
    Exp7Lab& open() { return m_screen.open_lab<Exp7Lab>(QStringLiteral("exp7")); }
    Exp7Lab& lab() const { return static_cast<Exp7Lab&>(m_screen.lab()); }
    void preset(int index) {
        lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->click();
        m_screen.frames();
    }
    const SlitResult& result() const { return *lab().slit_result(); }
    double rate(const char* name) const {
        for (const AcquisitionChannel& c : lab().acquisition_channels())
            if (c.name == QString::fromUtf8(name))
                return c.rate;
        return -1.0;
    }
    QString row(const char* key) const { return m_screen.result(QString::fromUtf8(key)); }
    // Nothing in the coincidence prediction anywhere: profile, rates, channel.
    void expect_no_coincidences() const {
        ASSERT_TRUE(result().coincidence);
        const std::vector<double>& c = result().coincidence->intensity();
        EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](double v) { return v == 0.0; }));
        for (double y : result().ys)
            EXPECT_EQ(result().coincidence_rate(y), 0.0);
        EXPECT_EQ(rate("D1·D2"), 0.0);
        EXPECT_EQ(result().coincidence->visibility(), 0.0);
    }

    TempContentRoot m_root;
    LabScreen m_screen;
};

} // namespace

TEST_F(Exp7LabTest, OpensWithTheWallOnTheIdler) {
    Exp7Lab& lab = open();
    EXPECT_EQ(lab.chapter_id, QStringLiteral("exp7"));
    EXPECT_DOUBLE_EQ(lab.scanner()->param_real(QStringLiteral("distance")), 0.36);
    EXPECT_TRUE(lab.rig().wall()->param_bool(ENABLED));
    EXPECT_TRUE(lab.plugged());
    EXPECT_TRUE(lab.rig().pa()->param_bool(ENABLED));
    EXPECT_TRUE(lab.rig().pb()->param_bool(ENABLED));
    EXPECT_DOUBLE_EQ(lab.rig().p2()->param_real(ANGLE), 90.0);
    EXPECT_TRUE(lab.rig().p1()->param_bool(ENABLED));
    EXPECT_DOUBLE_EQ(lab.rig().p1()->param_real(ANGLE), 45.0);
    EXPECT_EQ(lab.overlay_index, 2);
    EXPECT_EQ(point_counts(lab.coincidence_plot()), std::vector<size_t>{1});
    EXPECT_EQ(row("Wall"), QStringLiteral("in (idler absorbed)"));
    EXPECT_EQ(row("D2"), QStringLiteral("plugged"));
    EXPECT_EQ(
        row("Which-way information"),
        QStringLiteral("still exists (in the idler, the wall, the environment); it just cannot be used for "
                       "sorting"));

    // The cable is a parameter of D2 like any other, shown in the inspector.
    const ParamSpec* cable = lab.rig().d2()->param_spec(Optics::Detector::PLUGGED);
    ASSERT_NE(cable, nullptr);
    EXPECT_EQ(cable->type, ParamType::Bool);
    EXPECT_EQ(cable->label, QStringLiteral("D2 cable connected"));
    EXPECT_EQ(cable->help,
              QStringLiteral("Unplug D2 from the coincidence counter: no electrical signal, so no "
                             "coincidences can be formed."));
    lab.selection().select(lab.rig().d2());
    auto* box = lab.hud()->inspector()->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(Exp7LabTest, WallOrUnpluggedCableNoCoincidencesAndSinglesUnchanged) {
    Exp7Lab& lab = open();
    preset(0); // the eraser working: P2 45°, wall out, plugged
    ASSERT_GT(rate("D1·D2"), 0.0);
    ASSERT_GT(result().coincidence->visibility(), 0.5);
    const std::vector<double> singles = result().profile.intensity();
    const double singles_scale = result().singles_scale;
    const double d1 = rate("D1");
    const double d2 = rate("D2");
    ASSERT_GT(d2, 0.0);
    EXPECT_EQ(lab.overlay_index, 0);
    EXPECT_EQ(point_counts(lab.coincidence_plot()), std::vector<size_t>{});
    EXPECT_EQ(point_counts(lab.plot()), std::vector<size_t>{});

    struct Case {
        int preset;
        const char* text;
        const char* tooltip;
        bool wall, plugged;
        int data_set;
        const char *wall_row, *d2_row;
        bool idler_reaches_d2;
    };
    const Case cases[] = {
        {1, "Wall on idler", "The idler is absorbed before D2: no coincidences at all.", true, true, 2,
         "in (idler absorbed)", "plugged", false},
        {2, "D2 unplugged", "The idler reaches D2 but nothing is recorded.", false, false, 4, "out",
         "unplugged — zero coincidences by construction", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto* button = lab.findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(c.preset));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip));
        preset(c.preset);
        EXPECT_EQ(lab.rig().wall()->param_bool(ENABLED), c.wall);
        EXPECT_EQ(lab.plugged(), c.plugged);
        EXPECT_DOUBLE_EQ(lab.rig().p2()->param_real(ANGLE), 90.0);
        EXPECT_EQ(lab.overlay_index, c.data_set);
        EXPECT_EQ(row("Wall"), QString::fromUtf8(c.wall_row));
        EXPECT_EQ(row("D2"), QString::fromUtf8(c.d2_row));
        expect_no_coincidences();
        // D2's own channel: nothing behind the wall; unplugged, the idlers that pass P2 at 90°
        // still click on it, as many as with P2 at 45°.
        if (c.idler_reaches_d2) {
            EXPECT_GT(lab.rig().d2()->last_probability, 0.0);
            EXPECT_NEAR(rate("D2"), d2, 1e-9 * d2);
        } else {
            EXPECT_EQ(lab.rig().d2()->last_probability, 0.0);
            EXPECT_EQ(rate("D2"), 0.0);
        }
        // D1 sees the same singles, up to the last bits of summing over the idler.
        ASSERT_EQ(result().profile.intensity().size(), singles.size());
        for (size_t i = 0; i < singles.size(); i += 8)
            EXPECT_NEAR(result().profile.intensity()[i], singles[i], 1e-12 * singles[i]) << i;
        EXPECT_NEAR(result().singles_scale, singles_scale, 1e-12 * singles_scale);
        EXPECT_NEAR(rate("D1"), d1, 1e-12 * d1);
        EXPECT_LT(result().profile.visibility(), 0.01);
    }
}

TEST_F(Exp7LabTest, UnpluggedBehindTheWallAndReplugged) {
    Exp7Lab& lab = open();
    lab.rig().d2()->set_param(Optics::Detector::PLUGGED, false);
    m_screen.frames();
    EXPECT_TRUE(lab.rig().wall()->param_bool(ENABLED));
    expect_no_coincidences();
    EXPECT_EQ(row("D2"), QStringLiteral("unplugged — zero coincidences by construction"));
    EXPECT_EQ(rate("D2"), 0.0); // the wall stops the idler whatever the cable does

    // Wall out, cable back in: the idler is recorded again at the next rebuild. D2 counts the
    // same with the cable in or out; only the pairs depend on it.
    lab.rig().wall()->set_param(ENABLED, false);
    m_screen.frames();
    expect_no_coincidences();
    const double d2_unplugged = rate("D2");
    EXPECT_GT(d2_unplugged, 0.0);
    lab.rig().d2()->set_param(Optics::Detector::PLUGGED, true);
    m_screen.frames();
    EXPECT_GT(rate("D1·D2"), 0.0);
    EXPECT_DOUBLE_EQ(rate("D2"), d2_unplugged);
    EXPECT_EQ(row("D2"), QStringLiteral("plugged"));
    // P2 at 90° tells slit B: no fringes, but coincidences.
    EXPECT_LT(result().coincidence->visibility(), 0.01);
    EXPECT_GT(
        *std::max_element(result().coincidence->intensity().begin(), result().coincidence->intensity().end()),
        0.0);
}

TEST_F(Exp7LabTest, TheZeroProfileSpansTheSamePositions) {
    Exp7Lab& lab = open();
    const std::optional<OrvaneProfile> zero = Exp7Lab::zero_profile(result().geometry, result().ys);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->ys(), result().ys);
    EXPECT_EQ(zero->max(), 0.0);
    EXPECT_EQ(zero->visibility(), 0.0);
    // Positions the engine refuses (not ascending) give no profile.
    EXPECT_FALSE(Exp7Lab::zero_profile(result().geometry, {0.001, 0.0}));
    (void)lab;
}

TEST_F(Exp7LabTest, UnpluggedPhotonModeCountsNoPairs) {
    Exp7Lab& lab = open();
    preset(2);
    lab.toggle_photons();
    for (int i = 0; i < 400 && lab.photons().tally().sent < 25; ++i)
        m_screen.frames(1, 0.05);
    m_screen.frames(60, 0.05);
    const PhotonTally& tally = lab.photons().tally();
    ASSERT_GE(tally.sent, 25);
    int d2_clicks = 0;
    for (const auto& [label, n] : tally.detected)
        if (label == QStringLiteral("D2"))
            d2_clicks = n;
    // Half the idlers pass P2 and click on D2, but the counter hears none of them.
    EXPECT_GT(d2_clicks, 0);
    EXPECT_EQ(tally.coinc, 0);
}

// Real detectors add accidental pairs from the two singles rates, but only where both cables
// reach the counter: unplugged, D2's clicks make no pair, true or accidental.
TEST_F(Exp7LabTest, UnpluggedRealDetectorsRecordNoAccidentals) {
    Exp7Lab& lab = open();
    lab.detectors().set(true);
    const auto counted = [&](const char* name) {
        for (const AcquisitionChannel& c : lab.counted_channels())
            if (c.name == QString::fromUtf8(name))
                return c.rate;
        return -1.0;
    };
    const auto recorded_peak = [&] {
        double peak = -1.0;
        for (const PatternPlot::Series& s : lab.coincidence_plot()->series)
            if (s.name == QStringLiteral("quantum prediction"))
                for (double y : s.ys)
                    peak = std::max(peak, y);
        return peak;
    };
    preset(0); // plugged, wall out, P2 45°
    m_screen.frames();
    ASSERT_GT(counted("D1·D2"), 0.0);
    ASSERT_GT(recorded_peak(), 0.0);

    preset(2); // D2 unplugged: D2 still clicks
    m_screen.frames();
    EXPECT_GT(counted("D2"), 0.0);
    EXPECT_GT(counted("D1"), 0.0);
    EXPECT_EQ(counted("D1·D2"), 0.0);
    EXPECT_EQ(recorded_peak(), 0.0);

    // With the cable back in the same singles give accidentals again, even though P2 at 90°
    // tells the slit.
    lab.rig().d2()->set_param(Optics::Detector::PLUGGED, true);
    m_screen.frames();
    EXPECT_GT(counted("D1·D2"), 0.0);
}
