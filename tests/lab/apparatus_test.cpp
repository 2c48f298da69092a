/*
 * Checks how an Apparatus stores, refreshes and announces its parameters, and what it builds and
 * keeps up to date once it enters a scene. Most tests drive a Probe, which writes refreshes and
 * announcements into one list, so their order can be compared. The parameter tests use it without
 * a scene; many scene tests get it through Placed, which sets it up first and enters it into a
 * table node last. Tests that need a model file write one through TempModels before the apparatus
 * enters. The last test covers how LabContext merges overrides.
 */
#include "lab/apparatus.h"
#include "support/warning_capture.h"

#include "lab/lab_fixtures.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/scanning_detector.h"
#include "lab/optics/spdc_source.h"

#include "render/label_node.h"
#include "render/model_library.h"
#include "render/scene.h"
#include "ui/theme/palette.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using lab_test::cube;
using lab_test::glb_of;
using lab_test::TempModels;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Records the order of refreshes and announcements, and the value seen at each refresh.
class Probe final : public Apparatus {
public:
    Probe() {
        // Tests rely on both texts: the summary puts "PR" on the billboard, and the
        // unknown-parameter warning begins with "Probe unit".
        label = QStringLiteral("PR");
        display_name = QStringLiteral("Probe unit");
        // Sender and receiver live in one thread, so the slot runs inside set_param and the line
        // lands in the log at the moment of the signal.
        connect(this, &Apparatus::param_changed, this, [this](const QString& name, const QVariant& v) {
            events << QStringLiteral("announce %1=%2").arg(name, v.toString());
        });
    }
    // The base version runs first, so the log line is added to a normal refresh and does not
    // replace it. Reading x here shows whether the new value was already stored when the refresh
    // came.
    void refresh_visual() override {
        Apparatus::refresh_visual();
        events << QStringLiteral("refresh x=%1").arg(get_param(QStringLiteral("x")).toString());
    }
    QString summary() const override {
        return QStringLiteral("%1 · %2").arg(label, get_param(QStringLiteral("x")).toString());
    }
    // One list for both kinds of event; two separate lists would lose which came first.
    QStringList events;
};

// Coordinates are single precision and sums such as 0.1 + 0.0254 are not exact, so each component
// may differ by 1e-5.
void expect_vec_near(const QVector3D& actual, const QVector3D& expected) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "component " << i;
}

// --- Parameters ---

struct SetCase {
    // Names the case in the failure output, since all cases share the same expectations.
    const char* what;
    ParamSpec spec;
    QVariant input;
    QVariant stored; // what get_param gives afterwards
    // Also fixes the number of logged events: two for a change, none for a value that was refused
    // or already held.
    bool announced;
};

