/*
 * Checks that a lab's set-up can be captured, sent as a link or a JSON file, and applied to
 * another copy of the lab with the same outcome. The helpers turn parameters and quantum states
 * into lists of text, so two labs, or one lab before and after, are compared as a whole. Set-ups
 * that do not fit are checked from both sides: the reason must be given, and parameters, states,
 * camera or route must stay as they were. The later tests come in from outside, through the Share
 * object with bytes and files, and through the main screen with start options and a chapter's lab
 * block.
 */
#include "app/content_db.h"
#include "lab/lab_camera.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_setup_apply.h"
#include "lab/lab_share.h"
#include "lab/optics/detector.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/slit_mask.h"
#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/every_lab.h"
#include "labs/experiment_table.h"
#include "shell/startup_options.h"
#include "support/temp_content_root.h"
#include "shell/main_screen.h"
#include "support/temp_progress.h"
#include "ui/chapter/block_factory.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using lab_test::LabScreen;

namespace {

// What a rebuild leaves that a reader sees: every stage's ket and share of photons.
QStringList states(const LabBase& lab) {
    // The share is written with twelve significant digits, so two labs that differ only in the
    // last bits of their sums still compare equal.
    QStringList out;
    for (const Snapshot& s : lab.controller()->snapshots())
        out << QStringLiteral("%1 %2 %3 %4").arg(s.label, s.stage, s.ket.text()).arg(s.alive, 0, 'g', 12);
    return out;
}

// Every parameter of every apparatus, as text.
QStringList params(const LabBase& lab) {
    // One entry reads like P1.angle=45. The order is that of the lab's child objects, so two lists
    // match only if both labs built their apparatus in the same order.
    QStringList out;
    for (const Apparatus* app : lab.findChildren<Apparatus*>(Qt::FindDirectChildrenOnly))
        for (const NamedParam& p : app->params())
            out << app->label + u'.' + p.name + u'=' + p.spec.value.toString();
    return out;
}

// A value the parameter takes that differs from its own: another option, the other state, or a
// point inside its bounds off the start.
QVariant another_value(const ParamSpec& spec) {
    const QVariant& now = spec.value;
    switch (spec.type) {
    case ParamType::Bool:
        return !now.toBool();
    case ParamType::Enum: {
        // Takes the next option and wraps at the end: with three options, index 2 goes to (2 + 1)
        // % 3 = 0. The max with 1 avoids a division by zero for an empty list.
        const qsizetype at = spec.options.indexOf(now.toString());
        return spec.options.value((at + 1) % std::max<qsizetype>(spec.options.size(), 1));
    }
    case ParamType::Int:
        // Goes up by one, or down by one when that would pass the maximum. Without a maximum, 1e9
        // stands in as the limit.
        return now.toInt() + 1 <= spec.max.value_or(1e9) ? now.toInt() + 1 : now.toInt() - 1;
    case ParamType::Float:
        break;
    }
    // With a bound missing there is no range to take a share of, so the value just moves by a
    // fixed amount.
    if (!spec.min || !spec.max)
        return now.toDouble() + 1.25;
    // A point that no bound or start value meets by chance, on the slider's step.
    const double step = spec.step.value_or(0.01);
    // Goes 37 % of the way through the range, rounded to whole steps from the minimum. For -90 to
    // 90 with a step of 0.01 that is -90 + 66.6 = -23.4.
    double v = *spec.min + std::round(0.37 * (*spec.max - *spec.min) / step) * step;
    // If that point is the present value, one more step makes it differ. Half a step is the limit
    // because sums of steps rarely meet a value exactly.
    if (std::abs(v - now.toDouble()) < step / 2)
        v += step;
    return v;
}

// Opens a set-up in a fresh copy of the lab; what it has then, or why it refused.
QString reopened(const lab_test::MakeLab& make, const LabSetup::Read& read, QStringList& out) {
    // A set-up that could not be read returns its error and leaves out untouched, so the caller's
    // comparison of parameters fails as well.
    if (!read.setup)
        return read.error;
    // The screen and its lab last only for this call. A new lab each time means that nothing left
    // over from an earlier opening can make the parameters match.
    LabScreen screen;
    LabBase& lab = screen.open(make(screen.context()));
    const QString why = LabSetupApply::apply(lab, *read.setup);
    out = params(lab);
    return why;
}

// For queries that are expected to be readable. If one is not, the test is marked as failed and an
// empty set-up is returned, so no caller touches an empty optional.
LabSetup from_link(const char* query, const char* lab = "exp1") {
    const LabSetup::Read read = LabSetup::from_query(QString::fromUtf8(lab), QString::fromUtf8(query));
    EXPECT_TRUE(read.setup) << read.error.toStdString();
    return read.setup.value_or(LabSetup{});
}

} // namespace

