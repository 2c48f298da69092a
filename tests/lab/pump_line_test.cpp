/*
 * Tests the pump line: the chain from the laser to the crystal, the signal and idler arms behind
 * it, and the paths, labels, counter and camera that finish_layout() sets up. Each test opens a
 * ScriptedPumpLab whose script builds the line, then reads the result through the lab and its
 * controller. PolarizerPairs supplies the usual two arms and keeps pointers to their parts, so
 * that a test can change a polarizer, let frames() pass and read what followed. Points on the
 * table are QPointF values whose y is the scene's z.
 */
#include "lab/pump_line.h"

#include "lab/acquisition_panel.h"
#include "lab/pump_line_fixture.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud.h"
#include "lab/optics/coincidence_counter.h"
#include "lab/optics/detector.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/spdc_source.h"
#include "lab/photon_mode.h"
#include "render/label_node.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

using namespace lab_test;

namespace {

// Pairs through a lens and a polarizer at 0° on each arm to a detector.
struct PolarizerPairs {
    // Null until build() has run. These are plain pointers for the tests to look through; nothing
    // here deletes the apparatus.
    Optics::Polarizer* p1 = nullptr;
    Optics::Polarizer* p2 = nullptr;
    Optics::Detector* d1 = nullptr;
    Optics::Detector* d2 = nullptr;

    // The pump line comes first because the arms start at its crystal, and finish_layout() last so
    // that its paths and label heights take in both arms. The numbers are fractions of an arm: 0
    // at the crystal, 1 at its end.
    void build(ScriptedPumpLab& lab) {
        lab.pump.build();
        lab.pump.on_signal(new Optics::Lens(QStringLiteral("L4")), 0.3);
        p1 = lab.pump.on_signal(new Optics::Polarizer(QStringLiteral("P1"), 0.0), 0.6);
        d1 = lab.pump.on_signal(new Optics::Detector(QStringLiteral("D1")), 1.0);
        lab.pump.on_idler(new Optics::Lens(QStringLiteral("L5")), 0.3);
        p2 = lab.pump.on_idler(new Optics::Polarizer(QStringLiteral("P2"), 0.0), 0.6);
        d2 = lab.pump.on_idler(new Optics::Detector(QStringLiteral("D2")), 1.0);
        lab.pump.finish_layout();
    }
};

class PumpLineTest : public ::testing::Test {
protected:
    // The script has run by the time this returns; the tests rely on that when they use pointers
    // which the script fills in.
    ScriptedPumpLab& open(std::function<void(ScriptedPumpLab&)> script) {
        return m_screen.open(new ScriptedPumpLab(m_screen.context(), std::move(script)));
    }
    ScriptedPumpLab& open_pairs() {
        return open([this](ScriptedPumpLab& lab) { pairs.build(lab); });
    }

    // Declared before m_screen so that it is destroyed after it: the script of an open lab holds a
    // pointer to this fixture and writes to pairs.
    PolarizerPairs pairs;
    LabScreen m_screen;
};

// Yaw 0 looks along +x, and the minus sign makes a positive yaw turn towards −z: from (0, 0) to
// (0, −1) gives 90°, to (0, 1) gives −90°.
double yaw_towards(const QPointF& from, const QPointF& to) {
    const QPointF d = to - from;
    return std::atan2(-d.y(), d.x()) * 180.0 / M_PI;
}

} // namespace

