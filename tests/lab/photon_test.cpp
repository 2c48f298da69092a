/*
 * Tests simulated photon flights at two levels: a single Photon with hand-written points and
 * outcomes, and PhotonMode driven over small chains of apparatus. The mode tests place apparatus
 * on a Chain, rebuild its controller, wrap it in Flights, toggle the mode on and step time with
 * run(). Flights records where each flight ended, and those records are compared with the mode's
 * own tally and text line. Parameters are set silently, so a rebuild() follows before the next
 * run.
 */
#include "lab/photon.h"

#include "lab/lab_fixtures.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/spdc_source.h"
#include "lab/optics/wall.h"
#include "lab/photon_mode.h"
#include "render/scene_node.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// Keeps the entries in the order given, which matters: dies_at() is expected to let the first
// absorber named here decide.
Outcome outcome(std::initializer_list<std::pair<const char*, const char*>> entries) {
    Outcome o;
    for (const auto& [p, l] : entries)
        o.push_back({p, l});
    return o;
}

// The points differ only in x, so distances flown can be read straight off the xs. dies_after is
// an index into these points, not a distance.
Photon flight(std::vector<float> xs, int dies_after) {
    Photon p;
    for (float x : xs)
        p.points.emplace_back(x, 0.1f, 0.0f);
    p.dies_after = dies_after;
    return p;
}

// Hands back the same pointer, so an apparatus can be added, placed and kept in one expression.
template <class T>
T* at(T* app, double x, double z = 0.0) {
    app->set_position(QVector3D(float(x), 0.0f, float(z)));
    return app;
}

// Photon mode over a chain, recording where each flight ended.
struct Flights {
    // The callback captures this, so a Flights object must stay where it was constructed.
    explicit Flights(lab_test::Chain& chain, const BeamPaths& paths = {})
        : beam_paths(paths),
          mode(chain.controller, beam_paths, holder, 0.1, [this](const Photon& photon, Apparatus* at) {
              // A flight that ends at no apparatus is counted under the empty label, so total()
              // still includes it.
              ++ended[at ? at->label : QString()];
              kinds.append(photon.kind);
          }) {}
    // Time advances in whole ticks: 30 s at the default dt is about 600 calls.
    void run(double seconds, double dt = 0.05) {
        for (double t = 0.0; t < seconds; t += dt)
            mode.tick(dt);
    }
    int total() const {
        int n = 0;
        for (int v : ended)
            n += v;
        return n;
    }

    // Declaration order matters: mode is built from beam_paths and holder, and its callback writes
    // to ended and kinds, so all four must be constructed before it and destroyed after it.
    BeamPaths beam_paths;
    SceneNode holder;
    QHash<QString, int> ended;
    QList<Photon::Kind> kinds;
    PhotonMode mode;
};

} // namespace

