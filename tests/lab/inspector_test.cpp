/*
 * Checks the panel that shows an apparatus and lets the user change its parameters.
 * InspectorFormat turns values into text, an InspectorControl builds a slider, check box or
 * drop-down from one ParamSpec and writes changes back to the apparatus, and the Inspector fills
 * its box with one control per parameter. Tests drive the widgets directly and read the parameter
 * back from the apparatus, which is declared before the control because the control works on it by
 * reference.
 */
#include "lab/inspector.h"

#include "lab/apparatus.h"
#include "lab/inspector_control.h"
#include "lab/inspector_format.h"
#include "ui/kit/rich_text_label.h"
#include "ui/widget_kit/kit_slider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The unit "°" is what earns a control its quick angles, and the step of 0.5 lets the slider reach
// 22.5.
ParamSpec angle_spec(double lo, double hi, double value = 0.0) {
    return {.type = ParamType::Float,
            .value = value,
            .label = QStringLiteral("Axis angle"),
            .min = lo,
            .max = hi,
            .step = 0.5,
            .unit = QStringLiteral("°")};
}

// Gives an empty list both when the control has no row of quick angles and when the row has no
// buttons.
QStringList quick_texts(const InspectorControl& control) {
    QStringList texts;
    if (auto* row = control.findChild<QWidget*>(QStringLiteral("QuickAngles")))
        for (auto* b : row->findChildren<QPushButton*>())
            texts << b->text();
    return texts;
}

} // namespace