TEST(LabSetupApply, ASavedSetUpOpensToTheSameStates) {
    // The polarizer lab changed by hand, and the slit lab with another mask, data set and view.
    LabScreen source;
    Exp2Lab& changed = source.open_lab<Exp2Lab>(QStringLiteral("exp2"));
    changed.mask()->set_param(QStringLiteral("mode"), QStringLiteral("A only"));
    changed.mask()->set_param(QStringLiteral("width"), 120.0);
    changed.set_data_choice(2);
    changed.camera_rig()->place(CameraPose{QVector3D(0.1f, 0.1f, 0.0f), 1.1, -40.0, 30.0});
    source.frames();
    const LabSetup saved = LabSetupApply::capture(changed);
    EXPECT_EQ(saved.data, 2);
    ASSERT_TRUE(saved.camera);
    // Only what differs from the start is saved: the two mask settings changed above and none of
    // the other parameters.
    EXPECT_EQ(saved.params,
              (QList<LabSetupParam>{{"SLIT", "mode", QStringLiteral("A only")}, {"SLIT", "width", 120.0}}));

    LabScreen target;
    Exp2Lab& fresh = target.open_lab<Exp2Lab>(QStringLiteral("exp2"));
    // The new lab has to differ first, or the equal states after applying would prove nothing.
    ASSERT_NE(states(fresh), states(changed));
    const LabSetup::Read read = LabSetup::from_json(saved.to_json());
    ASSERT_TRUE(read.setup) << read.error.toStdString();
    EXPECT_EQ(LabSetupApply::apply(fresh, *read.setup), QString());
    EXPECT_EQ(states(fresh), states(changed));
    EXPECT_EQ(params(fresh), params(changed));
    EXPECT_EQ(fresh.data_choice(), 2);
    EXPECT_EQ(fresh.camera_rig()->goals(), *saved.camera);
    // And what it captures now is what was saved.
    EXPECT_EQ(LabSetupApply::capture(fresh).link(), saved.link());
}

// Every parameter of every apparatus of every lab, changed at once, comes back the same through
// a link (as the router reads it) and through a set-up file.
TEST(LabSetupApply, EveryApparatusParameterOfEveryLabTravelsByLinkAndByFile) {
    TempContentRoot root;
    for (const auto& [name, make] : lab_test::every_lab()) {
        SCOPED_TRACE(name);
        LabScreen screen;
        LabBase& lab = screen.open(make(screen.context()));
        int changed = 0;
        for (Apparatus* app : lab.findChildren<Apparatus*>(Qt::FindDirectChildrenOnly)) {
            // A set-up addresses a parameter as label.name, so apparatus without a label cannot be
            // named in it and keeps its start values in both labs.
            if (app->label.isEmpty())
                continue;
            for (const NamedParam& p : app->params()) {
                // The parameters change without a notice for each one; the single mark_dirty after
                // the loop covers them all.
                app->set_param(p.name, another_value(p.spec), Apparatus::Notify::Silently);
                ++changed;
            }
        }
        lab.controller()->mark_dirty();
        screen.frames();
        ASSERT_GT(changed, 0);
        const LabSetup setup = LabSetupApply::capture(lab);
        // A parameter still at its start value would be left out of the set-up. Equal counts show
        // that each one really changed and that capture missed none.
        EXPECT_EQ(setup.params.size(), changed) << setup.link().toStdString();
        const QStringList expected = params(lab);

        // The link is first split into lab id and settings as a start option would be, so its
        // escaping is tested along with the values.
        const std::optional<Route> route = StartupOptions::route_from_text(setup.link());
        ASSERT_TRUE(route);
        QStringList by_link, by_file;
        EXPECT_EQ(reopened(make, LabSetup::from_query(route->id, route->settings), by_link), QString());
        EXPECT_EQ(by_link, expected);
        EXPECT_EQ(reopened(make, LabSetup::from_json(setup.to_json()), by_file), QString());
        EXPECT_EQ(by_file, expected);
    }
}

