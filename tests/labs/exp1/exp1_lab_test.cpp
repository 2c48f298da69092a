/*
 * Drives the polarizer lab as a user would, by preset buttons and parameters, and reads back the
 * results, the explanation, the beams and the photon tally. Most tests share a fixture whose
 * screen holds the lab; its helpers run frames after each change, so that what is read belongs to
 * the new set-up. The predicted figures follow from one chain: cos² of the angle between
 * neighbouring polarizers, multiplied together and then by the laser's photons per second. The
 * last two tests do without the fixture: one goes through the main screen from start-up to Escape,
 * the other calls the rate's text function directly.
 */
#include "labs/exp1/exp1_lab.h"
#include "labs/exp1/exp1_results.h"

#include "lab/beam_renderer.h"
#include "lab/lab_base_fixture.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_results.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/polarizer.h"
#include "lab/photon_mode.h"
#include "labs/experiment_table.h"
#include "shell/main_screen.h"
#include "ui/kit/rich_text_label.h"
#include "ui/kit/screen_registry.h"
#include "ui/widget_kit/widget_kit.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

using lab_test::LabScreen;

namespace {

// Each test gets a new fixture and with it a new screen, so no setting passes from one test to the
// next. open() has to come first, because the other helpers look for their widgets in the open
// lab.
class Exp1LabTest : public ::testing::Test {
protected:
    Exp1Lab& open() { return m_screen.open_lab<Exp1Lab>(QStringLiteral("exp1")); }
    QString result(const char* key) const { return m_screen.result(QString::fromUtf8(key)); }
    // Returns the markup and not the plain text, so expected strings carry the [b] tags. A missing
    // label gives an empty string, which makes a comparison fail with a readable message instead
    // of a crash.
    QString explanation() const {
        auto* text = m_screen.lab().findChild<RichTextLabel*>(QStringLiteral("Explanation"));
        return text ? text->markup() : QString();
    }
    QString tally() const {
        auto* label = m_screen.lab().findChild<QLabel*>(QStringLiteral("PhotonTally"));
        return label ? label->text() : QString();
    }
    // Runs frames after the click. A test that must see the state right after the click has to
    // press the button itself, as the tally test does.
    void preset(int index) {
        m_screen.lab().findChild<QPushButton*>(QStringLiteral("Preset_%1").arg(index))->click();
        m_screen.frames();
    }
    void set(Apparatus* app, const char* name, const QVariant& value) {
        app->set_param(QString::fromUtf8(name), value);
        m_screen.frames();
    }

    LabScreen m_screen;
};

} // namespace

TEST_F(Exp1LabTest, OpensWithOnePolarizerAtZeroBeforeTheDetector) {
    Exp1Lab& lab = open();
    ASSERT_EQ(lab.controller()->components().size(), 6);
    QStringList labels;
    for (const Apparatus* app : lab.controller()->components())
        labels << app->label;
    EXPECT_EQ(labels, (QStringList{"LASER", "L1", "P1", "P2", "P3", "D1"}));
    EXPECT_NEAR(lab.p2()->position().x(), 0.05f, 1e-6f);
    EXPECT_FALSE(lab.p2()->param_bool(QStringLiteral("enabled")));
    EXPECT_DOUBLE_EQ(lab.camera_rig()->lab_home().distance, 1.45);
    EXPECT_GE(lab.camera_rig()->home().distance, 1.45); // backed off for the panels, if at all

    EXPECT_EQ(result("Transmission to D1"), QStringLiteral("50.0 %"));
    // Half of 1159 is 579.5, and halves are rounded up. The measured 616 in the next row is a
    // recorded count that still contains background, so it need not agree with this prediction.
    EXPECT_EQ(result("Predicted count rate"), QStringLiteral("580 photons / s"));
    EXPECT_EQ(result("Measured in the lab"), QStringLiteral("616 /s  (35 % raw, ≈50 % after background)"));
    EXPECT_EQ(explanation(), QStringLiteral("Each polarizer keeps cos²(angle difference) of the light that "
                                            "reaches it, and leaves it polarized along its own axis:\n"
                                            "cos²(0° − 45°) = 0.500  =  [b]0.500[/b]"));
    EXPECT_EQ(tally(), QStringLiteral("photon mode: press Space to fire single photons"));
    auto* meter = lab.findChild<QProgressBar*>(QStringLiteral("TransmissionMeter"));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->value(), meter->maximum() / 2);
    EXPECT_FALSE(meter->isTextVisible());
    EXPECT_EQ(meter->height(), 10);
}

