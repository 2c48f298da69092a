/*
 * Checks the way from apparatus on the table to drawn beams. BeamRefresh::segments() turns a
 * chain's paths and stray beams into segments with two ends, an intensity and a wavelength;
 * BeamRenderer then gives a segment a narrow core and a wider halo, and stretches one pooled
 * cylinder between the ends for either. The renderer tests feed hand-written segments and need no
 * chain. The refresh tests place apparatus on a lab_test::Chain and call rebuild() on its
 * controller before they ask for segments.
 */
#include "lab/beam_renderer.h"

#include "lab/beam_renderer_refresh.h"
#include "lab/lab_fixtures.h"
#include "lab/optics/beam_dump.h"
#include "lab/optics/beam_splitter_cube.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/spdc_source.h"
#include "ui/theme/palette.h"

#include <gtest/gtest.h>

namespace {

constexpr double BEAM_HEIGHT = 0.1;

QColor color_of(const Palette::LightColor& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b)); }

// With the defaults there are no stray beams, and the empty `beyond` leaves the segments undimmed.
std::vector<BeamSegment> refresh(const lab_test::Chain& chain, const BeamPaths& paths,
                                 const QList<StrayBeam>& strays = {},
                                 std::function<bool(const Apparatus*)> beyond = {}) {
    return BeamRefresh::segments(chain.controller, paths, strays, beyond, BEAM_HEIGHT);
}

// Places the apparatus on the table plane, y = 0, and hands the same pointer back, so that placing
// can wrap the call that creates it. The beam's height is added later, by segments().
template <class T>
T* at(T* app, double x, double z = 0.0) {
    app->set_position(QVector3D(float(x), 0.0f, float(z)));
    return app;
}

// Counts shown nodes instead of taking pool_size(), because the pool keeps its nodes when fewer
// segments arrive.
int visible(const BeamRenderer& beams) {
    int n = 0;
    for (const SceneNode* c : beams.pool())
        n += c->is_visible() ? 1 : 0;
    return n;
}

} // namespace

// Intensity is capped at 1 before it sets the opacities. The two wavelengths outside the visible
// range, 808 and 300 nm, get a fixed dark red at 0.6 of their intensity, so the beam still shows.
TEST(BeamRenderer, LooksFollowIntensityAndWavelength) {
    struct Case {
        double intensity;
        double nm;
        QColor halo;
        double shown; // the intensity the opacities are made from
    };
    const QColor dark_red = QColor::fromRgbF(0.55f, 0.08f, 0.10f);
    const Case cases[] = {
        {1.0, 405.0, color_of(Palette::wavelength_to_color(405.0)), 1.0},
        {0.5, 633.0, color_of(Palette::wavelength_to_color(633.0)), 0.5},
        {1.7, 405.0, color_of(Palette::wavelength_to_color(405.0)), 1.0}, // clamped
        {1.0, 808.0, dark_red, 0.6},
        {0.5, 300.0, dark_red, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.intensity << " at " << c.nm << " nm");
        const auto looks = BeamRenderer::looks({{}, {}, c.intensity, c.nm});
        ASSERT_TRUE(looks);
        const auto& [core, halo] = *looks;
        EXPECT_FLOAT_EQ(core.radius, 0.0016f);
        EXPECT_FLOAT_EQ(halo.radius, 0.006f);
        // For 808 nm at full intensity the core gets 0.04 + 0.9 × 0.6 = 0.58 and the halo 0.02 +
        // 0.4 × 0.6 = 0.26. The constant terms keep a faint beam from fading out entirely.
        EXPECT_NEAR(core.opacity, 0.04 + 0.9 * c.shown, 1e-12);
        EXPECT_NEAR(halo.opacity, 0.02 + 0.4 * c.shown, 1e-12);
        EXPECT_NEAR(halo.color.redF(), c.halo.redF(), 1e-3);
        EXPECT_NEAR(halo.color.greenF(), c.halo.greenF(), 1e-3);
        EXPECT_NEAR(halo.color.blueF(), c.halo.blueF(), 1e-3);
        // The core is the colour lightened 45 % of the way to white.
        EXPECT_NEAR(core.color.redF(), c.halo.redF() + (1.0 - c.halo.redF()) * 0.45, 2e-3);
        // For the dark red the blue channel goes from 0.10 to 0.10 + 0.90 × 0.45 = 0.505. The
        // tolerance is wider than for the halo because both colours compared here have been
        // rounded by QColor.
        EXPECT_NEAR(core.color.blueF(), c.halo.blueF() + (1.0 - c.halo.blueF()) * 0.45, 2e-3);
    }
    // Zero or negative intensity gives no looks at all, not looks of zero opacity; otherwise the
    // constant terms would still draw a faint beam.
    EXPECT_FALSE(BeamRenderer::looks({{}, {}, 0.0, 405.0}));
    EXPECT_FALSE(BeamRenderer::looks({{}, {}, -0.3, 405.0}));
}