// Thirteen drags round the table leave a yaw of thousands of degrees: the set-up saves the
// direction, and a set-up with such a yaw (an older file, a link) opens looking the same way.
TEST(LabSetupApply, TheCameraYawIsWrappedWhenSavedAndWhenOpened) {
    LabScreen screen;
    Exp1Lab& lab = screen.open(new Exp1Lab(screen.context(), QStringLiteral("exp1")));
    const CameraPose home = lab.camera_rig()->home();
    // -4119° plus eleven full turns, 11 × 360 = 3960, is -159°, the same direction within half a
    // turn of zero.
    lab.camera_rig()->place(CameraPose{home.target, home.distance, -4119.0, home.pitch});
    const LabSetup saved = LabSetupApply::capture(lab);
    ASSERT_TRUE(saved.camera);
    EXPECT_DOUBLE_EQ(saved.camera->yaw, -159.0);
    lab.camera_rig()->place(CameraPose{home.target, home.distance, home.yaw + 720.0, home.pitch});
    EXPECT_FALSE(LabSetupApply::capture(lab).camera); // round twice is home

    // The six numbers are the target's x, y and z, then distance, yaw and pitch. All but the yaw
    // are taken from the home view, so only the yaw can cause a difference.
    const QString query = QStringLiteral("camera=%1,%2,%3,%4,%5,%6")
                              .arg(home.target.x())
                              .arg(home.target.y())
                              .arg(home.target.z())
                              .arg(home.distance)
                              .arg(-4119.0)
                              .arg(home.pitch);
    EXPECT_EQ(LabSetupApply::apply(lab, from_link(query.toUtf8().constData())), QString());
    EXPECT_DOUBLE_EQ(lab.camera_rig()->goals().yaw, -159.0);
}

TEST(LabSetupApply, OpeningResetsWhatTheSetUpLeavesOut) {
    LabScreen screen;
    Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"));
    const QStringList start = states(lab);
    lab.p1()->set_param(QStringLiteral("angle"), 30.0);
    lab.p3()->set_param(QStringLiteral("enabled"), true);
    screen.frames();
    // This set-up names the lab and nothing else. Since a set-up lists only departures from the
    // start, applying it must put P1 back from 30° and switch P3 off again.
    EXPECT_EQ(LabSetupApply::apply(lab, LabSetup{QStringLiteral("exp1")}), QString());
    EXPECT_EQ(states(lab), start);
    EXPECT_TRUE(LabSetupApply::capture(lab).empty());
}

