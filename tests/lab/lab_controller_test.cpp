/*
 * Drives a LabController through small chains of apparatus and checks when it rebuilds and what a
 * rebuild leaves behind. A set_param with the default notification marks the controller dirty, and
 * the next FrameLoop step rebuilds it. Tests that need a rebuild at a known point change
 * parameters silently and call rebuild() themselves. Results are then read from the snapshots, the
 * detector's last_probability, the rebuilt signal or the finish hook's map. The frame loop is a
 * single instance shared by these tests, so a connection to it must not outlive the locals it
 * captures.
 */
#include "lab/lab_controller.h"
#include "support/warning_capture.h"

#include "lab/lab_fixtures.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/spdc_source.h"
#include "platform/frame_loop.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using lab_test::Chain;
using lab_test::malus;

const QString ANGLE = QStringLiteral("angle");

// Records the context it is applied with.
class ContextProbe final : public Apparatus {
public:
    void apply(OrvaneSystem&, const LabContext& ctx) override { seen = ctx; }
    // Overwritten at each apply, so it holds the context of the latest rebuild, with this
    // apparatus' overrides already merged in.
    LabContext seen;
};

// Acts on a polarization property that does not exist, as a typo in a lab would, until fixed.
class MistypedPolarizer final : public Apparatus {
public:
    MistypedPolarizer() { label = QStringLiteral("PX"); }
    void apply(OrvaneSystem& system, const LabContext& ctx) override {
        // The property name is picked at each apply, so flipping `fixed` takes effect at the next
        // rebuild without touching the chain.
        system.polarizer(fixed ? ctx.pol : "polx", ctx.live, 30.0, lost_label());
    }
    bool fixed = false;
};

// A line like exp1's: laser at 45°, a lens, polarizers at 0° and 90°, a detector.
struct Exp1 {
    // Members initialize in declaration order, and each add appends to the chain, so the order of
    // these lines is the order of the light path: laser 0, lens 1, P1 2, P2 3, detector 4. The
    // tests index snapshots by these numbers.
    Chain chain;
    Optics::Laser* laser = chain.add<Optics::Laser>(405.0, 45.0, QStringLiteral("LASER"), 1159.0);
    Optics::Lens* lens = chain.add<Optics::Lens>();
    Optics::Polarizer* p1 = chain.add<Optics::Polarizer>(QStringLiteral("P1"), 0.0);
    Optics::Polarizer* p2 = chain.add<Optics::Polarizer>(QStringLiteral("P2"), 90.0);
    Optics::Detector* detector = chain.add<Optics::Detector>();
    LabController& controller = chain.controller;
};

// Compares apparatus by pointer, so both lists must come from the same chain. The ASSERT leaves
// only this helper: on a size mismatch it keeps the loop from indexing past the end of b, but the
// calling test goes on.
void expect_same(const QList<Snapshot>& a, const QList<Snapshot>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].label, b[i].label);
        EXPECT_EQ(a[i].stage, b[i].stage);
        EXPECT_EQ(a[i].ket, b[i].ket);
        EXPECT_EQ(a[i].alive, b[i].alive);
        EXPECT_EQ(a[i].apparatus, b[i].apparatus);
    }
}

// Ten notifying changes only set the dirty flag; the single step does the work once, with the last
// angle.
TEST(LabController, TenChangesInOneFrameCostOneRebuildAtItsEnd) {
    Exp1 lab;
    QSignalSpy rebuilt(&lab.controller, &LabController::rebuilt);
    for (int i = 1; i <= 10; ++i)
        lab.p2->set_param(ANGLE, 4.5 * i);
    EXPECT_TRUE(lab.controller.is_dirty());
    EXPECT_EQ(rebuilt.count(), 0);
    FrameLoop::instance().step(0.016);
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_FALSE(lab.controller.is_dirty());
    // The last change sets 4.5 * 10 = 45°. P1 passes half of the 45° light and P2 half of that, so
    // 0.25.
    EXPECT_NEAR(lab.detector->last_probability, 0.5 * malus(45.0, 0.0), 1e-12);
    // A second frame with nothing changed must not rebuild again.
    FrameLoop::instance().step(0.016);
    EXPECT_EQ(rebuilt.count(), 1);
}

