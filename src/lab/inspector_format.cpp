#include "lab/inspector_format.h"

#include <cmath>

namespace InspectorFormat {

QString number(double value, bool is_int) {
    const double whole = std::round(value);
    if (is_int || std::abs(value - whole) < WHOLE_TOLERANCE)
        return QString::number(qint64(whole));
    return QString::number(value, 'f', 1);
}

QString value_text(const ParamSpec& spec, double value) {
    return number(value, spec.type == ParamType::Int) + spec.unit;
}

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
