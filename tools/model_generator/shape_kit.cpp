/*
 * Builds triangle meshes in code: tubes, discs, knurled knobs and merged copies of other meshes.
 * Each builder fills a vertex list and an index list and moves both into a new shared Mesh. The
 * tube's helpers append to lists that may already hold geometry, so they offset their indices by
 * the vertex count on entry. Corners run from +x towards -z, counter-clockwise seen from above,
 * and triangles wind counter-clockwise seen from the side their normal faces.
 */
#include "shape_kit.h"

#include <QtMath>
#include <algorithm>

namespace ModelGen::ShapeKit {
namespace {

// At i == segments this is a full turn, so loops that include segments repeat the first corner to
// close the ring. segments must be above zero.
float angle_of(int i, int segments) { return 2.0f * float(M_PI) * float(i) / float(segments); }

// Lays out pairs of bottom and top vertices. Neighbouring quads share a pair and its radial
// normal, so the wall shades as round. For an inward wall both the normal and the winding are
// reversed, because the two have to agree.
void wall(std::vector<MeshVertex>& v, std::vector<quint32>& idx, float radius, float y0, float y1,
          int segments, bool inward) {
    const auto base = quint32(v.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = angle_of(i, segments);
        const QVector3D radial(std::cos(a), 0.0f, -std::sin(a));
        const QVector3D n = inward ? -radial : radial;
        v.push_back({{radius * radial.x(), y0, radius * radial.z()}, n});
        v.push_back({{radius * radial.x(), y1, radius * radial.z()}, n});
    }
    for (int i = 0; i < segments; ++i) {
        const quint32 k = base + quint32(2 * i);
        if (inward)
            idx.insert(idx.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
        else
            idx.insert(idx.end(), {k, k + 2, k + 3, k, k + 3, k + 1});
    }
}

// The sign of y picks the side the ring faces, and y = 0 counts as facing down. tube passes h and
// -h, so its height has to be above zero.
void annulus(std::vector<MeshVertex>& v, std::vector<quint32>& idx, float outer, float inner, float y,
             int segments) {
    const bool up = y > 0.0f;
    const QVector3D n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const auto base = quint32(v.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = angle_of(i, segments);
        const float c = std::cos(a), s = -std::sin(a);
        v.push_back({{outer * c, y, outer * s}, n});
        v.push_back({{inner * c, y, inner * s}, n});
    }
    for (int i = 0; i < segments; ++i) {
        const quint32 k = base + quint32(2 * i);
        if (up)
            idx.insert(idx.end(), {k, k + 2, k + 3, k, k + 3, k + 1});
        else
            idx.insert(idx.end(), {k, k + 3, k + 2, k, k + 1, k + 3});
    }
}

} // namespace

std::shared_ptr<const Mesh> tube(float outer_radius, float inner_radius, float height, int segments) {
    std::vector<MeshVertex> v;
    std::vector<quint32> idx;
    const float h = height * 0.5f;
    // The four surfaces share no vertices, which keeps the rims sharp. With 4 segments each adds
    // 10 vertices and 24 indices, 40 and 96 in all.
    wall(v, idx, outer_radius, -h, h, segments, false);
    wall(v, idx, inner_radius, -h, h, segments, true);
    annulus(v, idx, outer_radius, inner_radius, h, segments);
    annulus(v, idx, outer_radius, inner_radius, -h, segments);
    return std::make_shared<const Mesh>(std::move(v), std::move(idx));
}

// Six segments give four triangles; fewer than three give none.
std::shared_ptr<const Mesh> disc(float radius, int segments) {
    std::vector<MeshVertex> v;
    std::vector<quint32> idx;
    const QVector3D up(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const float a = angle_of(i, segments);
        v.push_back({{radius * std::cos(a), 0.0f, -radius * std::sin(a)}, up});
    }
    // A fan from the first corner needs no centre vertex.
    for (int i = 1; i + 1 < segments; ++i)
        idx.insert(idx.end(), {0u, quint32(i), quint32(i + 1)});
    return std::make_shared<const Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> knurled(float radius, float height, int ridges) {
    // Alternating radii make the ridges; flat-shaded faces catch the light like real knurling.
    std::vector<MeshVertex> v;
    std::vector<quint32> idx;
    // An even count puts ridges at even i and grooves at odd i, and brings point(corners) back to
    // a ridge, where point(0) started.
    const int corners = 2 * ridges;
    const float h = height * 0.5f;
    const auto point = [&](int i) {
        const float a = angle_of(i, corners);
        const float r = i % 2 ? radius * 0.9f : radius;
        return QVector3D(r * std::cos(a), 0.0f, -r * std::sin(a));
    };
    for (int i = 0; i < corners; ++i) {
        const QVector3D p0 = point(i), p1 = point(i + 1);
        const QVector3D n = QVector3D::crossProduct(p1 - p0, {0.0f, 1.0f, 0.0f}).normalized();
        const auto k = quint32(v.size());
        v.push_back({p0 + QVector3D(0, -h, 0), n});
        v.push_back({p1 + QVector3D(0, -h, 0), n});
        v.push_back({p1 + QVector3D(0, h, 0), n});
        v.push_back({p0 + QVector3D(0, h, 0), n});
        idx.insert(idx.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    // The grooves can notch the outline, so each cap fans out from a centre vertex; a fan from one
    // corner, as in disc, could cut across the notches.
    for (float y : {h, -h}) {
        const QVector3D n(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        const auto centre = quint32(v.size());
        v.push_back({{0.0f, y, 0.0f}, n});
        for (int i = 0; i <= corners; ++i)
            v.push_back({point(i) + QVector3D(0, y, 0), n});
        for (int i = 0; i < corners; ++i) {
            const quint32 p = centre + 1 + quint32(i);
            if (y > 0.0f)
                idx.insert(idx.end(), {centre, p, p + 1});
            else
                idx.insert(idx.end(), {centre, p + 1, p});
        }
    }
    return std::make_shared<const Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> merge(const std::vector<std::pair<const Mesh*, QMatrix4x4>>& parts) {
    std::vector<MeshVertex> v;
    std::vector<quint32> idx;
    for (const auto& [mesh, m] : parts) {
        const auto base = quint32(v.size());
        // Normals go through the inverse transpose to stay perpendicular under uneven scaling. The
        // indices keep their order, so a mirroring transform would turn the faces inside out.
        const QMatrix3x3 nm = m.normalMatrix();
        for (const MeshVertex& p : mesh->vertices()) {
            const QVector3D& n = p.normal;
            const QVector3D turned(nm(0, 0) * n.x() + nm(0, 1) * n.y() + nm(0, 2) * n.z(),
                                   nm(1, 0) * n.x() + nm(1, 1) * n.y() + nm(1, 2) * n.z(),
                                   nm(2, 0) * n.x() + nm(2, 1) * n.y() + nm(2, 2) * n.z());
            v.push_back({m.map(p.position), turned.normalized()});
        }
        for (quint32 i : mesh->indices())
            idx.push_back(base + i);
    }
    return std::make_shared<const Mesh>(std::move(v), std::move(idx));
}

} // namespace ModelGen::ShapeKit