// The change comes from a handler of the frame signal itself, so this pins the order within one
// step: handlers first, rebuild after them, without waiting for another frame.
TEST(LabController, ChangeMadeDuringAFrameIsRebuiltAfterThatFramesWork) {
    Exp1 lab;
    QSignalSpy rebuilt(&lab.controller, &LabController::rebuilt);
    // Starts at a value no probability can take, so the later check for 0.0 also proves that the
    // handler ran.
    double seen_during_frame = -1.0;
    const auto connection = QObject::connect(&FrameLoop::instance(), &FrameLoop::frame, [&] {
        lab.p2->set_param(ANGLE, 45.0);
        seen_during_frame = lab.detector->last_probability;
    });
    FrameLoop::instance().step(0.016);
    // The lambda holds references to this test's locals while the frame loop lives on, so a later
    // step would read dead objects if the connection stayed.
    QObject::disconnect(connection);
    EXPECT_EQ(seen_during_frame, 0.0); // not rebuilt yet
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_NEAR(lab.detector->last_probability, 0.25, 1e-12);
}

// Rebuilding directly clears the pending request, however many marks led to it, so the following
// frame finds nothing to do.
TEST(LabController, DirectRebuildSupersedesTheScheduledOne) {
    Exp1 lab;
    QSignalSpy rebuilt(&lab.controller, &LabController::rebuilt);
    lab.controller.mark_dirty();
    lab.controller.mark_dirty();
    lab.controller.rebuild();
    FrameLoop::instance().step(0.016);
    EXPECT_EQ(rebuilt.count(), 1);
}

// Silent changes alone leave the frame idle; one mark_dirty then picks up both of them in a single
// rebuild.
TEST(LabController, SilentChangesWaitForMarkDirty) {
    Exp1 lab;
    QSignalSpy rebuilt(&lab.controller, &LabController::rebuilt);
    lab.p1->set_param(ANGLE, 30.0, Apparatus::Notify::Silently);
    lab.p2->set_param(ANGLE, 60.0, Apparatus::Notify::Silently);
    FrameLoop::instance().step(0.016);
    EXPECT_EQ(rebuilt.count(), 0);
    lab.controller.mark_dirty();
    FrameLoop::instance().step(0.016);
    ASSERT_EQ(rebuilt.count(), 1);
    // P1 is 15° from the laser's 45° and P2 is 30° from P1: about 0.933 * 0.75 = 0.70.
    EXPECT_NEAR(lab.detector->last_probability, malus(30.0, 45.0) * malus(60.0, 30.0), 1e-12);
}

