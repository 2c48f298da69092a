/*
 * Generates vertices and triangles for simple solids and flat panels, each wound counter-clockwise
 * as seen from the side its normal faces. Every shape fills a local builder, whose add returns the
 * index that the triangles then refer to, and finish turns the lists into a shared immutable mesh.
 * Vertices are repeated wherever two faces need different normals. The cylinder and sphere pass no
 * texture coordinates, so theirs stay at (0, 0).
 */
#include "render/mesh_shapes.h"

#include <QtMath>
#include <algorithm>

namespace {

// Collects one shape; finish moves the lists out, so a builder serves for a single mesh.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<quint32> indices;

    quint32 add(const QVector3D& p, const QVector3D& n, const QVector2D& uv = {}) {
        vertices.push_back({p, n, uv});
        return quint32(vertices.size() - 1);
    }
    // Counter-clockwise seen from the side the normal points to.
    void quad(quint32 a, quint32 b, quint32 c, quint32 d) {
        // The quad is split along its a–c diagonal: corners 0, 1, 2, 3 become triangles 0 1 2 and
        // 0 2 3.
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    std::shared_ptr<const Mesh> finish() {
        return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
    }
};

} // namespace

namespace MeshShapes {

std::shared_ptr<const Mesh> box(const QVector3D& size) {
    const QVector3D h = size * 0.5f;
    Builder b;
    // Each face gets four vertices of its own, 24 in all, because a shared corner could hold only
    // one of the three normals that meet there.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            QVector3D n;
            n[axis] = sign;
            // u × v = n, so the corners below wind counter-clockwise around n.
            QVector3D u, v;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // For axis 0, u is y and v is z, and y × z = x; the opposite face needs z × y = −x.
            if (sign < 0.0f)
                std::swap(u, v);
            const QVector3D c = n * h;
            const QVector3D du = u * h, dv = v * h;
            const quint32 i0 = b.add(c - du - dv, n, {0.0f, 1.0f});
            const quint32 i1 = b.add(c + du - dv, n, {1.0f, 1.0f});
            const quint32 i2 = b.add(c + du + dv, n, {1.0f, 0.0f});
            const quint32 i3 = b.add(c - du + dv, n, {0.0f, 0.0f});
            b.quad(i0, i1, i2, i3);
        }
    }
    return b.finish();
}

std::shared_ptr<const Mesh> cylinder(float radius, float height, int segments, float top_radius) {
    segments = std::max(segments, 3);
    const float r_top = top_radius < 0.0f ? radius : top_radius;
    // With radius 2, top radius 1 and height 2 the slope is 0.5, so the normal at angle 0 is (1,
    // 0.5, 0) before scaling, at right angles to the wall direction (−1, 2, 0).
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // The side normal leans by the slope of a frustum's wall.
    const float slope = height > 0.0f ? (radius - r_top) / height : 0.0f;
    Builder b;
    // The last column repeats the position of the first, so the quads below need no wrap-around.
    // Taking z as −sin makes growing angles run counter-clockwise seen from above.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * float(M_PI) * float(i) / float(segments);
        const float c = std::cos(a), s = std::sin(a);
        const QVector3D n = QVector3D(c, slope, -s).normalized();
        b.add({radius * c, y0, -radius * s}, n);
        b.add({r_top * c, y1, -r_top * s}, n);
    }
    for (int i = 0; i < segments; ++i) {
        // Column i holds its bottom vertex at 2i and its top one at 2i + 1, so k + 2 and k + 3
        // belong to the next column.
        const auto k = quint32(2 * i);
        b.quad(k, k + 2, k + 3, k + 1);
    }
    for (float y : {y1, y0}) {
        const float r = y > 0.0f ? r_top : radius;
        // A cone's tip has no cap to close.
        if (r <= 0.0f)
            continue;
        const QVector3D n(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        const quint32 centre = b.add({0.0f, y, 0.0f}, n);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * float(M_PI) * float(i) / float(segments);
            b.add({r * std::cos(a), y, -r * std::sin(a)}, n);
        }
        for (int i = 0; i < segments; ++i) {
            // The rim follows the centre vertex directly, so rim point i is at centre + 1 + i; the
            // bottom cap reverses the order to face down.
            const quint32 p = centre + 1 + quint32(i);
            if (y > 0.0f)
                b.indices.insert(b.indices.end(), {centre, p, p + 1});
            else
                b.indices.insert(b.indices.end(), {centre, p + 1, p});
        }
    }
    return b.finish();
}

std::shared_ptr<const Mesh> sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings leave one row of vertices between the poles, the least that encloses a volume.
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float polar = float(M_PI) * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * float(M_PI) * float(s) / float(segments);
            const QVector3D n(std::sin(polar) * std::cos(a), std::cos(polar), -std::sin(polar) * std::sin(a));
            b.add(n * radius, n);
        }
    }
    const auto row = quint32(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Rows run from the +y pole downwards. A pole is a whole row of coinciding vertices,
            // so one triangle of each quad touching it collapses to practically no area.
            const quint32 a = quint32(r) * row + quint32(s);
            b.quad(a, a + row, a + row + 1, a + 1);
        }
    }
    return b.finish();
}

std::shared_ptr<const Mesh> plane(const QVector2D& size) {
    const float hx = size.x() * 0.5f, hz = size.y() * 0.5f;
    const QVector3D up(0.0f, 1.0f, 0.0f);
    Builder b;
    const quint32 a = b.add({-hx, 0.0f, hz}, up, {0.0f, 1.0f});
    const quint32 c = b.add({hx, 0.0f, hz}, up, {1.0f, 1.0f});
    const quint32 d = b.add({hx, 0.0f, -hz}, up, {1.0f, 0.0f});
    const quint32 e = b.add({-hx, 0.0f, -hz}, up, {0.0f, 0.0f});
    // Near left, near right, far right, far left: counter-clockwise when seen from above.
    b.quad(a, c, d, e);
    return b.finish();
}

std::shared_ptr<const Mesh> rectangle(const QVector2D& size) {
    const float hx = size.x() * 0.5f, hy = size.y() * 0.5f;
    const QVector3D front(0.0f, 0.0f, 1.0f);
    Builder b;
    const quint32 bl = b.add({-hx, -hy, 0.0f}, front, {0.0f, 1.0f});
    const quint32 br = b.add({hx, -hy, 0.0f}, front, {1.0f, 1.0f});
    const quint32 tr = b.add({hx, hy, 0.0f}, front, {1.0f, 0.0f});
    const quint32 tl = b.add({-hx, hy, 0.0f}, front, {0.0f, 0.0f});
    b.quad(bl, br, tr, tl);
    return b.finish();
}

} // namespace MeshShapes
