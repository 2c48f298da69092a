/*
 * Turns a lab's present state into a set-up and puts a set-up back into a lab. Capturing compares
 * the parameters of the labelled apparatus with the start values held by the lab's LabSetups and
 * keeps the differences. Applying works in two passes: the first collects problems and converted
 * values without touching the lab, the second resets the lab and writes those values. Both
 * directions need the start values recorded beforehand: without them capture would take every
 * valid parameter for a change, and apply would find nothing to reset to.
 */
#include "lab/lab_setup_apply.h"

#include "lab/apparatus.h"
#include "lab/lab_base.h"
#include "lab/lab_camera.h"
#include "lab_model/param_spec.h"

#include <QLocale>
#include <QSet>
#include <cmath>

namespace {

// Dragging turns the camera round and round; a set-up keeps only where it looks from.
CameraPose with_wrapped_yaw(CameraPose pose) {
    // The remainder lies between -180 and 180, so 370 becomes 10 and 270 becomes -90.
    pose.yaw = std::remainder(pose.yaw, 360.0);
    return pose;
}

// A set-up addresses apparatus by label, so one without a label is neither captured nor reset. The
// pointers stay owned by the lab.
QList<Apparatus*> apparatus_of(const LabBase& lab) {
    QList<Apparatus*> out;
    for (Apparatus* app : lab.findChildren<Apparatus*>(Qt::FindDirectChildrenOnly))
        if (!app->label.isEmpty())
            out.append(app);
    return out;
}

// The first match wins, which is also the one capture keeps when two apparatus share a label.
Apparatus* by_label(const QList<Apparatus*>& all, const QString& label) {
    for (Apparatus* app : all)
        if (app->label == label)
            return app;
    return nullptr;
}

// A Bool is turned away first, because QVariant would convert it to 0 or 1. Text may have spaces
// around the number; "nan" and "inf" parse as numbers and are stopped by the finite check.
std::optional<double> number_of(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return std::nullopt;
    bool ok = false;
    const double d =
        v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// The shortest text that reads back as the same double, with a decimal point whatever the reader's
// locale: 0.1 stays "0.1".
QString shown(double v) { return QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest); }

// The bounds as the reader sees them: "0 … 180°".
QString bounds_text(const ParamSpec& spec) {
    const QString low = spec.min ? shown(*spec.min) : QStringLiteral("−∞");
    const QString high = spec.max ? shown(*spec.max) : QStringLiteral("∞");
    return QStringLiteral("%1 … %2%3").arg(low, high, spec.unit);
}

// Numbers compare by value and not by stored type, so an int 5, a double 5.0 and the text "5" are
// the same. A Bool equals only another Bool: true and 1 differ, although QVariant could convert
// one to the other.
bool same(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.typeId() == b.typeId() && a.toBool() == b.toBool();
    const std::optional<double> x = number_of(a), y = number_of(b);
    if (x && y)
        return *x == *y;
    return a == b;
}

} // namespace

