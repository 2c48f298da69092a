#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp5/exp5_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "labs/exp7/exp7_lab.h"

#include "lab/lab_base_fixture.h"
#include "lab/lab_setup_apply.h"
#include "shell/startup_options.h"
#include "support/temp_content_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace lab_test;

namespace {

// A value the parameter takes that differs from its own: another option, the other state, or a
// point inside its bounds off the start.
QVariant another_value(const ParamSpec& spec) {
    const QVariant& now = spec.value;
    switch (spec.type) {
    case ParamType::Bool:
        return !now.toBool();
    case ParamType::Enum: {
        const qsizetype at = spec.options.indexOf(now.toString());
        return spec.options.value((at + 1) % std::max<qsizetype>(spec.options.size(), 1));
    }
    case ParamType::Int:
        return now.toInt() + 1 <= spec.max.value_or(1e9) ? now.toInt() + 1 : now.toInt() - 1;
    case ParamType::Float:
        break;
    }
    if (!spec.min || !spec.max)
        return now.toDouble() + 1.25;
    // A point that no bound or start value meets by chance, on the slider's step.
    const double step = spec.step.value_or(0.01);
    double v = *spec.min + std::round(0.37 * (*spec.max - *spec.min) / step) * step;
    if (std::abs(v - now.toDouble()) < step / 2)
        v += step;
    return v;
}

// Every parameter of every apparatus, "label.name=value".
QStringList params(const LabBase& lab) {
    QStringList out;
    for (const Apparatus* app : lab.findChildren<Apparatus*>(Qt::FindDirectChildrenOnly))
        for (const NamedParam& p : app->params())
            out << app->label + u'.' + p.name + u'=' + p.spec.value.toString();
    return out;
}

using Make = std::function<LabBase*()>;

const std::vector<std::pair<const char*, Make>>& labs() {
    static const std::vector<std::pair<const char*, Make>> all = {
        {"exp1", [] { return new Exp1Lab; }}, {"exp2", [] { return new Exp2Lab; }},
        {"exp3", [] { return new Exp3Lab; }}, {"exp4", [] { return new Exp4Lab; }},
        {"exp5", [] { return new Exp5Lab; }}, {"exp6", [] { return new Exp6Lab; }},
        {"exp7", [] { return new Exp7Lab; }}};
    return all;
}

// Opens a set-up in a fresh copy of the lab; what it has then, or why it refused.
QString reopened(const Make& make, const LabSetup::Read& read, QStringList& out) {
    if (!read.setup)
        return read.error;
    LabScreen screen;
    LabBase& lab = screen.open(make());
    const QString why = LabSetupApply::apply(lab, *read.setup);
    out = params(lab);
    return why;
}

} // namespace

// Every parameter of every apparatus of every lab, changed at once, comes back the same through
// a link (as the router reads it) and through a set-up file.
TEST(SetupRoundTrip, EveryApparatusParameterOfEveryLabTravelsByLinkAndByFile) {
    TempContentRoot root;
    for (const auto& [name, make] : labs()) {
        SCOPED_TRACE(name);
        LabScreen screen;
        LabBase& lab = screen.open(make());
        int changed = 0;
        for (Apparatus* app : lab.findChildren<Apparatus*>(Qt::FindDirectChildrenOnly)) {
            if (app->label.isEmpty())
                continue;
            for (const NamedParam& p : app->params()) {
                app->set_param(p.name, another_value(p.spec), false);
                ++changed;
            }
        }
        lab.controller()->mark_dirty();
        screen.frames();
        ASSERT_GT(changed, 0);
        const LabSetup setup = LabSetupApply::capture(lab);
        EXPECT_EQ(setup.params.size(), changed) << setup.link().toStdString();
        const QStringList expected = params(lab);

        const std::optional<Route> route = StartupOptions::route_from_text(setup.link());
        ASSERT_TRUE(route);
        QStringList by_link, by_file;
        EXPECT_EQ(reopened(make, LabSetup::from_query(route->id, route->settings), by_link), QString());
        EXPECT_EQ(by_link, expected);
        EXPECT_EQ(reopened(make, LabSetup::from_json(setup.to_json()), by_file), QString());
        EXPECT_EQ(by_file, expected);
    }
}
