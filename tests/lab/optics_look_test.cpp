// What the kinds show: names, summaries, counting, and the model parts that follow parameters.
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
#include "render/label_node.h"
#include "render/scene.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using lab_test::TempModels;

// Returns a factory instead of an object, so a table can list kinds that cannot be copied and
// build each one when its case runs. The constructor arguments are captured by value and outlive
// the call. Kind has to be named, while Args are deduced.
template <class Kind, class... Args>
std::function<std::unique_ptr<Apparatus>()> make(std::function<void(Kind&)> set, Args... args) {
    return [=] {
        auto kind = std::make_unique<Kind>(args...);
        // An empty function, written {} in the tables, means that the object stays as constructed;
        // calling it would throw.
        if (set)
            set(*kind);
        return kind;
    };
}

struct SummaryCase {
    const char* what;
    std::function<std::unique_ptr<Apparatus>()> make;
    QString summary;
};

TEST(OpticsLook, SummariesFollowTheSettings) {
    using namespace Optics;
    // One setter below captures this string by reference, so it must live until the loop at the
    // end has built the cases.
    const QString A = QStringLiteral("angle");
    // The kinds treat fractions differently. Wavelength, focal length, slit width and phase are
    // cut toward zero: 808.9 becomes 808, and -12.7 becomes -12. Laser power and scan rate are
    // rounded: 1159.5 becomes 1160, and 12.5 becomes 13. Percentages keep at most one decimal and
    // drop a zero, so a value a hair below one half still reads 50 %. A half-wave plate at zero
    // shows 0.0°, whereas whole polarizer angles have no decimal.
    const std::vector<SummaryCase> cases = {
        {"laser", make<Laser>({}, 405.0, 45.0, QStringLiteral("LASER"), 1159.0),
         QStringLiteral("LASER · 405 nm · 1159 /s")},
        {"laser truncates nm and rounds power", make<Laser>({}, 808.9, 0.0, QStringLiteral("L"), 1159.5),
         QStringLiteral("L · 808 nm · 1160 /s")},
        {"laser shutter closed", make<Laser>([](Laser& l) { l.set_param(QStringLiteral("on"), false); }),
         QStringLiteral("LASER · shutter closed")},
        {"polarizer whole angle", make<Polarizer>({}, QStringLiteral("P1"), 45.0),
         QStringLiteral("P1 · 45°")},
        {"polarizer half angle", make<Polarizer>({}, QStringLiteral("P1"), 22.5),
         QStringLiteral("P1 · 22.5°")},
        {"polarizer negative", make<Polarizer>({}, QStringLiteral("P3"), -67.5),
         QStringLiteral("P3 · -67.5°")},
        {"polarizer almost whole", make<Polarizer>([&A](Polarizer& p) { p.set_param(A, 30.0000000001); }),
         QStringLiteral("P1 · 30°")},
        {"polarizer out",
         make<Polarizer>([](Polarizer& p) { p.set_param(QStringLiteral("enabled"), false); }),
         QStringLiteral("P1 · out")},
        {"half-wave plate", make<HalfWavePlate>({}), QStringLiteral("λ/2 · 22.5°")},
        {"half-wave plate at zero keeps a decimal", make<HalfWavePlate>({}, QStringLiteral("λ/2"), 0.0),
         QStringLiteral("λ/2 · 0.0°")},
        {"lens truncates", make<Lens>({}, QStringLiteral("L2"), 25.9), QStringLiteral("L2 · f = 25 mm")},
        {"detector at one half", make<Detector>([](Detector& d) { d.last_probability = 0.5; }),
         QStringLiteral("D1 · 50 %")},
        {"detector keeps the results' tenth", make<Detector>([](Detector& d) { d.last_probability = 0.125; }),
         QStringLiteral("D1 · 12.5 %")},
        {"detector at a third", make<Detector>([](Detector& d) { d.last_probability = 1.0 / 3.0; }),
         QStringLiteral("D1 · 33.3 %")},
        {"detector a hair below a half",
         make<Detector>([](Detector& d) { d.last_probability = 0.49999999999999994; }),
         QStringLiteral("D1 · 50 %")},
        {"slit mask", make<SlitMask>({}), QStringLiteral("SLIT · w 200 µm · d 400 µm · double")},
        {"slit mask covered", make<SlitMask>([](SlitMask& m) {
             m.set_param(QStringLiteral("mode"), QStringLiteral("B only"));
             m.set_param(QStringLiteral("width"), 123.9);
         }),
         QStringLiteral("SLIT · w 123 µm · d 400 µm · B only")},
        {"scanning detector", make<ScanningDetector>([](ScanningDetector& d) {
             d.set_param(QStringLiteral("position"), -1.234);
             d.last_rate = 12.5;
         }),
         QStringLiteral("D1 · -1.23 mm · 13 /s")},
        {"pair source truncates",
         make<SPDCSource>([](SPDCSource& s) { s.set_param(QStringLiteral("phase"), -12.7); }),
         QStringLiteral("BBO · φ = -12°")},
        {"berek", make<Berek>([](Berek& b) { b.set_param(QStringLiteral("retardance"), 92.5); }),
         QStringLiteral("Berek · δ = 92°")},
        {"wall out", make<Wall>({}), QStringLiteral("WALL · out")},
        {"wall in", make<Wall>([](Wall& w) { w.set_param(QStringLiteral("enabled"), true); }),
         QStringLiteral("WALL · in")},
        {"counter idle", make<CoincidenceCounter>({}), QStringLiteral("CC · idle")},
        {"counter with counts", make<CoincidenceCounter>([](CoincidenceCounter& c) {
             // The counts appear in the order given, on a line of their own under the label.
             c.set_counts(
                 {{QStringLiteral("D1"), 12}, {QStringLiteral("D2"), 9}, {QStringLiteral("D1·D2"), 4}});
         }),
         QStringLiteral("CC\nD1 12   D2 9   D1·D2 4")},
        {"cube", make<BeamSplitterCube>({}), QStringLiteral("BS")},
        {"mirror", make<Mirror>({}), QStringLiteral("M1")},
        {"dump", make<BeamDump>({}), QStringLiteral("BD")},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The object never enters a scene here, so a summary must not depend on a loaded model or
        // a billboard.
        EXPECT_EQ(c.make()->summary(), c.summary);
    }
}

