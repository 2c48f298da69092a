#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <optional>

// The kind of value a parameter holds; a spec that names none is a Float.
enum class ParamType { Float, Int, Bool, Enum };

// The single record of one apparatus parameter: its current value and everything the inspector
// needs to build a control for it. A field left empty (or nullopt) means "missing", with the
// defaults the accessors below give.
struct ParamSpec {
    ParamType type = ParamType::Float;
    // A double (Float), an int (Int), a bool (Bool) or one of `options` (Enum); invalid = no value.
    QVariant value = {};
    QString label = {};             // caption; empty: the parameter's name
    std::optional<double> min = {}; // Float, Int: clamping bounds and slider range
    std::optional<double> max = {};
    std::optional<double> step = {}; // slider step
    QString unit = {};               // appended to the shown value, with its own leading blank
    QStringList options = {};        // Enum: the drop-down texts, in order
    QString help = {};               // empty: no help line

    QString caption(const QString& name) const { return label.isEmpty() ? name : label; }
    // The slider of the inspector spans 0 … 1 when a bound is missing.
    double slider_min() const { return min.value_or(0.0); }
    double slider_max() const { return max.value_or(1.0); }
    double slider_step() const { return step.value_or(type == ParamType::Float ? 0.01 : 1.0); }

    // The value that set_param stores for `v`: a Float becomes a clamped double (missing bounds
    // are unbounded), an Int a double truncated toward zero and clamped to the bounds and to the
    // 32-bit range, stored as int; Bool and Enum values pass unchanged. Nothing when `v` is not
    // a number for a Float or Int, or is NaN: the parameter then keeps its old value.
    std::optional<QVariant> coerce(const QVariant& v) const;
};

struct NamedParam {
    QString name;
    ParamSpec spec;
};

// Parameters in the order they were added. A deque, so that a reference to a spec held by the
// inspector stays valid while parameters are added later.
using ParamList = std::deque<NamedParam>;