// The signal's first argument is the snapshot list and its second the map returned by the finish
// hook; both must match what the controller's getters give.
TEST(LabController, RebuiltCarriesTheSnapshotsAndTheResult) {
    Exp1 lab;
    lab.controller.finish_hook = [](const OrvaneSystem& s, const LabContext& ctx) {
        return QVariantMap{{QStringLiteral("alive"), s.probability({.alive = {ctx.pol}})}};
    };
    QSignalSpy rebuilt(&lab.controller, &LabController::rebuilt);
    lab.controller.rebuild();
    ASSERT_EQ(rebuilt.count(), 1);
    expect_same(rebuilt[0][0].value<QList<Snapshot>>(), lab.controller.snapshots());
    EXPECT_EQ(rebuilt[0][1].toMap(), lab.controller.result());
    // P1 at 0° and P2 at 90° are crossed, so nothing survives. The tolerance takes up rounding, as
    // cos 90° is not exactly zero in floating point.
    EXPECT_NEAR(lab.controller.result()[QStringLiteral("alive")].toDouble(), 0.0, 1e-12);

    const QList<Snapshot>& snaps = lab.controller.snapshots();
    ASSERT_EQ(snaps.size(), 5);
    const QStringList labels = {"LASER", "L1", "P1", "P2", "D1"};
    for (qsizetype i = 0; i < snaps.size(); ++i) {
        EXPECT_EQ(snaps[i].label, labels[i]);
        EXPECT_EQ(snaps[i].stage, QStringLiteral("Ψ%1").arg(i));
        EXPECT_EQ(snaps[i].apparatus, lab.controller.components()[i]);
    }
    // Laser and lens absorb nothing, P1 takes half and the crossed P2 takes the rest.
    EXPECT_DOUBLE_EQ(snaps[0].alive, 1.0);
    EXPECT_DOUBLE_EQ(snaps[1].alive, 1.0);
    EXPECT_NEAR(snaps[2].alive, 0.5, 1e-12);
    EXPECT_NEAR(snaps[3].alive, 0.0, 1e-12);
}

TEST(LabController, AbsorbedLightShowsAsLostAndTheApparatusLabel) {
    Exp1 lab;
    lab.p2->set_param(ANGLE, 45.0, Apparatus::Notify::Silently);
    lab.controller.rebuild();
    // Index 3 is the state just behind P2, the first one in which both polarizers have absorbed
    // light. P2 is turned to 45° so that it takes a part and not all.
    const QString ket = lab.controller.snapshots()[3].ket;
    EXPECT_TRUE(ket.contains(QStringLiteral("lost P2"))) << ket.toStdString();
    EXPECT_TRUE(ket.contains(QStringLiteral("lost P1"))) << ket.toStdString();
    for (const Snapshot& s : lab.controller.snapshots())
        EXPECT_FALSE(s.ket.contains(QStringLiteral("lost@"))) << s.ket.toStdString();
}

// With the polarizer ahead of the laser there is no light yet to absorb, so the list entry and
// both alive_after queries must agree on 1.
TEST(LabController, ApparatusBeforeTheLaserReportsAllAlive) {
    Chain chain;
    auto* early = chain.add<Optics::Polarizer>(QStringLiteral("P0"), 90.0);
    chain.add<Optics::Laser>(405.0, 0.0);
    chain.controller.rebuild();
    EXPECT_DOUBLE_EQ(chain.after(early).alive, 1.0);
    EXPECT_DOUBLE_EQ(chain.controller.alive_after(0), 1.0);
    EXPECT_DOUBLE_EQ(chain.controller.alive_after_apparatus(early), 1.0);
}

// Switching the laser off leaves the chain computed as if it were on; only the queries about light
// and rate drop to zero. Snapshot::alive therefore keeps its open value while alive_after returns
// 0 for the same stage.
TEST(LabController, ClosedShutterReportsNothingAliveButKeepsTheOpenSourceState) {
    Exp1 lab;
    lab.controller.rebuild();
    // Held by value, since the next rebuild replaces the controller's own list.
    const QList<Snapshot> open = lab.controller.snapshots();
    const double open_probability = lab.detector->last_probability;
    EXPECT_DOUBLE_EQ(lab.controller.rate_scale(), 1159.0);

    lab.laser->set_param(QStringLiteral("on"), false, Apparatus::Notify::Silently);
    lab.controller.rebuild();
    expect_same(lab.controller.snapshots(), open);
    EXPECT_EQ(lab.detector->last_probability, open_probability);
    EXPECT_FALSE(lab.controller.source_on());
    EXPECT_EQ(lab.controller.rate_scale(), 0.0);
    // Stages run from 0 to 4, so -1 and 5 also cover an index off either end, which would read 1
    // with the shutter open.
    for (int i = -1; i <= 5; ++i)
        EXPECT_EQ(lab.controller.alive_after(i), 0.0) << i;
    for (const Apparatus* a : lab.controller.components())
        EXPECT_EQ(lab.controller.alive_after_apparatus(a), 0.0) << a->label.toStdString();
    // An apparatus that was never added has no stage, yet it too must read as dark.
    Optics::Lens stranger;
    EXPECT_EQ(lab.controller.alive_after_apparatus(&stranger), 0.0);
}