TEST_F(PumpLineTest, PumpLineFromTheLaserToTheCrystal) {
    ScriptedPumpLab& lab = open([](ScriptedPumpLab& l) { l.pump.build(); });
    EXPECT_EQ(lab.controller()->ctx.pol, "pump");
    // The last stretch is 0.36 long, and its parts stand at fractions of it: L3 at 0.372 is 0.108
    // from the mirror, or 0.3 of the way, the second half-wave plate at 0.282 is at 0.55, and
    // Berek at 0.1992 is at 0.78.
    struct Place {
        const char* label;
        double x, z, yaw;
    };
    // After the mirrors the line runs from (0.48, 0) back to the crystal at (0.12, 0).
    const Place chain[] = {
        {"LASER", -0.55, 0.2, 0},    {"BS", -0.45, 0.2, 0},   {"λ/2", -0.37, 0.2, 0},
        {"L1", -0.28, 0.2, 0},       {"L2", -0.16, 0.2, 0},   {"M1", 0.48, 0.2, 135},
        {"M2", 0.48, 0.0, 135},      {"L3", 0.372, 0.0, 180}, {"λ/2 pump", 0.282, 0.0, 180},
        {"Berek", 0.1992, 0.0, 180}, {"BBO", 0.12, 0.0, 180}};
    // Must stop the test on a mismatch, since the loop below indexes the components by the table's
    // length.
    ASSERT_EQ(lab.controller()->components().size(), std::size(chain));
    // The same apparatus in the same order, so the two beam dumps checked further down are not
    // components.
    ASSERT_EQ(lab.pump.pump_path(), lab.controller()->components());
    for (size_t i = 0; i < std::size(chain); ++i) {
        const Apparatus* app = lab.controller()->components()[qsizetype(i)];
        SCOPED_TRACE(chain[i].label);
        EXPECT_EQ(app->label, QString::fromUtf8(chain[i].label));
        EXPECT_NEAR(app->position().x(), chain[i].x, 1e-6);
        EXPECT_NEAR(app->position().z(), chain[i].z, 1e-6);
        // Compares angles modulo a full turn: 180 and −180 differ by 360, which remainder() folds
        // to 0.
        EXPECT_NEAR(std::remainder(app->yaw() - chain[i].yaw, 360.0), 0.0, 1e-4);
    }
    EXPECT_EQ(lab.pump.bbo(), lab.controller()->components().back());
    EXPECT_EQ(lab.pump.hwp()->label, QStringLiteral("λ/2 pump"));
    EXPECT_DOUBLE_EQ(lab.pump.hwp()->param_real(QStringLiteral("angle")), 22.5);
    EXPECT_TRUE(lab.pump.hwp()->description.startsWith(QStringLiteral("Sets the pump polarization: 22.5°")));
    // Index 2 is the plate before the lenses, not the one hwp() returns, which stands after the
    // mirrors.
    EXPECT_EQ(
        lab.controller()->components()[2]->description,
        QStringLiteral("First half-wave plate: with the beam splitter it controls the pump intensity."));
    EXPECT_DOUBLE_EQ(lab.controller()->components()[0]->param_real(QStringLiteral("power")), 1159.0);

    // The two dumps stand beside the chain: the cube's reflection and the undepleted pump.
    ASSERT_EQ(lab.stray_beams.size(), 2);
    const StrayBeam& reflected = lab.stray_beams[0];
    EXPECT_EQ(reflected.from->label, QStringLiteral("BS"));
    EXPECT_EQ(reflected.to->label, QStringLiteral("BD"));
    EXPECT_EQ(reflected.mode, QStringLiteral("blocked"));
    // The cube stands at z = 0.2, so the dump is 0.075 to its side; yaw −90 looks along +z, away
    // from the cube.
    EXPECT_NEAR(reflected.to->position().z(), 0.275, 1e-6);
    EXPECT_DOUBLE_EQ(reflected.to->yaw(), -90.0);
    const StrayBeam& pump = lab.stray_beams[1];
    EXPECT_EQ(pump.from, lab.pump.bbo());
    EXPECT_EQ(pump.to->label, QStringLiteral("PD"));
    EXPECT_EQ(pump.mode, QStringLiteral("fixed"));
    EXPECT_DOUBLE_EQ(pump.intensity, 0.85);
    // 0.2 behind the crystal at x = 0.12, straight on along the pump's direction, −x.
    EXPECT_NEAR(pump.to->position().x(), -0.08, 1e-6);
    EXPECT_DOUBLE_EQ(pump.to->yaw(), 180.0);
    EXPECT_TRUE(pump.to->description.startsWith(QStringLiteral("Beam dump for the pump")));
    for (const StrayBeam& stray : lab.stray_beams)
        EXPECT_DOUBLE_EQ(stray.wavelength, 405.0);

    // The pump leaves the crystal as the balanced pair.
    const OrvaneSystem& state = *lab.controller()->system();
    // The two equal outcomes add up to 1, which leaves nothing for pairs with different
    // polarizations.
    EXPECT_NEAR(state.probability({.is = {{"pol1", "↔"}, {"pol2", "↔"}}}), 0.5, 1e-12);
    EXPECT_NEAR(state.probability({.is = {{"pol1", "↕"}, {"pol2", "↕"}}}), 0.5, 1e-12);
}

