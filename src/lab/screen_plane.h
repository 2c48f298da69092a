#pragma once
#include "render/scene_node.h"
#include "render/texture.h"

#include <QColor>
#include <memory>
#include <vector>

// The small glowing screen beside a slit lab's scanning detector: a flat rectangle, lit by
// itself, that shows the predicted pattern. One 256 × 8 RGBA image is both its colour and its
// emission; a new profile rewrites that image in place.
//
// In its own frame the rectangle lies in the xy plane facing +z: x across the pattern (column 0
// at −half_width), y up.
class ScreenPlane final : public SceneNode {
public:
    static constexpr int COLUMNS = 256;
    static constexpr int ROWS = 8;
    static constexpr double HEIGHT = 0.012; // m
    static constexpr double DEFAULT_HALF_WIDTH = 0.003;
    static constexpr float EMISSION_ENERGY = 1.6f;

    // Named "ScreenPlane"; black, 2 × DEFAULT_HALF_WIDTH wide.
    ScreenPlane();

    double half_width = DEFAULT_HALF_WIDTH; // m

    // Paints the profile sampled at `ys` (m, ascending) over the width ±half_width: every
    // column takes the interpolated intensity at its position (the end values beyond the
    // samples) relative to the largest one, times `color`. An empty or all-zero profile
    // paints black.
    void set_profile(const std::vector<double>& ys, const std::vector<double>& intensity, const QColor& color,
                     double half_width);

    const Texture& texture() const { return *m_texture; }
    // The brightness 0..1 of column c for a profile, as set_profile paints it.
    static double column_value(int c, const std::vector<double>& ys, const std::vector<double>& intensity,
                               double peak, double half_width);

private:
    void apply_size();

    std::shared_ptr<Texture> m_texture;
};
