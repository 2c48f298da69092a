#include "shell/platform_window.h"

#include "platform/browser_gl.h"
#include "platform/resource_root.h"
#include "render/gl_renderer_info.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QScreen>
#include <QStringList>
#include <QSurfaceFormat>
#include <QWidget>

namespace PlatformWindow {

void prepare() {
#ifdef Q_OS_WASM
    // A page has one WebGL context for all of its GL surfaces, and the first request fixes its
    // version: ask for ES 3.0 (WebGL 2) everywhere, before any window exists. Without it, the
    // windows are still composed through WebGL 1 (ES 2.0), which is all reading needs.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    if (BrowserGl::has_webgl2())
        format.setVersion(3, 0);
    else
        format.setVersion(2, 0);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    // The page's packaging preloads content/, assets/ and data/ here.
    ResourceRoot::set_root(QStringLiteral("/orlamund"));
#endif
}

void ready_for_3d(QWidget& window) {
    // Qt chooses a window's kind of surface when it makes the window, from the widgets in it;
    // a GL widget that is never shown is enough, and costs nothing. Only the window systems
    // known to compose GL widgets into windows: Qt's offscreen platform, say, crashes on the
    // first picture of such a window, and a browser page has nothing to make again.
    static const QStringList composing = {QStringLiteral("xcb"), QStringLiteral("wayland"),
                                          QStringLiteral("windows"), QStringLiteral("cocoa")};
    if (!composing.contains(QGuiApplication::platformName()))
        return;
    auto* marker = new QOpenGLWidget(&window);
    marker->setObjectName(QStringLiteral("ReadyFor3D"));
    marker->hide();
}

void show(QWidget& window) {
#ifdef Q_OS_WASM
    // The full-screen state reaches the widget only with a later event; take the page's size
    // now, so that the first screen is built for it rather than for a default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.showFullScreen();
#else
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.show();
#endif
}

QString gl_renderer() {
#ifdef Q_OS_WASM
    return BrowserGl::renderer();
#else
    return GlRendererInfo::probe();
#endif
}

} // namespace PlatformWindow
