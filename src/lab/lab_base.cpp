/*
 * Runs a lab screen: it owns the scene, the HUD, the camera and the controller, and carries input,
 * rebuilds and frames between them. The first show event calls start(), which creates these parts
 * in order of dependence and then lets build() place the apparatus. Changes mark the controller
 * dirty; its rebuilt signal leads to after_rebuild, which refreshes inspector, beams, results and
 * counting from the new state. Separately, each frame advances the camera, a running count and the
 * flying photons. Input handlers may be called before start(), so they check that their targets
 * exist.
 */
#include "lab/lab_base.h"

#include "app/app_state.h"
#include "lab/acquisition_panel.h"
#include "lab/apparatus_framing.h"
#include "lab/beam_renderer.h"
#include "lab/inspector.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_hud_kit.h"
#include "lab/lab_hud_results.h"
#include "lab/lab_input.h"
#include "lab/optics/detector.h"
#include "lab/photon_mode.h"
#include "lab/state_panel.h"
#include "platform/frame_loop.h"
#include "render/label_node.h"
#include "render/render_view.h"
#include "ui/layout/layout.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTouchEvent>
#include <QtMath>
#include <cmath>

LabBase::LabBase(const ScreenContext& context, const QString& chapter_id, QWidget* parent)
    : Screen(parent), chapter_id(chapter_id), m_context(context), m_state(context.state) {
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Hovering an apparatus brings out its label where labels crowd.
    setMouseTracking(true);
}

LabBase::~LabBase() = default;

// Runs once, though every show event calls it. The order matters: build() places apparatus through
// m_world and m_controller and adds presets to m_hud, so all three come first, and after_rebuild
// is connected before the first rebuild so that its result reaches the HUD.
void LabBase::start() {
    if (m_started)
        return;
    m_started = true;
    m_dice = OrvaneSystem::with_seed(FrameLoop::next_seed());
    build_world();
    build_hud();
    m_controller = new LabController(this);
    connect(m_controller, &LabController::rebuilt, this, &LabBase::after_rebuild);
    m_photons = std::make_unique<PhotonMode>(
        *m_controller, beam_paths, m_world->photons(), BEAM_HEIGHT,
        [this](const Photon& photon, Apparatus* at) { _photon_arrived(photon, at); });
    connect(&FrameLoop::instance(), &FrameLoop::frame, this, &LabBase::process_frame);
    m_photons->set_clicks([this](const Apparatus* detector) { return m_detectors.photon_clicks(detector); });
    build();
    _layout_apparatus();
    m_hud->counting()->set_realistic(m_detectors.on());
    m_detectors.show_params();
    m_controller->rebuild();
    // place_apparatus makes this widget the parent, so the direct children are the placed
    // apparatus, including those outside the chain. This must follow build(), or there would be
    // nothing to frame.
    m_camera->set_subject(ApparatusFraming::subject(findChildren<Apparatus*>(Qt::FindDirectChildrenOnly)));
    m_camera->apply_pose();
    m_setups.start();
}

void LabBase::build_world() {
    m_view = new RenderView(this);
    m_view->setObjectName(QStringLiteral("LabView"));
    // The lab reads the mouse itself; the view only draws.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setGeometry(rect());
    m_world = std::make_unique<LabWorld>(m_view->scene(), m_state.quality());
    // The view takes the quality the world reports, not the setting passed to it, so the two
    // agree.
    m_view->set_quality(m_world->quality());
    m_view->show();
    m_camera = new LabCamera(m_view->scene().camera(), this);
    m_camera->reduce_motion = [this] { return m_state.settings.reduce_motion; };
    m_camera->camera().set_viewport(QSizeF(size()));
    m_camera->set_home(QVector3D(0.0f, float(BEAM_HEIGHT), 0.0f), 1.5, -28.0, 24.0);
    // These actions look up m_hud and m_controller when they are called; neither exists yet while
    // the world is being built.
    m_input = std::make_unique<LabInput>(
        *m_camera,
        LabInput::Actions{[this](const QPointF& p) { m_selection.pick(p); }, [this] { toggle_photons(); },
                          [this] { m_controller->mark_dirty(); }, [this] { m_selection.clear_focus(); },
                          [this](const QPoint& p) { return m_hud->consumes(p); },
                          [this](const QPointF& p) { m_selection.hover(p); }});
}