TEST(LabSetupApply, EveryRefusalNamesTheProblemAndChangesNothing) {
    // Each query can be read as text; it is apply, which knows the lab's parts and bounds, that
    // refuses it. In the last case three settings are wrong: the first is named and the other two
    // are only counted.
    const struct {
        const char* query;
        const char* says;
    } cases[] = {
        {"P9.angle=10", "This lab has no P9."},
        {"P1.tilt=10", "P1 has no setting “tilt”."},
        {"P1.angle=120", "P1.angle is 120, outside -90 … 90°."},
        {"P1.angle=-90.5", "outside -90 … 90°"},
        {"P1.angle=ten", "not a number"},
        {"P1.angle=nan", "not a number"},
        {"P1.enabled=maybe", "takes only 1 or 0"},
        {"P1.angle=", "not a number"},
        {"data=1", "This lab has no data sets to choose from."},
        {"camera=0,0.1,0,40,0,20", "camera"},
        {"camera=0,0.1,0,1.4,0,95", "camera"},
        // All of a set-up or none of it: the good first part is not applied either.
        {"P2.enabled=1&P2.angle=45&P3.angle=400", "P3.angle is 400"},
        {"P9.angle=1&P8.angle=2&P1.angle=300", "(2 more problems.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        LabScreen screen;
        Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"));
        const QStringList before_states = states(lab);
        const QStringList before_params = params(lab);
        const CameraPose before_camera = lab.camera_rig()->goals();
        const QString refusal = LabSetupApply::apply(lab, from_link(c.query));
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Set-up not opened: "))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.says))) << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith(QStringLiteral("Nothing was changed."))) << refusal.toStdString();
        // Gives the lab the chance to rebuild before the comparison. Without it, a parameter
        // changed by mistake might not show in the states yet.
        screen.frames();
        EXPECT_EQ(states(lab), before_states);
        EXPECT_EQ(params(lab), before_params);
        EXPECT_EQ(lab.camera_rig()->goals(), before_camera);
    }
}

// A link gives each value as text, while a JSON file can hold numbers and booleans, so both kinds
// are tried. Text is converted first and checked afterwards: 1e3 is a good number but lies outside
// -90 to 90. A fraction for an integer is refused, not rounded, and options must match in upper
// and lower case.
TEST(LabSetupApply, ValuesAreTypedByTheParameterNotTrusted) {
    const struct {
        ParamSpec spec;
        QVariant given;
        // Empty where the value must be refused.
        std::optional<QVariant> taken;
    } cases[] = {
        {{.value = 0.0, .min = -90.0, .max = 90.0}, QStringLiteral("22.5"), QVariant(22.5)},
        {{.value = 0.0, .min = -90.0, .max = 90.0}, QVariant(90.0), QVariant(90.0)},
        {{.value = 0.0, .min = -90.0, .max = 90.0}, QStringLiteral("1e3"), std::nullopt},
        {{.value = 0.0}, QStringLiteral("-1e300"), QVariant(-1e300)}, // unbounded
        {{.type = ParamType::Int, .value = 1, .min = 1.0, .max = 200.0}, QStringLiteral("41"), QVariant(41)},
        {{.type = ParamType::Int, .value = 1, .min = 1.0, .max = 200.0}, QStringLiteral("2.7"), std::nullopt},
        {{.type = ParamType::Int, .value = 1, .min = 1.0, .max = 200.0}, QStringLiteral("0"), std::nullopt},
        {{.type = ParamType::Bool, .value = false}, QStringLiteral("1"), QVariant(true)},
        {{.type = ParamType::Bool, .value = false}, QVariant(false), QVariant(false)},
        {{.type = ParamType::Bool, .value = false}, QStringLiteral("2"), std::nullopt},
        {{.type = ParamType::Enum, .value = "a", .options = {"a", "b c"}},
         QStringLiteral("b c"),
         QVariant("b c")},
        {{.type = ParamType::Enum, .value = "a", .options = {"a", "b c"}},
         QStringLiteral("B C"),
         std::nullopt},
        {{.type = ParamType::Enum, .value = "a", .options = {"true"}}, QVariant(true), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toString().toStdString());
        QString why;
        const std::optional<QVariant> taken = LabSetupApply::typed_value(c.spec, c.given, &why);
        EXPECT_EQ(taken.has_value(), c.taken.has_value()) << why.toStdString();
        if (taken && c.taken) {
            // Comparing two variants alone is not enough, because Qt treats an integer 41 and a
            // floating-point 41.0 as equal. The stored type has to be right as well.
            EXPECT_EQ(taken->typeId(), c.taken->typeId());
            EXPECT_EQ(*taken, *c.taken);
        }
        // There is a reason exactly when there is no value, so a caller can rely on either one.
        EXPECT_EQ(why.isEmpty(), taken.has_value());
    }
}

TEST(LabSetupApply, AFileForAnotherLabSwitchesToItAndAStrangeOneIsRefused) {
    LabScreen screen;
    Exp1Lab& lab = screen.open_lab<Exp1Lab>(QStringLiteral("exp1"));
    LabShare* share = lab.findChild<LabShare*>(QStringLiteral("Share"));
    ASSERT_NE(share, nullptr);
    // In the link %20 stands for the space in "B only". The set-up holds the plain text, and the
    // route checked below has to carry the escaped form again.
    LabSetup other = from_link("SLIT.mode=B%20only&data=3", "exp2");
    EXPECT_EQ(share->open_bytes(other.to_json()), QString());
    EXPECT_EQ(screen.state().current_route, Route::lab("exp2", QStringLiteral("SLIT.mode=B%20only&data=3")));

    // The first lab is still the one on this screen, so the route is set back by hand. The
    // refusals below can then be checked against a known route.
    screen.state().current_route = Route::lab("exp1");
    const QStringList before = params(lab);
    // Another lab's set-up that that lab would refuse is refused here, before leaving this lab.
    const char* refused[] = {"{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp2\", "
                             "\"params\": {\"SLIT\": {\"width\": -5}}}",
                             "{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp9\"}", "not json",
                             "{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", "
                             "\"params\": {\"P1\": {\"angle\": 91}}}"};
    // The four cases are a negative slit width for another lab, a lab that does not exist, bytes
    // that are not JSON, and an angle of 91°, one past the bound of this lab's P1.
    for (const char* bytes : refused) {
        SCOPED_TRACE(bytes);
        const QString why = share->open_bytes(QByteArray(bytes));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(screen.state().current_route, Route::lab("exp1"));
        EXPECT_EQ(params(lab), before);
        EXPECT_TRUE(lab.hud()->chip()->wanted()); // the chip says why
    }
}

// A pipe would freeze the lab for ever, a link to /dev/zero or a huge file fill the memory: the
// chosen file is read only when it is a regular file of a set-up's size.
TEST(LabSetupApply, OpenSetUpReadsOnlyRegularFilesOfASetUpsSize) {
    LabScreen screen;
    Exp1Lab& lab = screen.open(new Exp1Lab(screen.context(), QStringLiteral("exp1")));
    LabShare* share = lab.findChild<LabShare*>(QStringLiteral("Share"));
    ASSERT_NE(share, nullptr);
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.orlamund-lab");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.orlamund-lab");
    // The path is itself a link, so the kind of file has to be judged by what it leads to, here a
    // device that never reaches an end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString huge = dir.filePath("huge.orlamund-lab");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sets the length to 1 GiB without writing any data. The cast matters because a file size
        // needs more than 32 bits in general.
        ASSERT_TRUE(file.resize(qint64(1) << 30)); // sparse: no disk taken
    }
    const QStringList before = params(lab);
    for (const QString& path : {fifo, zero, huge}) {
        SCOPED_TRACE(path.toStdString());
        const QString why = share->open_file(path);
        EXPECT_TRUE(why.startsWith(QStringLiteral("Set-up not opened: %1 cannot be read (").arg(path)))
            << why.toStdString();
        // The sentence returned to the caller and the one shown on the chip are the same, so the
        // two cannot tell different stories.
        EXPECT_EQ(lab.hud()->chip()->notice(), why);
        EXPECT_EQ(params(lab), before);
    }
    const QString good = dir.filePath("good.orlamund-lab");
    {
        // The inner block closes the file at its end, which writes out the buffered bytes before
        // open_file reads them.
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(from_link("P2.enabled=1&P2.angle=45").to_json());
    }
    EXPECT_EQ(share->open_file(good), QString());
    // Shows that the checks on kind and size let an ordinary set-up file through and do not simply
    // refuse everything.
    EXPECT_NE(params(lab), before);
}

