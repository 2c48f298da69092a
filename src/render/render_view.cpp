#include "render/render_view.h"

#include "platform/frame_loop.h"
#include "render/gl_renderer_info.h"

#include <QOpenGLContext>
#include <QResizeEvent>
#include <QWindow>
#include <QSurfaceFormat>
#include <utility>

RenderView::RenderView(QWidget* parent) : QOpenGLWidget(parent) {
    QSurfaceFormat f = GlRendererInfo::view_format(format());
    // The view multisamples its own offscreen target; the widget's buffer needs no samples.
    f.setSamples(0);
    setFormat(f);
    setMinimumSize(1, 1);
    connect(&FrameLoop::instance(), &FrameLoop::frame_ended, this, qOverload<>(&QOpenGLWidget::update));
}

RenderView::~RenderView() {
    // QOpenGLWidget destroys the context after this destructor has run; its last signal must
    // not reach a RenderView that is already gone.
    if (QOpenGLContext* gl = context())
        disconnect(gl, nullptr, this, nullptr);
    release_gpu();
}

void RenderView::set_quality(const RenderQuality& quality) {
    if (quality == m_renderer.quality())
        return;
    m_renderer.set_quality(quality);
    update();
}

void RenderView::set_show_shadow_map(bool show) {
    m_renderer.set_show_shadow_map(show);
    update();
}

Ray RenderView::ray_at(const QPointF& pixel) {
    sync_viewport();
    return m_scene.camera().screen_ray(pixel);
}

SceneNode* RenderView::pick(const QPointF& pixel, quint32 layer_mask) {
    const auto hit = m_scene.pick(ray_at(pixel), layer_mask);
    return hit ? hit->node : nullptr;
}

void RenderView::initializeGL() {
    // A widget moved to another window gets a new context: start over on it.
    m_renderer.initialize();
    m_preview_next = true;
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &RenderView::release_gpu,
            Qt::UniqueConnection);
}

void RenderView::resizeGL(int, int) { sync_viewport(); }

void RenderView::resizeEvent(QResizeEvent* event) {
    m_resizing = true;
    QOpenGLWidget::resizeEvent(event);
    m_resizing = false;
}

void RenderView::paintGL() {
    // Qt draws a resized view at once. Before its window is on screen nobody sees that picture,
    // and the first exposure draws another; a view given its size while its scene is still being
    // built would spend its first picture on an empty scene. On a software rasteriser each
    // costs as much as everything else in opening a lab.
    if (m_resizing && (m_preview_next || !(window()->windowHandle() && window()->windowHandle()->isExposed()))) {
        update();
        return;
    }
    sync_viewport();
    const qreal ratio = devicePixelRatioF();
    const QSize device(int(width() * ratio), int(height() * ratio));
    // The view shows as soon as it can, and is finished at once after.
    const bool preview = std::exchange(m_preview_next, false);
    m_renderer.render(m_scene, defaultFramebufferObject(), device, float(ratio), preview);
    if (preview)
        update();
}

void RenderView::release_gpu() {
    if (!m_renderer.is_initialized())
        return;
    makeCurrent();
    m_renderer.release();
    doneCurrent();
}

void RenderView::sync_viewport() { m_scene.camera().set_viewport(QSizeF(size())); }