// The wavelength is cut to whole nanometres in the name, but the model does not depend on it. For
// a polarizer the chosen model decides the wording and also how far it slides out.
TEST(OpticsLook, DisplayNamesFollowTheirArguments) {
    EXPECT_EQ(Optics::Laser(808.9).display_name, QStringLiteral("Diode laser (808 nm)"));
    EXPECT_EQ(Optics::Laser(808.9).model, QStringLiteral("laser_405"));
    const Optics::Polarizer mount(QStringLiteral("P2"));
    EXPECT_EQ(mount.display_name, QStringLiteral("Linear polarizer P2"));
    EXPECT_EQ(mount.out_offset, Optics::Polarizer::OUT_OFFSET);
    const Optics::Polarizer film(QStringLiteral("PA"), 0.0, {}, QStringLiteral("polarizer_film"));
    EXPECT_EQ(film.display_name, QStringLiteral("Polarizer film PA"));
    EXPECT_EQ(film.model, QStringLiteral("polarizer_film"));
    EXPECT_EQ(film.out_offset, Optics::Polarizer::FILM_OUT_OFFSET);
}

// The coincidence counter shows counts but is no detector itself, so it belongs to the others.
TEST(OpticsLook, OnlyTheTwoDetectorKindsCount) {
    EXPECT_TRUE(Optics::Detector().is_detector());
    EXPECT_TRUE(Optics::ScanningDetector().is_detector());
    const std::vector<std::shared_ptr<Apparatus>> others = {
        std::make_shared<Optics::Laser>(),
        std::make_shared<Optics::Polarizer>(),
        std::make_shared<Optics::HalfWavePlate>(),
        std::make_shared<Optics::Lens>(),
        std::make_shared<Optics::BeamSplitterCube>(),
        std::make_shared<Optics::SlitMask>(),
        std::make_shared<Optics::SPDCSource>(),
        std::make_shared<Optics::Berek>(),
        std::make_shared<Optics::Mirror>(),
        std::make_shared<Optics::BeamDump>(),
        std::make_shared<Optics::CoincidenceCounter>(),
        std::make_shared<Optics::Wall>(),
    };
    for (const auto& a : others)
        EXPECT_FALSE(a->is_detector()) << a->label.toStdString();
}

// The range given to the constructor fixes the limits at -2 and 2. Raising the parameter to 6
// later does not widen them, so 5 is held at 2 and -5 at -2.
TEST(OpticsLook, ScanPositionBoundsStayThoseOfTheConstruction) {
    Optics::ScanningDetector scanner(QStringLiteral("D1"), 2.0);
    EXPECT_EQ(scanner.param_real(QStringLiteral("range")), 2.0);
    scanner.set_param(QStringLiteral("range"), 6.0);
    scanner.set_param(QStringLiteral("position"), 5.0);
    EXPECT_EQ(scanner.param_real(QStringLiteral("position")), 2.0);
    scanner.set_param(QStringLiteral("position"), -5.0);
    EXPECT_EQ(scanner.param_real(QStringLiteral("position")), -2.0);
}

