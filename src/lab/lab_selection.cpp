/*
 * Tracks the selected, the followed and the hovered apparatus, each null when there is none, and
 * brings the HUD, camera and beams into line when they change. Following a stage also selects it,
 * but selecting alone does not follow. m_focus is always set before the refresh calls, because
 * beyond_focus() answers from its current value.
 */
#include "lab/lab_selection.h"

#include "lab/apparatus.h"
#include "lab/inspector.h"
#include "lab/lab_base.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_hud_focus.h"
#include "render/render_view.h"
#include "ui/layout/layout.h"

void LabSelection::select(Apparatus* app) {
    // The old mark is removed before the new one is set, so selecting the same apparatus again
    // leaves it marked.
    if (m_selected)
        m_selected->set_selected(false);
    m_selected = app;
    LabHud& hud = *m_lab.hud();
    if (app) {
        app->set_selected(true);
        if (hud.compact())
            hud.show_tab(QStringLiteral("apparatus"));
    }
    hud.inspector()->show_apparatus(app, Layout::touch());
    m_lab.refresh_state_panel();
}

void LabSelection::focus_stage(Apparatus* app) {
    // Choosing the followed stage again stops following, yet select() below keeps it selected.
    // Null ends both.
    if (app == m_focus) {
        m_focus = nullptr;
    } else {
        m_focus = app;
        if (app)
            m_lab.camera_rig()->focus_on(app->position() + QVector3D(0.0f, float(LabBase::BEAM_HEIGHT), 0.0f),
                                         STAGE_DISTANCE);
    }
    select(app);
    m_lab.refresh_beams();
    refresh_focus_chip();
}

void LabSelection::clear_focus() {
    if (!m_focus)
        return;
    m_focus = nullptr;
    // focus_stage() gets this refresh through select(); here the selection stays as it is, so it
    // is called directly.
    m_lab.refresh_state_panel();
    m_lab.refresh_beams();
    refresh_focus_chip();
}

void LabSelection::refresh_focus_chip() {
    // A followed stage dims the light beyond it like an absorber would: say so, and how to stop.
    if (m_focus)
        m_lab.hud()->chip()->set_standing(
            QStringLiteral("Following the beam up to %1: the light beyond it is dimmed").arg(m_focus->label),
            QStringLiteral("✕  Stop following  (F)"));
    else
        m_lab.hud()->chip()->set_standing({}, {});
}

bool LabSelection::beyond_focus(const Apparatus* app) const {
    return HudFocus::beyond_focus(m_lab.paths(), m_focus, app);
}

Apparatus* LabSelection::apparatus_at(const QPointF& pixel) const {
    RenderView* view = m_lab.view();
    const std::optional<PickHit> hit = view->scene().pick(view->ray_at(pixel), Layer::PICK);
    // A hit farther than RAY_LENGTH counts as none, just like a miss.
    return hit && hit->distance <= RAY_LENGTH ? Apparatus::from_node(hit->node) : nullptr;
}

void LabSelection::set_hovered(Apparatus* app) {
    // Repeated calls for the same apparatus, as while the pointer moves across it, change no
    // marks.
    if (app == m_hovered)
        return;
    if (m_hovered)
        m_hovered->set_hovered(false);
    m_hovered = app;
    if (app)
        app->set_hovered(true);
}
