#pragma once
#include "render/model_library.h"
#include "render/scene.h"

#include <QFont>
#include <QStringList>

// A lab-like scene for looking at the models and for measuring the renderer: the lab's
// lights and environment, the table, the floor, models standing on the table, beams between
// the ones on the beam line and a label over each.
namespace Showcase {

struct Placement {
    QString model;
    float x;
    float z;
    float yaw_degrees;
    QString label;
};

// The catalogue's models spread over the table: the optics on the beam line, the rest behind.
QList<Placement> all_models();

void set_up_lights(Scene& scene);
// Table (from its model, or a plain slab), floor and the placed models with labels; models on
// z = 0 are joined by a violet beam.
void build(Scene& scene, ModelLibrary& library, const QList<Placement>& placements, const QFont& label_font);
// Puts the camera on an orbit around `target`, as the lab's camera rig does.
void orbit(Camera& camera, const QVector3D& target, float distance, float yaw_degrees, float pitch_degrees);

} // namespace Showcase
