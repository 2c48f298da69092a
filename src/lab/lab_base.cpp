#include "lab/lab_base.h"

#include "app/app_state.h"
#include "lab/acquisition_panel.h"
#include "lab/beam_renderer.h"
#include "lab/inspector.h"
#include "lab/lab_camera.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_hud_focus.h"
#include "lab/lab_hud_kit.h"
#include "lab/lab_hud_results.h"
#include "lab/lab_input.h"
#include "lab/lab_setup_apply.h"
#include "lab/lab_share.h"
#include "lab/optics/coincidence_counter.h"
#include "lab/optics/detector.h"
#include "lab/photon_mode.h"
#include "lab/state_panel.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "render/aabb.h"
#include "render/label_node.h"
#include "render/render_view.h"
#include "ui/layout/layout.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTouchEvent>
#include <QtMath>
#include <cmath>

LabBase::LabBase(const ScreenContext& context, const QString& chapter_id, QWidget* parent)
    : Screen(parent), chapter_id(chapter_id), m_state(context.state) {
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Hovering an apparatus brings out its label where labels crowd.
    setMouseTracking(true);
}

LabBase::~LabBase() = default;

void LabBase::start() {
    if (m_started)
        return;
    m_started = true;
    m_dice = OrvaneSystem::with_seed(std::uint64_t(FrameLoop::ticks_usec()));
    m_detector_dice.reseed(std::uint64_t(FrameLoop::ticks_usec()) ^ 0x9e3779b97f4a7c15ULL);
    build_world();
    build_hud();
    m_controller = new LabController(this);
    connect(m_controller, &LabController::rebuilt, this, &LabBase::after_rebuild);
    m_photons = std::make_unique<PhotonMode>(
        *m_controller, beam_paths, m_world->photons(), BEAM_HEIGHT,
        [this](const Photon& photon, Apparatus* at) { _photon_arrived(photon, at); });
    connect(&FrameLoop::instance(), &FrameLoop::frame, this, &LabBase::process_frame);
    m_photons->set_clicks([this](const Apparatus* detector) { return photon_clicks(detector); });
    build();
    _layout_apparatus();
    m_realistic = m_state.settings.realistic_detectors;
    m_hud->counting()->set_realistic(m_realistic);
    show_detector_params();
    record_defaults();
    m_controller->rebuild();
    m_camera->set_subject(framing_subject());
    m_camera->apply_pose();
    m_share = new LabShare(*this);
    open_route_setup();
}

void LabBase::record_defaults() {
    for (const Apparatus* app : findChildren<Apparatus*>(Qt::FindDirectChildrenOnly))
        for (const NamedParam& p : app->params())
            if (const QString key = app->label + u'.' + p.name; !m_defaults.contains(key))
                m_defaults.insert(key, p.spec.value);
    m_default_data_choice = data_choice();
}

QVariant LabBase::default_param(const QString& label, const QString& name) const {
    return m_defaults.value(label + u'.' + name);
}

void LabBase::open_route_setup() {
    const Route& route = m_state.current_route;
    // The route that opened this lab; the chapter of a developer page may lend its lab to it.
    if (route.screen != QStringLiteral("lab") || route.settings.isEmpty())
        return;
    const LabSetup::Read read = LabSetup::from_query(chapter_id, route.settings);
    if (!read.setup) {
        m_route_refusal =
            QStringLiteral("Set-up not opened: ") + read.error + QStringLiteral(" Nothing was changed.");
        Log::warning(m_route_refusal);
        m_hud->chip()->notify(m_route_refusal);
        return;
    }
    m_route_refusal = LabSetupApply::apply(*this, *read.setup);
    if (!m_route_refusal.isEmpty()) {
        Log::warning(m_route_refusal);
        m_hud->chip()->notify(m_route_refusal);
    }
}

bool LabBase::open_setup(const LabSetup& setup) {
    const QString refusal = LabSetupApply::apply(*this, setup);
    if (refusal.isEmpty())
        return true;
    Log::warning(refusal);
    m_hud->chip()->notify(refusal);
    return false;
}