TEST(BeamRenderer, CylinderRunsFromPointToPoint) {
    SceneNode cylinder;
    cylinder.set_material(std::make_shared<Material>());
    const BeamLook look{0.006f, Qt::red, 0.5};
    const QVector3D a(0.0f, 0.1f, 0.0f);
    // The four ends lie 0.5 from `a`: slanted, straight up, straight down and along -x. Up and
    // down matter most, since there the beam is parallel to the cylinder's own axis and a cross
    // product gives no axis to turn about.
    for (const QVector3D& b : {QVector3D(0.3f, 0.1f, 0.4f), QVector3D(0.0f, 0.6f, 0.0f),
                               QVector3D(0.0f, -0.4f, 0.0f), QVector3D(-0.5f, 0.1f, 0.0f)}) {
        SCOPED_TRACE(testing::Message() << b.x() << "," << b.y() << "," << b.z());
        BeamRenderer::place_cylinder(cylinder, a, b, look);
        ASSERT_TRUE(cylinder.is_visible());
        // The unit cylinder's ends, y = ±0.5, land on the two points.
        const QMatrix4x4 m = cylinder.local_transform();
        EXPECT_LT((m.map(QVector3D(0.0f, -0.5f, 0.0f)) - a).length(), 1e-5f);
        EXPECT_LT((m.map(QVector3D(0.0f, 0.5f, 0.0f)) - b).length(), 1e-5f);
        EXPECT_FLOAT_EQ(cylinder.scale().x(), 0.006f);
        EXPECT_NEAR(cylinder.material()->albedo.alphaF(), 0.5, 1e-2);
    }
    // The loop left the node visible, so place_cylinder() has to hide it itself. Ends only 0.00005
    // apart are too close to draw, and below, an opacity of 0.002 is too faint.
    BeamRenderer::place_cylinder(cylinder, a, a + QVector3D(0.00005f, 0.0f, 0.0f), look);
    EXPECT_FALSE(cylinder.is_visible());
    BeamRenderer::place_cylinder(cylinder, a, QVector3D(1.0f, 0.1f, 0.0f), {0.006f, Qt::red, 0.002});
    EXPECT_FALSE(cylinder.is_visible());
}

TEST(BeamRenderer, PoolGrowsAndHidesWhatARefreshDoesNotUse) {
    BeamRenderer beams;
    EXPECT_EQ(beams.name(), QStringLiteral("Beams"));
    const QVector3D a(0.0f, 0.1f, 0.0f), b(0.5f, 0.1f, 0.0f);
    // The pool holds two cylinders for each segment handed in, the dark one included: 3 × 2 = 6.
    beams.set_segments({{a, b, 1.0, 405.0}, {b, a, 0.0, 405.0}, {a, b, 0.5, 405.0}});
    EXPECT_EQ(beams.pool_size(), 6);
    EXPECT_EQ(visible(beams), 4); // the dark segment takes no cylinders
    for (const SceneNode* c : beams.pool()) {
        EXPECT_EQ(c->material()->blend, BlendMode::Additive);
        EXPECT_TRUE(c->material()->unshaded && c->material()->double_sided);
        EXPECT_FALSE(c->material()->cast_shadow);
    }
    // Core and halo differ in colour and opacity, and both are written to the material. With a
    // shared material the look placed last would win for both.
    EXPECT_NE(beams.pool()[0]->material(), beams.pool()[1]->material());

    beams.set_segments({{a, b, 1.0, 405.0}});
    EXPECT_EQ(beams.pool_size(), 6);
    EXPECT_EQ(visible(beams), 2);
    beams.set_segments({{a, a, 1.0, 405.0}}); // two apparatus at one spot: nothing to see
    EXPECT_EQ(visible(beams), 0);
}