// The input is converted to the parameter's type and clamped, then compared with the value held;
// only a difference counts as a change. Input that gives no number leaves the old value.
TEST(ApparatusParams, SetParamConvertsClampsOrKeepsTheOldValue) {
    // No type is given and the parameter then holds a real: the int 12 is stored as 12.0.
    const ParamSpec bounded{.value = 0.0, .min = -90.0, .max = 90.0};
    const ParamSpec open_float{.value = 1.0};
    // Without bounds of its own an int is still held to the 32-bit range: 3e9 is stored as
    // 2147483647.
    const ParamSpec open_int{.type = ParamType::Int, .value = 5};
    const ParamSpec small_int{.type = ParamType::Int, .value = 5, .min = 0.0, .max = 10.0};
    // Bool parameters are not converted: the text "yes" stays a text.
    const ParamSpec flag{.type = ParamType::Bool, .value = true};
    // The options do not restrict set_param: "zzz" is in neither option and is stored all the
    // same.
    const ParamSpec mode{.type = ParamType::Enum,
                         .value = QStringLiteral("a"),
                         .options = {QStringLiteral("a"), QStringLiteral("b")}};
    // Comparison comes after conversion: 5.9 truncates to the 5 already held, and 95 clamps to the
    // 90 already held, so neither is announced. The lowest int is written as -2147483647 - 1
    // because the literal 2147483648 does not fit an int; its negation would have a wider type and
    // fail the type check.
    const std::vector<SetCase> cases = {
        {"float inside bounds", bounded, 45.0, 45.0, true},
        {"float above max", bounded, 120.0, 90.0, true},
        {"float below min", bounded, -1e9, -90.0, true},
        {"float from an int", bounded, 12, 12.0, true},
        {"float from numeric text", bounded, QStringLiteral("30.5"), 30.5, true},
        {"float from text that is no number", bounded, QStringLiteral("abc"), 0.0, false},
        {"float NaN", bounded, NaN, 0.0, false},
        {"float from nothing", bounded, QVariant(), 0.0, false},
        {"float from a list", bounded, QVariantList{1.0}, 0.0, false},
        {"unbounded float keeps any real", open_float, 1e300, 1e300, true},
        {"unbounded float keeps -inf", open_float, -INF, -INF, true},
        {"clamped to the bound it already holds", ParamSpec{.value = 90.0, .max = 90.0}, 95.0, 90.0, false},
        {"int truncates toward zero", open_int, 2.7, 2, true},
        {"negative int truncates toward zero", open_int, -2.7, -2, true},
        {"int above the 32-bit range", open_int, 3e9, 2147483647, true},
        {"int below the 32-bit range", open_int, -3e9, -2147483647 - 1, true},
        {"int +inf", open_int, INF, 2147483647, true},
        {"int NaN", open_int, NaN, 5, false},
        {"int from numeric text", open_int, QStringLiteral("12"), 12, true},
        {"int clamped to its bounds", small_int, 11.9, 10, true},
        {"int equal after truncation", open_int, 5.9, 5, false},
        {"bool stored unchanged", flag, false, false, true},
        {"bool takes any value unchecked", flag, QStringLiteral("yes"), QStringLiteral("yes"), true},
        {"bool equal to itself", flag, true, true, false},
        {"enum outside the options is stored", mode, QStringLiteral("zzz"), QStringLiteral("zzz"), true},
        {"enum equal to itself", mode, QStringLiteral("a"), QStringLiteral("a"), false},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new probe for each case, since the stored value and the event list would carry over.
        Probe probe;
        probe.add_param(QStringLiteral("x"), c.spec);
        QSignalSpy spy(&probe, &Apparatus::param_changed);
        probe.set_param(QStringLiteral("x"), c.input);
        const QVariant got = probe.get_param(QStringLiteral("x"));
        // QVariant compares numbers across types, so an int 2 equals a double 2.0; the stored type
        // needs its own check.
        EXPECT_EQ(got.metaType(), c.stored.metaType()) << got.metaType().name();
        EXPECT_EQ(got, c.stored) << got.toString().toStdString();
        EXPECT_EQ(spy.count(), c.announced ? 1 : 0);
        // The total also shows that add_param logs nothing, since the parameter was added after
        // the log was connected.
        EXPECT_EQ(probe.events.size(), c.announced ? 2 : 0); // a refresh comes with every change
    }
}

TEST(ApparatusParams, ChangeIsStoredThenRefreshedThenAnnounced) {
    Probe probe;
    probe.add_param(QStringLiteral("x"), {.value = 1.0});
    probe.set_param(QStringLiteral("x"), 2.5);
    // A refresh before storing would log x=1, and an announcement before the refresh would swap
    // the two lines.
    EXPECT_EQ(probe.events, QStringList({QStringLiteral("refresh x=2.5"), QStringLiteral("announce x=2.5")}));
}

TEST(ApparatusParams, SilentChangeRefreshesWithoutAnnouncing) {
    Probe probe;
    probe.add_param(QStringLiteral("x"), {.value = 1.0});
    QSignalSpy spy(&probe, &Apparatus::param_changed);
    // Silently drops the signal only; the refresh still runs, so what is shown follows the value.
    probe.set_param(QStringLiteral("x"), 3.0, Apparatus::Notify::Silently);
    EXPECT_EQ(probe.get_param(QStringLiteral("x")), QVariant(3.0));
    EXPECT_EQ(probe.events, QStringList{QStringLiteral("refresh x=3")});
    EXPECT_EQ(spy.count(), 0);
}

