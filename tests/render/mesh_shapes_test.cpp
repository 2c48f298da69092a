#include "render/mesh_shapes.h"

#include <gtest/gtest.h>

namespace {

// Every triangle must wind counter-clockwise seen from outside: its face normal agrees with
// the normals of its corners. Culling and lighting both depend on it.
void expect_outward_winding(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const QVector3D a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        const QVector3D face = QVector3D::crossProduct(b - a, c - a);
        if (face.lengthSquared() < 1e-14f)
            continue; // a sphere's pole triangles are degenerate
        const QVector3D corners = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
        ASSERT_GT(QVector3D::dotProduct(face, corners), 0.0f) << "triangle " << i / 3;
    }
}

} // namespace

TEST(MeshShapes, PrimitivesHaveTheirSizeTriangleCountAndOutwardFaces) {
    struct Case {
        const char* what;
        std::shared_ptr<const Mesh> mesh;
        qint64 triangles;
        QVector3D size;
    };
    const Case cases[] = {
        {"box", MeshShapes::box({0.2f, 0.04f, 0.6f}), 12, {0.2f, 0.04f, 0.6f}},
        {"beam cylinder", MeshShapes::cylinder(0.0016f, 0.5f, 12), 4 * 12, {0.0032f, 0.5f, 0.0032f}},
        {"cone", MeshShapes::cylinder(0.01f, 0.04f, 16, 0.0f), 3 * 16, {0.02f, 0.04f, 0.02f}},
        {"sphere", MeshShapes::sphere(0.5f, 16, 8), 2 * 16 * 8, {1, 1, 1}},
        {"plane", MeshShapes::plane({8, 4}), 2, {8, 0, 4}},
        {"rectangle", MeshShapes::rectangle({0.006f, 0.012f}), 2, {0.006f, 0.012f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.mesh->triangle_count(), c.triangles);
        const QVector3D size = c.mesh->bounds().size();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(size[axis], c.size[axis], 1e-5f);
        EXPECT_NEAR(c.mesh->bounds().center().length(), 0.0f, 1e-5f);
        for (const MeshVertex& v : c.mesh->vertices())
            ASSERT_NEAR(v.normal.length(), 1.0f, 1e-4f);
        expect_outward_winding(*c.mesh);
    }
}

TEST(MeshShapes, FlatShapesMapTheirImageUpright) {
    // A rectangle facing +z shows its image's first row at the top and first column at the left;
    // a plane facing +y runs u along +x and v along +z.
    const auto rectangle = MeshShapes::rectangle({2, 1});
    for (const MeshVertex& v : rectangle->vertices()) {
        EXPECT_FLOAT_EQ(v.uv.x(), v.position.x() > 0 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(v.uv.y(), v.position.y() > 0 ? 0.0f : 1.0f);
        EXPECT_EQ(v.normal, QVector3D(0, 0, 1));
    }
    const auto plane = MeshShapes::plane({2, 2});
    for (const MeshVertex& v : plane->vertices()) {
        EXPECT_FLOAT_EQ(v.uv.x(), v.position.x() > 0 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(v.uv.y(), v.position.z() > 0 ? 1.0f : 0.0f);
    }
}

TEST(MeshShapes, TooFewSegmentsStillMakeAClosedShape) {
    EXPECT_EQ(MeshShapes::cylinder(1, 1, 1)->triangle_count(), 4 * 3);
    EXPECT_EQ(MeshShapes::sphere(1, 0, 0)->triangle_count(), 2 * 3 * 2);
}

TEST(Mesh, DropsTrianglesThatIndexPastTheVertices) {
    std::vector<MeshVertex> vertices(3);
    const Mesh mesh(vertices, {0, 1, 2, 0, 1, 3, 2, 1});
    EXPECT_EQ(mesh.indices(), (std::vector<quint32>{0, 1, 2}));
}

TEST(Mesh, SmoothNormalsAverageTheFacesAroundAVertex) {
    // Two faces of a roof meeting at the ridge: the ridge normal points straight up.
    const std::vector<QVector3D> points = {{0, 1, 0}, {0, 1, 1},  {-1, 0, 0},
                                           {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}};
    const std::vector<quint32> indices = {0, 2, 4, 0, 4, 1, 0, 1, 5, 0, 5, 3};
    const auto normals = Mesh::smooth_normals(points, indices);
    EXPECT_NEAR(normals[0].x(), 0.0f, 1e-5f);
    EXPECT_NEAR(normals[0].y(), 1.0f, 1e-5f);
    EXPECT_LT(normals[2].x(), 0.0f); // the left eave leans left
    EXPECT_GT(normals[3].x(), 0.0f);
}
