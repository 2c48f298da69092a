/*
 * Formats parameter values and picks the quick angles a slider can reach.
 */
#include "lab/inspector_format.h"

#include "ui/kit/number_format.h"

namespace InspectorFormat {

QString number(double value, bool is_int) { return NumberFormat::whole_or_tenth(value, is_int); }

QString value_text(const ParamSpec& spec, double value) {
    return number(value, spec.type == ParamType::Int) + spec.unit;
}

// Both ends of the range count: a slider from 0 to 45 degrees offers 0, 22.5 and 45.
std::vector<double> quick_angles(const ParamSpec& spec) {
    std::vector<double> out;
    if (spec.unit != QStringLiteral("°"))
        return out;
    for (double angle : QUICK_ANGLES)
        if (angle >= spec.slider_min() && angle <= spec.slider_max())
            out.push_back(angle);
    return out;
}

} // namespace InspectorFormat