TEST(ApparatusParams, UnknownNameWarnsAndChangesNothing) {
    Probe probe;
    probe.add_param(QStringLiteral("x"), {.value = 1.0});
    QSignalSpy spy(&probe, &Apparatus::param_changed);
    WarningCapture warnings;
    probe.set_param(QStringLiteral("angle"), 3.0);
    // Comparing the whole list demands exactly one warning, which uses the display name and not
    // the short label.
    EXPECT_EQ(WarningCapture::lines(), QStringList{QStringLiteral("Probe unit has no param angle")});
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(probe.events.isEmpty());
    // The failed set must not create the parameter as a side effect.
    EXPECT_FALSE(probe.get_param(QStringLiteral("angle")).isValid());
}

TEST(ApparatusParams, MissingParamsAndValuesReadAsNothing) {
    Probe probe;
    // A declared parameter with no value reads just like an undeclared one: the typed getters give
    // 0.0, false or an empty text for both.
    probe.add_param(QStringLiteral("empty"), {.type = ParamType::Bool});
    for (const QString& name : {QStringLiteral("empty"), QStringLiteral("absent")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(probe.get_param(name).isValid());
        EXPECT_EQ(probe.param_real(name), 0.0);
        EXPECT_FALSE(probe.param_bool(name));
        EXPECT_TRUE(probe.param_text(name).isEmpty());
    }
}

TEST(ApparatusParams, AddParamKeepsOrderAndReplacesInPlace) {
    Probe probe;
    probe.add_param(QStringLiteral("b"), {.value = 1.0});
    probe.add_param(QStringLiteral("a"), {.value = 2.0});
    // The pointer must stay valid across the replacement and the forty additions below; storage
    // that moves its entries when it grows would break this.
    const ParamSpec* held = probe.param_spec(QStringLiteral("b")); // as the inspector keeps it
    probe.add_param(QStringLiteral("b"), {.value = 3.0, .label = QStringLiteral("Bee")});
    for (int i = 0; i < 40; ++i)
        probe.add_param(QStringLiteral("later%1").arg(i), {.value = double(i)});
    // An assertion that stops the test, because the next line reads through the held pointer.
    ASSERT_EQ(held, probe.param_spec(QStringLiteral("b")));
    EXPECT_EQ(held->value, QVariant(3.0));
    // The replaced "b" keeps its first place, and "a" stays second: the order is that of the first
    // addition, not alphabetical.
    EXPECT_EQ(probe.params()[0].name, QStringLiteral("b"));
    EXPECT_EQ(probe.params()[1].name, QStringLiteral("a"));
    EXPECT_EQ(probe.params().back().name, QStringLiteral("later39"));
}

TEST(ParamSpecDefaults, CaptionSliderAndStepFallBack) {
    const ParamSpec floaty{};
    const ParamSpec inty{.type = ParamType::Int};
    const ParamSpec full{.label = QStringLiteral("Axis angle"), .min = -90.0, .max = 90.0, .step = 0.5};
    // The parameter's own name is the caption when the spec has no label.
    EXPECT_EQ(floaty.caption(QStringLiteral("angle")), QStringLiteral("angle"));
    EXPECT_EQ(full.caption(QStringLiteral("angle")), QStringLiteral("Axis angle"));
    // The fallback range 0 to 1 is for the slider only; a stored value without bounds is not
    // limited by it, as the 1e300 case above shows.
    EXPECT_EQ(floaty.slider_min(), 0.0);
    EXPECT_EQ(floaty.slider_max(), 1.0);
    EXPECT_EQ(floaty.slider_step(), 0.01);
    // The fallback step depends on the type: 1 for an int, 0.01 for a real.
    EXPECT_EQ(inty.slider_step(), 1.0);
    EXPECT_EQ(full.slider_min(), -90.0);
    EXPECT_EQ(full.slider_max(), 90.0);
    EXPECT_EQ(full.slider_step(), 0.5);
}

// --- Scene set-up ---

struct Placed {
    // Declared before the probe, so it is destroyed after it.
    SceneNode table{QStringLiteral("Apparatus")};
    Probe probe;
    explicit Placed(const QString& model = {}, double beam_height = 0.1) {
        // Model, beam height and parameter are set before enter_scene, because the set-up runs
        // once and builds from what it finds then.
        probe.model = model;
        probe.beam_height = beam_height;
        probe.add_param(QStringLiteral("x"), {.value = 1.0});
        probe.enter_scene(table);
    }
};

TEST(ApparatusScene, PlaceholderHasItsDimensionsAndMetal) {
    Placed placed;
    SceneNode* optic = placed.probe.model_root()->find(u"Optic");
    SceneNode* post = placed.probe.model_root()->find(u"Post");
    ASSERT_TRUE(optic && post);
    // The bounds are in the part's own coordinates; its local transform brings them into those of
    // its parent, where heights can be compared.
    const Aabb disc = optic->subtree_bounds()->transformed(optic->local_transform());
    expect_vec_near(disc.size(), {0.006f, 2 * 0.0254f, 2 * 0.0254f}); // its axis along x
    expect_vec_near(disc.center(), {0.0f, 0.1f, 0.0f});
    const Aabb rod = post->subtree_bounds()->transformed(post->local_transform());
    // The rod runs from 0.022 up to 0.097, ending 0.003 below the beam height of 0.1.
    EXPECT_NEAR(rod.min.y(), 0.022, 1e-6);
    EXPECT_NEAR(rod.max.y(), 0.1 - 0.003, 1e-6);
    EXPECT_NEAR(rod.size().x(), 0.012, 1e-6);
    for (const SceneNode* part : {optic, post}) {
        const Material& m = *part->material();
        EXPECT_EQ(m.albedo, QColor::fromRgbF(0.12f, 0.12f, 0.16f));
        EXPECT_FLOAT_EQ(m.metallic, 0.8f);
        EXPECT_FLOAT_EQ(m.roughness, 0.4f);
    }
    // Both parts point to the same material object, not to two equal ones.
    EXPECT_EQ(optic->material(), post->material());
}

struct PickCase {
    const char* what;
    // An empty function writes nothing, so the model asked for does not exist; the loop tests it
    // before calling.
    std::function<void(const TempModels&)> write; // the model file, if any
    QVector3D size;
    QVector3D center;
};

// A side shorter than 0.03 grows to 0.03 about its centre; longer sides stay. For the placeholder,
// x is 0.012 (the post) and becomes 0.03, y is 0.1254 - 0.022 = 0.1034 and z is the disc's 0.0508.
TEST(ApparatusScene, PickBoxCoversTheModelWithSidesOfAtLeastThreeCentimetres) {
    const float bh = 0.1f;
    const float post_bottom = 0.022f, disc_top = bh + 0.0254f;
    const std::vector<PickCase> cases = {
        {"placeholder (no file)",
         nullptr,
         {0.03f, disc_top - post_bottom, 0.0508f},
         {0.0f, (disc_top + post_bottom) / 2, 0.0f}},
        {"broken file",
         [](const TempModels& m) { m.write("part", "glTF garbage"); },
         {0.03f, disc_top - post_bottom, 0.0508f},
         {0.0f, (disc_top + post_bottom) / 2, 0.0f}},
        // Nothing to see would leave nothing to pick: the placeholder stands in.
        {"model without meshes",
         [](const TempModels& m) {
             m.write("part", lab_test::glb_of_json(R"({"asset": {"version": "2.0"}, "scene": 0,
                 "scenes": [{"nodes": [0]}], "nodes": [{"name": "Empty", "children": [1]},
                 {"name": "Inner", "translation": [0.5, 0, 0]}]})"));
         },
         {0.03f, disc_top - post_bottom, 0.0508f},
         {0.0f, (disc_top + post_bottom) / 2, 0.0f}},
        {"tiny model",
         [](const TempModels& m) {
             // A cube of side 0.01 becomes a box of side 0.03, still centred on the bead and not
             // on the origin.
             m.write("part", glb_of(cube(QStringLiteral("Bead"), 0.01f, {0.1f, 0.05f, 0.0f})));
         },
         {0.03f, 0.03f, 0.03f},
         {0.1f, 0.05f, 0.0f}},
        {"large model, nested and moved",
         [](const TempModels& m) {
             // Base spans y from 0 to 0.1. Top sits at 0.05 + 0.1 = 0.15, as a child adds to its
             // parent's position, and spans 0.14 to 0.16. Together they give height 0.16 and
             // centre 0.08.
             auto outer = cube(QStringLiteral("Base"), 0.1f, {0.0f, 0.05f, 0.0f});
             outer->add_child(cube(QStringLiteral("Top"), 0.02f, {0.0f, 0.1f, 0.0f}));
             m.write("part", glb_of(std::move(outer)));
         },
         {0.1f, 0.16f, 0.1f},
         {0.0f, 0.08f, 0.0f}},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // New files for each case, because every case asks for the same name, "part".
        TempModels models;
        if (c.write)
            c.write(models);
        Placed placed(QStringLiteral("part"), bh);
        ASSERT_TRUE(placed.probe.pick_body());
        const Aabb box = *placed.probe.pick_body()->pick_box();
        expect_vec_near(box.size(), c.size);
        expect_vec_near(box.center(), c.center);
        // The body is on the picking layer alone and has no mesh, so it can be hit but adds
        // nothing to the picture.
        EXPECT_EQ(placed.probe.pick_body()->layers(), Layer::PICK);
        EXPECT_EQ(placed.probe.pick_body()->mesh(), nullptr);
    }
}

// The placeholder keeps the apparatus visible and pickable; the log names the file that failed.
TEST(ApparatusScene, MissingOrBrokenModelGivesThePlaceholderAndAWarning) {
    TempModels models;
    models.write("broken", "not a model at all");
    // The name "../escape" must end like an absent file: placeholder shown, and a warning that
    // contains escape.glb.
    const struct {
        QString name;
        QString warned; // empty: no model was asked for, nothing to report
    } cases[] = {{QString(), QString()},
                 {QStringLiteral("absent"), QStringLiteral("absent.glb")},
                 {QStringLiteral("broken"), QStringLiteral("broken.glb")},
                 {QStringLiteral("../escape"), QStringLiteral("escape.glb")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        WarningCapture warnings;
        Placed placed(c.name);
        EXPECT_NE(placed.probe.model_root()->find(u"Placeholder"), nullptr);
        // Joined into one text because only the file name matters here, not the number of warnings
        // or their wording.
        const QString log = WarningCapture::lines().join(',');
        if (c.warned.isEmpty())
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        else
            EXPECT_TRUE(log.contains(c.warned)) << log.toStdString();
    }
}

TEST(ApparatusScene, LoadedModelReplacesThePlaceholder) {
    TempModels models;
    models.write("mount", lab_test::model_with_part(QStringLiteral("Rotor")));
    Placed placed(QStringLiteral("mount"));
    EXPECT_EQ(placed.probe.model_root()->find(u"Placeholder"), nullptr);
    EXPECT_NE(placed.probe.model_root()->find(u"Rotor"), nullptr);
    // The beam height is 0.1, yet the model root stays at the origin: a loaded model is not lifted
    // to the beam.
    EXPECT_EQ(placed.probe.model_root()->position(), QVector3D());
}

TEST(ApparatusScene, ApparatusPlacedFromOneLibraryShareMeshesButNotNodes) {
    TempModels models;
    models.write("mount", lab_test::model_with_part(QStringLiteral("Rotor")));
    ModelLibrary library;
    SceneNode table;
    Probe first, second;
    first.model = second.model = QStringLiteral("mount");
    // Both must be given the same library; the sharing checked below comes through it.
    first.enter_scene(table, &library);
    second.enter_scene(table, &library);
    const SceneNode* a = first.model_root()->find(u"Rotor");
    const SceneNode* b = second.model_root()->find(u"Rotor");
    ASSERT_TRUE(a && b);
    // Separate nodes let each apparatus move its parts alone, while the mesh exists once for both.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->mesh(), b->mesh());
}

TEST(ApparatusScene, HighlightIsAGrownPinkGhostOfThePickBox) {
    Placed placed;
    const Aabb pick = *placed.probe.pick_body()->pick_box();
    SceneNode* highlight = placed.probe.highlight();
    ASSERT_TRUE(highlight);
    const Aabb shape = highlight->mesh()->bounds();
    // Grown by 8 percent and then by a fixed 0.01: the pick box side of 0.03 gives 0.0324 + 0.01 =
    // 0.0424.
    expect_vec_near(shape.size(), pick.size() * 1.08f + QVector3D(0.01f, 0.01f, 0.01f));
    expect_vec_near(highlight->position(), pick.center());
    const Material& m = *highlight->material();
    EXPECT_TRUE(m.unshaded);
    EXPECT_EQ(m.blend, BlendMode::Alpha);
    EXPECT_TRUE(m.double_sided);
    // rgb() leaves the alpha out, so the colour is compared here and the transparency on the next
    // line.
    EXPECT_EQ(m.albedo.rgb(), Palette::PINK.rgb());
    EXPECT_NEAR(m.albedo.alphaF(), 0.18, 0.005);
    EXPECT_FALSE(highlight->is_visible());
}

TEST(ApparatusScene, BillboardLabelShowsTheSummaryAboveTheBeam) {
    Placed placed({}, 0.12);
    LabelNode* text = placed.probe.billboard();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("PR · 1"));
    EXPECT_EQ(text->font().pixelSize(), 36);
    EXPECT_FLOAT_EQ(text->pixel_size(), 0.00055f);
    EXPECT_EQ(text->outline_size(), 8);
    EXPECT_EQ(text->color(), Palette::TEXT);
    expect_vec_near(text->position(), {0.0f, 0.12f + 0.075f, 0.0f});
    // Even a silent change must reach the label, since the text is renewed by the refresh and not
    // by the signal.
    placed.probe.set_param(QStringLiteral("x"), 4.0, Apparatus::Notify::Silently);
    EXPECT_EQ(text->text(), QStringLiteral("PR · 4"));
}

TEST(ApparatusScene, SelectionShowsHighlightTintsLabelAndAnnouncesOnlyChanges) {
    Placed placed;
    QSignalSpy spy(&placed.probe, &Apparatus::selected_changed);
    // A new apparatus is already unselected, so this call changes nothing and must stay silent.
    placed.probe.set_selected(false);
    EXPECT_EQ(spy.count(), 0);
    placed.probe.set_selected(true);
    placed.probe.set_selected(true);
    EXPECT_TRUE(placed.probe.is_selected());
    EXPECT_TRUE(placed.probe.highlight()->is_visible());
    EXPECT_EQ(placed.probe.billboard()->color(), Palette::PINK);
    placed.probe.set_selected(false);
    EXPECT_FALSE(placed.probe.highlight()->is_visible());
    EXPECT_EQ(placed.probe.billboard()->color(), Palette::TEXT);
    // Four calls but two changes: the first call and the repeated selection do not count. It stops
    // the test here because the next lines index into the spy.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0], QVariant(true));
    EXPECT_EQ(spy[1][0], QVariant(false));
}

TEST(ApparatusScene, LabelsOfTheFocusThenDetectorsAndSourcesWinWhereLabelsCrowd) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Apparatus>()> make;
        int priority;
    };
    // Functions instead of ready objects, so each apparatus is made inside its own pass and
    // destroyed before that pass's table.
    const Case cases[] = {
        {"a polarizer", [] { return std::make_unique<Optics::Polarizer>(); },
         Apparatus::LABEL_PRIORITY_OTHER},
        {"a laser", [] { return std::make_unique<Optics::Laser>(); }, Apparatus::LABEL_PRIORITY_KEY},
        {"a crystal", [] { return std::make_unique<Optics::SPDCSource>(); }, Apparatus::LABEL_PRIORITY_KEY},
        {"a detector", [] { return std::make_unique<Optics::Detector>(); }, Apparatus::LABEL_PRIORITY_KEY},
        {"a scanning detector", [] { return std::make_unique<Optics::ScanningDetector>(); },
         Apparatus::LABEL_PRIORITY_KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode table;
        const std::unique_ptr<Apparatus> app = c.make();
        app->enter_scene(table);
        LabelNode* text = app->billboard();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->priority(), c.priority);
        EXPECT_FLOAT_EQ(text->min_text_pixels(), Apparatus::LABEL_MIN_TEXT);
        // A moved label points at the top of the apparatus, below the label.
        EXPECT_LT(text->leader_anchor().y(), text->position().y());
        // Hovering alone is enough for focus priority, without a selection.
        app->set_hovered(true);
        EXPECT_EQ(text->priority(), Apparatus::LABEL_PRIORITY_FOCUS);
        app->set_selected(true);
        // Hover and selection count separately: the priority drops back to the apparatus's own
        // only when both are gone.
        app->set_hovered(false);
        EXPECT_EQ(text->priority(), Apparatus::LABEL_PRIORITY_FOCUS); // still selected
        app->set_selected(false);
        EXPECT_EQ(text->priority(), c.priority);
    }
}

