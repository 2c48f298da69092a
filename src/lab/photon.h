#pragma once
#include "engine/orvane_types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <memory>
#include <optional>
#include <vector>

class Apparatus;
class SceneNode;

// One photon of photon mode in flight along a beam path, its fate drawn before it left.
struct Photon {
    enum class Kind { Single, Pump, Signal, Idler };
    static constexpr double SPEED = 1.2; // m/s along the beam

    SceneNode* mesh = nullptr;     // its sphere
    QList<Apparatus*> path;        // the apparatus it flies along
    std::vector<QVector3D> points; // their beam points
    int seg = 0;                   // index of the apparatus it last passed
    double t = 0.0;                // metres flown since then
    int dies_after = 0;            // index where it stops
    Kind kind = Kind::Single;
    Outcome outcome;              // a pair shares the pump's outcome
    std::shared_ptr<Photon> pair; // signal and idler: the pump photon they came from
    int hits = 0;                 // on a pump photon: its pair's photons detected
    int generation = 0;           // the tally it counts for; older ones fly on uncounted

    // Where on a path of apparatus labelled `labels` a photon with `outcome` stops: the first
    // apparatus named by a "lost@" label, or the wall (labelled `wall_label`) for an idler that
    // the wall absorbed, taking the outcome's properties in order; else the end of the path.
    static int dies_at(const QStringList& labels, const QString& wall_label, const Outcome& outcome);

    // Flies s metres on. The index where the flight ends, once it has; nothing while it goes on.
    std::optional<int> advance(double s);
    // On the segment after `seg`, `t` metres along it.
    QVector3D position() const;
};
