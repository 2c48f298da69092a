#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/experiment_table.h"
#include "platform/frame_loop.h"
#include "platform/gl_driver_pin.h"
#include "platform/log.h"
#include "platform/resource_root.h"
#include "platform/version.h"
#include "render/gl_renderer_info.h"
#include "shell/browser_address.h"
#include "shell/boot.h"
#include "shell/language.h"
#include "shell/main_screen.h"
#include "shell/platform_window.h"
#include "shell/registration.h"
#include "shell/shell_log.h"
#include "ui/layout/layout.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<QApplication> make_application(int& argc, char** argv) {
    auto app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orlamund"));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(Version::text());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orlamund.Orlamund"));
    const QString icon = ResourceRoot::path(QStringLiteral("assets/icons/orlamund.svg"));
    if (QFileInfo::exists(icon))
        QGuiApplication::setWindowIcon(QIcon(icon));
    return app;
}

#ifndef Q_OS_WASM
// "--help" and "--version" answer before any window system is needed.
std::optional<int> answer_without_window(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartupOptions options = StartupOptions::parse(arguments);
    if (!options.help && !options.version)
        return std::nullopt;
    const QString text = options.help ? StartupOptions::help_text() : StartupOptions::version_text() + u'\n';
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifndef Q_OS_WASM
    if (const std::optional<int> answered = answer_without_window(argc, argv))
        return *answered;
#endif
    PlatformWindow::prepare();
    auto app = make_application(argc, argv);
    const QStringList arguments = Boot::gather_arguments();
    const StartupOptions options = StartupOptions::parse(arguments);
    for (const QString& problem : options.problems)
        Log::warning(shell_log(), problem);
    if (options.shot_given && options.shot_path.isEmpty()) {
        Log::warning(shell_log(),
                     QStringLiteral("--shot= needs a file path, for example --shot=/tmp/orlamund.png"));
        return 2;
    }
    if (options.export_given && options.export_path.isEmpty()) {
        Log::warning(shell_log(),
                     QStringLiteral("--export= needs a file path, for example --export=/tmp/orlamund.csv"));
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
    AppState state(chapter_records());
    ContentDB content;
    // Before the first screen, since every text is looked up as its screen is built.
    Language::install(Language::pick(state.settings.language, QLocale::system()));
    // A CPU rasteriser cannot draw the medium tier at a usable rate: unless the reader chose a
    // quality, the labs open at low there.
    // The desktop asks a short-lived context; the browser asks for WebGL 2 and its rasteriser.
    const QString renderer = PlatformWindow::gl_renderer();
    GlDriverPin::pin_loaded_drivers();
    state.set_software_rendering(GlRendererInfo::is_software(renderer));
    Log::info(Boot::boot_line());
    if (const QString missing = ResourceRoot::missing_message(); !missing.isEmpty())
        Log::warning(shell_log(), missing);
    if (state.quality_lowered())
        Log::info(QStringLiteral("software rendering detected (%1): labs open at Low quality").arg(renderer));

    MainScreen main_screen({state, content}, options);
    main_screen.setWindowTitle(QStringLiteral("Orlamund"));
    main_screen.set_gl_available(!renderer.isEmpty());
    if (!renderer.isEmpty())
        PlatformWindow::ready_for_3d(main_screen);
    PlatformWindow::show(main_screen);
    main_screen.start();
    BrowserAddress address(state);
    FrameLoop::instance().start();
    return app->exec();
}
