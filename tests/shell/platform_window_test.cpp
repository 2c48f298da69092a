// The main window made ready for 3D views before it shows (under Xvfb in the test run).
#include "render/render_view.h"
#include "shell/platform_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

template <class Done>
bool wait_for(Done&& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Qt makes a plain window again when the first GL view opens in it (on a desktop the window
// vanishes and comes back); a window readied for 3D keeps its native window.
TEST(PlatformWindow, AWindowReadiedFor3DKeepsItsNativeWindowWhenTheFirstViewOpens) {
    for (const bool readied : {false, true}) {
        QWidget window;
        if (readied)
            PlatformWindow::ready_for_3d(window);
        window.resize(320, 240);
        window.show();
        ASSERT_TRUE(wait_for([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
        const WId before = window.winId();

        auto* view = new RenderView(&window);
        bool shown = false;
        QObject::connect(view, &QOpenGLWidget::frameSwapped, [&shown] { shown = true; });
        view->setGeometry(window.rect());
        view->show();
        ASSERT_TRUE(wait_for([&] { return shown; })) << "readied " << readied;
        EXPECT_EQ(window.winId() == before, readied) << "readied " << readied;
        EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::OpenGLSurface);
    }
}

} // namespace