TEST_F(Exp1LabTest, PresetsOfTheThreePolarizerParadox) {
    open();
    struct Case {
        int preset;
        const char* transmission;
        const char* rate;
        const char* measured;
        const char* terms;
    };
    // Each factor takes the angle from the last polarizer that is in the beam. With P2 out, P3 at
    // 90° follows P1 at 0° and the product is 0; P2 put between them at 45° gives 0.5 × 0.5 × 0.5
    // = 0.125, and 1159 × 0.125 = 144.9 reads as 145. With no polarizer there are no factors to
    // list, hence the nullptr.
    const Case cases[] = {
        {3, "12.5 %", "145 photons / s", "564 /s  (≈12.5 % after background — 28.9 % raw)",
         "cos²(0° − 45°) = 0.500  ×  cos²(45° − 0°) = 0.500  ×  cos²(90° − 45°) = 0.500  =  [b]0.125[/b]"},
        {2, "0.0 %", "0 photons / s", "439 /s  (≈0 % after background)",
         "cos²(0° − 45°) = 0.500  ×  cos²(90° − 0°) = 0.000  =  [b]0.000[/b]"},
        {1, "50.0 %", "580 photons / s", "616 /s  (35 % raw, ≈50 % after background)",
         "cos²(0° − 45°) = 0.500  =  [b]0.500[/b]"},
        {0, "100.0 %", "1159 photons / s", "1159 /s  (100 %)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        preset(c.preset);
        EXPECT_EQ(result("Transmission to D1"), QString::fromUtf8(c.transmission));
        EXPECT_EQ(result("Predicted count rate"), QString::fromUtf8(c.rate));
        EXPECT_EQ(result("Measured in the lab"), QString::fromUtf8(c.measured));
        // Only the end is compared, since the same introductory sentence stands before each chain
        // of factors.
        if (c.terms)
            EXPECT_TRUE(explanation().endsWith(QString::fromUtf8(c.terms))) << explanation().toStdString();
        else
            EXPECT_EQ(explanation(), QStringLiteral("No polarizer: every photon reaches the detector."));
    }
}

TEST_F(Exp1LabTest, MeasuredRowOnlyForTheSetUpThatWasMeasured) {
    Exp1Lab& lab = open();
    struct Setting {
        bool in;
        double angle;
    };
    struct Case {
        const char* what;
        Setting p1, p2, p3;
        double preparation = 45.0;
        double power = Exp1Lab::I0;
        const char* measured; // nullptr: no measurement for it
    };
    // The rows probe how close a set-up must be to a measured one. P1 half a degree off still
    // counts, a whole degree does not; 1160 photons per second pass for 1159, 2320 do not. An
    // equal prediction is not enough either: P2 alone at 45° lets all the light through, as an
    // empty bench does, yet has no measured value.
    const Case cases[] = {
        {"P1 alone at 22.5°",
         {true, 22.5},
         {false, 45},
         {false, 90},
         45,
         1159,
         "884 /s  (67 % raw, ≈85 % after background)"},
        {"P1 alone at 45°", {true, 45}, {false, 45}, {false, 90}, 45, 1159, "1159 /s  (100 %)"},
        {"P1 alone at −45°",
         {true, -45},
         {false, 45},
         {false, 90},
         45,
         1159,
         "322 /s  (0 % after background)"},
        {"P1 half a degree off",
         {true, 0.5},
         {false, 45},
         {false, 90},
         45,
         1159,
         "616 /s  (35 % raw, ≈50 % after background)"},
        {"P1 a degree off", {true, 1.0}, {false, 45}, {false, 90}, 45, 1159, nullptr},
        {"P1 alone at 10°", {true, 10}, {false, 45}, {false, 90}, 45, 1159, nullptr},
        // The set-up the prediction calls 100 %: P2 alone along the light was never measured.
        {"P2 alone at 45°", {false, 0}, {true, 45}, {false, 90}, 45, 1159, nullptr},
        {"P2 alone at 0°", {false, 0}, {true, 0}, {false, 90}, 45, 1159, nullptr},
        {"crossed pair", {true, 0}, {false, 45}, {true, 90}, 45, 1159, "439 /s  (≈0 % after background)"},
        {"crossed pair turned", {true, 10}, {false, 45}, {true, 100 - 10}, 45, 1159, nullptr},
        {"P2 and P3 crossed", {false, 0}, {true, 0}, {true, 90}, 45, 1159, nullptr},
        {"three at 0°, 45°, 90°",
         {true, 0},
         {true, 45},
         {true, 90},
         45,
         1159,
         "564 /s  (≈12.5 % after background — 28.9 % raw)"},
        {"three, middle at 30°", {true, 0}, {true, 30}, {true, 90}, 45, 1159, nullptr},
        {"none, light prepared at 0°", {false, 0}, {false, 45}, {false, 90}, 0, 1159, nullptr},
        {"one at 0°, a power step away",
         {true, 0},
         {false, 45},
         {false, 90},
         45,
         1160,
         "616 /s  (35 % raw, ≈50 % after background)"},
        {"one at 0°, at twice the power", {true, 0}, {false, 45}, {false, 90}, 45, 2320, nullptr},
        {"none", {false, 0}, {false, 45}, {false, 90}, 45, 1159, "1159 /s  (100 %)"},
    };
    // One lab serves all the cases, so each of them sets all three polarizers and both laser
    // values; a value left out would be inherited from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::pair<Optics::Polarizer*, Setting> settings[] = {
            {lab.p1(), c.p1}, {lab.p2(), c.p2}, {lab.p3(), c.p3}};
        for (const auto& [polarizer, setting] : settings) {
            polarizer->set_param(QStringLiteral("enabled"), setting.in);
            polarizer->set_param(QStringLiteral("angle"), setting.angle);
        }
        lab.laser()->set_param(QStringLiteral("polarization"), c.preparation);
        lab.laser()->set_param(QStringLiteral("power"), c.power);
        m_screen.frames();
        // Looked up anew in each case, because the note exists only while the set-up has no
        // measured value: it must be gone for a measured one, not merely empty.
        auto* note = lab.findChild<QLabel*>(QStringLiteral("MeasuredNote"));
        if (c.measured) {
            EXPECT_EQ(result("Measured in the lab"), QString::fromUtf8(c.measured));
            EXPECT_EQ(note, nullptr);
        } else {
            EXPECT_EQ(result("Measured in the lab"), QStringLiteral("not measured for this set-up"));
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->text(),
                      QStringLiteral(
                          "Measured with the laser at 45° and 1159 photons / s:  no polarizer  ·  P1 alone "
                          "at 0°  ·  P1 alone at 22.5°  ·  P1 alone at 45°  ·  P1 alone at −45°  ·  P1 0° "
                          "and P3 90°  ·  P1 0°, P2 45° and P3 90°."));
        }
    }
}

