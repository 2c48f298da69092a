#pragma once
// Fixtures shared by the apparatus, optics and controller tests.
#include "lab/lab_controller.h"
#include "support/resource_root_guard.h"
#include "render/gltf_writer.h"
#include "render/mesh_shapes.h"
#include "render/scene_node.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace lab_test {

inline double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }
// Malus: the fraction of linear light at `light` that a polarizer at `axis` passes.
inline double malus(double axis, double light) { return std::pow(std::cos(rad(axis - light)), 2); }

// A controller with a chain of apparatus that the fixture owns, added in call order.
class Chain {
    QObject m_owner; // declared first: the apparatus outlive the controller

public:
    LabController controller;

    template <class Kind, class... Args>
    Kind* add(Args&&... args) {
        auto* apparatus = new Kind(std::forward<Args>(args)...);
        apparatus->setParent(&m_owner);
        controller.add(apparatus);
        return apparatus;
    }
    // The same on the signal ("pol1") or idler ("pol2") arm behind a pair source.
    template <class Kind, class... Args>
    Kind* on_arm(const char* pol, Args&&... args) {
        Kind* apparatus = add<Kind>(std::forward<Args>(args)...);
        apparatus->ctx_overrides.pol = pol;
        return apparatus;
    }
    const Snapshot& after(const Apparatus* apparatus) const {
        for (const Snapshot& s : controller.snapshots())
            if (s.apparatus == apparatus)
                return s;
        static const Snapshot none;
        return none;
    }
};

// A resource root of its own with an assets/models folder, for the length of a test.
class TempModels {
public:
    TempModels() { QDir(m_dir.path()).mkpath(QStringLiteral("assets/models")); }
    TempModels(const TempModels&) = delete;
    TempModels& operator=(const TempModels&) = delete;

    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(m_dir.filePath(QStringLiteral("assets/models/%1.glb").arg(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    ResourceRootGuard m_root{m_dir.path()};
};

inline std::unique_ptr<SceneNode> cube(const QString& name, float side, const QVector3D& at = {}) {
    auto node = std::make_unique<SceneNode>(name);
    node->set_mesh(MeshShapes::box({side, side, side}));
    node->set_position(at);
    return node;
}

// A model file whose scene has the one root `top`.
inline QByteArray glb_of(std::unique_ptr<SceneNode> top) {
    SceneNode root;
    root.add_child(std::move(top));
    return GltfWriter::to_glb(root);
}

// A model file of glTF JSON alone (no binary chunk), e.g. a scene of nodes without meshes.
inline QByteArray glb_of_json(QByteArray json) {
    while (json.size() % 4)
        json.append(' ');
    QByteArray out("glTF");
    const auto u32 = [&out](quint32 v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        out.append(bytes, 4);
    };
    u32(2);
    u32(quint32(12 + 8 + json.size()));
    u32(quint32(json.size()));
    u32(0x4E4F534Au); // "JSON"
    return out + json;
}

// A mount with one moving part of that name inside it.
inline QByteArray model_with_part(const QString& part) {
    auto mount = cube(QStringLiteral("Mount"), 0.05f, {0.0f, 0.1f, 0.0f});
    mount->add_child(cube(part, 0.02f));
    return glb_of(std::move(mount));
}

} // namespace lab_test