FramingSubject LabBase::framing_subject() const {
    FramingSubject subject;
    for (const Apparatus* app : findChildren<Apparatus*>(Qt::FindDirectChildrenOnly)) {
        if (const SceneNode* body = app->pick_body(); body && body->pick_box()) {
            const Aabb box = body->pick_box()->transformed(body->world_transform());
            for (int corner = 0; corner < 8; ++corner)
                subject.points.emplace_back(corner & 1 ? box.max.x() : box.min.x(),
                                            corner & 2 ? box.max.y() : box.min.y(),
                                            corner & 4 ? box.max.z() : box.min.z());
        }
        if (const LabelNode* label = app->billboard(); label && !label->image().isNull()) {
            const double metres = label->pixel_size() / 2.0;
            subject.labels.push_back({label->world_position(), QSizeF(label->image().width() * metres,
                                                                      label->image().height() * metres)});
        }
    }
    return subject;
}

void LabBase::build_world() {
    m_view = new RenderView(this);
    m_view->setObjectName(QStringLiteral("LabView"));
    // The lab reads the mouse itself; the view only draws.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setGeometry(rect());
    m_world = std::make_unique<LabWorld>(m_view->scene(), m_state.quality());
    m_view->set_quality(m_world->quality());
    m_view->show();
    m_camera = new LabCamera(m_view->scene().camera(), this);
    m_camera->reduce_motion = [this] { return m_state.settings.reduce_motion; };
    m_camera->camera().set_viewport(QSizeF(size()));
    m_camera->set_home(QVector3D(0.0f, float(BEAM_HEIGHT), 0.0f), 1.5, -28.0, 24.0);
    m_input = std::make_unique<LabInput>(
        *m_camera, LabInput::Actions{[this](const QPointF& p) { pick(p); }, [this] { toggle_photons(); },
                                     [this] { m_controller->mark_dirty(); }, [this] { clear_focus(); },
                                     [this](const QPoint& p) { return m_hud->consumes(p); },
                                     [this](const QPointF& p) { hover(p); }});
}

void LabBase::build_hud() {
    m_hud = new LabHud(results_width, this);
    m_hud->setGeometry(rect());
    const ChapterRecord chapter = m_state.chapter(chapter_id);
    m_hud->set_chapter(chapter.kicker, chapter.title);
    connect(m_hud, &LabHud::back_pressed, this, [this] { m_state.go_chapter(chapter_id); });
    connect(m_hud, &LabHud::photon_pressed, this, &LabBase::toggle_photons);
    connect(m_hud, &LabHud::layout_changed, this, [this](const LabHudLayout& layout) {
        m_camera->set_view_frame(layout.free_view);
        m_view->scene().set_label_area(layout.free_view);
    });
    connect(m_hud->chip(), &LabHudChip::button_pressed, this, &LabBase::clear_focus);
    if (m_state.settings.reduce_motion)
        m_hud->photon_button()->setToolTip(QString::fromUtf8(PHOTONS_OFF));
    connect(m_hud->state_box(), &StatePanel::stage_pressed, this, &LabBase::focus_stage);
    connect(m_hud->inspector(), &Inspector::look_at, this, [this](Apparatus* app) {
        m_camera->focus_on(app->position() + QVector3D(0.0f, float(BEAM_HEIGHT), 0.0f), LOOK_DISTANCE);
    });
    connect(m_hud->counting(), &AcquisitionPanel::run_pressed, this, &LabBase::acquisition_toggle);
    connect(m_hud->counting(), &AcquisitionPanel::reset_pressed, this, &LabBase::acquisition_reset);
    connect(m_hud->counting(), &AcquisitionPanel::realistic_toggled, this, &LabBase::set_realistic_detectors);
    m_hud->inspector()->show_apparatus(nullptr, Layout::touch());
    m_hud->show();
    apply_layout();
}

void LabBase::apply_layout() {
    if (!m_hud)
        return;
    m_hud->apply_layout(isVisible() ? Layout::window_size(this) : QSizeF(size()));
}

void LabBase::relayout() { apply_layout(); }

void LabBase::on_resized() { apply_layout(); }

BeamPaths LabBase::paths() const {
    return beam_paths.isEmpty() ? BeamPaths{m_controller->components()} : beam_paths;
}

// --- Placing ---