// The open-shutter counterpart: an index or apparatus outside the chain reads as 1, while those
// inside give their own fraction, here 0.5 * 0.5 = 0.25 behind P2.
TEST(LabController, LightOutsideTheChainCountsAsWhole) {
    Exp1 lab;
    lab.p2->set_param(ANGLE, 45.0, Apparatus::Notify::Silently);
    lab.controller.rebuild();
    Optics::Lens stranger;
    EXPECT_EQ(lab.controller.alive_after(-1), 1.0);
    EXPECT_EQ(lab.controller.alive_after(5), 1.0);
    EXPECT_EQ(lab.controller.alive_after_apparatus(&stranger), 1.0);
    EXPECT_NEAR(lab.controller.alive_after(3), 0.25, 1e-12);
    EXPECT_NEAR(lab.controller.alive_after_apparatus(lab.p2), 0.25, 1e-12);
}

// Two kinds of random draw are told apart. Those made by the hook during a rebuild repeat exactly
// for an unchanged chain, whereas those made from the controller's system afterwards must differ
// from one rebuild to the next.
TEST(LabController, UnchangedChainRebuildsIdenticallyWhileLaterDrawsAreReseeded) {
    Exp1 lab;
    lab.p2->set_param(ANGLE, 30.0, Apparatus::Notify::Silently);
    // A hook that draws from the system as it stands: seeded, so the same at every rebuild.
    lab.controller.finish_hook = [](const OrvaneSystem& s, const LabContext&) {
        // The hook gets the system as const, so it draws from a duplicate.
        OrvaneSystem copy = s.duplicate();
        QVariantList draws;
        for (int i = 0; i < 8; ++i)
            draws << qlonglong(copy.counts(1e6, 1.0));
        return QVariantMap{{QStringLiteral("draws"), draws}};
    };
    const auto later_draws = [&lab] {
        std::vector<std::int64_t> draws;
        for (int i = 0; i < 8; ++i)
            draws.push_back(lab.controller.system()->counts(1e6, 1.0));
        return draws;
    };
    lab.controller.rebuild();
    const QList<Snapshot> first = lab.controller.snapshots();
    const QVariantMap first_result = lab.controller.result();
    // Must be drawn before the next rebuild, because it reads whatever system the controller holds
    // at that moment.
    const auto first_later = later_draws();
    lab.controller.rebuild();
    expect_same(lab.controller.snapshots(), first);
    EXPECT_EQ(lab.controller.result(), first_result);
    // Eight draws are compared as a list, so one chance match does not fail the test.
    EXPECT_NE(later_draws(), first_later);
}

