// The optical operation of every kind, through a controller chain, against closed forms.
#include "lab/lab_fixtures.h"
#include "lab/optics/beam_dump.h"
#include "lab/optics/beam_splitter_cube.h"
#include "lab/optics/berek.h"
#include "lab/optics/coincidence_counter.h"
#include "lab/optics/detector.h"
#include "lab/optics/half_wave_plate.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/mirror.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/slit_mask.h"
#include "lab/optics/spdc_source.h"
#include "lab/optics/wall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using lab_test::Chain;
using lab_test::malus;
using lab_test::rad;

const QString ANGLE = QStringLiteral("angle");
const QString ENABLED = QStringLiteral("enabled");

// Each polarizer passes the squared cosine of the angle between its axis and the incoming light.
// The product must appear alike as the detector's probability, as the alive fraction after the
// detector and as the alive fraction after the last polarizer, because the detector itself removes
// nothing from the state.
TEST(OpticsApply, PolarizerChainTransmitsTheProductOfMalusFactors) {
    struct Case {
        double light;
        std::vector<double> axes;
    };
    // With no axes everything arrives. Light at 45° through 0° and 90° gives 0.5 * 0 = 0, but a
    // 45° polarizer between them lets 0.5 * 0.5 * 0.5 = 0.125 through. Four steps of 22.5° turn
    // the light by 90° and still keep about 0.531.
    const std::vector<Case> cases = {
        {45.0, {}},
        {45.0, {0.0}},
        {45.0, {0.0, 45.0}},
        {45.0, {0.0, 90.0}},
        {45.0, {0.0, 45.0, 90.0}},
        {0.0, {22.5, 45.0, 67.5, 90.0}},
        {30.0, {-60.0}},
        {-45.0, {10.0, 80.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "light " << c.light << ", " << c.axes.size() << " axes");
        Chain chain;
        chain.add<Optics::Laser>(405.0, c.light);
        double expected = 1.0, previous = c.light;
        std::vector<Optics::Polarizer*> polarizers;
        for (double axis : c.axes) {
            polarizers.push_back(
                chain.add<Optics::Polarizer>(QStringLiteral("P%1").arg(polarizers.size() + 1), axis));
            expected *= malus(axis, previous);
            // Light leaves a polarizer along that polarizer's axis, so the next factor is measured
            // from here and no longer from the laser's angle.
            previous = axis;
        }
        auto* detector = chain.add<Optics::Detector>();
        chain.controller.rebuild();
        EXPECT_NEAR(detector->last_probability, expected, 1e-12);
        EXPECT_NEAR(chain.after(detector).alive, expected, 1e-12);
        // Without polarizers there is no last one to ask for, and back() on an empty vector is
        // undefined.
        if (!polarizers.empty()) {
            EXPECT_NEAR(chain.controller.alive_after_apparatus(polarizers.back()), expected, 1e-12);
        }
    }
}

TEST(OpticsApply, PolarizerOutOfTheBeamLeavesTheStateExactlyAsItWas) {
    Chain chain;
    chain.add<Optics::Laser>(405.0, 45.0);
    auto* p1 = chain.add<Optics::Polarizer>(QStringLiteral("P1"), 0.0);
    auto* p2 = chain.add<Optics::Polarizer>(QStringLiteral("P2"), 45.0);
    auto* detector = chain.add<Optics::Detector>();
    p2->set_param(ENABLED, false, Apparatus::Notify::Silently);
    chain.controller.rebuild();
    // Compared exactly and not within a tolerance: a disabled polarizer must leave the state
    // untouched, not multiply it by something close to one.
    EXPECT_EQ(chain.after(p2).ket, chain.after(p1).ket);
    EXPECT_EQ(chain.after(p2).alive, chain.after(p1).alive);
    EXPECT_NEAR(detector->last_probability, 0.5, 1e-12);

    // With both polarizers out nothing stands between laser and detector, so the probability
    // climbs from 0.5 to 1.
    p1->set_param(ENABLED, false, Apparatus::Notify::Silently);
    chain.controller.rebuild();
    EXPECT_DOUBLE_EQ(detector->last_probability, 1.0);
}

TEST(OpticsApply, PolarizerWithAConditionActsOnlyWhereItHolds) {
    struct Case {
        double light, pa, pb;
    };
    for (const Case& c : std::vector<Case>{{45.0, 0.0, 90.0}, {45.0, 0.0, 45.0}, {0.0, 30.0, -30.0}}) {
        SCOPED_TRACE(testing::Message() << c.light << " " << c.pa << " " << c.pb);
        Chain chain;
        chain.add<Optics::Laser>(405.0, c.light);
        chain.add<Optics::SlitMask>();
        // The query is the condition of the film: it filters the part of the state whose path is A
        // and leaves path B to the other film.
        chain.add<Optics::Polarizer>(QStringLiteral("PA"), c.pa, Query{.is = {{"path", "A"}}},
                                     QStringLiteral("polarizer_film"));
        chain.add<Optics::Polarizer>(QStringLiteral("PB"), c.pb, Query{.is = {{"path", "B"}}},
                                     QStringLiteral("polarizer_film"));
        auto* detector = chain.add<Optics::Detector>();
        chain.controller.rebuild();
        EXPECT_NEAR(detector->last_probability, 0.5 * malus(c.pa, c.light) + 0.5 * malus(c.pb, c.light),
                    1e-12);
    }
}

// A plate at angle p turns light at angle l into light at 2p - l. Light at 30° on a plate at 10°
// leaves at -10°, so an analyser at -10° passes all of it; light at 0° on a plate at 22.5° leaves
// at 45°, and an analyser at 0° passes half.
TEST(OpticsApply, HalfWavePlateMirrorsPolarizationAboutItsFastAxisWithoutLoss) {
    struct Case {
        double light, plate, analyser;
    };
    const std::vector<Case> cases = {
        {0.0, 22.5, 45.0}, {0.0, 22.5, 0.0}, {0.0, 0.0, 0.0}, {30.0, 10.0, -10.0}, {0.0, 45.0, 90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.light << " " << c.plate << " " << c.analyser);
        Chain chain;
        chain.add<Optics::Laser>(405.0, c.light);
        auto* plate = chain.add<Optics::HalfWavePlate>(QStringLiteral("λ/2"), c.plate);
        chain.add<Optics::Polarizer>(QStringLiteral("P1"), c.analyser);
        auto* detector = chain.add<Optics::Detector>();
        chain.controller.rebuild();
        // The plate only turns the polarization, so the alive fraction stays at one whatever its
        // angle.
        EXPECT_DOUBLE_EQ(chain.after(plate).alive, 1.0);
        EXPECT_NEAR(detector->last_probability, malus(c.analyser, 2.0 * c.plate - c.light), 1e-12);
    }
}

// The cube acts like a polarizer at 0° for the beam that goes on: light at 30° arrives with
// probability 0.75, light at 90° not at all.
TEST(OpticsApply, BeamSplitterCubePassesHorizontalAndDumpsVertical) {
    for (double light : {0.0, 30.0, 45.0, 90.0}) {
        SCOPED_TRACE(light);
        Chain chain;
        chain.add<Optics::Laser>(405.0, light);
        auto* cube = chain.add<Optics::BeamSplitterCube>();
        auto* detector = chain.add<Optics::Detector>();
        chain.controller.rebuild();
        EXPECT_NEAR(detector->last_probability, malus(0.0, light), 1e-12);
        // Purely horizontal light has no vertical part to dump, so the lost label is expected just
        // for the other angles.
        if (light > 0.0) {
            EXPECT_TRUE(chain.after(cube).ket.contains(QStringLiteral("lost BS")));
        }
    }
}

// The shutter does not enter the quantum state. Closing it must leave the same ket as before, so
// the probabilities keep describing the light that would be sent.
TEST(OpticsApply, LaserPreparesItsPolarizationWhetherOrNotTheShutterIsOpen) {
    for (double angle : {0.0, 45.0, -60.0, 90.0}) {
        SCOPED_TRACE(angle);
        Chain chain;
        auto* laser = chain.add<Optics::Laser>(405.0, angle);
        chain.controller.rebuild();
        const OrvaneSystem& s = *chain.controller.system();
        // The two labels are the horizontal and vertical parts. At -60° they carry 0.25 and 0.75.
        EXPECT_NEAR(s.probability({.is = {{"pol", "↔"}}}), malus(0.0, angle), 1e-12);
        EXPECT_NEAR(s.probability({.is = {{"pol", "↕"}}}), malus(90.0, angle), 1e-12);
        const QString open_ket = chain.after(laser).ket;
        laser->set_param(QStringLiteral("on"), false, Apparatus::Notify::Silently);
        chain.controller.rebuild();
        EXPECT_EQ(chain.after(laser).ket, open_ket);
    }
}

TEST(OpticsApply, KindsWithoutAnOperationLeaveTheStateAlone) {
    Chain chain;
    chain.add<Optics::Laser>(405.0, 30.0);
    // A polarizer at 10° on light at 30° leaves about 0.883 alive, so the passive kinds are tested
    // on a state that already has a loss.
    auto* before = chain.add<Optics::Polarizer>(QStringLiteral("P1"), 10.0);
    const std::vector<Apparatus*> passive = {
        chain.add<Optics::Lens>(),
        chain.add<Optics::Mirror>(),
        chain.add<Optics::BeamDump>(),
        chain.add<Optics::CoincidenceCounter>(),
        chain.add<Optics::ScanningDetector>(),
        chain.add<Optics::Detector>(),
        chain.add<Optics::Wall>(),
    };
    chain.controller.rebuild();
    // Each ket is compared with the one after the polarizer and not with its neighbour, so a
    // change made by one element would also show at those behind it.
    for (const Apparatus* a : passive) {
        SCOPED_TRACE(a->label.toStdString());
        EXPECT_EQ(chain.after(a).ket, chain.after(before).ket);
        EXPECT_EQ(chain.after(a).alive, chain.after(before).alive);
    }
}

TEST(OpticsApply, SlitMaskSplitsThePathOverBothSlitsAndACoveredSlitAbsorbsItsHalf) {
    struct Case {
        QString mode;
        std::vector<std::string> open;
        double in_a, in_b;
    };
    // The probabilities are shares of the incoming light, so covering a slit leaves 0.5 in the
    // open one and does not bring it back up to 1. A mode the mask does not know behaves as
    // double.
    const std::vector<Case> cases = {{QStringLiteral("double"), {"A", "B"}, 0.5, 0.5},
                                     {QStringLiteral("A only"), {"A"}, 0.5, 0.0},
                                     {QStringLiteral("B only"), {"B"}, 0.0, 0.5},
                                     {QStringLiteral("something else"), {"A", "B"}, 0.5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        Chain chain;
        chain.add<Optics::Laser>();
        auto* mask = chain.add<Optics::SlitMask>();
        mask->set_param(QStringLiteral("mode"), c.mode, Apparatus::Notify::Silently);
        EXPECT_EQ(mask->open_slits(), c.open);
        chain.controller.rebuild();
        const OrvaneSystem& s = *chain.controller.system();
        const auto props = s.get_properties();
        // An assertion, because the next line reads the second property and must not run past the
        // end.
        ASSERT_EQ(props.size(), 2u);
        EXPECT_EQ(props[1].name, "path");
        std::vector<std::string> labels = props[1].labels;
        std::sort(labels.begin(), labels.end());
        std::vector<std::string> expected = {"A", "B", "S"};
        // Covering a slit adds one more label for the absorbed half. Both lists are sorted before
        // the comparison, so the place of insertion has no influence.
        if (c.open.size() == 1)
            expected.insert(expected.begin() + 2, mask->lost_label());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(labels, expected);
        EXPECT_NEAR(s.probability({.is = {{"path", "A"}}}), c.in_a, 1e-12);
        EXPECT_NEAR(s.probability({.is = {{"path", "B"}}}), c.in_b, 1e-12);
        // What the covered slit takes is lost, not passed on.
        EXPECT_NEAR(s.probability({.alive = {"path"}}), c.in_a + c.in_b, 1e-12);
    }
}

// The pump line and the two arms of the entangled labs, reduced to what acts on the state.
struct PairChain {
    Chain chain;
    // These initializers run in declaration order, and each one adds its element to the chain. The
    // order of the members is therefore the order along the beam, and moving a line changes the
    // experiment.
    Optics::Laser* laser = chain.add<Optics::Laser>(405.0, 0.0);
    Optics::BeamSplitterCube* cube = chain.add<Optics::BeamSplitterCube>();
    Optics::HalfWavePlate* pump_plate = chain.add<Optics::HalfWavePlate>(QStringLiteral("λ/2 pump"), 22.5);
    Optics::Berek* berek = chain.add<Optics::Berek>();
    Optics::SPDCSource* bbo = chain.add<Optics::SPDCSource>();
    // P1 and D1 act on the photon of pol1; the wall, P2 and D2 act on the photon of pol2.
    Optics::Polarizer* p1 = chain.on_arm<Optics::Polarizer>("pol1", QStringLiteral("P1"), 0.0);
    Optics::Detector* d1 = chain.on_arm<Optics::Detector>("pol1", QStringLiteral("D1"));
    Optics::Wall* wall = chain.on_arm<Optics::Wall>("pol2");
    Optics::Polarizer* p2 = chain.on_arm<Optics::Polarizer>("pol2", QStringLiteral("P2"), 0.0);
    Optics::Detector* d2 = chain.on_arm<Optics::Detector>("pol2", QStringLiteral("D2"));

    PairChain() {
        // Runs after all elements are added but before any rebuild, so the first rebuild already
        // uses the name pump for the polarization in front of the crystal.
        chain.controller.ctx.pol = "pump";
        // D2 then also requires that the idler is still on its way, which is how the wall can
        // silence it.
        d2->extra_alive = {"idler_path"};
    }
    // Alpha belongs to P2 and beta to P1, the reverse of their numbers. The new angles show in the
    // results after the next rebuild().
    void set_angles(double alpha, double beta) {
        p2->set_param(ANGLE, alpha, Apparatus::Notify::Silently);
        p1->set_param(ANGLE, beta, Apparatus::Notify::Silently);
    }
    // Needs a rebuild() beforehand, as it reads the system of the controller directly.
    double probability(const Query& q) const { return chain.controller.system()->probability(q); }
    double both() const { return probability({.alive = {"pol1", "pol2"}}); }
    // Stricter than both(): the pair must pass both polarizers and the idler must also have ended
    // at D2, so a wall in the arm counts here.
    double coincidences() const {
        return probability({.alive = {"pol1", "pol2"}, .is = {{"idler_path", "D2"}}});
    }
};

// The coincidences depend on the difference of the angles alone: 60° and 30° give 0.5 * 0.75 =
// 0.375, while 0° and 90° give none. Each detector by itself sees one half at any setting.
TEST(OpticsApply, PairSourceGivesHalfCosSquaredCoincidences) {
    struct Angles {
        double alpha, beta;
    };
    const std::vector<Angles> cases = {{0, 0}, {45, 45}, {0, 90}, {0, 45}, {60, 30}, {-30, 75}};
    for (const Angles& a : cases) {
        SCOPED_TRACE(testing::Message() << "α " << a.alpha << ", β " << a.beta);
        PairChain pair;
        pair.set_angles(a.alpha, a.beta);
        pair.chain.controller.rebuild();
        EXPECT_NEAR(pair.both(), 0.5 * malus(a.alpha, a.beta), 1e-12);
        EXPECT_NEAR(pair.coincidences(), 0.5 * malus(a.alpha, a.beta), 1e-12);
        EXPECT_NEAR(pair.d1->last_probability, 0.5, 1e-12);
        EXPECT_NEAR(pair.d2->last_probability, 0.5, 1e-12);
        // Each arm's alive fraction is measured on its own photon.
        EXPECT_NEAR(pair.chain.after(pair.p1).alive, 0.5, 1e-12);
        // P1 has halved the other photon by now, but the wall's arm has lost nothing before P2.
        EXPECT_DOUBLE_EQ(pair.chain.after(pair.wall).alive, 1.0);
        EXPECT_NEAR(pair.chain.after(pair.p2).alive, 0.5, 1e-12);
    }
}

// With the plate at 0° the pump stays horizontal, and each pair is ↔↔. The arms are then
// independent: 45° and 45° give 0.5 * 0.5 = 0.25, where the entangled pair would give 0.5.
TEST(OpticsApply, PumpPlateAtZeroMakesAProductPairInsteadOfABellState) {
    PairChain pair;
    pair.pump_plate->set_param(ANGLE, 0.0, Apparatus::Notify::Silently);
    pair.p1->set_param(ENABLED, false, Apparatus::Notify::Silently);
    pair.p2->set_param(ENABLED, false, Apparatus::Notify::Silently);
    pair.chain.controller.rebuild();
    EXPECT_NEAR(pair.probability({.is = {{"pol1", "↔"}, {"pol2", "↔"}}}), 1.0, 1e-12);

    pair.p1->set_param(ENABLED, true, Apparatus::Notify::Silently);
    pair.p2->set_param(ENABLED, true, Apparatus::Notify::Silently);
    for (const auto& [alpha, beta] : std::vector<std::pair<double, double>>{{45, 45}, {30, 60}}) {
        pair.set_angles(alpha, beta);
        pair.chain.controller.rebuild();
        EXPECT_NEAR(pair.both(), malus(alpha, 0.0) * malus(beta, 0.0), 1e-12);
    }
}

// Both elements set the same relative phase, so either one alone must give the same curve: 0.5 at
// 0°, 0.375 at 60°, 0.25 at 90° and nothing at 180°.
TEST(OpticsApply, PhaseOfBerekAndCrystalSetsTheDiagonalCorrelation) {
    // (|↔↔⟩ + e^{iδ}|↕↕⟩)/√2 seen through two polarizers at 45°: (1 + cos δ)/4.
    for (double delta : {0.0, 60.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(delta);
        PairChain through_berek;
        through_berek.set_angles(45.0, 45.0);
        through_berek.berek->set_param(QStringLiteral("retardance"), delta, Apparatus::Notify::Silently);
        through_berek.chain.controller.rebuild();
        EXPECT_NEAR(through_berek.both(), (1.0 + std::cos(rad(delta))) / 4.0, 1e-12);

        PairChain through_crystal;
        through_crystal.set_angles(45.0, 45.0);
        // The crystal gets 270° as -90°, the same phase one full turn lower.
        through_crystal.bbo->set_param(QStringLiteral("phase"), delta > 180.0 ? delta - 360.0 : delta,
                                       Apparatus::Notify::Silently);
        through_crystal.chain.controller.rebuild();
        EXPECT_NEAR(through_crystal.both(), (1.0 + std::cos(rad(delta))) / 4.0, 1e-12);
    }
}

// The wavelength behind the crystal and the rate are set by the rebuild, not by the constructor.
// The laser's own mark stays empty, since the pump keeps its wavelength.
TEST(OpticsApply, PairSourceMarksTheBeamsAfterItAndSetsTheRate) {
    PairChain pair;
    EXPECT_FALSE(pair.bbo->wavelength_after);
    pair.chain.controller.rebuild();
    EXPECT_EQ(pair.bbo->wavelength_after, Optics::SPDCSource::PAIR_WAVELENGTH);
    EXPECT_FALSE(pair.laser->wavelength_after);
    EXPECT_DOUBLE_EQ(pair.chain.controller.rate_scale(), 1500.0);
    pair.bbo->set_param(QStringLiteral("pairs"), 2000.0, Apparatus::Notify::Silently);
    pair.chain.controller.rebuild();
    EXPECT_DOUBLE_EQ(pair.chain.controller.rate_scale(), 2000.0);
}

TEST(OpticsApply, WallInAbsorbsTheIdlerAndOutDoesNothing) {
    PairChain pair;
    pair.chain.controller.rebuild();
    const double singles = pair.d1->last_probability;
    // The wall starts out of the beam. D1 is the element before it in the chain, so equal kets
    // show that the wall did nothing.
    EXPECT_EQ(pair.chain.after(pair.wall).ket, pair.chain.after(pair.d1).ket);
    EXPECT_GT(pair.coincidences(), 0.0);

    pair.wall->set_param(ENABLED, true, Apparatus::Notify::Silently);
    pair.chain.controller.rebuild();
    EXPECT_EQ(pair.coincidences(), 0.0);
    EXPECT_EQ(pair.d2->last_probability, 0.0);
    EXPECT_EQ(pair.probability({.alive = {"idler_path"}}), 0.0);
    // Blocking the idler must not be noticeable at D1, whose probability stays that of the open
    // arm.
    EXPECT_NEAR(pair.d1->last_probability, singles, 1e-12);
    for (int i = 0; i < 5; ++i) {
        // Checks drawn outcomes as well as computed probabilities: whenever the idler's path is
        // reported, it has to end at the wall.
        for (const OutcomeEntry& e : pair.chain.controller.system()->sample_outcome()) {
            if (e.property == "idler_path") {
                EXPECT_EQ(e.label, "wall");
            }
        }
    }
}

} // namespace