void LabBase::place_apparatus(Apparatus* app, double x, double z, double yaw_deg, bool chain) {
    app->setParent(this);
    app->beam_height = BEAM_HEIGHT;
    app->set_position(QVector3D(float(x), 0.0f, float(z)));
    app->set_yaw(yaw_deg);
    app->enter_scene(m_world->apparatus(), &m_world->models());
    if (!chain)
        return;
    m_controller->add(app);
    if (m_controller->components().size() % 2 == 0 && app->billboard())
        app->billboard()->set_position(app->billboard()->position() +
                                       QVector3D(0.0f, float(LABEL_STAGGER), 0.0f));
}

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
    stray_beams.append({from, to, wavelength_nm, mode, intensity});
}

void LabBase::add_preset(const QString& text, std::function<void()> fn, const QString& tooltip) {
    QPushButton* button = HudKit::button(text, tooltip);
    button->setObjectName(QStringLiteral("Preset_%1").arg(m_presets++));
    connect(button, &QPushButton::clicked, this, [this, fn = std::move(fn)] {
        if (fn)
            fn();
        m_controller->mark_dirty();
    });
    m_hud->add_preset(button);
}

// --- Rebuilds ---

void LabBase::after_rebuild(const QList<Snapshot>& snapshots, const QVariantMap& result) {
    m_hud->inspector()->sync();
    refresh_state_panel();
    refresh_beams();
    m_results.clear();
    on_rebuilt(snapshots, result);
    for (const AcquisitionChannel& channel : acquisition_channels())
        m_results.add({.label = QStringLiteral("predicted rate ") + channel.name,
                       .value = channel.rate,
                       .unit = QStringLiteral("counts/s"),
                       .look = LabResults::Look::Hidden});
    render_results();
    restart_counting_if_predictions_changed();
    refresh_counter_display();
    m_hud->refit();
}

void LabBase::restart_counting_if_predictions_changed() {
    const AcquisitionChannels channels = counted_channels();
    const bool changed = m_predicted && !Acquisition::same_predictions(*m_predicted, channels);
    m_predicted = channels;
    if (!changed)
        return;
    m_acquisition.restart();
    m_photons->restart_tally();
    m_hud->counting()->set_photon_line(m_photons->line());
    on_counting_restarted();
}

void LabBase::on_rebuilt(const QList<Snapshot>&, const QVariantMap&) {}

void LabBase::render_results() {
    LabHudResults* panel = m_hud->results();
    panel->clear();
    qsizetype next = 0;
    const auto controls_before = [&](qsizetype index) {
        for (; next < m_controls.size() && m_controls[next].before <= index; ++next)
            panel->add_control(m_controls[next].control, m_controls[next].stretch);
    };
    for (qsizetype i = 0; i < m_results.values().size(); ++i) {
        controls_before(i);
        panel->add_value(m_results.values()[i]);
    }
    controls_before(m_results.values().size());
    m_controls.clear();
}

void LabBase::refresh_state_panel() {
    m_hud->state_box()->refresh(m_controller->snapshots(), m_controller->source_on(), m_selected,
                                [this](const Apparatus* app) { return beyond_focus(app); });
}

void LabBase::refresh_beams() {
    m_world->beams().set_segments(BeamRefresh::segments(
        *m_controller, paths(), stray_beams, [this](const Apparatus* app) { return beyond_focus(app); },
        BEAM_HEIGHT));
}

// --- HUD ---

void LabBase::show_hud_tab(const QString& key) { m_hud->show_tab(key); }

void LabBase::select(Apparatus* app) {
    if (m_selected)
        m_selected->set_selected(false);
    m_selected = app;
    if (app) {
        app->set_selected(true);
        if (m_hud->compact())
            show_hud_tab(QStringLiteral("apparatus"));
    }
    m_hud->inspector()->show_apparatus(app, Layout::touch());
    refresh_state_panel();
}

void LabBase::focus_stage(Apparatus* app) {
    if (app == m_focus) {
        m_focus = nullptr;
    } else {
        m_focus = app;
        if (app)
            m_camera->focus_on(app->position() + QVector3D(0.0f, float(BEAM_HEIGHT), 0.0f), STAGE_DISTANCE);
    }
    select(app);
    refresh_beams();
    refresh_focus_chip();
}

