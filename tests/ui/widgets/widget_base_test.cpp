/*
 * Pins down the contract that the course widgets inherit from their base class: merging params,
 * building, rebuilding, sizing the side panel and reading typed values. A small probe subclass
 * counts its builds and exposes its label, so the tests can tell a rebuild from a mere repaint.
 * Configuring before the first show only stores params, while configuring a shown widget rebuilds
 * it.
 */
#include "support/shown_widget.h"
#include "ui/widgets/widget_base.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A widget with two defaults whose build makes a split with one label in each column.
class Probe final : public WidgetBase {
public:
    QVariantMap defaults() const override { return {{"angle", 45.0}, {"labels", QVariantList{"A", "B"}}}; }
    int builds = 0;
    // Becomes null when the label is destroyed, which lets a test see that a rebuild removed the
    // old control.
    QPointer<QLabel> label;

protected:
    void build() override {
        ++builds;
        const Columns columns = split();
        // The defaults have no "mode", so the text is "none" unless a test configures one. The
        // column owns the label.
        label = new QLabel(ps("mode", "none"), columns.left);
        columns.left->layout()->addWidget(label);
    }
};

} // namespace

TEST(WidgetBase, ConfigureMergesShallowlyOverTheDefaults) {
    Probe w;
    w.configure({{"labels", QVariantList{"H"}}, {"extra", 3}});
    EXPECT_EQ(w.params.value("angle").toDouble(), 45.0);
    // A given list replaces the default list whole; "B" is not filled in. Keys without a default
    // are kept too.
    EXPECT_EQ(w.params.value("labels").toList(), QVariantList{"H"});
    EXPECT_EQ(w.params.value("extra").toInt(), 3);
    w.configure({});
    EXPECT_EQ(w.params, w.defaults());
    EXPECT_EQ(w.builds, 0); // nothing is built before the widget is shown
}

TEST(WidgetBase, ShownWithoutConfigureBuildsOnceWithTheDefaults) {
    auto w = shown<Probe>(std::nullopt);
    EXPECT_TRUE(w->built());
    EXPECT_EQ(w->builds, 1);
    EXPECT_EQ(w->params, w->defaults());
    w->hide();
    w->show();
    EXPECT_EQ(w->builds, 1);
}

TEST(WidgetBase, ReconfiguringAShownWidgetReplacesEveryControl) {
    auto w = shown<Probe>(QVariantMap{{"mode", "first"}});
    const QPointer<QLabel> old = w->label;
    const QPointer<QWidget> old_panel = w->panel();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->text(), "first");
    w->configure({{"mode", "second"}});
    EXPECT_EQ(w->builds, 2);
    // Checked straight after configuring, so the old controls must already be gone by then; a
    // deferred deletion would leave these pointers set.
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(old_panel.isNull());
    ASSERT_TRUE(w->label);
    EXPECT_EQ(w->label->text(), "second");
    // Qt does not show a child at once when it is created under a visible parent, so a rebuild has
    // to see to that.
    EXPECT_TRUE(w->label->isVisible());
}

TEST(WidgetBase, PanelFittingRule) {
    struct Case {
        double W, P;
        std::optional<double> want;
    };
    // The panel takes 46 % of the width W, never less than 150 and at most its preferred width P.
    // So 400 gives 184, 300 would give 138 and is raised to 150, and 600 would give 276 and is cut
    // to 250. A width that is zero, negative or NaN gives no answer.
    const Case cases[] = {
        {700, 250, 250},         {600, 250, 250}, {400, 250, 184},          {300, 250, 150},
        {100, 250, 150},         {649, 250, 250}, {542, 250, 249.32},       {0, 250, std::nullopt},
        {-5, 250, std::nullopt}, {500, 290, 230}, {NAN, 250, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.W << " P " << c.P);
        const auto got = WidgetBase::fitted_panel_width(c.W, c.P);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.want, 1e-9);
        }
    }
}

TEST(WidgetBase, SplitPanelFollowsTheWidthAcrossRebuilds) {
    auto w = shown<Probe>(QVariantMap{}, {700, 300});
    // The second pass starts from the narrowest size, so it fails if the shrunken 150 px replaced
    // the preferred 250.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        for (const auto& [width, panel] : {std::pair{700, 250}, {600, 250}, {400, 184}, {300, 150}}) {
            w->resize(width, 300);
            settle();
            EXPECT_EQ(w->panel()->minimumWidth(), panel) << width;
            EXPECT_EQ(w->panel()->width(), panel) << width;
        }
        w->configure({});
    }
    EXPECT_EQ(w->panel_width(), 250);
}

TEST(WidgetBase, FillsAParentThatDoesNotLayItOut) {
    QWidget page;
    page.resize(500, 320);
    auto* w = new Probe;
    // The page takes ownership, so the widget is deleted with it. It has no layout, so the widget
    // must follow the page's size itself.
    w->setParent(&page);
    page.show();
    settle();
    EXPECT_EQ(w->geometry(), page.rect());
    page.resize(420, 260);
    settle();
    EXPECT_EQ(w->geometry(), page.rect());
    EXPECT_EQ(w->minimumHeight(), WidgetBase::MIN_HEIGHT);
}

TEST(WidgetBase, TypedReadersFallBackOnWhatDoesNotRead) {
    Probe w;
    // Assigned directly, so no defaults are merged in and "absent" is truly missing.
    w.params = {{"int", 45},          {"real", 3.9},
                {"neg", -3.9},        {"text_num", "7.5"},
                {"text", "abc"},      {"nan", NAN},
                {"inf", -INFINITY},   {"list", QVariantList{1}},
                {"huge", 1e300},      {"yes", true},
                {"no_text", "false"}, {"zero", 0},
                {"null", QVariant()}, {"map", QVariantMap{{"a", 1}}}};
    EXPECT_EQ(w.pf("int"), 45.0);
    EXPECT_EQ(w.pf("text_num"), 7.5);
    EXPECT_EQ(w.pf("yes"), 1.0);
    for (const char* bad : {"text", "nan", "inf", "list", "null", "map", "absent"})
        EXPECT_EQ(w.pf(bad, -1.5), -1.5) << bad;
    EXPECT_EQ(w.pf("absent"), 0.0);

    // Fractions are cut towards zero and values beyond the int range are limited to it; a plain
    // cast of 1e300 would be undefined.
    EXPECT_EQ(w.pi_("real"), 3);
    EXPECT_EQ(w.pi_("neg"), -3);
    EXPECT_EQ(w.pi_("huge"), INT_MAX);
    EXPECT_EQ(w.pi_("nan", 3), 3);
    EXPECT_EQ(w.pi_("list", 3), 3);

    EXPECT_EQ(w.ps("int"), "45");
    EXPECT_EQ(w.ps("text"), "abc");
    EXPECT_EQ(w.ps("list", "single"), "single");
    EXPECT_EQ(w.ps("absent"), "");

    EXPECT_TRUE(w.pb("yes"));
    // The fallbacks here are the opposite of the expected result, which proves that the value
    // itself was read.
    EXPECT_FALSE(w.pb("no_text", true));
    EXPECT_FALSE(w.pb("zero", true));
    EXPECT_TRUE(w.pb("int"));
    EXPECT_TRUE(w.pb("list", true));
    EXPECT_TRUE(w.pb("nan", true));
    EXPECT_FALSE(w.pb("absent"));
}