TEST(Photon, StopsAtTheFirstAbsorberTheOutcomeNames) {
    const QStringList single = {"LASER", "L1", "P1", "P2", "D1"};
    const QStringList idler = {"BBO", "L5", "WALL", "P2", "D2"};
    struct Case {
        const char* name;
        QStringList labels;
        QString wall;
        Outcome drawn;
        // Index into labels where the flight is expected to end; 4, the last one, means that
        // nothing on this path absorbed the photon.
        int stop;
    };
    // "lost@P1" stops at P1, index 2, while "lost@P7" names nothing on the path and so leaves 4.
    // The plain label "wall" stands for the apparatus given in the wall field. In "first named
    // decides" the wall at index 2 comes earlier on the path, but lost@P2 comes earlier in the
    // outcome, so 3 is expected.
    const Case cases[] = {
        {"absorbed by P1", single, {}, outcome({{"pol", "lost@P1"}}), 2},
        {"transmitted", single, {}, outcome({{"pol", "↔"}}), 4},
        {"absorbed off this path", single, {}, outcome({{"pol", "lost@P7"}}), 4},
        {"nothing drawn", single, {}, {}, 4},
        {"first named decides", idler, "WALL",
         outcome({{"pol1", "↔"}, {"pol2", "lost@P2"}, {"idler_path", "wall"}}), 3},
        {"walled idler", idler, "WALL", outcome({{"pol2", "↕"}, {"idler_path", "wall"}}), 2},
        {"wall on another path", single, {}, outcome({{"idler_path", "wall"}}), 4},
        {"idler reaching D2", idler, "WALL", outcome({{"pol2", "↕"}, {"idler_path", "D2"}}), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Photon::dies_at(c.labels, c.wall, c.drawn), c.stop) << c.name;
}

TEST(Photon, FliesSegmentBySegmentAndEndsWhereItDies) {
    // Traced by distance: 0.1 lies in the first segment; 0.1 + 0.25 = 0.35 is past the point at
    // 0.3, hence seg 1; a further 0.2 would give 0.55, beyond the end at 0.5, so point 2 is
    // returned. A result that tests false means the photon is still flying.
    Photon p = flight({0.0f, 0.3f, 0.5f}, 2);
    EXPECT_FALSE(p.advance(0.1));
    EXPECT_NEAR(p.position().x(), 0.1f, 1e-6f);
    EXPECT_FALSE(p.advance(0.25));
    EXPECT_EQ(p.seg, 1);
    EXPECT_NEAR(p.position().x(), 0.35f, 1e-6f);
    EXPECT_EQ(p.advance(0.2), 2);

    // Dies at the middle point: 0.31 passes 0.3, and the remaining segment to 0.5 is not flown.
    Photon absorbed = flight({0.0f, 0.3f, 0.5f}, 1);
    EXPECT_EQ(absorbed.advance(0.31), 1);

    Photon fast = flight({0.0f, 0.3f, 0.5f, 0.9f}, 3); // one long frame crosses several segments
    EXPECT_EQ(fast.advance(10.0), 3);

    Photon stacked = flight({0.0f, 0.0f, 0.4f}, 2); // two apparatus at one spot
    // The first segment has no length, so it must be left behind even by a step of zero.
    EXPECT_FALSE(stacked.advance(0.0));
    EXPECT_EQ(stacked.seg, 1);
    EXPECT_EQ(stacked.advance(0.41), 2);
}

TEST(PhotonMode, CrossedPolarizersStopEveryPhotonAndAllOutLetEveryOneThrough) {
    lab_test::Chain chain;
    at(chain.add<Optics::Laser>(405.0, 45.0), -0.52);
    auto* p1 = at(chain.add<Optics::Polarizer>(QStringLiteral("P1"), 0.0), -0.14);
    auto* p3 = at(chain.add<Optics::Polarizer>(QStringLiteral("P3"), 90.0), 0.24);
    at(chain.add<Optics::Detector>(), 0.48);
    chain.controller.rebuild();

    Flights crossed(chain);
    crossed.mode.toggle();
    crossed.run(30.0);
    const int total = crossed.total();
    // Enough flights for the statistical check below to mean something.
    ASSERT_GT(total, 150);
    // The two polarizers account for the whole total, so no flight ended at the detector or
    // without an apparatus.
    EXPECT_EQ(crossed.ended.value(QStringLiteral("P1")) + crossed.ended.value(QStringLiteral("P3")), total);
    // Half the photons should stop at P1, within four standard deviations of a fair coin: for 160
    // flights, 80 ± 25.
    EXPECT_NEAR(crossed.ended.value(QStringLiteral("P1")), total / 2.0, 4.0 * std::sqrt(total / 4.0));
    EXPECT_TRUE(crossed.mode.tally().detected.isEmpty());
    // With no detections the line ends after the sent count. That count comes from the tally, not
    // from total(), because photons still in flight have been sent but not ended.
    EXPECT_EQ(crossed.mode.line(),
              QStringLiteral("photon mode: %1 photons sent").arg(crossed.mode.tally().sent));

    p1->set_param(QStringLiteral("enabled"), false, Apparatus::Notify::Silently);
    p3->set_param(QStringLiteral("enabled"), false, Apparatus::Notify::Silently);
    chain.controller.rebuild();
    // A new Flights starts with empty records, so the crossed run's counts don't mix with these.
    Flights open(chain);
    open.mode.toggle();
    open.run(10.0);
    ASSERT_GT(open.total(), 50);
    EXPECT_EQ(open.ended.value(QStringLiteral("D1")), open.total());
    // Guards the index below; detected holds pairs of label and count.
    ASSERT_EQ(open.mode.tally().detected.size(), 1);
    EXPECT_EQ(open.mode.tally().detected[0].second, open.total());
    EXPECT_TRUE(open.mode.line().contains(QStringLiteral("   ·   D1 %1").arg(open.total())));
}

TEST(PhotonMode, NoPhotonLeavesAClosedShutterOrAShortChain) {
    lab_test::Chain chain;
    auto* laser = at(chain.add<Optics::Laser>(405.0, 45.0), -0.5);
    chain.controller.rebuild();
    // A single apparatus gives no segment to fly along.
    Flights lonely(chain); // one apparatus only
    lonely.mode.toggle();
    lonely.run(2.0);
    EXPECT_EQ(lonely.mode.tally().sent, 0);

    at(chain.add<Optics::Detector>(), 0.5);
    laser->set_param(QStringLiteral("on"), false, Apparatus::Notify::Silently);
    chain.controller.rebuild();
    Flights dark(chain);
    dark.mode.toggle();
    dark.run(2.0);
    EXPECT_EQ(dark.mode.tally().sent, 0);
    EXPECT_TRUE(dark.mode.photons().empty());

    laser->set_param(QStringLiteral("on"), true, Apparatus::Notify::Silently);
    chain.controller.rebuild();
    // The same Flights runs on without another toggle, so the mode has to notice the rebuilt laser
    // by itself.
    dark.run(0.5);
    EXPECT_GT(dark.mode.tally().sent, 0); // resumes at the same pace
}

TEST(PhotonMode, TurningOffRemovesPhotonsAndTurningOnStartsAFreshTally) {
    lab_test::Chain chain;
    at(chain.add<Optics::Laser>(405.0, 45.0), -0.5);
    at(chain.add<Optics::Detector>(), 0.5);
    chain.controller.rebuild();
    Flights flights(chain);
    flights.mode.toggle();
    flights.run(0.5);
    // Without photons in flight, the checks after switching off would pass trivially.
    ASSERT_FALSE(flights.mode.photons().empty());
    // Each flying photon has one node under holder.
    EXPECT_EQ(int(flights.holder.children().size()), int(flights.mode.photons().size()));

    flights.mode.toggle();
    EXPECT_TRUE(flights.mode.photons().empty());
    EXPECT_TRUE(flights.holder.children().empty());
    EXPECT_TRUE(flights.mode.line().isEmpty());
    flights.mode.toggle();
    EXPECT_EQ(flights.mode.tally().sent, 0);
    EXPECT_EQ(flights.mode.line(), QStringLiteral("photon mode: 0 photons sent"));
    // A tick far shorter than the run above is enough: the first photon doesn't wait for an
    // interval to pass.
    flights.mode.tick(0.01); // the first photon leaves on the next frame
    EXPECT_EQ(flights.mode.tally().sent, 1);
}

TEST(PhotonMode, PairsSplitAtTheCrystalAndTheWallStopsTheIdler) {
    for (bool wall_in : {true, false}) {
        SCOPED_TRACE(wall_in ? "wall in" : "wall out");
        lab_test::Chain chain;
        auto* laser = at(chain.add<Optics::Laser>(405.0, 45.0), -0.5);
        auto* crystal = at(chain.add<Optics::SPDCSource>(), 0.1);
        auto* d1 = at(chain.on_arm<Optics::Detector>("pol1", QStringLiteral("D1")), -0.5, 0.15);
        auto* wall = at(chain.on_arm<Optics::Wall>("pol2"), -0.2, -0.1);
        auto* d2 = at(chain.on_arm<Optics::Detector>("pol2", QStringLiteral("D2")), -0.5, -0.15);
        // idler_path is the entry under which an outcome tells the wall from D2, as in the
        // dies_at() cases above.
        d2->extra_alive = {"idler_path"};
        wall->set_param(QStringLiteral("enabled"), wall_in, Apparatus::Notify::Silently);
        chain.controller.rebuild();

        // One pump path and two arms, both starting at the crystal. The wall stays in the idler
        // path even when disabled.
        Flights flights(chain, {{laser, crystal}, {crystal, d1}, {crystal, wall, d2}});
        flights.mode.toggle();
        flights.run(20.0);
        // Switching the laser off stops new pairs, and the extra 3 s empty the air. Otherwise a
        // pair with just one photon landed would upset the equal counts below.
        laser->set_param(QStringLiteral("on"), false,
                         Apparatus::Notify::Silently); // let the photons in flight land
        chain.controller.rebuild();
        flights.run(3.0);
        ASSERT_TRUE(flights.mode.photons().empty());
        const PhotonTally& tally = flights.mode.tally();
        const int d1_clicks = flights.ended.value(QStringLiteral("D1"));
        ASSERT_GT(d1_clicks, 10);
        EXPECT_FALSE(flights.kinds.contains(Photon::Kind::Pump)); // a pump photon turns into a pair
        if (wall_in) {
            EXPECT_EQ(flights.ended.value(QStringLiteral("D2")), 0);
            // Each pair sends one photon to D1 and its partner to the wall, so the two counts
            // match exactly.
            EXPECT_EQ(flights.ended.value(QStringLiteral("WALL")), d1_clicks);
            EXPECT_EQ(tally.coinc, 0);
            EXPECT_TRUE(flights.mode.line().endsWith(QStringLiteral("   ·   both 0")));
        } else {
            EXPECT_EQ(flights.ended.value(QStringLiteral("D2")), d1_clicks);
            EXPECT_EQ(tally.coinc, d1_clicks);
        }
        EXPECT_TRUE(
            flights.mode.line().startsWith(QStringLiteral("photon mode: %1 pairs sent").arg(tally.sent)));
    }
}

TEST(PhotonMode, TheLineCountsOnePhotonOrPairInTheSingular) {
    for (bool pairs : {false, true}) {
        SCOPED_TRACE(pairs ? "pairs" : "single photons");
        lab_test::Chain chain;
        auto* laser = at(chain.add<Optics::Laser>(405.0, 45.0), -0.5);
        BeamPaths paths;
        if (pairs) {
            auto* crystal = at(chain.add<Optics::SPDCSource>(), 0.1);
            auto* d1 = at(chain.on_arm<Optics::Detector>("pol1", QStringLiteral("D1")), -0.5, 0.15);
            auto* d2 = at(chain.on_arm<Optics::Detector>("pol2", QStringLiteral("D2")), -0.5, -0.15);
            paths = {{laser, crystal}, {crystal, d1}, {crystal, d2}};
        } else {
            at(chain.add<Optics::Detector>(), 0.5);
        }
        chain.controller.rebuild();
        Flights flights(chain, paths);
        flights.mode.toggle();
        const QString one = pairs ? QStringLiteral("1 pair") : QStringLiteral("1 photon");
        const QString two = pairs ? QStringLiteral("2 pairs") : QStringLiteral("2 photons");
        const double interval = pairs ? PhotonMode::PAIR_INTERVAL : PhotonMode::SINGLE_INTERVAL;
        // Cuts the line at its first separator, since detector counts may follow the sent count.
        const auto sent = [&] { return flights.mode.line().section(QStringLiteral("   ·   "), 0, 0); };
        flights.mode.tick(0.01);
        ASSERT_EQ(flights.mode.tally().sent, 1);
        EXPECT_EQ(sent(), QStringLiteral("photon mode: %1 sent").arg(one));
        // One full interval after the first departure brings exactly one more, which switches the
        // wording to the plural.
        flights.mode.tick(interval);
        ASSERT_EQ(flights.mode.tally().sent, 2);
        EXPECT_EQ(sent(), QStringLiteral("photon mode: %1 sent").arg(two));
    }
}