// Three chains cover the cases: no source, where the controller's own power counts; two lasers,
// where the later one decides; and a laser followed by a pair source, whose rate wins.
TEST(LabController, SourceAndRateComeFromTheLastLaserThenTheLastPairSource) {
    {
        Chain no_source;
        no_source.add<Optics::Lens>();
        no_source.controller.rebuild();
        EXPECT_TRUE(no_source.controller.source_on());
        EXPECT_EQ(no_source.controller.rate_scale(), LabController::DEFAULT_POWER);
        no_source.controller.power = 777.0;
        no_source.controller.rebuild();
        EXPECT_EQ(no_source.controller.rate_scale(), 777.0);
    }
    {
        Chain two_lasers;
        auto* first = two_lasers.add<Optics::Laser>(405.0, 0.0, QStringLiteral("A"), 300.0);
        auto* second = two_lasers.add<Optics::Laser>(405.0, 0.0, QStringLiteral("B"), 600.0);
        // With only the first laser off, the rate is still the second's 600. Swapping the two
        // switches below then gives 0, though a laser is still on.
        first->set_param(QStringLiteral("on"), false, Apparatus::Notify::Silently);
        two_lasers.controller.rebuild();
        EXPECT_EQ(two_lasers.controller.rate_scale(), 600.0);
        second->set_param(QStringLiteral("on"), false, Apparatus::Notify::Silently);
        first->set_param(QStringLiteral("on"), true, Apparatus::Notify::Silently);
        two_lasers.controller.rebuild();
        EXPECT_EQ(two_lasers.controller.rate_scale(), 0.0);
    }
    {
        Chain pairs;
        pairs.controller.ctx.pol = "pump";
        pairs.add<Optics::Laser>(405.0, 45.0, QStringLiteral("LASER"), 1159.0);
        pairs.add<Optics::SPDCSource>();
        pairs.controller.rebuild();
        // The pair source's rate stands in place of the laser's 1159; the two are neither added
        // nor multiplied.
        EXPECT_EQ(pairs.controller.rate_scale(), 1500.0);
    }
}