TEST(ApparatusScene, PickRayFindsTheApparatusThroughItsBody) {
    Scene scene;
    Probe probe;
    // Position and yaw are set before any node exists and must still be applied on entering.
    probe.set_position({0.3f, 0.0f, 0.0f});
    probe.set_yaw(90.0);
    probe.enter_scene(scene.root());
    // The ray runs along -z through x = 0.3, where the probe stands. The second ray below, at x =
    // 0.5, passes 0.2 beside it and must hit nothing.
    const auto hit = scene.pick(Ray{{0.3f, 0.07f, 1.0f}, {0.0f, 0.0f, -1.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, probe.pick_body());
    EXPECT_EQ(Apparatus::from_node(hit->node), &probe);
    EXPECT_FALSE(scene.pick(Ray{{0.5f, 0.07f, 1.0f}, {0.0f, 0.0f, -1.0f}}));
    // A node that belongs to no apparatus, such as the scene root, gives null.
    EXPECT_EQ(Apparatus::from_node(&scene.root()), nullptr);
}

TEST(ApparatusScene, SetUpRunsOnceAndOnlyOnEntering) {
    Probe probe;
    probe.add_param(QStringLiteral("x"), {.value = 1.0});
    // There are no nodes to update yet, so a refresh has to cope without them; the label later
    // starts with this value, "PR · 2".
    probe.set_param(QStringLiteral("x"), 2.0); // before the scene: refreshes state only
    EXPECT_EQ(probe.model_root(), nullptr);
    EXPECT_EQ(probe.billboard(), nullptr);
    SceneNode table;
    probe.enter_scene(table);
    // Entering again must do nothing; a second set-up would give the table two children.
    probe.enter_scene(table);
    EXPECT_TRUE(probe.in_scene());
    ASSERT_EQ(table.children().size(), 1u);
    EXPECT_EQ(table.children()[0].get(), probe.node());
    EXPECT_EQ(probe.node()->children().size(), 4u); // model, pick body, highlight, label
    EXPECT_EQ(probe.billboard()->text(), QStringLiteral("PR · 2"));
}

TEST(ApparatusScene, ApparatusAndSceneMayGoInEitherOrder) {
    {
        SceneNode table;
        auto probe = std::make_unique<Probe>();
        probe->enter_scene(table);
        // A dying apparatus takes its node out of the table, so no node is left behind without its
        // owner.
        probe.reset();
        EXPECT_TRUE(table.children().empty());
    }
    Probe probe;
    probe.add_param(QStringLiteral("x"), {.value = 1.0});
    {
        SceneNode table;
        probe.enter_scene(table);
    }
    // When the table goes first, the probe's pointers to its node and label must read as null and
    // not dangle.
    EXPECT_EQ(probe.node(), nullptr);
    EXPECT_EQ(probe.billboard(), nullptr);
    // Parameters and selection keep working after the nodes are gone, as they do before entering.
    probe.set_param(QStringLiteral("x"), 5.0);
    probe.set_selected(true);
    EXPECT_EQ(probe.get_param(QStringLiteral("x")), QVariant(5.0));
}

TEST(LabContextMerge, OverridesReplaceOnlyTheirEntries) {
    LabContext ctx{.pol = "pump", .wavelength = 808.0};
    // Only pol is overridden. The wavelength 808 comes from ctx, and path and live come from the
    // defaults that ctx itself never changed.
    const LabContext merged = ctx.merged({.pol = "pol2"});
    EXPECT_EQ(merged.pol, "pol2");
    EXPECT_EQ(merged.path, "path");
    EXPECT_EQ(merged.live, (std::vector<std::string>{"↔", "↕"}));
    EXPECT_EQ(merged.wavelength, 808.0);
    EXPECT_EQ(ctx.merged({.live = std::vector<std::string>{"H", "V"}, .wavelength = 1.0}).live[1], "V");
}

} // namespace
