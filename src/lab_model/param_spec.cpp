#include "lab_model/param_spec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double INT_LOW = double(std::numeric_limits<qint32>::min());
constexpr double INT_HIGH = double(std::numeric_limits<qint32>::max());

// A bool is a number here (true is 1), as in the scripts that set parameters from code.
std::optional<double> as_number(const QVariant& v) {
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || std::isnan(d))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<QVariant> ParamSpec::coerce(const QVariant& v) const {
    switch (type) {
    case ParamType::Bool:
    case ParamType::Enum:
        return v;
    case ParamType::Int: {
        const std::optional<double> d = as_number(v);
        if (!d)
            return std::nullopt;
        // The bounds are cut to the 32-bit range, so the cast below is always defined.
        const double low = std::max(min.value_or(INT_LOW), INT_LOW);
        const double high = std::min(max.value_or(INT_HIGH), INT_HIGH);
        return QVariant(int(std::trunc(std::clamp(std::trunc(*d), low, std::max(low, high)))));
    }
    case ParamType::Float:
        break;
    }
    const std::optional<double> d = as_number(v);
    if (!d)
        return std::nullopt;
    double out = *d;
    if (max)
        out = std::min(out, *max);
    if (min)
        out = std::max(out, *min);
    return QVariant(out);
}
