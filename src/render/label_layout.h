#pragma once
#include "render/draw_list.h"
#include "render/label_placement.h"

#include <QColor>
#include <QRectF>
#include <unordered_map>
#include <vector>

class Camera;

// The labels of one frame as they go on the screen: sized (a world-sized label between a
// readable text and its design size), placed so that none covers another, faded in and out,
// with leader lines for those moved far. Remembers each label's slot and opacity from frame to
// frame, so that a small camera move does not make labels jump. No GL: the label pass draws
// what this lays out.
class LabelLayout final {
public:
    static constexpr double FADE_SECONDS = 0.18;

    struct Quad {
        const LabelNode* label = nullptr;
        QRectF rect; // widget pixels
        float alpha = 1.0f;
    };
    struct Leader {
        QPointF from; // the anchor, widget pixels
        QPointF to;   // the nearest point of the label's rectangle
        QColor color;
        float alpha = 1.0f;
    };

    // `labels` as the draw list gathered them (back to front), to go inside `area` (widget
    // pixels); `dt` seconds since the last frame.
    void update(const Camera& camera, const std::vector<LabelItem>& labels, const QRectF& area, double dt);

    // Back to front, only those with some opacity left.
    const std::vector<Quad>& quads() const { return m_quads; }
    const std::vector<Leader>& leaders() const { return m_leaders; }

    // The size on screen of a label `depth` metres in front of `camera`, in widget pixels.
    static QSizeF on_screen_size(const Camera& camera, const LabelNode& label, float depth);

private:
    struct Memory {
        bool placed = false;
        int slot = 0;
        QPointF offset; // of the centre from the anchor, where it was last placed
        bool leader = false;
        float alpha = 0.0f;
    };
    LabelPlacement::Rules m_rules;
    std::unordered_map<const LabelNode*, Memory> m_memory;
    std::vector<Quad> m_quads;
    std::vector<Leader> m_leaders;
};
