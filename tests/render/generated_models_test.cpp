// The models the build generates into assets/models, checked against what the labs rely on.
#include "labs/experiment_table.h"
#include "render/model_library.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr float BEAM_HEIGHT = 0.1f;

qint64 triangles(const SceneNode& node) {
    qint64 n = node.mesh() ? node.mesh()->triangle_count() : 0;
    for (const auto& child : node.children())
        n += triangles(*child);
    return n;
}

void expect_near(const QVector3D& a, const QVector3D& b) {
    EXPECT_NEAR((a - b).length(), 0.0f, 1e-5f) << a.x() << " " << a.y() << " " << a.z();
}

} // namespace

TEST(GeneratedModels, ApparatusStandOnTheTableAroundTheBeamAxis) {
    // Every model of the experiment table but the table itself.
    QStringList names;
    for (const ChapterRecord& chapter : chapter_records())
        names += chapter.models;
    names.removeDuplicates();
    names.removeAll(QStringLiteral("optical_table"));
    ASSERT_FALSE(names.isEmpty());
    ModelLibrary library;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto model = library.instantiate(name);
        ASSERT_NE(model, nullptr) << "build the project to generate assets/models";
        const auto bounds = model->subtree_bounds();
        ASSERT_TRUE(bounds.has_value());
        EXPECT_NEAR(bounds->min.y(), 0.0f, 1e-4f); // on the table top, not in it
        EXPECT_LT(bounds->max.y(), 0.25f);
        EXPECT_LT(bounds->size().x(), 0.3f);
        EXPECT_LT(bounds->size().z(), 0.3f);
        EXPECT_LT(triangles(*model), 12000);
        if (name != QLatin1String("coincidence_counter")) {
            // The beam at (x, 0.1, 0) passes through the model's box.
            EXPECT_LT(bounds->min.z(), 0.0f);
            EXPECT_GT(bounds->max.z(), 0.0f);
            EXPECT_GT(bounds->max.y(), BEAM_HEIGHT);
        }
    }
}

TEST(GeneratedModels, AnimatedPartsSitWhereTheLabsMoveThem) {
    ModelLibrary library;
    for (const char* name : {"polarizer_rotation_mount", "half_wave_plate", "polarizer_film"}) {
        SCOPED_TRACE(name);
        const auto model = library.instantiate(QString::fromLatin1(name));
        ASSERT_NE(model, nullptr);
        const SceneNode* rotor = model->find(u"Rotor");
        ASSERT_NE(rotor, nullptr);
        // On the beam axis and unturned, so that a turn about x spins it in place.
        expect_near(rotor->world_position(), {0, BEAM_HEIGHT, 0});
        EXPECT_TRUE(rotor->rotation().isIdentity());
        ASSERT_TRUE(rotor->subtree_bounds().has_value());
        expect_near(rotor->subtree_bounds()->center() * QVector3D(0, 1, 1), {});
    }
    const auto mask = library.instantiate(QStringLiteral("double_slit_mask"));
    ASSERT_NE(mask, nullptr);
    const SceneNode* cover = mask->find(u"Cover");
    ASSERT_NE(cover, nullptr);
    expect_near(cover->position(), {});
    // Slid by ∓0.4 mm it must cover one slit: its blade spans at least the slit's 0.2 mm.
    const auto blade = cover->subtree_bounds();
    ASSERT_TRUE(blade.has_value());
    EXPECT_LE(blade->min.z(), -0.0003f + 1e-6f);
    EXPECT_GE(blade->max.z(), 0.0003f - 1e-6f);
}

TEST(GeneratedModels, TableTopIsAtZeroWithTheLabsFootprint) {
    ModelLibrary library;
    const auto table = library.instantiate(QStringLiteral("optical_table"));
    ASSERT_NE(table, nullptr);
    const auto box = table->subtree_bounds();
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->max.y(), 0.0f, 0.001f); // only the hole discs rise above the top, barely
    EXPECT_NEAR(box->size().x(), 1.2f, 0.01f);
    EXPECT_NEAR(box->size().z(), 0.6f, 0.01f);
    EXPECT_NEAR(box->min.y(), -0.8f, 1e-4f); // legs stand on the floor
    EXPECT_LT(triangles(*table), 20000);
}
