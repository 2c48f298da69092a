#include "app/app_state.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "render/gl_renderer_info.h"
#include "shell/browser_address.h"
#include "shell/boot.h"
#include "shell/main_screen.h"
#include "shell/platform_window.h"
#include "shell/registration.h"
#include "ui/layout/layout.h"

#include <QApplication>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<QApplication> make_application(int& argc, char** argv) {
    auto app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orlamund"));
    QCoreApplication::setOrganizationName(QString());
    return app;
}

} // namespace

int main(int argc, char** argv) {
    PlatformWindow::prepare();
    auto app = make_application(argc, argv);
    const QStringList arguments = Boot::gather_arguments();
    const StartupOptions options = StartupOptions::parse(arguments);
    if (options.shot_given && options.shot_path.isEmpty()) {
        Log::warning(QStringLiteral("--shot= needs a file path, for example --shot=/tmp/orlamund.png"));
        return 2;
    }
    if (options.export_given && options.export_path.isEmpty()) {
        Log::warning(QStringLiteral("--export= needs a file path, for example --export=/tmp/orlamund.csv"));
        return 2;
    }
    if (options.touch)
        Layout::set_touch_override(true);

    // Touch screens enlarge the whole interface; Qt takes that factor only when the
    // application starts, so start it again with the factor in place.
    const double scale = Layout::scale();
    if (scale > 1.0 && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        app.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'f', 3));
        app = make_application(argc, argv);
    }

    register_everything();
    AppState state;
    // A CPU rasteriser cannot draw the medium tier at a usable rate: unless the reader chose a
    // quality, the labs open at low there.
    const QString renderer = PlatformWindow::gl_renderer();
    state.set_software_rendering(GlRendererInfo::is_software(renderer));
    Log::info(Boot::boot_line());
    if (state.quality_lowered())
        Log::info(QStringLiteral("software rendering detected (%1): labs open at Low quality").arg(renderer));

    MainScreen main_screen(state, options);
    main_screen.setWindowTitle(QStringLiteral("Orlamund"));
    if (!renderer.isEmpty())
        PlatformWindow::ready_for_3d(main_screen);
    PlatformWindow::show(main_screen);
    main_screen.start();
    BrowserAddress address(state);
    FrameLoop::instance().start();
    return app->exec();
}
