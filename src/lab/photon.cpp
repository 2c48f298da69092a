/*
 * Works out where a photon's flight ends and moves it along: dies_at() turns a drawn outcome into
 * an index on the path, while advance() and position() share seg and t to step over the points and
 * to interpolate between them.
 */
#include "lab/photon.h"

#include <algorithm>

namespace {

constexpr double MIN_SEGMENT = 0.000001;

QString text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

int Photon::dies_at(const QStringList& labels, const QString& wall_label, const Outcome& outcome) {
    const QString lost = text(std::string(orvane::LOST_PREFIX));
    for (const OutcomeEntry& entry : outcome) {
        const QString label = text(entry.label);
        QString target;
        if (label.startsWith(lost))
            target = label.mid(lost.size());
        else if (entry.property == "idler_path" && entry.label == "wall")
            target = wall_label;
        if (target.isEmpty())
            continue;
        // A label that is not on this path is passed over, so a loss on the signal arm does not
        // stop the idler that shares the outcome.
        if (const qsizetype index = labels.indexOf(target); index >= 0)
            return int(index);
    }
    return int(labels.size()) - 1;
}

std::optional<int> Photon::advance(double s) {
    t += s;
    const int last = int(points.size()) - 1;
    if (seg >= last)
        return std::max(seg, 0);
    double length = (points[size_t(seg) + 1] - points[size_t(seg)]).length();
    // One long step may cross several points: 0.15 m over segments of 0.1 and 0.2 m leaves seg 1
    // and t 0.05.
    while (t >= length) {
        t -= length;
        const int arrived = seg + 1;
        if (arrived >= last || arrived >= dies_after)
            return arrived;
        seg = arrived;
        length = (points[size_t(seg) + 1] - points[size_t(seg)]).length();
    }
    return std::nullopt;
}

QVector3D Photon::position() const {
    if (points.empty())
        return {};
    if (size_t(seg) + 1 >= points.size())
        return points.back();
    const QVector3D a = points[size_t(seg)];
    const QVector3D b = points[size_t(seg) + 1];
    // Two apparatus at one point would otherwise make this a division by zero.
    const double length = std::max(double((b - a).length()), MIN_SEGMENT);
    return a + (b - a) * float(t / length);
}