void LabBase::build_hud() {
    // results_width is read here, so a lab must set it before start(); a change in build() comes
    // too late for the panel.
    m_hud = new LabHud(results_width, this);
    m_hud->setGeometry(rect());
    const ChapterRecord chapter = m_state.chapter(chapter_id);
    m_hud->set_chapter(chapter.kicker, chapter.title);
    connect(m_hud, &LabHud::back_pressed, this, [this] { m_state.go_chapter(chapter_id); });
    connect(m_hud, &LabHud::photon_pressed, this, &LabBase::toggle_photons);
    // Connected ahead of the apply_layout() at the end, so that a signal from the first layout
    // already gives camera and labels the area left free by the panels.
    connect(m_hud, &LabHud::layout_changed, this, [this](const LabHudLayout& layout) {
        m_camera->set_view_frame(layout.free_view);
        m_view->scene().set_label_area(layout.free_view);
    });
    connect(m_hud->chip(), &LabHudChip::button_pressed, this, [this] { m_selection.clear_focus(); });
    if (m_state.settings.reduce_motion)
        m_hud->photon_button()->setToolTip(QString::fromUtf8(PHOTONS_OFF));
    connect(m_hud->state_box(), &StatePanel::stage_pressed, this,
            [this](Apparatus* app) { m_selection.focus_stage(app); });
    connect(m_hud->inspector(), &Inspector::look_at, this, [this](Apparatus* app) {
        // Apparatus positions lie on the table at height 0, so the camera's target is raised to
        // the beam.
        m_camera->focus_on(app->position() + QVector3D(0.0f, float(BEAM_HEIGHT), 0.0f), LOOK_DISTANCE);
    });
    connect(m_hud->counting(), &AcquisitionPanel::run_pressed, this, [this] { m_counting.toggle(); });
    connect(m_hud->counting(), &AcquisitionPanel::reset_pressed, this, [this] { m_counting.reset(); });
    connect(m_hud->counting(), &AcquisitionPanel::realistic_toggled, this,
            [this](bool on) { m_detectors.set(on); });
    m_hud->inspector()->show_apparatus(nullptr, Layout::touch());
    m_hud->show();
    apply_layout();
}

// A resize can come before the HUD exists. While the lab is not visible its own size stands in for
// the window's.
void LabBase::apply_layout() {
    if (!m_hud)
        return;
    m_hud->apply_layout(isVisible() ? Layout::window_size(this) : QSizeF(size()));
}

void LabBase::relayout() { apply_layout(); }

void LabBase::on_resized() { apply_layout(); }

BeamPaths LabBase::paths() const {
    // Without explicit paths, the whole chain in the order of placing forms the single path.
    return beam_paths.isEmpty() ? BeamPaths{m_controller->components()} : beam_paths;
}

// --- Placing ---

void LabBase::place_apparatus(Apparatus* app, double x, double z, double yaw_deg, bool chain) {
    // Parenting hands ownership to the lab and lets start() find the apparatus for the camera.
    app->setParent(this);
    app->beam_height = BEAM_HEIGHT;
    app->set_position(QVector3D(float(x), 0.0f, float(z)));
    app->set_yaw(yaw_deg);
    app->enter_scene(m_world->apparatus(), &m_world->models());
    // An apparatus outside the chain is placed and drawn, but the controller does not get it here,
    // so acquisition_channels() does not count it.
    if (!chain)
        return;
    m_controller->add(app);
    // The size already includes this apparatus, so the second, fourth and so on get their labels
    // raised, which keeps neighbouring labels apart.
    if (m_controller->components().size() % 2 == 0 && app->billboard())
        app->billboard()->set_position(app->billboard()->position() +
                                       QVector3D(0.0f, float(LABEL_STAGGER), 0.0f));
}