TEST(InspectorFormat, WholeValuesWithoutDecimalsOthersWithOne) {
    struct Case {
        double value;
        bool is_int;
        const char* text;
    };
    // 0.25 shows that a tie rounds up, 2.0000000001 that a value within rounding error of a whole
    // number counts as whole, and -0.0 that zero loses its sign. An integer parameter is rounded
    // first, so 7.6 reads "8".
    const Case cases[] = {{45.0, false, "45"},   {22.5, false, "22.5"},      {0.25, false, "0.3"},
                          {-45.0, false, "-45"}, {2.0000000001, false, "2"}, {7.6, true, "8"},
                          {-0.0, false, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(InspectorFormat::number(c.value, c.is_int), QString::fromUtf8(c.text)) << c.value;
}

// The candidates are -45, 0, 22.5, 45 and 90, and those inside the range stay, bounds included:
// -180 to 30 keeps the first three, and 0 to 360 keeps its lower bound 0.
TEST(InspectorControl, QuickAnglesWithinTheRangeOfDegreeParametersOnly) {
    Apparatus app;
    struct Case {
        ParamSpec spec;
        QStringList texts;
    };
    // Same range as the first case but another unit, so only the unit can be what removes the
    // buttons.
    ParamSpec millimetres = angle_spec(-90, 90);
    millimetres.unit = QStringLiteral(" mm");
    const Case cases[] = {
        {angle_spec(-90, 90), {"-45°", "0°", "22.5°", "45°", "90°"}},
        {angle_spec(0, 360), {"0°", "22.5°", "45°", "90°"}},
        {angle_spec(-180, 30), {"-45°", "0°", "22.5°"}},
        {millimetres, {}},
    };
    for (const Case& c : cases) {
        // The apparatus has no "angle" parameter here; the buttons come from the spec that is
        // passed in.
        InspectorControl control(app, QStringLiteral("angle"), c.spec);
        EXPECT_EQ(quick_texts(control), c.texts);
    }
}

TEST(InspectorControl, SliderAndQuickAnglesSetTheParameter) {
    Apparatus app;
    app.add_param(QStringLiteral("angle"), angle_spec(-90, 90, 22.5));
    InspectorControl control(app, QStringLiteral("angle"), *app.param_spec(QStringLiteral("angle")));
    // Created after the parameter and the control, so it records just the changes that the widgets
    // cause.
    QSignalSpy changes(&app, &Apparatus::param_changed);
    EXPECT_EQ(control.value_label()->text(), QStringLiteral("22.5°"));
    EXPECT_GE(control.slider()->minimumHeight(), InspectorControl::SLIDER_HEIGHT);

    control.slider()->feed(-30.0);
    EXPECT_EQ(control.value_label()->text(), QStringLiteral("-30°"));
    EXPECT_DOUBLE_EQ(app.param_real(QStringLiteral("angle")), -30.0);
    for (auto* b : control.findChild<QWidget*>(QStringLiteral("QuickAngles"))->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("45°"))
            b->click();
    EXPECT_DOUBLE_EQ(app.param_real(QStringLiteral("angle")), 45.0);
    EXPECT_EQ(control.value_label()->text(), QStringLiteral("45°"));
    // One change from the slider and one from the button. The click must also refresh the value
    // label without reporting a second change for the same angle.
    EXPECT_EQ(changes.size(), 2);
}

TEST(InspectorControl, MissingBoundsSpanZeroToOne) {
    Apparatus app;
    app.add_param(QStringLiteral("gain"), {.value = 0.25, .unit = QStringLiteral(" m")});
    InspectorControl control(app, QStringLiteral("gain"), *app.param_spec(QStringLiteral("gain")));
    EXPECT_DOUBLE_EQ(control.slider()->lo(), 0.0);
    EXPECT_DOUBLE_EQ(control.slider()->hi(), 1.0);
    EXPECT_DOUBLE_EQ(control.slider()->step(), 0.01);
    EXPECT_EQ(control.value_label()->text(), QStringLiteral("0.3 m"));
    EXPECT_EQ(control.findChild<QLabel*>(QStringLiteral("Help")), nullptr);
    EXPECT_TRUE(quick_texts(control).isEmpty());
}

TEST(InspectorControl, CheckBoxReadsYesOrNo) {
    Apparatus app;
    app.add_param(QStringLiteral("enabled"), {.type = ParamType::Bool,
                                              .value = true,
                                              .label = QStringLiteral("In the beam"),
                                              .help = QStringLiteral("Lift it out.")});
    InspectorControl control(app, QStringLiteral("enabled"), *app.param_spec(QStringLiteral("enabled")));
    EXPECT_EQ(control.check()->text(), QStringLiteral("yes"));
    // The check box itself says yes or no, so the separate value label stays empty.
    EXPECT_TRUE(control.value_label()->text().isEmpty());
    EXPECT_EQ(control.findChild<QLabel*>(QStringLiteral("Help"))->text(), QStringLiteral("Lift it out."));
    control.check()->click();
    EXPECT_EQ(control.check()->text(), QStringLiteral("no"));
    EXPECT_FALSE(app.param_bool(QStringLiteral("enabled")));
}

// "triple" is not among the options, so the list falls back to its first entry and does not stand
// blank.
TEST(InspectorControl, DropDownShowsTheFirstOptionForAValueOutsideTheList) {
    Apparatus app;
    app.add_param(QStringLiteral("mode"), {.type = ParamType::Enum,
                                           .value = QStringLiteral("triple"),
                                           .options = {"double", "A only", "B only"}});
    InspectorControl control(app, QStringLiteral("mode"), *app.param_spec(QStringLiteral("mode")));
    EXPECT_EQ(control.options()->currentText(), QStringLiteral("double"));
    control.options()->setCurrentIndex(2);
    // QComboBox emits activated() only when a user picks an entry, not for setCurrentIndex(), so
    // the test emits it by hand to have the choice stored.
    Q_EMIT control.options()->activated(2);
    EXPECT_EQ(app.param_text(QStringLiteral("mode")), QStringLiteral("B only"));
}

// Without an apparatus the title is a hint, and the second argument picks its wording: true for
// "Tap", false for "Click". A fresh inspector starts with "Click".
TEST(Inspector, ShowsTheApparatusOrTheHintToPickOne) {
    Inspector inspector;
    EXPECT_EQ(inspector.title()->text(), QStringLiteral("Click a component on the table"));
    inspector.show_apparatus(nullptr, true);
    EXPECT_EQ(inspector.title()->text(), QStringLiteral("Tap a component on the table"));

    Apparatus app;
    app.label = QStringLiteral("P1");
    app.display_name = QStringLiteral("Linear polarizer P1");
    app.description = QStringLiteral("Turns |H> light.");
    app.add_param(QStringLiteral("angle"), angle_spec(-90, 90));
    app.add_param(QStringLiteral("enabled"), {.type = ParamType::Bool, .value = true});
    inspector.show_apparatus(&app, false);
    EXPECT_EQ(inspector.title()->text(), QStringLiteral("P1  ·  Linear polarizer P1"));
    ASSERT_NE(inspector.findChild<RichTextLabel*>(QStringLiteral("Description")), nullptr);
    const auto controls = inspector.box()->findChildren<InspectorControl*>();
    ASSERT_EQ(controls.size(), 2);
    // Controls are named "Param_" plus the parameter's key, which lets other code find one by
    // name.
    EXPECT_EQ(controls[0]->objectName(), QStringLiteral("Param_angle"));
    EXPECT_EQ(controls[1]->objectName(), QStringLiteral("Param_enabled"));
    QSignalSpy look(&inspector, &Inspector::look_at);
    inspector.findChild<QPushButton*>(QStringLiteral("LookAtIt"))->click();
    ASSERT_EQ(look.size(), 1);

    // A parameter added later shows the next time the apparatus is shown.
    app.add_param(QStringLiteral("extra"), {.type = ParamType::Bool, .value = false});
    inspector.show_apparatus(&app, false);
    // The controls are made anew on each showing, giving 2 + 1 = 3. The old ones must leave the
    // box at once: no events are processed in between, so controls merely waiting for deletion
    // would still be counted, making 5.
    EXPECT_EQ(inspector.box()->findChildren<InspectorControl*>().size(), 3);
    inspector.show_apparatus(nullptr, false);
    EXPECT_TRUE(inspector.box()->findChildren<InspectorControl*>().isEmpty());
}
