/*
 * Checks how a driver's name is sorted into software or hardware rendering, and how that name is
 * obtained. The first part runs a table of names through is_software(), one test for each. The
 * second calls probe() without a current OpenGL context and again with one, and expects the same
 * name both times and the current context left as it was.
 */
#include "render/gl_renderer_info.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <gtest/gtest.h>

namespace {

struct RendererCase {
    const char* renderer; // GL_RENDERER as drivers report it
    bool software;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// RendererCase; it makes a failure show the driver's name.
void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.renderer; }

class SoftwareRenderer : public ::testing::TestWithParam<RendererCase> {};

} // namespace

TEST_P(SoftwareRenderer, IsToldFromTheDriversName) {
    EXPECT_EQ(GlRendererInfo::is_software(QString::fromLatin1(GetParam().renderer)), GetParam().software);
}

// The match ignores case, as LLVMPIPE shows, and looks inside wrapped names such as zink (llvmpipe
// ...). LLVM alone is not enough, and an empty name counts as hardware.
INSTANTIATE_TEST_SUITE_P(
    Drivers, SoftwareRenderer,
    ::testing::Values(
        RendererCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, RendererCase{"softpipe", true},
        RendererCase{"Google SwiftShader", true},
        RendererCase{
            "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
            true},
        RendererCase{"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        RendererCase{"Software Rasterizer", true}, RendererCase{"Mesa DRI Software Rasteriser", true},
        RendererCase{"Microsoft Basic Render Driver", true}, RendererCase{"GDI Generic", true},
        RendererCase{"Apple Software Renderer", true}, RendererCase{"LLVMPIPE", true},
        // Hardware, including drivers that name LLVM, Mesa or a word that merely contains one
        // of the names above.
        RendererCase{"AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        RendererCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        RendererCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        RendererCase{"ANGLE (NVIDIA, NVIDIA GeForce GTX 1050 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        RendererCase{"Apple M1", false}, RendererCase{"Adreno (TM) 640", false},
        RendererCase{"Mali-G78", false}, RendererCase{"virgl (AMD Radeon)", false},
        RendererCase{"WebKit WebGL", false}, RendererCase{"SoftwareRasterizerless GPU 9000", false},
        RendererCase{"", false}));

TEST(GlRendererInfo, ProbeNamesTheDriverWithOrWithoutACurrentContext) {
    // No context is current yet, so the probe has to bring its own; its answer is the reference
    // for the second call.
    const QString probed = GlRendererInfo::probe();
    ASSERT_FALSE(probed.isEmpty());
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr); // the probe's own context is let go

    QOffscreenSurface surface;
    surface.setFormat(GlRendererInfo::view_format());
    surface.create();
    QOpenGLContext context;
    context.setFormat(GlRendererInfo::view_format());
    ASSERT_TRUE(context.create() && context.makeCurrent(&surface));
    EXPECT_EQ(GlRendererInfo::probe(), probed);
    EXPECT_EQ(QOpenGLContext::currentContext(), &context); // a current context stays current
    context.doneCurrent();
}
