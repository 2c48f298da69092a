#pragma once
#include "lab_model/param_spec.h"

#include <QString>
#include <vector>

// How the inspector writes parameter values, and which quick angles it offers.
namespace InspectorFormat {

inline constexpr double QUICK_ANGLES[] = {-45.0, 0.0, 22.5, 45.0, 90.0};

// A whole number for an int or a value that is whole, else one decimal: 45, 22.5, 0.3.
QString number(double value, bool is_int = false);
// The shown value of a number parameter: number() followed by the unit.
QString value_text(const ParamSpec& spec, double value);
// The quick angles that lie within the slider's range, in order; none unless the unit is "°".
std::vector<double> quick_angles(const ParamSpec& spec);

} // namespace InspectorFormat
