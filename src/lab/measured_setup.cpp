/*
 * Decides whether the bench now stands as it did for a recorded measurement. find_measured tries
 * the set-ups in list order, matches asks holds about each setting, and holds compares it with the
 * live parameter of the apparatus carrying that label.
 */
#include "lab/measured_setup.h"

#include "lab/apparatus.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Angles are set in half degrees: a tolerance of half a degree includes its own edge.
constexpr double EDGE = 1e-9;

bool holds(const MeasuredSetting& setting, const QList<Apparatus*>& chain) {
    // With duplicate labels the first apparatus in the chain decides; null entries are skipped.
    const auto it = std::find_if(chain.begin(), chain.end(),
                                 [&](const Apparatus* a) { return a && a->label == setting.label; });
    if (it == chain.end())
        return false;
    const ParamSpec* spec = (*it)->param_spec(setting.param);
    if (!spec || !spec->value.isValid())
        return false;
    switch (spec->type) {
    case ParamType::Bool:
        return spec->value.toBool() == setting.value.toBool();
    case ParamType::Enum:
        return spec->value.toString() == setting.value.toString();
    case ParamType::Float:
    case ParamType::Int:
        // With value 45 and tolerance 0.5, a parameter at 45.5 holds and one at 46 does not.
        return std::abs(spec->value.toDouble() - setting.value.toDouble()) <= setting.tolerance + EDGE;
    }
    return false;
}

} // namespace

bool MeasuredSetup::matches(const QList<Apparatus*>& chain) const {
    // A set-up without settings matches any chain, so its place in the list matters.
    return std::all_of(settings.begin(), settings.end(),
                       [&chain](const MeasuredSetting& s) { return holds(s, chain); });
}

const MeasuredSetup* find_measured(const MeasuredSetups& setups, const QList<Apparatus*>& chain) {
    for (const MeasuredSetup& setup : setups)
        if (setup.matches(chain))
            return &setup;
    return nullptr;
}

QString measured_names(const MeasuredSetups& setups) {
    QStringList names;
    for (const MeasuredSetup& setup : setups)
        names << setup.name;
    return names.join(QStringLiteral("  ·  "));
}