// The target's y is the table's z. A positive yaw turns from +x towards -z, hence the minus sign:
// a target at dx 0, dz -1 gives atan2(1, 0), or 90 degrees.
void LabBase::aim(Apparatus* app, const QPointF& target) {
    const QVector3D p = app->position();
    const double dx = target.x() - p.x();
    const double dz = target.y() - p.z();
    // Positions are single precision: a target within a micrometre is the apparatus itself.
    const bool here = std::hypot(dx, dz) < AIM_TOLERANCE;
    app->set_yaw(here ? 0.0 : qRadiansToDegrees(std::atan2(-dz, dx)));
}

void LabBase::add_stray_beam(Apparatus* from, Apparatus* to, double wavelength_nm, const QString& mode,
                             double intensity) {
    // Only recorded here; refresh_beams() hands the list on with the regular paths.
    stray_beams.append({from, to, wavelength_nm, mode, intensity});
}

void LabBase::add_preset(const QString& text, std::function<void()> fn, const QString& tooltip) {
    QPushButton* button = HudKit::button(text, tooltip);
    // Buttons are numbered from 0 in the order they are added: Preset_0, Preset_1. Reordering the
    // calls changes the names.
    button->setObjectName(QStringLiteral("Preset_%1").arg(m_presets++));
    connect(button, &QPushButton::clicked, this, [this, fn = std::move(fn)] {
        if (fn)
            fn();
        // Marked dirty after the preset has made its changes, so one rebuild covers them all; an
        // empty function still asks for one.
        m_controller->mark_dirty();
    });
    m_hud->add_preset(button);
}

// --- Rebuilds ---

void LabBase::after_rebuild(const QList<Snapshot>& snapshots, const QVariantMap& result) {
    m_hud->inspector()->sync();
    refresh_state_panel();
    refresh_beams();
    // Emptied before on_rebuilt(), which is where a lab adds its own results and controls. Values
    // added earlier would be lost.
    m_results.clear();
    on_rebuilt(snapshots, result);
    // The predicted rates go in after the lab's own values, so they do not shift the positions
    // recorded by add_result_control().
    for (const AcquisitionChannel& channel : acquisition_channels())
        m_results.add({.label = QStringLiteral("predicted rate ") + channel.name,
                       .value = channel.rate,
                       .unit = QStringLiteral("counts/s"),
                       .look = LabResults::Look::Hidden});
    m_hud->results()->show(m_results, m_controls);
    // Controls belong to one rebuild only; a lab adds them again in its next on_rebuilt().
    m_controls.clear();
    // When the change restarts the count, the photon tally restarts with it, so clicks from the
    // old arrangement do not mix with the new ones.
    if (m_counting.restart_if_changed()) {
        m_photons->restart_tally();
        m_hud->counting()->set_photon_line(m_photons->line());
        on_counting_restarted();
    }
    m_counting.refresh();
    m_hud->refit();
}

void LabBase::on_rebuilt(const QList<Snapshot>&, const QVariantMap&) {}

double LabBase::detector_wavelength_nm() const { return m_controller->ctx.wavelength; }

// Passes on the selection and its focus along with the snapshots, so a new selection needs this
// refresh as much as a rebuild does.
void LabBase::refresh_state_panel() {
    m_hud->state_box()->refresh(m_controller->snapshots(), m_controller->source_on(), m_selection.selected(),
                                [this](const Apparatus* app) { return m_selection.beyond_focus(app); });
}

void LabBase::refresh_beams() {
    m_world->beams().set_segments(BeamRefresh::segments(
        *m_controller, paths(), stray_beams,
        [this](const Apparatus* app) { return m_selection.beyond_focus(app); }, BEAM_HEIGHT));
}

void LabBase::add_result_control(QWidget* control, int stretch) {
    // The number of results so far serves as the position: after two values a control gets 2 and
    // so stands behind them. Call it between the values it belongs to.
    m_controls.append({m_results.values().size(), control, stretch});
}

