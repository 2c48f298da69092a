// The resource lookup: the resource root first, then the folder of generated resources, both
// confined against absolute paths and "..".
#include "platform/resource_root.h"

#include "app/temp_content_root.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A root and a generated folder of its own for one test; the real ones come back afterwards.
class ResourceLookup : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = ResourceRoot::root();
        ResourceRoot::set_root(m_root.path());
        ResourceRoot::set_generated_root(m_generated.path());
    }
    void TearDown() override { ResourceRoot::set_root(m_previous); }

    static void write(const QString& file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    QString in_root(const QString& relative) const { return QDir(m_root.path()).filePath(relative); }
    QString in_generated(const QString& relative) const {
        return QDir(m_generated.path()).filePath(relative);
    }

    QTemporaryDir m_root;
    QTemporaryDir m_generated;
    QString m_previous;
};

} // namespace

TEST_F(ResourceLookup, RootFirstThenGeneratedThenTheRootPath) {
    write(in_root("data/lab/experiment-2/both.csv"));
    write(in_generated("data/lab/experiment-2/both.csv"));
    write(in_generated("assets/models/only_generated.glb"));
    write(in_root("content/only_root.json"));

    EXPECT_EQ(ResourceRoot::path("data/lab/experiment-2/both.csv"),
              in_root("data/lab/experiment-2/both.csv"));
    EXPECT_EQ(ResourceRoot::path("assets/models/only_generated.glb"),
              in_generated("assets/models/only_generated.glb"));
    EXPECT_EQ(ResourceRoot::path("content/only_root.json"), in_root("content/only_root.json"));
    EXPECT_EQ(ResourceRoot::path("assets/models/./sub/../only_generated.glb"),
              in_generated("assets/models/only_generated.glb"));
    // A file that is nowhere is named under the root, so that messages point there.
    EXPECT_EQ(ResourceRoot::path("data/lab/none.csv"), in_root("data/lab/none.csv"));
}

TEST_F(ResourceLookup, NeitherFolderCanBeLeft) {
    // A file beside the generated folder is out of reach, even though "../" from there finds it.
    const QString beside = QFileInfo(m_generated.path()).fileName() + QStringLiteral("-beside.csv");
    write(QDir(m_generated.path()).filePath(QStringLiteral("../") + beside));
    for (const QString& bad :
         {QStringLiteral("../") + beside, QStringLiteral("assets/../../") + beside, QStringLiteral(".."),
          in_generated("x.csv"), QStringLiteral("/etc/passwd"), QStringLiteral("\\x.csv"), QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(ResourceRoot::path(bad).isEmpty());
    }
    QFile::remove(QDir(m_generated.path()).filePath(QStringLiteral("../") + beside));
}

TEST_F(ResourceLookup, AFixtureRootStandsAloneAndTheBuildRootComesBack) {
    write(in_generated("assets/models/only_generated.glb"));
    TempContentRoot fixture; // set_root of another folder: the generated folder is dropped
    EXPECT_TRUE(ResourceRoot::generated_root().isEmpty());
    EXPECT_EQ(ResourceRoot::path("assets/models/only_generated.glb"),
              fixture.path("assets/models/only_generated.glb"));
}

TEST(ResourceRootOfTheBuild, GeneratedModelsLiveInTheBuildTreeOnly) {
    // The discovered root is the source tree; the build writes its models into generated/.
    const QString generated = ResourceRoot::generated_root();
    ASSERT_FALSE(generated.isEmpty());
    EXPECT_TRUE(generated.endsWith(QStringLiteral("/generated")));
    const QString model = ResourceRoot::path("assets/models/laser_405.glb");
    EXPECT_EQ(model, QDir(generated).filePath("assets/models/laser_405.glb"));
    EXPECT_TRUE(QFileInfo::exists(model)) << "build the project to generate the models";
    EXPECT_FALSE(QFileInfo::exists(QDir(ResourceRoot::root()).filePath("assets/models/laser_405.glb")));
}