TEST(OpticsLook, CounterRefreshesItsLabelWithNewCounts) {
    SceneNode table;
    Optics::CoincidenceCounter counter;
    // The billboard is read after the counter has entered a scene. From then on set_counts() has
    // to renew the text by itself, and an empty list brings back the idle text.
    counter.enter_scene(table);
    counter.set_counts({{QStringLiteral("D1"), 3}});
    EXPECT_EQ(counter.billboard()->text(), QStringLiteral("CC\nD1 3"));
    counter.set_counts({});
    EXPECT_EQ(counter.billboard()->text(), QStringLiteral("CC · idle"));
}

// --- Models that follow parameters ---

float rotor_x(const Apparatus& a) { return a.model_root()->find(u"Rotor")->rotation().toEulerAngles().x(); }

TEST(OpticsLook, PolarizerTurnsItsRotorAndSlidesOutOfTheBeam) {
    TempModels models;
    // The model needs a part named Rotor, because rotor_x() uses the found node without a check.
    models.write("polarizer_rotation_mount", lab_test::model_with_part(QStringLiteral("Rotor")));
    models.write("polarizer_film", lab_test::model_with_part(QStringLiteral("Rotor")));
    SceneNode table;
    Optics::Polarizer mount(QStringLiteral("P1"), 30.0);
    Optics::Polarizer film(QStringLiteral("PA"), 0.0, {}, QStringLiteral("polarizer_film"));
    mount.enter_scene(table);
    film.enter_scene(table);
    // The rotor turns against the sign of the angle: 30° in the parameter is -30° about x.
    EXPECT_NEAR(rotor_x(mount), -30.0, 1e-3);
    // A silent change still has to move the model.
    mount.set_param(QStringLiteral("angle"), -60.0, Apparatus::Notify::Silently);
    EXPECT_NEAR(rotor_x(mount), 60.0, 1e-3);
    // Both variants are tried, since mount and film slide by different offsets.
    for (Optics::Polarizer* p : {&mount, &film}) {
        SCOPED_TRACE(p->label.toStdString());
        EXPECT_EQ(p->model_root()->position().z(), 0.0f);
        p->set_param(QStringLiteral("enabled"), false, Apparatus::Notify::Silently);
        EXPECT_FLOAT_EQ(p->model_root()->position().z(), float(p->out_offset));
        // A polarizer that is out stands beside the beam and is not hidden, so it can still be
        // clicked and put back.
        EXPECT_TRUE(p->model_root()->is_visible());
        // What can be clicked and what lights up go with the model.
        EXPECT_FLOAT_EQ(p->pick_body()->position().z(), float(p->out_offset));
        EXPECT_FLOAT_EQ(p->highlight()->position().z(), float(p->out_offset));
        p->set_param(QStringLiteral("enabled"), true, Apparatus::Notify::Silently);
        EXPECT_EQ(p->model_root()->position().z(), 0.0f);
        EXPECT_EQ(p->pick_body()->position().z(), 0.0f);
    }
}

// Sends real pick rays through the scene, so it covers the placement of the pick bodies together
// with the lookup from a hit node back to its apparatus.
TEST(OpticsLook, PickRayFindsTheModelWhereItWasSlid) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Apparatus>()> make;
        std::function<void(Apparatus&)> slide;
        float z; // where the model then stands, across the beam
    };
    // The wall needs no slide, as it starts out of the beam at 0.09. The scanner moves 0.04 scene
    // units per millimetre, so -3 mm puts it at -0.12.
    const Case cases[] = {
        {"polarizer out", make<Optics::Polarizer>({}),
         [](Apparatus& a) { a.set_param(QStringLiteral("enabled"), false); },
         float(Optics::Polarizer::OUT_OFFSET)},
        {"wall out", make<Optics::Wall>({}), [](Apparatus&) {}, 0.09f},
        {"scanner at -3 mm", make<Optics::ScanningDetector>({}),
         [](Apparatus& a) { a.set_param(QStringLiteral("position"), -3.0); }, -0.12f},
    };
    TempModels placeholders; // boxes of known size
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the apparatus and therefore destroyed after it, so the root node
        // outlives what was entered under it.
        Scene scene;
        std::unique_ptr<Apparatus> app = c.make();
        app->set_position({0.2f, 0.0f, 0.0f});
        app->enter_scene(scene.root());
        c.slide(*app);
        // An assertion, because the rays below are aimed at this place.
        ASSERT_FLOAT_EQ(app->model_root()->position().z(), c.z);
        // A ray straight down through the model finds it; one through the empty beam does not.
        const auto down = [&](float z) {
            // Starts one unit above the table at the x of the apparatus and looks for pick bodies
            // alone.
            return scene.pick(Ray{{0.2f, 1.0f, z}, {0.0f, -1.0f, 0.0f}}, Layer::PICK);
        };
        const auto hit = down(c.z);
        ASSERT_TRUE(hit);
        EXPECT_EQ(Apparatus::from_node(hit->node), app.get());
        // A pick body left behind in the beam would be hit here.
        EXPECT_FALSE(down(0.0f));
        app->set_selected(true);
        // Mapping the origin gives the centre of the highlight in the scene. It has to lie on the
        // centre of the pick box, which may itself be off the model's origin.
        const QVector3D lit = app->highlight()->world_transform().map(QVector3D());
        EXPECT_NEAR(lit.z(), c.z + app->pick_body()->pick_box()->center().z(), 1e-5);
    }
}