// --- Counting and photons ---

AcquisitionChannels LabBase::acquisition_channels() const {
    // One channel per detector, in chain order, with the rate scale times the last probability: a
    // scale of 1000 and a probability of 0.25 give 250 counts/s.
    AcquisitionChannels channels;
    for (const Apparatus* app : m_controller->components())
        if (const auto* detector = qobject_cast<const Optics::Detector*>(app))
            channels.append({detector->label, m_controller->rate_scale() * detector->last_probability});
    return channels;
}

void LabBase::toggle_photons() {
    if (m_state.settings.reduce_motion) {
        // Flying photons are motion: they stay off, and the reader learns why where they looked.
        m_hud->chip()->notify(QString::fromUtf8(PHOTONS_OFF));
        return;
    }
    m_photons->toggle();
    m_hud->counting()->set_photon_line(m_photons->line());
    m_hud->refit();
}

// The line is written last, so it includes both the photons that arrived in this step and the dark
// clicks.
void LabBase::tick_photons(double dt) {
    m_photons->tick(dt);
    m_detectors.dark_clicks(dt, *m_photons);
    m_hud->counting()->set_photon_line(m_photons->line());
}

// Without a system, the outcome is a default-constructed one.
Outcome LabBase::sample_outcome() {
    OrvaneSystem* system = m_controller->system();
    return system ? system->sample_outcome() : Outcome{};
}

void LabBase::_photon_arrived(const Photon&, Apparatus*) {}

// Called for every frame, so each part is skipped while idle: a settled camera, a stopped count or
// photons switched off cost only the check.
void LabBase::process_frame(double dt) {
    if (!m_camera->settled())
        m_camera->step(dt);
    if (m_counting.acquisition().running())
        m_counting.advance(dt);
    if (m_photons->is_on())
        tick_photons(dt);
}

// --- Qt events ---

void LabBase::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Starting here rather than in the constructor lets the virtual build() reach the derived lab.
    start();
    // The main screen takes the focus when it shows a screen; the lab's keys need it back.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void LabBase::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    // Before start() there is no view, HUD or camera to resize; build_world() and build_hud() take
    // the size of the moment themselves.
    if (!m_started)
        return;
    m_view->setGeometry(rect());
    m_hud->setGeometry(rect());
    // The viewport must be updated before the pose is applied, so the pose is worked out for the
    // new shape.
    m_camera->camera().set_viewport(QSizeF(size()));
    m_camera->apply_pose();
    apply_layout();
}

void LabBase::mousePressEvent(QMouseEvent* event) {
    // m_input appears only in build_world(), so earlier events are dropped.
    if (m_input)
        m_input->mouse_pressed(event);
}

void LabBase::mouseReleaseEvent(QMouseEvent* event) {
    if (m_input)
        m_input->mouse_released(event);
}

void LabBase::mouseMoveEvent(QMouseEvent* event) {
    if (m_input)
        m_input->mouse_moved(event);
}

void LabBase::leaveEvent(QEvent* event) {
    // No more move events come once the pointer has left, so the hover has to be ended here.
    m_selection.set_hovered(nullptr);
    Screen::leaveEvent(event);
}

void LabBase::wheelEvent(QWheelEvent* event) {
    if (m_input)
        m_input->wheel_turned(event);
}

void LabBase::keyPressEvent(QKeyEvent* event) {
    if (m_input && m_input->key_pressed(event))
        event->accept();
    else
        event->ignore(); // Esc and the rest go on to the main screen
}

bool LabBase::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Returning false leaves an early touch unhandled.
        if (!m_input)
            return false;
        // Qt sends the rest of a touch sequence only if its begin was accepted, so the input's
        // answer decides whether updates follow.
        event->setAccepted(m_input->touched(static_cast<QTouchEvent*>(event)));
        return event->isAccepted();
    default:
        return Screen::event(event);
    }
}