TEST_F(Exp1LabTest, ClosedShutterSaysSoInsteadOfEquations) {
    Exp1Lab& lab = open();
    set(lab.laser(), "on", false);
    // The transmission belongs to the polarizers and stays at 50 % with the shutter closed; only
    // the rate, which also depends on the light sent, falls to 0.
    EXPECT_EQ(result("Transmission to D1"), QStringLiteral("50.0 %"));
    EXPECT_EQ(result("Predicted count rate"), QStringLiteral("0 photons / s"));
    EXPECT_EQ(result("Measured in the lab"), QStringLiteral("shutter closed"));
    EXPECT_EQ(explanation(),
              QStringLiteral("Shutter closed: no photons reach the polarizers, so none is kept or "
                             "absorbed. Open the shutter in the laser's inspector to see what each "
                             "polarizer keeps."));
    EXPECT_FALSE(explanation().contains(QStringLiteral("cos²")));
    for (const SceneNode* cylinder : lab.world().beams().pool())
        EXPECT_FALSE(cylinder->is_visible());
    set(lab.laser(), "on", true);
    EXPECT_TRUE(explanation().endsWith(QStringLiteral("cos²(0° − 45°) = 0.500  =  [b]0.500[/b]")));
}

TEST_F(Exp1LabTest, PreparationAngleStartsTheChainOfFactors) {
    Exp1Lab& lab = open();
    set(lab.laser(), "polarization", 0.0);
    EXPECT_TRUE(explanation().endsWith(QStringLiteral("cos²(0° − 0°) = 1.000  =  [b]1.000[/b]")));
    set(lab.p1(), "angle", 22.5);
    // The first factor subtracts the angle at which the light is prepared, now 0° instead of 45°,
    // so P1 at 22.5° keeps cos²(22.5°) = 0.854.
    EXPECT_TRUE(explanation().contains(QStringLiteral("cos²(22.5° − 0°) = 0.854")));
}