// A second laser starts the light afresh: the crossed polarizer at index 1 leaves nothing, and the
// fraction behind the next laser is whole again.
TEST(LabController, LaserRestoresTheAliveFraction) {
    Chain chain;
    chain.add<Optics::Laser>(405.0, 0.0);
    chain.add<Optics::Polarizer>(QStringLiteral("P1"), 90.0);
    auto* relight = chain.add<Optics::Laser>(405.0, 0.0, QStringLiteral("LASER2"));
    chain.controller.rebuild();
    EXPECT_NEAR(chain.controller.alive_after(1), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(chain.after(relight).alive, 1.0);
}

// One probe is plain and one has its polarization overridden. The override must not leak to its
// neighbour or to the hook, and fields it leaves unset, such as the wavelength of 808, still come
// from the controller's context.
TEST(LabController, OverridesReachOnlyTheirApparatusAndTheHookSeesTheLabContext) {
    Chain chain;
    chain.controller.ctx.wavelength = 808.0;
    auto* plain = chain.add<ContextProbe>();
    auto* signal = chain.on_arm<ContextProbe>("pol1");
    std::string hook_pol;
    chain.controller.finish_hook = [&hook_pol](const OrvaneSystem&, const LabContext& ctx) {
        hook_pol = ctx.pol;
        return QVariantMap();
    };
    chain.controller.rebuild();
    EXPECT_EQ(plain->seen.pol, "pol");
    EXPECT_EQ(signal->seen.pol, "pol1");
    EXPECT_EQ(signal->seen.wavelength, 808.0);
    EXPECT_EQ(hook_pol, "pol");
    EXPECT_TRUE(chain.controller.result().isEmpty());
}

TEST(LabController, DestroyedApparatusLeavesTheChain) {
    Exp1 lab;
    lab.controller.rebuild();
    // Deleting the object is the only step taken: the controller drops it from the components and
    // the snapshots at once and marks itself dirty. After this line lab.p2 dangles and must not be
    // used.
    delete lab.p2;
    EXPECT_EQ(lab.controller.components().size(), 4);
    EXPECT_TRUE(lab.controller.is_dirty());
    for (const Snapshot& s : lab.controller.snapshots())
        EXPECT_NE(s.label, QStringLiteral("P2"));
    FrameLoop::instance().step(0.016);
    // Without P2 the detector gets all that P1 passes, half of the 45° light.
    EXPECT_NEAR(lab.detector->last_probability, 0.5, 1e-12);
}

TEST(LabController, StateTextsReadLaterShowTheirOwnRebuild) {
    // Texts are written when first read: a copy kept from one rebuild and read after the next
    // must still show the state of its own.
    Exp1 lab;
    lab.p2->set_param(ANGLE, 45.0, Apparatus::Notify::Silently);
    lab.controller.rebuild();
    // Reading a ket here would write its text early and the test would no longer show anything, so
    // nothing may touch `kept` before the second rebuild.
    const QList<Snapshot> kept = lab.controller.snapshots(); // none read yet
    lab.p1->set_param(ANGLE, 90.0, Apparatus::Notify::Silently);
    lab.p2->set_param(ANGLE, 90.0, Apparatus::Notify::Silently);
    lab.controller.rebuild();
    EXPECT_EQ(kept[2].ket, QStringLiteral("0.707|↔⟩ + 0.707|lost P1⟩"));
    // P2 at 45° splits the 0.707 into a passed and a lost amplitude of 0.5 each, and the passed
    // one is 0.354 on either axis. The squares sum to 0.125 + 0.125 + 0.5 + 0.25 = 1.
    EXPECT_EQ(kept[3].ket, QStringLiteral("0.354|↔⟩ + 0.354|↕⟩ + 0.707|lost P1⟩ − 0.500|lost P2⟩"));
    EXPECT_EQ(lab.controller.snapshots()[2].ket, QStringLiteral("0.707|↕⟩ − 0.707|lost P1⟩"));
    // Read once, a text stays what it was.
    EXPECT_EQ(kept[3].ket.text(), kept[3].ket);
}

// Follows one faulty apparatus through broken, still broken, mended and broken again. The warning
// is tied to the change into the broken state, so the line count goes 1, 1, 1, 2.
TEST(LabController, RefusedEngineCallIsLoggedOnceNamingTheApparatusAndTheCall) {
    Chain chain;
    chain.add<Optics::Laser>(405.0, 45.0);
    auto* p1 = chain.add<Optics::Polarizer>(QStringLiteral("P1"), 0.0);
    auto* typo = chain.add<MistypedPolarizer>();
    WarningCapture log;
    chain.controller.rebuild();
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    const QString line = log.lines().front();
    EXPECT_TRUE(line.startsWith(QStringLiteral("PX: "))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("polarizer"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("\"polx\""))) << line.toStdString();
    // The call changed nothing.
    EXPECT_EQ(chain.after(typo).ket, chain.after(p1).ket);
    EXPECT_EQ(chain.after(typo).alive, chain.after(p1).alive);

    // Rebuilt every frame while a slider moves: still one line.
    chain.controller.rebuild();
    chain.controller.rebuild();
    EXPECT_EQ(log.lines().size(), 1);

    // Mended, nothing more; broken again, it is reported again.
    typo->fixed = true;
    chain.controller.rebuild();
    EXPECT_EQ(log.lines().size(), 1);
    // The mended call really acts: half the light behind P1, then cos² 30° = 0.75 of it, 0.375.
    EXPECT_NEAR(chain.after(typo).alive, 0.5 * malus(30.0, 0.0), 1e-12);
    typo->fixed = false;
    chain.controller.rebuild();
    EXPECT_EQ(log.lines().size(), 2);
}

// Each chain lives in its own block inside the capture, so warnings from building, rebuilding and
// tearing it down would all be caught.
TEST(LabController, SoundChainsLogNothing) {
    WarningCapture log;
    {
        Exp1 lab;
        lab.controller.rebuild();
    }
    {
        Chain pairs;
        // The laser and the pair source act on the pump, while the parts added with on_arm
        // override the name with that of their own arm.
        pairs.controller.ctx.pol = "pump";
        pairs.add<Optics::Laser>(405.0, 45.0);
        pairs.add<Optics::SPDCSource>();
        pairs.on_arm<Optics::Polarizer>("pol1", QStringLiteral("PA"), 30.0);
        pairs.on_arm<Optics::Detector>("pol2", QStringLiteral("D2"));
        pairs.controller.rebuild();
    }
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

TEST(LabController, IsNamedController) {
    EXPECT_EQ(LabController().objectName(), QStringLiteral("Controller"));
}

} // namespace