// A link's text comes back on the chip: a right-to-left override in it must not turn the rest
// of the sentence round, nor a line break split it.
TEST(LabSetupApply, ControlCharactersOfALinkAreShownByTheirCode) {
    LabScreen screen;
    Exp1Lab& lab = screen.open(new Exp1Lab(screen.context(), QStringLiteral("exp1")));
    LabShare* share = lab.findChild<LabShare*>(QStringLiteral("Share"));
    ASSERT_NE(share, nullptr);
    // The override character stands in the bytes as itself, while the line break is written as a
    // JSON escape and only appears once the text is parsed. Both end up in the name of a setting.
    const QByteArray file = "{\"format\": \"orlamund-lab\", \"version\": 1, \"lab\": \"exp1\", "
                            "\"params\": {\"P1\": {\"\u202eelgna\\n\": 1}}}";
    const QString why = share->open_bytes(file);
    const QString notice = lab.hud()->chip()->notice();
    // Each control character is replaced by its code in the place where it stood, so the reader
    // can see what the link contained.
    EXPECT_TRUE(notice.contains(QStringLiteral("P1.<U+202E>elgna<U+000A> in this set-up")))
        << notice.toStdString();
    EXPECT_FALSE(notice.contains(QChar(0x202E)));
    EXPECT_FALSE(why.isEmpty());
}

// The deep link of the three polarizers: 0°, 45° and 90° pass an eighth of the light.
TEST(LabSetupDeepLink, OpensTheLabConfigured) {
    TempProgress progress("{}");
    AppState state(chapter_records(), progress.path());
    ContentDB content;
    MainScreen main(
        {state, content},
        StartupOptions::parse({QStringLiteral("--go=lab:exp1?P2.enabled=1&P2.angle=45&P3.enabled=1")}));
    main.resize(1600, 900);
    main.show();
    // Delivers the events from resizing and showing the window before start opens the route.
    QCoreApplication::processEvents();
    main.start();
    QCoreApplication::processEvents();
    auto* lab = dynamic_cast<Exp1Lab*>(main.current_screen());
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->p2()->param_bool(QStringLiteral("enabled")));
    EXPECT_DOUBLE_EQ(lab->p2()->param_real(QStringLiteral("angle")), 45.0);
    EXPECT_TRUE(lab->p3()->param_bool(QStringLiteral("enabled")));
    // The first polarizer passes half the light, and each further turn of 45° passes cos² 45° =
    // 0.5 of the rest: 0.5 × 0.5 × 0.5 = 0.125.
    EXPECT_NEAR(lab->detector()->last_probability, 0.125, 1e-12);
    EXPECT_TRUE(lab->route_setup_refusal().isEmpty());
    FrameLoop::instance().step(0.0);
}

