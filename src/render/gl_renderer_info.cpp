/*
 * Chooses the surface format for the GL views and finds out which renderer the driver reports.
 * probe() asks the current context if there is one, and otherwise creates a temporary one in the
 * same format. The resulting name can then go to is_software().
 */
#include "render/gl_renderer_info.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>

namespace GlRendererInfo {

namespace {

QString renderer_of(QOpenGLContext& context) {
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace

QSurfaceFormat view_format(QSurfaceFormat base) {
    if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGL) {
        base.setRenderableType(QSurfaceFormat::OpenGL);
        base.setVersion(3, 3);
        base.setProfile(QSurfaceFormat::CoreProfile);
    } else {
        base.setRenderableType(QSurfaceFormat::OpenGLES);
        base.setVersion(3, 0);
    }
    return base;
}

bool is_software(const QString& renderer) {
    // The word boundaries stop short names such as "swr" from matching inside longer words; the
    // pattern is built once and reused.
    static const QRegularExpression pattern(
        QStringLiteral("\\b(llvmpipe|softpipe|swiftshader|software rasteri[sz]er|microsoft basic render|"
                       "gdi generic|apple software renderer|mesa x11|swr)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(renderer).hasMatch();
}

QString probe() {
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        return renderer_of(*current);
    const QSurfaceFormat format = view_format();
    // Declared before the context so that it is destroyed after it. Qt requires create() to run on
    // the GUI thread for portability.
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    const QString renderer = renderer_of(context);
    context.doneCurrent();
    return renderer;
}

} // namespace GlRendererInfo