// A segment carries the light that leaves the apparatus at its start. Light at 45° passes P1 at 0°
// with cos² 45° = 0.5, and P3 at 90° then stops the rest, so the three segments read 1, 0.5 and 0.
TEST(BeamRefresh, BeamsDimBehindPolarizersAndVanishBehindCrossedOnes) {
    lab_test::Chain chain;
    at(chain.add<Optics::Laser>(405.0, 45.0), -0.5);
    at(chain.add<Optics::Polarizer>(QStringLiteral("P1"), 0.0), -0.1);
    auto* p3 = at(chain.add<Optics::Polarizer>(QStringLiteral("P3"), 90.0), 0.2);
    auto* d1 = at(chain.add<Optics::Detector>(), 0.5);
    chain.controller.rebuild();

    const auto segments = refresh(chain, {chain.controller.components()});
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_DOUBLE_EQ(segments[0].intensity, 1.0);
    EXPECT_NEAR(segments[1].intensity, 0.5, 1e-12);
    EXPECT_NEAR(segments[2].intensity, 0.0, 1e-12);
    EXPECT_EQ(segments[0].from, QVector3D(-0.5f, 0.1f, 0.0f));
    EXPECT_EQ(segments[2].to, QVector3D(0.5f, 0.1f, 0.0f));
    EXPECT_DOUBLE_EQ(segments[1].wavelength, 405.0);

    // Followed up to P1: the segments that end beyond it are dimmed to 8 %.
    const auto dimmed = refresh(chain, {chain.controller.components()}, {},
                                [&](const Apparatus* app) { return app == p3 || app == d1; });
    // This segment ends at P1, for which the predicate is false, so it keeps its intensity. The
    // next one ends at P3 and drops to 0.5 × 0.08 = 0.04.
    EXPECT_DOUBLE_EQ(dimmed[0].intensity, 1.0);
    EXPECT_NEAR(dimmed[1].intensity, 0.5 * 0.08, 1e-12);
}

TEST(BeamRefresh, StrayBeamsCarryWhatIsBlockedOrAFixedShare) {
    lab_test::Chain chain;
    auto* laser = at(chain.add<Optics::Laser>(405.0, 45.0), -0.5);
    auto* cube = at(chain.add<Optics::BeamSplitterCube>(), -0.4);
    auto* p1 = at(chain.add<Optics::Polarizer>(QStringLiteral("P1"), 0.0), 0.0);
    // The dump is not added to the chain, so it makes no path segment; the stray beams only need
    // it as an end point.
    Optics::BeamDump dump;
    at(&dump, -0.4, 0.1);
    chain.controller.rebuild();

    // A "blocked" stray carries what its source apparatus takes out of the beam and ignores the
    // 0.85; a "fixed" one carries the 0.85 itself.
    const QList<StrayBeam> strays = {{cube, &dump, 405.0, QStringLiteral("blocked"), 0.85},
                                     {laser, &dump, 808.0, QStringLiteral("blocked"), 0.85},
                                     {p1, &dump, 405.0, QStringLiteral("fixed"), 0.85}};
    const auto beyond_everything = [](const Apparatus*) { return true; };
    auto segments = refresh(chain, {chain.controller.components()}, strays, beyond_everything);
    // Laser to cube and cube to P1 come first, then the three strays in list order, so the strays
    // start at index 2.
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_NEAR(segments[2].intensity, 0.5, 1e-12);  // diagonal light: half into the dump
    EXPECT_NEAR(segments[3].intensity, 0.0, 1e-12);  // the laser removes nothing
    EXPECT_NEAR(segments[4].intensity, 0.85, 1e-12); // not dimmed by the focus
    EXPECT_DOUBLE_EQ(segments[3].wavelength, 808.0);
    EXPECT_EQ(segments[2].to, QVector3D(-0.4f, 0.1f, 0.1f));

    // With the laser off even the fixed share must go dark. The parameter is set silently, and the
    // test rebuilds by hand before refreshing.
    laser->set_param(QStringLiteral("on"), false, Apparatus::Notify::Silently);
    chain.controller.rebuild();
    segments = refresh(chain, {chain.controller.components()}, strays);
    for (const BeamSegment& s : segments)
        EXPECT_DOUBLE_EQ(s.intensity, 0.0);
}

TEST(BeamRefresh, ArmsAfterThePairSourceAreDrawnAt810nm) {
    lab_test::Chain chain;
    auto* laser = at(chain.add<Optics::Laser>(405.0, 45.0), -0.5);
    auto* crystal = at(chain.add<Optics::SPDCSource>(), 0.1);
    auto* p1 = at(chain.on_arm<Optics::Polarizer>("pol1", QStringLiteral("P1"), 0.0), -0.2, 0.1);
    auto* d1 = at(chain.on_arm<Optics::Detector>("pol1", QStringLiteral("D1")), -0.5, 0.15);
    auto* d2 = at(chain.on_arm<Optics::Detector>("pol2", QStringLiteral("D2")), -0.5, -0.15);
    chain.controller.rebuild();

    // The crystal ends the first path and starts the other two, which gives 1 + 2 + 1 = 4
    // segments. Those starting at the crystal or later change to 810 nm, twice the pump's
    // wavelength, as each pump photon's energy is split in two.
    const BeamPaths paths = {{laser, crystal}, {crystal, p1, d1}, {crystal, d2}};
    const auto segments = refresh(chain, paths);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_DOUBLE_EQ(segments[0].wavelength, 405.0);
    for (size_t i = 1; i < segments.size(); ++i)
        EXPECT_DOUBLE_EQ(segments[i].wavelength, 810.0);
    EXPECT_NEAR(segments[2].intensity, 0.5, 1e-12); // the signal behind P1 at 0°
}
