#pragma once
// A lab on screen for the tests of the lab scene, its HUD and the experiment labs.
#include "app/app_state.h"
#include "app/content_db.h"
#include "lab/lab_base.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_results.h"
#include "labs/experiment_table.h"
#include "platform/frame_loop.h"
#include "render/camera.h"
#include "render/render_view.h"
#include "support/temp_progress.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <functional>
#include <memory>

namespace lab_test {

// A lab whose build() runs a script, and which counts its rebuilds.
class ScriptedLab final : public LabBase {
public:
    ScriptedLab(const ScreenContext& context, std::function<void(ScriptedLab&)> script)
        : LabBase(context, QStringLiteral("exp1")), m_script(std::move(script)) {}
    int rebuilds = 0;
    std::function<void(ScriptedLab&)> on_rebuild;

protected:
    void build() override {
        if (m_script)
            m_script(*this);
    }
    void on_rebuilt(const QList<Snapshot>&, const QVariantMap&) override {
        ++rebuilds;
        if (on_rebuild)
            on_rebuild(*this);
    }

private:
    std::function<void(ScriptedLab&)> m_script;
};

// The application state from a progress file with `settings`, and one lab shown at `size`.
class LabScreen {
public:
    explicit LabScreen(const QByteArray& settings = "{}")
        : m_progress("{\"settings\":" + settings + "}"), m_state(chapter_records(), m_progress.path()) {}
    ~LabScreen() {
        m_lab.reset();
        FrameLoop::instance().step(0.0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    LabScreen(const LabScreen&) = delete;
    LabScreen& operator=(const LabScreen&) = delete;

    template <class T>
    T& open(T* lab, QSize size = {1600, 900}) {
        m_lab.reset(lab);
        lab->resize(size);
        lab->show();
        QCoreApplication::processEvents();
        return *lab;
    }
    ScriptedLab& open_script(std::function<void(ScriptedLab&)> script, QSize size = {1600, 900}) {
        return open(new ScriptedLab(context(), std::move(script)), size);
    }
    // An experiment's lab, made as the lab catalogue makes it.
    template <class T>
    T& open_lab(const QString& chapter, QSize size = {1600, 900}) {
        return open(new T(context(), chapter), size);
    }

    LabBase& lab() const { return *m_lab; }
    AppState& state() { return m_state; }
    // What the router would hand a lab of this run.
    ScreenContext context() { return {m_state, m_content}; }

    void frames(int n = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            FrameLoop::instance().step(dt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void resize(QSize size) {
        m_lab->resize(size);
        QCoreApplication::processEvents();
    }

    // Where a point of the table shows in the view, in lab pixels.
    QPointF on_screen(const QVector3D& world) const {
        const QVector3D p = m_lab->view()->scene().camera().project(world);
        return {p.x(), p.y()};
    }
    QPointF on_screen(const Apparatus* app) const {
        return on_screen(app->position() + QVector3D(0.0f, float(LabBase::BEAM_HEIGHT), 0.0f));
    }

    // A left click where the pointer is, delivered to whatever widget lies there.
    void click(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = m_lab->childAt(at.toPoint());
        if (!target)
            target = m_lab.get();
        const QPointF local = target->mapFrom(m_lab.get(), at);
        const QPointF global = m_lab->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            modifiers);
        QApplication::sendEvent(target, &release);
    }

    // The shown text of the result labelled `key`; a null string when there is none.
    QString result(const QString& key) const {
        const LabResults::Value* value = m_lab->results().find(key);
        return value ? value->text : QString();
    }

private:
    TempProgress m_progress;
    AppState m_state;
    ContentDB m_content;
    std::unique_ptr<LabBase> m_lab;
};

} // namespace lab_test
