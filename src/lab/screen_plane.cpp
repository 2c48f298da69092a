/*
 * Paints a sampled intensity profile into the columns of a small texture and stretches a shared
 * unit rectangle to the width of the pattern. set_profile stores the half width and rescales the
 * node, finds the peak, then asks column_value for the brightness of each column and tints it with
 * the colour. The texture is marked changed once, after the last column.
 */
#include "lab/screen_plane.h"

#include "render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Built on first use and shared by all screens. Its sides are 1, so the scale set in apply_size is
// the size in metres.
const std::shared_ptr<const Mesh>& unit_rectangle() {
    static const std::shared_ptr<const Mesh> mesh = MeshShapes::rectangle({1.0f, 1.0f});
    return mesh;
}

} // namespace

ScreenPlane::ScreenPlane() : SceneNode(QStringLiteral("ScreenPlane")) {
    m_texture = std::make_shared<Texture>(COLUMNS, ROWS);
    auto material = std::make_shared<Material>();
    material->name = QStringLiteral("screen");
    material->unshaded = true;
    material->double_sided = true;
    material->cast_shadow = false;
    material->emission = QColor(255, 255, 255);
    material->emission_energy = EMISSION_ENERGY;
    material->albedo_texture = m_texture;
    material->emission_texture = m_texture;
    set_material(std::move(material));
    set_mesh(unit_rectangle());
    apply_size();
}

void ScreenPlane::apply_size() { set_scale(QVector3D(float(2.0 * half_width), float(HEIGHT), 1.0f)); }

double ScreenPlane::column_value(int c, const std::vector<double>& ys, const std::vector<double>& intensity,
                                 double peak, double half_width) {
    const size_t n = std::min(ys.size(), intensity.size());
    if (n <= 1 || !(peak > 0.0))
        return 0.0;
    // Columns 0 and 255 lie exactly on the two edges, hence COLUMNS - 1.
    const double p = -half_width + 2.0 * half_width * double(c) / double(COLUMNS - 1);
    const double span = ys[n - 1] - ys[0];
    const double last = double(n - 1);
    // Reads only the first and last position, so the samples must be evenly spaced. With 7 samples
    // from −3 to 3 mm, p = 1.5 mm gives 4.5 / 6 × 6 = 4.5, halfway between samples 4 and 5.
    const double f = span > 0.0 ? std::clamp((p - ys[0]) / span * last, 0.0, last) : 0.0;
    const auto i = size_t(f);
    // At the last sample i is n − 1 already; j then stays on it instead of running past the end.
    const size_t j = std::min(i + 1, n - 1);
    return (intensity[i] + (intensity[j] - intensity[i]) * (f - double(i))) / peak;
}

void ScreenPlane::set_profile(const std::vector<double>& ys, const std::vector<double>& intensity,
                              const QColor& color, double half_width_m) {
    half_width = half_width_m;
    apply_size();
    double peak = 0.0;
    for (size_t i = 0; i < std::min(ys.size(), intensity.size()); ++i)
        peak = std::max(peak, intensity[i]);
    for (int c = 0; c < COLUMNS; ++c) {
        const double v = std::clamp(column_value(c, ys, intensity, peak, half_width), 0.0, 1.0);
        m_texture->set_column(c, QColor::fromRgbF(float(color.redF() * v), float(color.greenF() * v),
                                                  float(color.blueF() * v), 1.0f));
    }
    m_texture->mark_changed();
}
