// The resource lookup: file by file through the folders in order, confined against absolute
// paths, "..", and links that lead out.
#include "platform/resource_root.h"

#include "support/temp_content_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Three folders of their own for one test, as a user's, a system's and an installation's;
// the real lookup comes back afterwards.
class ResourceLookup : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = ResourceRoot::folders();
        ResourceRoot::set_folders({m_user.path(), m_system.path(), m_beside.path()});
    }
    void TearDown() override { ResourceRoot::set_folders(m_previous); }

    static void write(const QString& file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    static QString in(const QTemporaryDir& folder, const QString& relative) {
        return QDir(folder.path()).filePath(relative);
    }

    QTemporaryDir m_user;
    QTemporaryDir m_system;
    QTemporaryDir m_beside;
    QStringList m_previous;
};

} // namespace

TEST_F(ResourceLookup, EachFileComesFromTheFirstFolderThatHasIt) {
    // The installation holds the course; the user overrides one chapter, the system one picture.
    for (const char* file : {"content/course.json", "content/exp1/pages.json", "content/exp2/pages.json",
                             "assets/pictures/a.png"})
        write(in(m_beside, file));
    write(in(m_user, "content/exp1/pages.json"));
    write(in(m_system, "assets/pictures/a.png"));
    write(in(m_system, "content/exp1/pages.json"));

    struct Case {
        const char* relative;
        const QTemporaryDir& winner;
    };
    for (const Case& c : {Case{"content/exp1/pages.json", m_user}, Case{"content/exp2/pages.json", m_beside},
                          Case{"assets/pictures/a.png", m_system}, Case{"content/course.json", m_beside},
                          Case{"assets/pictures/./x/../a.png", m_system},
                          // A file that is nowhere is named in the first folder with a content/
                          // folder, so that messages point somewhere a course is.
                          Case{"data/lab/none.csv", m_user}}) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(ResourceRoot::path(c.relative), in(c.winner, QDir::cleanPath(c.relative)));
    }
    EXPECT_EQ(ResourceRoot::root(), m_user.path());
    EXPECT_TRUE(ResourceRoot::missing_message().isEmpty());
}

TEST_F(ResourceLookup, WithoutTheCourseEveryFolderLookedInIsNamed) {
    write(in(m_user, "progress.json")); // the user's folder exists, but holds no course
    EXPECT_TRUE(ResourceRoot::root().isEmpty());
    EXPECT_EQ(ResourceRoot::missing_message(), QStringLiteral("Course files not found: looked in %1, %2, %3")
                                                   .arg(m_user.path(), m_system.path(), m_beside.path()));
    EXPECT_EQ(ResourceRoot::path("content/course.json"), in(m_user, "content/course.json"));
}

TEST_F(ResourceLookup, NoFolderCanBeLeft) {
    // A file beside a folder is out of reach, even though "../" from there finds it.
    const QString beside = QFileInfo(m_system.path()).fileName() + QStringLiteral("-beside.csv");
    write(QDir(m_system.path()).filePath(QStringLiteral("../") + beside));
    for (const QString& bad :
         {QStringLiteral("../") + beside, QStringLiteral("assets/../../") + beside, QStringLiteral(".."),
          in(m_system, "x.csv"), QStringLiteral("/etc/passwd"), QStringLiteral("\\x.csv"), QString()}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(ResourceRoot::path(bad).isEmpty());
    }
    QFile::remove(QDir(m_system.path()).filePath(QStringLiteral("../") + beside));
}

TEST_F(ResourceLookup, AFixtureRootStandsAloneAndTheFoldersComeBack) {
    write(in(m_system, "assets/models/elsewhere.glb"));
    {
        TempContentRoot fixture;
        EXPECT_EQ(ResourceRoot::folders(), QStringList{QDir::cleanPath(fixture.path("."))});
        EXPECT_TRUE(ResourceRoot::generated_root().isEmpty());
        EXPECT_EQ(ResourceRoot::path("assets/models/elsewhere.glb"),
                  fixture.path("assets/models/elsewhere.glb"));
    }
    EXPECT_EQ(ResourceRoot::path("assets/models/elsewhere.glb"), in(m_system, "assets/models/elsewhere.glb"));
}

// A linked folder or file inside a folder serves nothing from outside it; links that stay
// inside keep working.
TEST_F(ResourceLookup, LinksLeadingOutsideAFolderAreRefused) {
    QTemporaryDir outside;
    write(QDir(outside.path()).filePath("secret.json"));
    ASSERT_TRUE(QFile::link(outside.path(), in(m_user, "content")));
    ASSERT_TRUE(QFile::link(QDir(outside.path()).filePath("secret.json"), in(m_user, "linked.json")));
    write(in(m_user, "assets/real.json"));
    ASSERT_TRUE(QFile::link(in(m_user, "assets/real.json"), in(m_user, "assets/alias.json")));
    write(QDir(outside.path()).filePath("g.json"));
    ASSERT_TRUE(QFile::link(QDir(outside.path()).filePath("g.json"), in(m_system, "g.json")));

    testing::internal::CaptureStderr();
    EXPECT_EQ(ResourceRoot::path("content/secret.json"), QString());
    EXPECT_EQ(ResourceRoot::path("linked.json"), QString());
    EXPECT_EQ(ResourceRoot::path("g.json"), QString());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("leads outside"), std::string::npos) << log;
    EXPECT_EQ(ResourceRoot::path("assets/alias.json"), in(m_user, "assets/alias.json"));
}

TEST(ResourceRootOfTheBuild, EnvironmentThenUserThenSystemThenBesideTheBinaryThenTheTrees) {
    QTemporaryDir env;
    const QByteArray saved_root = qgetenv("ORLAMUND_ROOT");
    const QByteArray saved_dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("ORLAMUND_ROOT", env.path().toUtf8());
    qputenv("XDG_DATA_DIRS", "/opt/one/share:/opt/two/share");
    const QStringList folders = ResourceRoot::default_folders();
    qputenv("ORLAMUND_ROOT", saved_root);
    qputenv("XDG_DATA_DIRS", saved_dirs);

    const QString app = QCoreApplication::applicationName();
    const QStringList expected = {
        env.path(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStringLiteral("/opt/one/share/") + app,
        QStringLiteral("/opt/two/share/") + app,
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orlamund")),
    };
    ASSERT_EQ(folders.size(), expected.size() + 2) << folders.join(u'\n').toStdString();
    EXPECT_EQ(folders.mid(0, expected.size()), expected);
    // The development build's own trees come last: the source tree, then its generated folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(folders[expected.size()]).filePath("content/course.json")));
    EXPECT_EQ(ResourceRoot::root(), folders[expected.size()]);
    EXPECT_EQ(folders.last(), ResourceRoot::generated_root());
}

TEST(ResourceRootOfTheBuild, GeneratedModelsLiveInTheBuildTreeOnly) {
    const QString generated = ResourceRoot::generated_root();
    ASSERT_FALSE(generated.isEmpty());
    EXPECT_TRUE(generated.endsWith(QStringLiteral("/generated")));
    const QString model = ResourceRoot::path("assets/models/laser_405.glb");
    EXPECT_EQ(model, QDir(generated).filePath("assets/models/laser_405.glb"));
    EXPECT_TRUE(QFileInfo::exists(model)) << "build the project to generate the models";
    EXPECT_FALSE(QFileInfo::exists(QDir(ResourceRoot::root()).filePath("assets/models/laser_405.glb")));
}
