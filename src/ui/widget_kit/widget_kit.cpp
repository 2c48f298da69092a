/*
 * Shared helpers for the interactive widgets: ket notation, readers that turn loosely typed
 * parameters into lists, an amplitude lookup and the angle rules. The functions keep no state, and
 * bad input yields a fallback, zero or no value instead of an error. A pointer position goes
 * through angle_from_pointer and wrap to a whole-degree angle, and direction leads from an angle
 * back to a screen vector.
 */
#include "ui/widget_kit/widget_kit.h"

#include "engine/orvane_system.h"

#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WidgetKit {

QString ket(const QString& label) { return QStringLiteral("|") + label + QStringLiteral("⟩"); }

const std::vector<std::string>& hv() {
    static const std::vector<std::string> labels{"↔", "↕"};
    return labels;
}

// An empty QStringList is returned as it is; only an empty QVariantList gives way to `fallback`.
QStringList to_strings(const QVariant& a, const QStringList& fallback) {
    if (a.typeId() == QMetaType::QStringList)
        return a.toStringList();
    if (a.typeId() != QMetaType::QVariantList)
        return fallback;
    const QVariantList list = a.toList();
    if (list.isEmpty())
        return fallback;
    QStringList out;
    out.reserve(list.size());
    for (const QVariant& v : list)
        out << v.toString();
    return out;
}

std::vector<double> to_floats(const QVariant& a, const std::vector<double>& fallback) {
    if (a.typeId() != QMetaType::QVariantList)
        return fallback;
    const QVariantList list = a.toList();
    if (list.isEmpty())
        return fallback;
    std::vector<double> out;
    out.reserve(std::size_t(list.size()));
    for (const QVariant& v : list) {
        bool ok = false;
        const double x = v.toDouble(&ok);
        // A bad element becomes 0 and is not dropped, so later elements keep their index.
        out.push_back(ok && std::isfinite(x) ? x : 0.0);
    }
    return out;
}

QPointF amplitude_of(const OrvaneSystem& sys, const std::vector<std::string>& labels) {
    for (const Amplitude& entry : sys.amplitudes()) {
        if (entry.labels == labels)
            return {entry.re, entry.im};
    }
    return {0.0, 0.0};
}

double wrap(double x, double m) {
    if (!std::isfinite(x) || !(m > 0.0))
        return 0.0;
    const double r = std::fmod(x, m);
    // fmod keeps the sign of x: for x = -30 and m = 180 it gives -30, which becomes 150.
    const double w = r < 0.0 ? r + m : r;
    return w >= m ? 0.0 : w; // -1e-17 + 180 rounds to 180
}

std::optional<double> angle_from_pointer(QPointF pointer, QPointF pivot, double dead_radius, double range) {
    const QPointF d = pointer - pivot;
    if (std::hypot(d.x(), d.y()) < dead_radius)
        return std::nullopt;
    const double degrees = std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi;
    // Rounding comes before wrapping, so 179.6 becomes 180 and then 0 for a range of 180; the
    // other order could return `range` itself.
    return wrap(std::round(degrees), range);
}

QPointF direction(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {std::cos(a), -std::sin(a)};
}

} // namespace WidgetKit