namespace LabSetupApply {

LabSetup capture(const LabBase& lab) {
    LabSetup setup;
    setup.lab = lab.chapter_id;
    QSet<QString> seen;
    for (const Apparatus* app : apparatus_of(lab)) {
        if (seen.contains(app->label))
            continue; // a second apparatus of one label cannot be told apart in a set-up
        seen.insert(app->label);
        for (const NamedParam& p : app->params()) {
            // An unrecorded parameter gives an invalid start, which no valid number, text or Bool
            // equals, so its value goes into the set-up.
            const QVariant start = lab.setups().default_param(app->label, p.name);
            if (p.spec.value.isValid() && !same(p.spec.value, start))
                setup.params.append({app->label, p.name, p.spec.value});
        }
    }
    if (lab.data_choice_count() > 0 && lab.data_choice() != lab.setups().default_data_choice())
        setup.data = lab.data_choice();
    if (const LabCamera* camera = lab.camera_rig()) {
        // Wrapped before the comparison, so that full turns do not count as leaving home: with a
        // home yaw of 30, a camera turned on to 390 is back at 30.
        const CameraPose pose = with_wrapped_yaw(camera->goals());
        if (!(pose == camera->home()))
            setup.camera = pose;
    }
    return setup;
}

// Each refusal is the tail of a sentence: apply puts "label.name" before it and a full stop after
// it. `why` may be null, and is left alone when the value is accepted.
std::optional<QVariant> typed_value(const ParamSpec& spec, const QVariant& v, QString* why) {
    const auto refuse = [why](const QString& text) -> std::optional<QVariant> {
        if (why)
            *why = text;
        return std::nullopt;
    };
    switch (spec.type) {
    case ParamType::Bool: {
        if (v.typeId() == QMetaType::Bool)
            return QVariant(v.toBool());
        // Values also arrive as text or numbers; a numeric 1 becomes the text "1" here and so
        // means true.
        const QString text = v.toString().trimmed().toLower();
        if (text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes"))
            return QVariant(true);
        if (text == QLatin1String("0") || text == QLatin1String("false") || text == QLatin1String("no"))
            return QVariant(false);
        return refuse(QStringLiteral("is “%1”, but takes only 1 or 0 (yes or no)").arg(v.toString()));
    }
    case ParamType::Enum: {
        const QString text = v.toString();
        // A Bool would turn into the text "true" or "false" and could match an option of that
        // name, so its type is checked as well.
        if (v.typeId() != QMetaType::Bool && spec.options.contains(text))
            return QVariant(text);
        return refuse(
            QStringLiteral("is “%1”, but takes only %2").arg(text, spec.options.join(QStringLiteral(", "))));
    }
    case ParamType::Int:
    case ParamType::Float:
        break;
    }
    const std::optional<double> d = number_of(v);
    if (!d)
        return refuse(QStringLiteral("is “%1”, which is not a number").arg(v.toString()));
    if (spec.type == ParamType::Int && *d != std::trunc(*d))
        return refuse(QStringLiteral("is %1, but takes whole numbers only").arg(shown(*d)));
    // The parameter's own rule has the last word, but it may not alter the number: if it answered
    // 200 with an upper bound of 180, the difference would make this a refusal instead of a silent
    // correction.
    const std::optional<QVariant> stored = spec.coerce(QVariant(*d));
    if (!stored || stored->toDouble() != *d)
        return refuse(QStringLiteral("is %1, outside %2").arg(shown(*d), bounds_text(spec)));
    return stored;
}

QString apply(LabBase& lab, const LabSetup& setup) {
    QStringList problems;
    // Checking goes on after a problem, so that the count in the final message covers the whole
    // set-up.
    if (setup.lab != lab.chapter_id)
        problems << QStringLiteral("This set-up belongs to the lab of %1, not to this one.").arg(setup.lab);

    const QList<Apparatus*> all = apparatus_of(lab);
    // A checked value waiting for the second pass, already in the form the parameter takes. The
    // apparatus is borrowed from the lab.
    struct Change {
        Apparatus* app;
        QString name;
        QVariant value;
    };
    QList<Change> changes;
    for (const LabSetupParam& p : setup.params) {
        Apparatus* app = by_label(all, p.label);
        const ParamSpec* spec = app ? app->param_spec(p.name) : nullptr;
        QString why;
        if (!app)
            problems << QStringLiteral("This lab has no %1.").arg(p.label);
        else if (!spec)
            problems << QStringLiteral("%1 has no setting “%2”.").arg(p.label, p.name);
        else if (const std::optional<QVariant> value = typed_value(*spec, p.value, &why))
            changes.append({app, p.name, *value});
        else
            problems << QStringLiteral("%1.%2 %3.").arg(p.label, p.name, why);
    }
    // Choices run from 0 (none) to the count itself, so a lab with three data sets takes 3 but not
    // 4.
    if (setup.data) {
        if (lab.data_choice_count() == 0)
            problems << QStringLiteral("This lab has no data sets to choose from.");
        else if (*setup.data > lab.data_choice_count())
            problems << QStringLiteral("Data set %1 does not exist here: choose 0 (none) to %2.")
                            .arg(*setup.data)
                            .arg(lab.data_choice_count());
    }
    // In a lab without a camera rig the set-up's camera is ignored, not refused.
    const LabCamera* rig = lab.camera_rig();
    if (setup.camera && rig) {
        const CameraPose& c = *setup.camera;
        // Each coordinate of the target may be at most 5 from the origin, the limit included; the
        // distance and pitch limits come from the rig.
        const bool near_table = std::abs(c.target.x()) <= 5.0f && std::abs(c.target.y()) <= 5.0f &&
                                std::abs(c.target.z()) <= 5.0f;
        if (!near_table || c.distance < rig->min_distance || c.distance > rig->max_distance ||
            c.pitch < LabCamera::PITCH_MIN || c.pitch > LabCamera::PITCH_MAX)
            problems << QStringLiteral("The camera of this set-up looks from outside the room.");
    }
    // Last exit before the lab is touched. With three problems the reader sees the first one
    // followed by "(2 more problems.)".
    if (!problems.isEmpty()) {
        QString message = problems.first();
        if (problems.size() > 1)
            message +=
                QStringLiteral(" (%1 more %2.)")
                    .arg(problems.size() - 1)
                    .arg(problems.size() == 2 ? QStringLiteral("problem") : QStringLiteral("problems"));
        return QStringLiteral("Set-up not opened: ") + message + QStringLiteral(" Nothing was changed.");
    }

    // Back to the start, so that what the set-up leaves out is as the lab begins.
    for (Apparatus* app : all)
        for (const NamedParam& p : app->params())
            if (const QVariant start = lab.setups().default_param(app->label, p.name); start.isValid())
                app->set_param(p.name, start, Apparatus::Notify::Silently);
    // Runs after the reset, so these values replace the start values. If a set-up names a
    // parameter twice, the later entry is applied last.
    for (const Change& change : changes)
        change.app->set_param(change.name, change.value, Apparatus::Notify::Silently);
    // A set-up without a data choice goes back to the lab's first choice, just as an absent
    // parameter goes back to its start.
    if (lab.data_choice_count() > 0)
        lab.set_data_choice(setup.data.value_or(lab.setups().default_data_choice()));
    if (LabCamera* camera = lab.camera_rig())
        camera->place(setup.camera ? with_wrapped_yaw(*setup.camera) : camera->home());
    // The parameters were set silently, so this one call brings the lab up to date with them all.
    lab.controller()->rebuild();
    return {};
}

} // namespace LabSetupApply