TEST(LabSetupDeepLink, ARefusedLinkLeavesTheLabAsItStartsAndSaysWhy) {
    TempProgress progress("{}");
    AppState state(chapter_records(), progress.path());
    // Capturing starts before the main screen exists, so nothing it writes while being built or
    // started is missed.
    testing::internal::CaptureStderr();
    ContentDB content;
    MainScreen main({state, content},
                    StartupOptions::parse({QStringLiteral("--go=lab:exp1?P2.enabled=1&P7.angle=45")}));
    main.resize(1600, 900);
    main.show();
    QCoreApplication::processEvents();
    main.start();
    QCoreApplication::processEvents();
    // The capture ends before the first ASSERT. A failed ASSERT leaves the test at once and would
    // otherwise leave the error output redirected for the tests that follow.
    const std::string log = testing::internal::GetCapturedStderr();
    auto* lab = dynamic_cast<Exp1Lab*>(main.current_screen());
    ASSERT_NE(lab, nullptr);
    // The first setting of the link is valid by itself, but it must not be applied when the second
    // one is refused.
    EXPECT_FALSE(lab->p2()->param_bool(QStringLiteral("enabled")));
    EXPECT_NE(lab->route_setup_refusal().indexOf(QStringLiteral("This lab has no P7.")), -1);
    EXPECT_NE(log.find("This lab has no P7."), std::string::npos) << log;
    EXPECT_TRUE(lab->hud()->chip()->wanted());
    FrameLoop::instance().step(0.0);
}

// A chapter's lab block with settings opens the lab exactly there.
TEST(LabSetupDeepLink, AChapterLabBlockWithSettingsOpensTheConfiguredLab) {
    TempProgress progress("{}");
    AppState state(chapter_records(), progress.path());
    ContentDB content;
    MainScreen main({state, content}, StartupOptions::parse({QStringLiteral("--go=chapter:exp1:3")}));
    main.resize(1600, 900);
    main.show();
    QCoreApplication::processEvents();
    main.start();
    const QJsonObject block = QJsonDocument::fromJson(R"({"type": "lab", "label": "Try it",
        "settings": "P2.enabled=1&P2.angle=45&P3.enabled=1"})")
                                  .object();
    // The factory hands back a bare widget without a parent taking it over here, so the test owns
    // it and deletes it at the end.
    std::unique_ptr<QWidget> made(BlockFactory::make({state, content}, block, QStringLiteral("exp1"), 700.0));
    auto* button = qobject_cast<QPushButton*>(made.get());
    ASSERT_NE(button, nullptr);
    button->click();
    QCoreApplication::processEvents();
    FrameLoop::instance().step(0.0);
    auto* lab = dynamic_cast<Exp1Lab*>(main.current_screen());
    ASSERT_NE(lab, nullptr);
    EXPECT_NEAR(lab->detector()->last_probability, 0.125, 1e-12);
    EXPECT_TRUE(state.progress[QStringLiteral("exp1")].lab_visited);

    // Without settings the block opens the lab as it starts, as it always did.
    const QJsonObject plain = QJsonDocument::fromJson(R"({"type": "lab"})").object();
    std::unique_ptr<QWidget> old(BlockFactory::make({state, content}, plain, QStringLiteral("exp1"), 700.0));
    qobject_cast<QPushButton*>(old.get())->click();
    QCoreApplication::processEvents();
    FrameLoop::instance().step(0.0);
    // The lab is fetched from the main screen again, as the earlier pointer may belong to a screen
    // that has been replaced.
    lab = dynamic_cast<Exp1Lab*>(main.current_screen());
    ASSERT_NE(lab, nullptr);
    // Half the light is what the single polarizer of the start passes. A value of 0.125 would mean
    // that the settings of the first click had carried over.
    EXPECT_NEAR(lab->detector()->last_probability, 0.5, 1e-12);
    FrameLoop::instance().step(0.0);
}
