#include "render/outline_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float FAR = 1e20f; // the distance of a line with no shape pixel: none of the outline
constexpr double INF = std::numeric_limits<double>::infinity();

// Squared distance to the nearest shape sample along one line of `f` (0 on the shape, FAR
// elsewhere, plus what earlier passes found), every `stride` floats; into `out`, contiguous.
// The lower envelope of parabolas (Felzenszwalb and Huttenlocher): linear in the length.
// `v` and `z` are scratch of n and n + 1.
void distance_1d(const float* f, int n, int stride, float* out, std::vector<int>& v, std::vector<double>& z) {
    const auto value = [&](int q) { return double(f[q * stride]) + double(q) * double(q); };
    int k = 0;
    v[0] = 0;
    z[0] = -INF;
    z[1] = INF;
    for (int q = 1; q < n; ++q) {
        double s = (value(q) - value(v[size_t(k)])) / (2.0 * (q - v[size_t(k)]));
        while (s <= z[size_t(k)]) {
            --k;
            s = (value(q) - value(v[size_t(k)])) / (2.0 * (q - v[size_t(k)]));
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = INF;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < double(q))
            ++k;
        const int p = v[size_t(k)];
        out[q] = float(double(q - p) * double(q - p) + double(f[p * stride]));
    }
}

} // namespace

namespace OutlineMask {

QImage around(const QImage& coverage, int radius) {
    const int w = coverage.width(), h = coverage.height();
    QImage outline(w, h, QImage::Format_Alpha8);
    if (w == 0 || h == 0)
        return outline;
    // Pixels at least half covered are the shape; the distance is from their centres.
    std::vector<float> grid(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = coverage.constScanLine(y);
        for (int x = 0; x < w; ++x)
            grid[size_t(y) * size_t(w) + size_t(x)] = row[x] >= 128 ? 0.0f : FAR;
    }
    const size_t longest = size_t(std::max(w, h));
    std::vector<int> v(longest);
    std::vector<double> z(longest + 1);
    std::vector<float> line(longest);
    for (int x = 0; x < w; ++x) {
        distance_1d(grid.data() + x, h, w, line.data(), v, z);
        for (int y = 0; y < h; ++y)
            grid[size_t(y) * size_t(w) + size_t(x)] = line[size_t(y)];
    }
    for (int y = 0; y < h; ++y) {
        float* row = grid.data() + size_t(y) * size_t(w);
        distance_1d(row, w, 1, line.data(), v, z);
        std::copy(line.begin(), line.begin() + w, row);
    }
    // The shape's edge lies about half a pixel beyond the centres of its outermost pixels.
    const float reach = float(radius) + 1.0f;
    for (int y = 0; y < h; ++y) {
        const float* row = grid.data() + size_t(y) * size_t(w);
        uchar* out = outline.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const float cover = std::clamp(reach - std::sqrt(row[x]), 0.0f, 1.0f);
            out[x] = uchar(std::lround(cover * 255.0f));
        }
    }
    return outline;
}

} // namespace OutlineMask