TEST_F(Exp1LabTest, ResultsRoundHalvesAsTheWidgetsDo) {
    // 0.5 · cos²(112.5°) · cos²(22.5°) = 1/16, which the engine gives a hair below: the
    // results still read 6.3 % and 0.063, as fmt_pct and fmt_amp write it in a widget.
    Exp1Lab& lab = open();
    set(lab.p1(), "angle", -90.0);
    set(lab.p2(), "enabled", true);
    set(lab.p2(), "angle", 22.5);
    set(lab.p3(), "enabled", true);
    set(lab.p3(), "angle", 0.0);
    // P1 stands 135° from the light and keeps one half. P2 keeps cos²(112.5°) = 0.1464 and P3
    // cos²(22.5°) = 0.8536, together one eighth, which makes 0.0625. The ASSERT after this secures
    // that the value really lies on the rounding edge, without which the texts below would prove
    // nothing.
    const double p = lab.detector()->last_probability;
    ASSERT_NEAR(p, 0.0625, 1e-12);
    EXPECT_EQ(result("Transmission to D1"), WidgetKit::fmt_pct(p));
    EXPECT_EQ(result("Transmission to D1"), QStringLiteral("6.3 %"));
    EXPECT_TRUE(explanation().endsWith(QStringLiteral("  =  [b]0.063[/b]"))) << explanation().toStdString();
    EXPECT_EQ(result("Predicted count rate"), QStringLiteral("72 photons / s"));

    // Half of the 1159 photons per second, a hair below 579.5: 580, not 579.
    set(lab.p2(), "enabled", false);
    set(lab.p3(), "enabled", false);
    // P1 alone is left, still at −90° and so 135° from the light, which gives one half again.
    EXPECT_EQ(result("Predicted count rate"), QStringLiteral("580 photons / s"));
}

TEST_F(Exp1LabTest, BeamsDimBehindThePolarizersAndVanishBehindCrossedOnes) {
    Exp1Lab& lab = open();
    preset(2);
    // Segments in chain order, two cylinders each; the one from P3 to the detector is dark.
    const auto& pool = lab.world().beams().pool();
    int shown = 0;
    for (const SceneNode* c : pool)
        shown += c->is_visible() ? 1 : 0;
    EXPECT_EQ(shown, 8); // LASER–L1, L1–P1, P1–P2, P2–P3; P3–D1 is not drawn
    // With two cylinders to a segment, segment k has the indices 2k and 2k + 1: index 2 belongs to
    // the second segment and index 4 to the third. The even one is taken both times, so that like
    // is compared with like.
    const double core_before = pool[2]->material()->albedo.alphaF(); // L1–P1, full light
    const double core_after = pool[4]->material()->albedo.alphaF();  // P1–P2, half of it
    EXPECT_GT(core_before, core_after);
}