TEST(OpticsLook, HalfWavePlateTurnsItsRotor) {
    TempModels models;
    models.write("half_wave_plate", lab_test::model_with_part(QStringLiteral("Rotor")));
    SceneNode table;
    Optics::HalfWavePlate plate;
    plate.enter_scene(table);
    // The plate starts at 22.5° and, like the polarizer, turns its rotor by the negative angle.
    EXPECT_NEAR(rotor_x(plate), -22.5, 1e-3);
    plate.set_param(QStringLiteral("angle"), 10.0);
    EXPECT_NEAR(rotor_x(plate), -10.0, 1e-3);
}

TEST(OpticsLook, SlitMaskCoverFollowsTheOpenSlits) {
    TempModels models;
    models.write("double_slit_mask", lab_test::model_with_part(QStringLiteral("Cover")));
    SceneNode table;
    Optics::SlitMask mask;
    mask.enter_scene(table);
    // Looked up once and then kept, so the mode changes below must move this same node and not
    // load the model again.
    const SceneNode* cover = mask.model_root()->find(u"Cover");
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->is_visible());
    struct Case {
        const char* mode;
        bool shown;
        float z;
    };
    // With one slit open the cover shows, 0.0004 to one side or the other. With both open it is
    // hidden, and its position no longer matters.
    for (const Case& c :
         {Case{"A only", true, -0.0004f}, Case{"B only", true, 0.0004f}, Case{"double", false, 0.0f}}) {
        SCOPED_TRACE(c.mode);
        mask.set_param(QStringLiteral("mode"), QString::fromUtf8(c.mode));
        EXPECT_EQ(cover->is_visible(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(cover->position().z(), c.z);
        }
    }
}

TEST(OpticsLook, ScannerAndWallMoveTheirModel) {
    SceneNode table;
    Optics::ScanningDetector scanner;
    Optics::Wall wall;
    scanner.enter_scene(table);
    wall.enter_scene(table);
    scanner.set_param(QStringLiteral("position"), -3.0);
    // The factor is 0.04 per millimetre: -3 gives -0.12, and 1.5 gives 0.06.
    EXPECT_FLOAT_EQ(scanner.model_root()->position().z(), -0.12f);
    scanner.set_param(QStringLiteral("position"), 1.5);
    EXPECT_FLOAT_EQ(scanner.model_root()->position().z(), 0.06f);
    // A new wall is out of the beam; enabling it brings it to z = 0.
    EXPECT_FLOAT_EQ(wall.model_root()->position().z(), 0.09f);
    wall.set_param(QStringLiteral("enabled"), true);
    EXPECT_EQ(wall.model_root()->position().z(), 0.0f);
}

// The placeholder has neither a Rotor nor a Cover, so the rules for those parts must pass over it
// without failing. The parameters still take effect, which the labels show.
TEST(OpticsLook, PartRulesDoNothingOnThePlaceholder) {
    TempModels no_models;
    SceneNode table;
    Optics::Polarizer polarizer;
    Optics::SlitMask mask;
    polarizer.enter_scene(table);
    mask.enter_scene(table);
    polarizer.set_param(QStringLiteral("angle"), 45.0);
    mask.set_param(QStringLiteral("mode"), QStringLiteral("A only"));
    const SceneNode* placeholder = polarizer.model_root()->find(u"Placeholder");
    ASSERT_TRUE(placeholder);
    // The angle must not turn the whole placeholder in place of the absent rotor.
    EXPECT_EQ(placeholder->rotation(), QQuaternion());
    EXPECT_EQ(polarizer.billboard()->text(), QStringLiteral("P1 · 45°"));
    EXPECT_EQ(mask.billboard()->text(), QStringLiteral("SLIT · w 200 µm · d 400 µm · A only"));
}

// The yaw given to the constructor reaches the node at once, without a scene. Turning the x axis
// by 135° about y gives (cos 135°, 0, -sin 135°), so both checked parts are about -0.707.
TEST(OpticsLook, MirrorStartsAtItsConstructorYaw) {
    Optics::Mirror mirror(QStringLiteral("M2"), 135.0);
    EXPECT_EQ(mirror.yaw(), 135.0);
    const QVector3D x = mirror.node()->rotation().rotatedVector({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(x.x(), -std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(x.z(), -std::sqrt(0.5), 1e-6);
}

} // namespace
