#include "render/forward_pass.h"
#include "render/gl_program.h"
#include "render/post_process.h"
#include "render/scene.h"
#include "render/shader_sources.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

// Every program the renderer builds, compiled and linked by the reference compiler for GLSL
// ES 3.00 (WebGL 2, the browser edition) and for desktop GLSL 3.30, with the exact text the
// renderer hands to the driver. A driver is lenient where another is not; this is not.

namespace {

struct Program {
    std::string name;
    const char* vertex;
    const char* fragment;
    QByteArray defines;
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

std::vector<Program> programs() {
    using namespace ShaderSources;
    std::vector<Program> all = {
        {"shadow depth", DEPTH_VERTEX, DEPTH_FRAGMENT, {}},
        {"label", LABEL_VERTEX, LABEL_FRAGMENT, {}},
        {"glow bright pass", FULLSCREEN_VERTEX, BRIGHT_FRAGMENT, {}},
        {"glow blur", FULLSCREEN_VERTEX, BLUR_FRAGMENT, PostProcess::blur_defines(false)},
        {"glow blur and add", FULLSCREEN_VERTEX, BLUR_FRAGMENT, PostProcess::blur_defines(true)},
        {"composite", FULLSCREEN_VERTEX, COMPOSITE_FRAGMENT, PostProcess::composite_defines(false, false)},
        {"composite with glow", FULLSCREEN_VERTEX, COMPOSITE_FRAGMENT,
         PostProcess::composite_defines(false, true)},
        {"composite with edge filter", FULLSCREEN_VERTEX, COMPOSITE_FRAGMENT,
         PostProcess::composite_defines(true, false)},
        {"composite with edge filter and glow", FULLSCREEN_VERTEX, COMPOSITE_FRAGMENT,
         PostProcess::composite_defines(true, true)},
        {"edge filter", FULLSCREEN_VERTEX, EDGE_FRAGMENT, {}},
        {"shadow map view", FULLSCREEN_VERTEX, SHADOW_VIEW_FRAGMENT, {}},
    };
    // The forward shader in every arrangement a scene can ask for: with and without shading,
    // shadows and a texture, no light, one light and the most lights of each kind.
    for (bool unshaded : {false, true})
        for (bool shadows : {false, true})
            for (bool textured : {false, true})
                for (int directional : {0, 1, Scene::MAX_DIRECTIONAL_LIGHTS})
                    for (int point : {0, 1, Scene::MAX_POINT_LIGHTS})
                        all.push_back(
                            {"forward unshaded " + std::to_string(unshaded) + " shadows " +
                                 std::to_string(shadows) + " textured " + std::to_string(textured) +
                                 " directional " + std::to_string(directional) + " point " +
                                 std::to_string(point),
                             FORWARD_VERTEX, FORWARD_FRAGMENT,
                             ForwardPass::defines(unshaded, shadows, directional, point, textured)});
    return all;
}

QString validator() { return QStandardPaths::findExecutable(QStringLiteral("glslangValidator")); }

bool write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Compiles both stages and links them; the compiler's report when that fails.
std::optional<std::string> problems(const Program& program, bool es) {
    QTemporaryDir dir;
    const QString vertex = dir.filePath(QStringLiteral("program.vert"));
    const QString fragment = dir.filePath(QStringLiteral("program.frag"));
    if (!write(vertex, GlProgram::source(es, program.defines, program.vertex)) ||
        !write(fragment, GlProgram::source(es, program.defines, program.fragment)))
        return "could not write the stages to " + dir.path().toStdString();
    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(validator(), {QStringLiteral("-l"), vertex, fragment});
    if (!compiler.waitForFinished(60000))
        return "glslangValidator did not finish";
    if (compiler.exitStatus() == QProcess::NormalExit && compiler.exitCode() == 0)
        return std::nullopt;
    return compiler.readAll().toStdString();
}

class ShaderCompile : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        ASSERT_FALSE(validator().isEmpty())
            << "glslangValidator is not installed (Debian's glslang-tools; scripts/setup installs it)";
    }
};

} // namespace

TEST_P(ShaderCompile, AsGlslEs300) {
    const std::optional<std::string> report = problems(GetParam(), true);
    EXPECT_FALSE(report) << *report;
}

TEST_P(ShaderCompile, AsDesktopGlsl330) {
    const std::optional<std::string> report = problems(GetParam(), false);
    EXPECT_FALSE(report) << *report;
}

INSTANTIATE_TEST_SUITE_P(Programs, ShaderCompile, ::testing::ValuesIn(programs()),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The checker itself: a fault that a lenient desktop driver lets pass is caught.
TEST(ShaderCompileCheck, RejectsWhatGlslEsForbids) {
    ASSERT_FALSE(validator().isEmpty());
    // No implicit int-to-float conversion in GLSL ES 3.00; desktop 3.30 allows it.
    const Program faulty{"faulty",
                         "void main() { gl_Position = vec4(0.0); }",
                         "out vec4 colour; void main() { float x = 1; colour = vec4(x); }",
                         {}};
    EXPECT_TRUE(problems(faulty, true).has_value());
    EXPECT_FALSE(problems(faulty, false).has_value());
    // A stage without its entry point does not link.
    const Program no_main{"no main",
                          "void main() { gl_Position = vec4(0.0); }",
                          "out vec4 colour; void shade() { colour = vec4(1.0); }",
                          {}};
    EXPECT_TRUE(problems(no_main, false).has_value());
}