TEST_F(Exp1LabTest, PhotonTallyCountsDetectedAndLostUntilTheSetUpChanges) {
    Exp1Lab& lab = open();
    lab.toggle_photons();
    m_screen.frames(300, 1.0 / 30.0);
    const Exp1Lab::Tally t = lab.tally();
    const int sent = t.detected + t.lost;
    // Keeps the divisions below away from zero and the tolerance useful: for 100 photons sent,
    // four standard deviations are 4 × √(0.25 / 100) = 0.2, so a share from 0.3 to 0.7 passes.
    ASSERT_GT(sent, 50);
    // The dice are seeded from the clock: four binomial standard deviations around one half.
    EXPECT_NEAR(double(t.detected) / sent, 0.5, 4.0 * std::sqrt(0.25 / sent));
    EXPECT_EQ(tally(), QStringLiteral("single photons: %1 detected / %2 sent  (%3 %)")
                           .arg(t.detected)
                           .arg(t.detected + t.lost)
                           .arg(100.0 * t.detected / (t.detected + t.lost), 0, 'f', 1));
    // Clicked directly and not through preset(), which would run frames and let photons come in
    // before the tally is seen at zero.
    m_screen.lab().findChild<QPushButton*>(QStringLiteral("Preset_2"))->click(); // crossed
    EXPECT_EQ(lab.tally().detected + lab.tally().lost, 0);
    m_screen.frames(40, 1.0 / 30.0); // photons in flight keep the fate they left with
    const Exp1Lab::Tally crossed = lab.tally();
    // Two more seconds of simulated time after the first 1.3. The lost count has to grow in them,
    // which shows that photons are still being sent while the detected count stands still.
    m_screen.frames(60, 1.0 / 30.0);
    EXPECT_EQ(lab.tally().detected, crossed.detected); // nothing more reaches the detector
    EXPECT_GT(lab.tally().lost, crossed.lost);
    // Photons that left with the open set-up are not counted with the crossed one.
    EXPECT_EQ(lab.tally().detected, 0);

    // Not only presets: any change of what is predicted starts the tally afresh.
    set(lab.p3(), "angle", 45.0);
    // set() has already run frames by now, so this also demands that no photon of the crossed
    // set-up was added to the new tally in them.
    EXPECT_EQ(lab.tally().detected + lab.tally().lost, 0);
    EXPECT_EQ(tally(), QStringLiteral("photon mode: press Space to fire single photons"));
}

TEST(Exp1LabRoute, RegisteredForTheChapterAndEscReturnsToTheSavedPage) {
    // The saved progress puts the reader on page 3 of exp1. Going straight to the lab must not
    // lose that page, since the route checked after Escape has to lead back to it.
    TempProgress progress(R"({"progress":{"exp1":{"page":3,"total":6,"pages_seen":4}}})");
    AppState state(chapter_records(), progress.path());
    ASSERT_TRUE(ScreenRegistry::has(QStringLiteral("exp1_lab")));
    ContentDB content;
    MainScreen main({state, content}, StartupOptions::parse({QStringLiteral("--go=lab:exp1")}));
    main.resize(1280, 720);
    main.show();
    QCoreApplication::processEvents();
    main.start();
    auto* lab = dynamic_cast<Exp1Lab*>(main.current_screen());
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->started());
    QCoreApplication::processEvents(); // the lab takes the keyboard focus
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the route can be read in the next lines
    // without running the event loop.
    QApplication::sendEvent(lab, &esc);
    EXPECT_EQ(state.current_route.screen, QStringLiteral("chapter"));
    EXPECT_EQ(state.current_route.id, QStringLiteral("exp1"));
    EXPECT_EQ(state.current_route.page, 3);
    FrameLoop::instance().step(0.0);
}

TEST(Exp1Results, ACountRateOfOneNamesOnePhoton) {
    struct Case {
        double p, rate_scale;
        const char* text;
    };
    // The word follows the rounded number, not the product: 0.25 × 2 = 0.5 rounds to 1 and takes
    // the singular, while 0.2 × 2 = 0.4 rounds to 0 and takes the plural. A probability that is
    // not a number gives a dash in place of the count.
    const Case cases[] = {{0.5, 2.0, "1 photon / s"},       {0.25, 2.0, "1 photon / s"}, // 0.5 rounds up
                          {0.2, 2.0, "0 photons / s"},      {1.0, 2.0, "2 photons / s"},
                          {0.5, 1159.0, "580 photons / s"}, {NAN, 2.0, "— photons / s"}};
    for (const Case& c : cases)
        EXPECT_EQ(Exp1Results::count_rate(c.p, c.rate_scale), QString::fromUtf8(c.text)) << c.p;
}
