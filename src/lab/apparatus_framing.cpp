/*
 * Collects world-space points and label extents for a camera to frame. An apparatus without a pick
 * box adds no points, and one without a label image adds no label.
 */
#include "lab/apparatus_framing.h"

#include "lab/apparatus.h"
#include "render/aabb.h"
#include "render/label_node.h"

namespace ApparatusFraming {

FramingSubject subject(const QList<Apparatus*>& apparatus) {
    FramingSubject subject;
    for (const Apparatus* app : apparatus) {
        if (const SceneNode* body = app->pick_body(); body && body->pick_box()) {
            const Aabb box = body->pick_box()->transformed(body->world_transform());
            // The bits of corner pick max or min for x, y and z: 5 (binary 101) gives max x, min
            // y, max z.
            for (int corner = 0; corner < 8; ++corner)
                subject.points.emplace_back(corner & 1 ? box.max.x() : box.min.x(),
                                            corner & 2 ? box.max.y() : box.min.y(),
                                            corner & 4 ? box.max.z() : box.min.z());
        }
        if (const LabelNode* label = app->billboard(); label && !label->image().isNull()) {
            // Half a pixel's size, so the stored extents are half-sizes: 200 pixels of 0.001 m
            // give 0.1 m.
            const double metres = label->pixel_size() / 2.0;
            subject.labels.push_back({label->world_position(), QSizeF(label->image().width() * metres,
                                                                      label->image().height() * metres)});
        }
    }
    return subject;
}

} // namespace ApparatusFraming