TEST_F(PumpLineTest, ArmsActOnTheirOwnPhotonAndFaceTheirEnds) {
    Apparatus* side = nullptr;
    ScriptedPumpLab& lab = open([&](ScriptedPumpLab& l) {
        pairs.build(l);
        // The third argument moves the lens 0.01 sideways off the arm's line. It is added after
        // finish_layout(), so it comes last in the signal path.
        side = l.pump.on_signal(new Optics::Lens(QStringLiteral("side")), 0.5, 0.01);
    });
    EXPECT_NEAR(PumpLine::signal_arm_length(), 0.69857, 1e-5);
    struct Arm {
        Apparatus* app;
        QPointF end;
        double t;
        const char* pol;
    };
    const Arm arms[] = {{pairs.p1, PumpLine::SIGNAL_END, 0.6, "pol1"},
                        {pairs.d1, PumpLine::SIGNAL_END, 1.0, "pol1"},
                        {pairs.p2, PumpLine::IDLER_END, 0.6, "pol2"},
                        {pairs.d2, PumpLine::IDLER_END, 1.0, "pol2"}};
    for (const Arm& arm : arms) {
        SCOPED_TRACE(arm.app->label.toStdString());
        // Computed here from the arm's end points, independently of the placing code; at.y() is
        // compared with the scene's z.
        const QPointF at = on_arm(arm.end, arm.t);
        EXPECT_NEAR(arm.app->position().x(), at.x(), 1e-6);
        EXPECT_NEAR(arm.app->position().z(), at.y(), 1e-6);
        EXPECT_EQ(arm.app->ctx_overrides.pol, arm.pol);
        // At the very end there is nothing left to face.
        EXPECT_NEAR(arm.app->yaw(), arm.t < 1.0 ? yaw_towards(at, arm.end) : 0.0, 1e-4);
    }
    // Sideways: (−dz, dx) × side, with (dx, dz) the arm's direction.
    const QPointF d = (PumpLine::SIGNAL_END - PumpLine::BBO_POS) / PumpLine::signal_arm_length();
    const QPointF mid = on_arm(PumpLine::SIGNAL_END, 0.5);
    EXPECT_NEAR(side->position().x(), mid.x() - d.y() * 0.01, 1e-6);
    EXPECT_NEAR(side->position().z(), mid.y() + d.x() * 0.01, 1e-6);
    // The path keeps the order of adding, not of distance: the lens at 0.5 follows the detector at
    // 1.0.
    EXPECT_EQ(lab.pump.signal_path().back(), side);

    // Each polarizer takes its own photon: crossing one arm's leaves the other's singles whole.
    pairs.p1->set_param(QStringLiteral("angle"), 90.0);
    // The detectors' last_probability is read after a frame, once the new angle has taken effect.
    m_screen.frames();
    // Turning P1 doesn't change D1's own share either: half of the balanced pairs are ↔ and half
    // ↕, so a polarizer at 0° or 90° passes 0.5.
    EXPECT_NEAR(pairs.d1->last_probability, 0.5, 1e-12);
    EXPECT_NEAR(pairs.d2->last_probability, 0.5, 1e-12);
    // P1 now passes only ↕ and P2 only ↔, but both photons of a pair share one polarization, so
    // they never both survive.
    EXPECT_NEAR(lab.controller()->system()->probability({.alive = {"pol1", "pol2"}}), 0.0, 1e-12);
}

TEST_F(PumpLineTest, FinishLayoutPathsLabelsCounterAndCamera) {
    ScriptedPumpLab& lab = open_pairs();
    ASSERT_EQ(lab.beam_paths.size(), 3);
    EXPECT_EQ(lab.beam_paths[0], lab.pump.pump_path());
    // An arm's own list leaves out the crystal; its beam path puts it in front, so three apparatus
    // give a path of four.
    EXPECT_EQ(lab.beam_paths[1], QList<Apparatus*>{lab.pump.bbo()} + lab.pump.signal_path());
    EXPECT_EQ(lab.beam_paths[2], QList<Apparatus*>{lab.pump.bbo()} + lab.pump.idler_path());
    EXPECT_EQ(lab.pump.signal_path().size(), 3);
    EXPECT_EQ(lab.pump.idler_path().size(), 3);

    // Signal arm first, then the idler arm, cycling over three heights.
    int i = 0;
    for (const QList<Apparatus*>* arm : {&lab.pump.signal_path(), &lab.pump.idler_path()})
        for (const Apparatus* app : *arm) {
            SCOPED_TRACE(app->label.toStdString());
            EXPECT_NEAR(app->billboard()->position().y(), 0.1 + 0.06 + 0.03 * (i++ % 3), 1e-6);
        }

    ASSERT_NE(lab.pump.counter(), nullptr);
    EXPECT_EQ(lab.counting().display.data(), lab.pump.counter());
    EXPECT_NEAR(lab.pump.counter()->position().x(), 0.52, 1e-6);
    EXPECT_NEAR(lab.pump.counter()->position().z(), -0.26, 1e-6);
    EXPECT_DOUBLE_EQ(lab.pump.counter()->yaw(), 180.0);
    // The counter stands on the table but is not part of the optical chain.
    EXPECT_FALSE(lab.controller()->components().contains(lab.pump.counter()));
    EXPECT_EQ(lab.pump.counter()->summary(), QStringLiteral("CC · idle"));

    // The home as the lab sets it; the HUD may back the view off from it to fit its frame.
    const CameraPose home = lab.camera_rig()->lab_home();
    EXPECT_EQ(home.target, QVector3D(-0.05f, 0.1f, 0.0f));
    EXPECT_DOUBLE_EQ(home.distance, 1.5);
    EXPECT_DOUBLE_EQ(home.yaw, 150.0);
    EXPECT_DOUBLE_EQ(home.pitch, 26.0);
}

