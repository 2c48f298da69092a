/*
 * Turns the labels of a frame into rectangles and leader lines in widget pixels. Each usable label
 * becomes a box with its size, priority and last state; LabelPlacement::place() picks the spots
 * for all boxes at once, and the results are blended with what was remembered to give opacity and
 * position. The memory is replaced at the end of each update, so updates must run once per frame
 * and in order for fades and slots to carry over.
 */
#include "render/label_layout.h"

#include "render/camera.h"

#include <QLineF>
#include <QtMath>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <numeric>

QSizeF LabelLayout::on_screen_size(const Camera& camera, const LabelNode& label, float depth) {
    const QSizeF image = QSizeF(label.image().size());
    if (label.size_mode() == LabelNode::SizeMode::Screen)
        return image;
    const double tan_half = std::tan(qDegreesToRadians(double(camera.vertical_fov_degrees())) * 0.5);
    // Perspective size: the view is 2 · tan(fov / 2) · depth metres high at that depth. With a 90°
    // field of view, 1000 pixels of height and a depth of 1 m, that gives 500 pixels per metre, so
    // a pixel_size of 0.00055 asks for a scale of 0.275. The floor on depth avoids a division by
    // zero.
    const double pixels_per_metre =
        camera.viewport().height() / (2.0 * tan_half * std::max(double(depth), 1e-6));
    const double scale = LabelPlacement::on_screen_scale(double(label.pixel_size()) * pixels_per_metre,
                                                         label.font_pixels(), label.min_text_pixels());
    return image * scale;
}

void LabelLayout::update(const Camera& camera, const std::vector<LabelItem>& labels, const QRectF& area,
                         double dt) {
    m_quads.clear();
    m_leaders.clear();

    // Placement runs in scene order, so that labels of equal priority do not trade places as
    // the camera turns and their depths change.
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return labels[a].scene_order < labels[b].scene_order; });

    std::vector<LabelPlacement::Box> boxes;
    // Maps a label's index to its box, since skipped labels have none and boxes are in scene
    // order; SIZE_MAX means skipped.
    std::vector<size_t> box_of(labels.size(), SIZE_MAX);
    boxes.reserve(labels.size());
    for (const size_t i : order) {
        const LabelItem& item = labels[i];
        if (item.view_depth <= camera.near_plane || item.label->image().isNull())
            continue;
        const QVector3D at = camera.project(item.position);
        LabelPlacement::Box box;
        box.anchor = QPointF(at.x(), at.y()) + item.label->screen_offset();
        box.size = on_screen_size(camera, *item.label, item.view_depth);
        box.priority = item.label->priority();
        if (const auto it = m_memory.find(item.label); it != m_memory.end()) {
            box.last = it->second.placed ? LabelPlacement::Last::Shown : LabelPlacement::Last::Hidden;
            box.previous_slot = it->second.slot;
        }
        box_of[i] = boxes.size();
        boxes.push_back(box);
    }
    const std::vector<LabelPlacement::Spot> spots = LabelPlacement::place(boxes, area, m_rules);

    // Built anew rather than edited, so labels that were skipped or have left the scene are
    // forgotten. One that comes back later counts as new and appears without a fade. The old map's
    // keys are only compared, never dereferenced, so a node that is gone does no harm there.
    std::unordered_map<const LabelNode*, Memory> memory;
    memory.reserve(boxes.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        if (box_of[i] == SIZE_MAX)
            continue;
        const LabelItem& item = labels[i];
        const LabelPlacement::Box& box = boxes[box_of[i]];
        const LabelPlacement::Spot& spot = spots[box_of[i]];
        Memory m;
        if (const auto it = m_memory.find(item.label); it != m_memory.end()) {
            m = it->second;
            // At 0.018 s per frame and a fade of 0.18 s, opacity changes by a tenth each frame.
            m.alpha = LabelPlacement::fade(m.alpha, spot.placed, dt, FADE_SECONDS);
        } else {
            // A label seen for the first time starts as it should be, without a fade.
            m.alpha = spot.placed ? 1.0f : 0.0f;
        }
        m.placed = spot.placed;
        if (spot.placed) {
            m.slot = spot.slot;
            m.offset = spot.centre - box.anchor;
            m.leader = spot.leader;
        }
        // A label fading out stays where it was last placed, following its anchor.
        memory[item.label] = m;
        // Tested after the memory is stored: an invisible label must still be known as hidden next
        // frame, or it would pop in at full opacity.
        if (m.alpha <= 0.0f)
            continue;
        QRectF rect(QPointF(), box.size);
        rect.moveCenter(box.anchor + m.offset);
        m_quads.push_back({item.label, rect, m.alpha});
        if (m.leader) {
            const QVector3D a = camera.project(item.leader_anchor);
            const QPointF from(a.x(), a.y());
            // Clamping the anchor to the rectangle gives its nearest point. An anchor inside the
            // rectangle gives itself, so the length is 0 and no line is drawn.
            const QPointF to(std::clamp(from.x(), rect.left(), rect.right()),
                             std::clamp(from.y(), rect.top(), rect.bottom()));
            // The minimum length also keeps the label pass from dividing by zero when it
            // normalises the line.
            if (a.z() > camera.near_plane && QLineF(from, to).length() > 2.0)
                m_leaders.push_back({from, to, item.label->color(), m.alpha});
        }
    }
    m_memory = std::move(memory);
}
