/*
 * Writes small GLB models into a temporary resource root and checks what ModelLibrary makes of
 * them. GltfWriter turns a scene tree into bytes, the fixture stores them under assets/models, and
 * the library finds them there by bare name. Files are written, deleted and added between calls to
 * show when the library goes to disk and when it answers from memory.
 */
#include "platform/resource_root.h"
#include "support/resource_root_guard.h"
#include "render/gltf_writer.h"
#include "render/mesh_shapes.h"
#include "render/model_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A temporary resource root for one test, the real one restored afterwards.
class TempRoot : public ::testing::Test {
protected:
    void SetUp() override { QDir(m_dir.path()).mkpath(QStringLiteral("assets/models")); }

    void write_model(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(QStringLiteral("assets/models/%1.glb").arg(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void remove_model(const QString& name) {
        QFile::remove(m_dir.filePath(QStringLiteral("assets/models/%1.glb").arg(name)));
    }

private:
    QTemporaryDir m_dir;
    // Must stay below m_dir: it is built from that path, and being destroyed first it lets go of
    // the root before the directory is deleted.
    ResourceRootGuard m_root{m_dir.path()};
};

QByteArray mount_with_rotor() {
    SceneNode root;
    SceneNode* rotor = root.add_child(std::make_unique<SceneNode>(QStringLiteral("Rotor")));
    rotor->set_position({0, 0.1f, 0});
    rotor->set_mesh(MeshShapes::cylinder(0.0127f, 0.002f));
    rotor->set_material(std::make_shared<Material>());
    return GltfWriter::to_glb(root);
}

} // namespace

using ModelLibraryTest = TempRoot;

TEST_F(ModelLibraryTest, InstancesAreSeparateTreesSharingGeometry) {
    write_model(QStringLiteral("mount"), mount_with_rotor());
    ModelLibrary library;
    const auto first = library.instantiate(QStringLiteral("mount"));
    const auto second = library.instantiate(QStringLiteral("mount"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name(), QStringLiteral("mount"));
    SceneNode* rotor = first->find(u"Rotor");
    ASSERT_NE(rotor, nullptr);
    // Turning the first rotor must leave the second at identity, while both still point at one
    // mesh object.
    rotor->set_rotation_degrees({-45, 0, 0});
    EXPECT_TRUE(second->find(u"Rotor")->rotation().isIdentity());
    EXPECT_EQ(rotor->mesh(), second->find(u"Rotor")->mesh());
}

TEST_F(ModelLibraryTest, MissingOrBrokenModelsGiveNothingAndFilesAreReadOnce) {
    // 50 bytes keep the 12-byte GLB header and the 8-byte chunk header, but cut the JSON short.
    write_model(QStringLiteral("broken"), mount_with_rotor().left(50));
    write_model(QStringLiteral("late"), mount_with_rotor());
    ModelLibrary library;
    EXPECT_EQ(library.instantiate(QStringLiteral("absent")), nullptr);
    EXPECT_EQ(library.instantiate(QStringLiteral("broken")), nullptr);
    EXPECT_EQ(library.instantiate(QString()), nullptr);
    EXPECT_EQ(library.instantiate(QStringLiteral("../outside")), nullptr);
    ASSERT_NE(library.instantiate(QStringLiteral("late")), nullptr);
    // With the file gone, the next instance can only come from memory.
    remove_model(QStringLiteral("late"));
    EXPECT_NE(library.instantiate(QStringLiteral("late")), nullptr);
    // A miss is remembered too: the file now exists, yet the name still gives null.
    write_model(QStringLiteral("absent"), mount_with_rotor());
    EXPECT_EQ(library.instantiate(QStringLiteral("absent")), nullptr);
}
