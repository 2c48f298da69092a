#pragma once
#include "render/render_quality.h"
#include "render/renderer.h"
#include "render/scene.h"

#include <QOpenGLWidget>

// A widget that shows a scene. It redraws at the end of every frame of the frame loop, so a
// change made during a frame shows in that frame's picture. Mouse, wheel and touch events are
// left to the parent widget (a lab screen handles them), and child widgets placed over the
// view (HUD panels) are composited on top as usual.
class RenderView final : public QOpenGLWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RenderView)
public:
    explicit RenderView(QWidget* parent = nullptr);
    ~RenderView() override;

    Scene& scene() { return m_scene; }
    const Renderer& renderer() const { return m_renderer; }

    const RenderQuality& quality() const { return m_renderer.quality(); }
    void set_quality(const RenderQuality& quality);
    void set_show_shadow_map(bool show);

    // The ray through a point of the widget (widget pixels) and what it hits on `layer_mask`.
    Ray ray_at(const QPointF& pixel);
    SceneNode* pick(const QPointF& pixel, quint32 layer_mask = Layer::PICK);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void release_gpu();
    void sync_viewport();

    Scene m_scene;
    Renderer m_renderer;
    bool m_resizing = false;
    bool m_preview_next = false; // the next picture is the first on this context
};