void LabBase::clear_focus() {
    if (!m_focus)
        return;
    m_focus = nullptr;
    refresh_state_panel();
    refresh_beams();
    refresh_focus_chip();
}

void LabBase::refresh_focus_chip() {
    // A followed stage dims the light beyond it like an absorber would: say so, and how to stop.
    if (m_focus)
        m_hud->chip()->set_standing(
            QStringLiteral("Following the beam up to %1: the light beyond it is dimmed").arg(m_focus->label),
            QStringLiteral("✕  Stop following  (F)"));
    else
        m_hud->chip()->set_standing({}, {});
}

bool LabBase::beyond_focus(const Apparatus* app) const {
    return HudFocus::beyond_focus(paths(), m_focus, app);
}

void LabBase::add_result_control(QWidget* control, int stretch) {
    m_controls.append({m_results.values().size(), control, stretch});
}

Apparatus* LabBase::apparatus_at(const QPointF& pixel) const {
    const std::optional<PickHit> hit = m_view->scene().pick(m_view->ray_at(pixel), Layer::PICK);
    return hit && hit->distance <= RAY_LENGTH ? Apparatus::from_node(hit->node) : nullptr;
}

void LabBase::pick(const QPointF& pixel) { select(apparatus_at(pixel)); }

void LabBase::hover(const QPointF& pixel) { set_hovered(apparatus_at(pixel)); }

void LabBase::set_hovered(Apparatus* app) {
    if (app == m_hovered)
        return;
    if (m_hovered)
        m_hovered->set_hovered(false);
    m_hovered = app;
    if (app)
        app->set_hovered(true);
}

// --- Counting and photons ---

AcquisitionChannels LabBase::acquisition_channels() const {
    AcquisitionChannels channels;
    for (const Apparatus* app : m_controller->components())
        if (const auto* detector = qobject_cast<const Optics::Detector*>(app))
            channels.append({detector->label, m_controller->rate_scale() * detector->last_probability});
    return channels;
}

void LabBase::acquisition_toggle() {
    m_acquisition.toggle();
    refresh_counter_display();
    m_hud->refit();
}

void LabBase::acquisition_reset() {
    m_acquisition.reset();
    refresh_counter_display();
    m_hud->refit();
}

void LabBase::acquisition_advance(double dt) {
    if (!(dt > 0.0))
        return;
    m_acquisition.advance(dt, counted_channels(), m_dice);
    refresh_counter_display();
}

void LabBase::refresh_counter_display() {
    if (!m_hud)
        return;
    m_hud->counting()->refresh(m_acquisition, counted_channels());
    if (auto* counter = qobject_cast<Optics::CoincidenceCounter*>(counter_display.data()))
        counter->set_counts(m_acquisition.counts());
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

void LabBase::tick_photons(double dt) {
    m_photons->tick(dt);
    dark_clicks(dt);
    m_hud->counting()->set_photon_line(m_photons->line());
}

Outcome LabBase::sample_outcome() {
    OrvaneSystem* system = m_controller->system();
    return system ? system->sample_outcome() : Outcome{};
}

void LabBase::_photon_arrived(const Photon&, Apparatus*) {}

void LabBase::process_frame(double dt) {
    if (!m_camera->settled())
        m_camera->step(dt);
    if (m_acquisition.running())
        acquisition_advance(dt);
    if (m_photons->is_on())
        tick_photons(dt);
}

// --- Qt events ---

void LabBase::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    start();
    // The main screen takes the focus when it shows a screen; the lab's keys need it back.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void LabBase::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (!m_started)
        return;
    m_view->setGeometry(rect());
    m_hud->setGeometry(rect());
    m_camera->camera().set_viewport(QSizeF(size()));
    m_camera->apply_pose();
    apply_layout();
}

void LabBase::mousePressEvent(QMouseEvent* event) {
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
    set_hovered(nullptr);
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
        if (!m_input)
            return false;
        event->setAccepted(m_input->touched(static_cast<QTouchEvent*>(event)));
        return event->isAccepted();
    default:
        return Screen::event(event);
    }
}
