/*
 * Gathers a run's start-up arguments and composes the line that reports where it runs. Both
 * functions choose their sources at compile time: a browser build reads the page's address and its
 * WebGL support, a desktop build reads Qt's argument list, the system's names and the kind of
 * OpenGL library. On the desktop both count on the application object having been created.
 */
#include "shell/boot.h"

#include "engine/orvane_system.h"
#include "platform/browser_gl.h"
#include "shell/startup_options.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSysInfo>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

namespace Boot {

QStringList gather_arguments() {
#ifdef Q_OS_WASM
    const std::string search = emscripten::val::global("location")["search"].as<std::string>();
    return StartupOptions::arguments_from_query(QString::fromStdString(search));
#else
    QStringList arguments = QCoreApplication::arguments();
    // The first entry is the program itself, not an option; removeFirst() must not be called on an
    // empty list.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
#endif
}

QString boot_line() {
#ifdef Q_OS_WASM
    // Inside a browser the operating system is the browser's business; the page asks for
    // WebGL 2, and composes its windows through WebGL 1 where that is all there is.
    const QString platform = QStringLiteral("web");
    const QString renderer =
        QGuiApplication::platformName() +
        (BrowserGl::has_webgl2() ? QStringLiteral("-webgl2") : QStringLiteral("-webgl1"));
#else
    const QString platform = QSysInfo::kernelType() + u'/' + QSysInfo::productType();
    const QString api = QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGLES
                            ? QStringLiteral("gles")
                            : QStringLiteral("opengl");
    const QString renderer = QGuiApplication::platformName() + u'-' + api;
#endif
    const QString version = QString::fromStdString(OrvaneSystem::engine_version());
    // One arg() call fills all three places, so a percent sign inside a value is not taken for a
    // later placeholder.
    return QStringLiteral("BOOT platform=%1 renderer=%2 orvane=%3")
        .arg(platform, renderer, version.isEmpty() ? QStringLiteral("none") : version);
}

} // namespace Boot