TEST_F(PumpLineTest, BeamsTurnInfraredAtTheCrystalAndEachArmDimsOnItsOwn) {
    ScriptedPumpLab& lab = open_pairs();
    // Works the segments out afresh from the lab's present state on each call, so it must be
    // called again after a change.
    const auto segments = [&lab] {
        return BeamRefresh::segments(
            *lab.controller(), lab.paths(), lab.stray_beams, [](const Apparatus*) { return false; },
            LabBase::BEAM_HEIGHT);
    };
    // Ten pump segments, three on each arm, the two stray beams.
    std::vector<BeamSegment> all = segments();
    // A path of n apparatus gives n − 1 segments: 11 on the pump line, 4 on each arm with its
    // crystal. In order, 0–9 are the pump, 10–12 the signal arm, 13–15 the idler arm, and 16–17
    // the stray beams.
    ASSERT_EQ(all.size(), 10u + 3u + 3u + 2u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const bool arm = i >= 10 && i < 16;
        EXPECT_DOUBLE_EQ(all[i].wavelength, arm ? 810.0 : 405.0);
    }
    // Behind each polarizer at 0° half the photons of its arm remain; taking P1 out brightens
    // the signal arm only.
    EXPECT_NEAR(all[12].intensity, 0.5, 1e-12);
    EXPECT_NEAR(all[15].intensity, 0.5, 1e-12);
    pairs.p1->set_param(QStringLiteral("enabled"), false);
    m_screen.frames();
    all = segments();
    EXPECT_NEAR(all[12].intensity, 1.0, 1e-12);
    EXPECT_NEAR(all[15].intensity, 0.5, 1e-12);
}

TEST_F(PumpLineTest, CountingShowsBothDetectorsOnTheCounter) {
    ScriptedPumpLab& lab = open_pairs();
    QStringList names;
    for (const AcquisitionChannel& channel : lab.acquisition_channels())
        names << channel.name;
    // A lab without a slit counts its plain detectors.
    EXPECT_EQ(names, (QStringList{"D1", "D2"}));
    EXPECT_NEAR(lab.acquisition_channels()[0].rate, 750.0, 1e-9); // half the 1500 pairs/s

    lab.counting().toggle();
    // Three seconds of counting.
    m_screen.frames(30, 0.1);
    const QString shown = lab.pump.counter()->summary();
    // Checks the layout of the text and not the numbers, which depend on the counts.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("CC\nD1 "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("   D2 "))) << shown.toStdString();
    lab.counting().reset();
    EXPECT_EQ(lab.pump.counter()->summary(), QStringLiteral("CC · idle"));
}

TEST_F(PumpLineTest, PhotonModeFliesPairsAlongBothArmsAndCountsCoincidences) {
    ScriptedPumpLab& lab = open_pairs();
    lab.toggle_photons();
    ASSERT_TRUE(lab.photons().is_on());
    bool both_arms_in_flight = false;
    // About 28 pairs; with parallel polarizers each one has both photons detected with
    // probability ½, so a run without a coincidence has odds of 2^-28.
    for (int i = 0; i < 400 && lab.photons().tally().sent < 28; ++i) {
        m_screen.frames(1, 0.05);
        bool signal = false;
        bool idler = false;
        for (const auto& photon : lab.photons().photons()) {
            signal |= photon->kind == Photon::Kind::Signal;
            idler |= photon->kind == Photon::Kind::Idler;
        }
        // Latches: one frame with a photon on each arm is enough.
        both_arms_in_flight |= signal && idler;
    }
    // The mode stays on for these 3 s, so more pairs may leave meanwhile; hence at least 28 below,
    // not exactly 28.
    m_screen.frames(60, 0.05); // the last pairs land
    EXPECT_TRUE(both_arms_in_flight);
    const PhotonTally& tally = lab.photons().tally();
    EXPECT_GE(tally.sent, 28);
    EXPECT_GT(tally.coinc, 0);
    int clicks = 0;
    for (const auto& [label, n] : tally.detected) {
        EXPECT_TRUE(label == QStringLiteral("D1") || label == QStringLiteral("D2")) << label.toStdString();
        clicks += n;
    }
    // A pair with both detected gives two clicks; the polarizers stop the rest.
    EXPECT_GE(clicks, 2 * tally.coinc);
    auto* line = lab.findChild<QLabel*>(QStringLiteral("PhotonLine"));
    // Stops here if the HUD has no such label, because the next line dereferences it.
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->text().contains(QStringLiteral("both %1").arg(tally.coinc)));
}
