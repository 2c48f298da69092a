/*
 * Hosts the one screen that belongs to the current route and replaces it when the route changes.
 * Keys become navigation calls on the application state, and its route_changed signal leads back
 * to show_route; resizes reach the current screen directly. The constructor prepares settings and
 * background, and start() must follow once the window has its size, because it reads the compact
 * flag from it. Export, screenshot and measurement wait for a number of finished frames and then
 * end the run.
 */
#include "shell/main_screen.h"

#include "app/app_state.h"
#include "lab/lab_base.h"
#include "lab/lab_export.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "render/render_stats.h"
#include "shell/lab_unavailable.h"
#include "shell/platform_window.h"
#include "ui/layout/layout.h"
#include "ui/kit/screen.h"
#include "ui/kit/screen_registry.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>
#include <QImageWriter>
#include <QKeyEvent>
#include <QPixmap>
#include <memory>

MainScreen::MainScreen(AppState& state, const StartupOptions& options, QWidget* parent)
    : QWidget(parent), m_state(state), m_options(options) {
    setObjectName(QStringLiteral("MainScreen"));
    setFocusPolicy(Qt::StrongFocus);
    if (options.touch)
        Layout::set_touch_override(true);
    if (options.route)
        m_state.current_route = *options.route; // no announcement, nothing marked as visited
    // Only an unset quality becomes low on touch devices; a quality the reader chose stays. The
    // touch override has to be in place before this test.
    if (Layout::touch() && !m_state.settings.quality)
        m_state.settings.quality = Settings::LOW_QUALITY;

    ThemeBuilder::install(this);

    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("Background"));
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_background->setAutoFillBackground(true);
    QPalette palette = m_background->palette();
    palette.setColor(QPalette::Window, Palette::BG);
    m_background->setPalette(palette);
}

void MainScreen::start() {
    // The flag must match the size the first screen is built for, since later resizes are compared
    // with it. Until listening begins, a resize only adjusts geometry.
    m_compact = Layout::compact_for(size());
    m_listening_to_size = true;
    connect(&m_state, &AppState::route_changed, this, &MainScreen::show_route);
    show_route(m_state.current_route);
    // The export comes at frame 3 and the screenshot at frame 12, so one run can do both. A
    // performance run starts only when no screenshot is asked for.
    if (!m_options.export_path.isEmpty())
        after_frames(EXPORT_FRAMES, [this] { write_export(); });
    if (!m_options.shot_path.isEmpty())
        after_frames(12, [this] { take_screenshot(); });
    else if (m_options.perf)
        after_frames(20, [this] { measure_performance(); });
}

// Shows the screen for a route in place of the present one. An empty or unknown screen name leads
// to the hub; if the registry creates nothing, only the background remains.
void MainScreen::show_route(const Route& route) {
    if (m_screen) {
        m_screen->hide();
        // The change may have been started by a button of this very screen, so it is hidden now
        // and released when the frame ends; deleting it here would destroy an object still
        // handling its click.
        FrameLoop::instance().release_at_frame_end(m_screen);
        m_screen = nullptr;
    }
    const QString screen = route.screen.isEmpty() ? QStringLiteral("hub") : route.screen;
    Screen* next = nullptr;
    if (screen == QStringLiteral("lab")) {
        const QString lab = m_state.chapter(route.id).lab;
        if (!PlatformWindow::can_show_3d()) {
            next = new LabUnavailable(route.id);
        } else if (ScreenRegistry::has(lab)) {
            next = ScreenRegistry::create(lab);
        } else {
            Log::warning(QStringLiteral("No lab scene for chapter %1").arg(route.id));
            // The chapter's page 0 stands in for the lab, while the current route still names the
            // lab.
            next = ScreenRegistry::create(QStringLiteral("chapter"));
            if (next)
                next->setup(route.id, 0);
        }
    } else if (screen == QStringLiteral("chapter")) {
        next = ScreenRegistry::create(QStringLiteral("chapter"));
        if (next)
            next->setup(route.id, route.page.value_or(0));
    } else {
        next = ScreenRegistry::create(QStringLiteral("hub"));
    }
    m_background->setVisible(!(next && next->draws_own_background()));
    if (!next)
        return;
    m_screen = next;
    // Giving a widget a new parent hides it, so show() has to come after. With the geometry set
    // before that, the screen first appears at its full size.
    next->setParent(this);
    next->setGeometry(rect());
    next->show();
    next->raise();
    // Keys should arrive here, so that Esc and Back work whichever screen is shown.
    setFocus();
}

void MainScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    if (m_screen)
        m_screen->setGeometry(rect());
    if (m_listening_to_size)
        window_resized();
}

void MainScreen::window_resized() {
    const bool compact = Layout::compact_for(size());
    if (!m_screen)
        return;
    // Crossing the compact limit changes the arrangement: a screen that can rearrange itself is
    // kept, another is built anew from the current route. Other resizes only notify the screen.
    if (compact != m_compact) {
        m_compact = compact;
        if (m_screen->offers_relayout())
            m_screen->relayout();
        else
            show_route(m_state.current_route);
    } else {
        m_screen->on_resized();
    }
}

void MainScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        event->accept();
    } else if (event->key() == Qt::Key_Back) {
        back_request();
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// Goes up one level: from a lab to its chapter, from a chapter to the hub. On the hub it does
// nothing, whereas back_request quits there.
void MainScreen::cancel() {
    const Route& route = m_state.current_route;
    if (route.screen == QStringLiteral("chapter"))
        m_state.go_hub();
    else if (route.screen == QStringLiteral("lab"))
        m_state.go_chapter(route.id);
}

void MainScreen::back_request() {
    const QString& screen = m_state.current_route.screen;
    if (screen == QStringLiteral("chapter") || screen == QStringLiteral("lab"))
        cancel();
    else
        QCoreApplication::quit();
}

qint64 MainScreen::live_nodes() const {
    // The 1 stands for this widget itself; findChildren searches all levels and counts layouts and
    // other plain objects too.
    return 1 + findChildren<QObject*>().size() + RenderStats::scene_nodes();
}

// Runs `then` once, at the end of the given number of frames: with 3, the counter goes 2, 1, 0 and
// the third frame calls it. The connection is held through a shared pointer because the lambda is
// made before connect() returns the handle it needs to disconnect itself.
void MainScreen::after_frames(int frames, std::function<void()> then) {
    auto remaining = std::make_shared<int>(frames);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&FrameLoop::instance(), &FrameLoop::frame_ended, this,
                          [remaining, connection, then = std::move(then)] {
                              if (--*remaining > 0)
                                  return;
                              QObject::disconnect(*connection);
                              then();
                          });
}

void MainScreen::take_screenshot() {
    const QImage image = window()->grab().toImage();
    QImageWriter writer(m_options.shot_path, "png");
    const bool saved = writer.write(image);
    Log::info(QStringLiteral("screenshot %1 -> %2")
                  .arg(m_options.shot_path, saved ? QStringLiteral("ok") : writer.errorString()));
    // Scripts that wait for the picture must learn that there is none.
    QCoreApplication::exit(saved ? m_exit_code : 1);
}

void MainScreen::write_export() {
    // The cast gives null for a missing screen as well as for one that is not a lab, so both end
    // in the first branch. Code 2 means there was no started lab to export, code 1 that the export
    // was refused or could not be written.
    const auto* lab = qobject_cast<const LabBase*>(m_screen.data());
    QString result = QStringLiteral("ok");
    if (!lab || !lab->started()) {
        result = QStringLiteral("no lab to export: start in one with --go=lab:<id>");
        m_exit_code = 2;
    } else if (!lab->route_setup_refusal().isEmpty()) {
        // Numbers of another set-up than the one asked for would mislead whoever reads them.
        result = QStringLiteral("not written: ") + lab->route_setup_refusal();
        m_exit_code = 1;
    } else {
        const QByteArray csv = LabExport::to_csv(LabExport::collect(*lab, QDateTime::currentDateTime()));
        // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
        // or short write leaves an existing file as it was.
        QSaveFile file(m_options.export_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
            result = file.errorString();
            m_exit_code = 1;
        }
    }
    const QString line = QStringLiteral("export %1 -> %2").arg(m_options.export_path, result);
    if (m_exit_code == 0)
        Log::info(line);
    else
        Log::warning(line);
    // With a screenshot still to take, that one ends the run.
    if (m_options.shot_path.isEmpty())
        QCoreApplication::exit(m_exit_code);
}

// Sums the counters of 60 frames, logs their averages in one PERF line and quits. The totals are
// shared pointers because they must outlive this function, which returns before the first frame is
// counted.
void MainScreen::measure_performance() {
    RenderStats::take_frame(); // counts from the warm-up frames do not belong to the measurement
    const qint64 start_usec = FrameLoop::ticks_usec();
    auto totals = std::make_shared<FrameStats>();
    auto frames = std::make_shared<int>(0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        &FrameLoop::instance(), &FrameLoop::frame_ended, this,
        [this, start_usec, totals, frames, connection] {
            const FrameStats frame = RenderStats::take_frame();
            totals->objects += frame.objects;
            totals->primitives += frame.primitives;
            totals->draw_calls += frame.draw_calls;
            if (++*frames < 60)
                return;
            QObject::disconnect(*connection);
            // Elapsed time over the 60 frames, waiting included: 1,000,000 microseconds are 1000
            // ms, which gives 16.7 ms a frame.
            const double frame_ms = double(FrameLoop::ticks_usec() - start_usec) / 1000.0 / 60.0;
            // Rounds to the nearest whole number: a sum of 90 is 1.5 a frame and is logged as 2.
            // Memory and nodes are not averaged but read once at the end.
            auto per_frame = [](qint64 sum) { return qint64(std::llround(double(sum) / 60.0)); };
            Log::info(QStringLiteral("PERF route=%1 objects=%2 primitives=%3 draw_calls=%4 vram_mb=%5 "
                                     "nodes=%6 frame_ms=%7")
                          .arg(m_state.current_route.to_text())
                          .arg(per_frame(totals->objects))
                          .arg(per_frame(totals->primitives))
                          .arg(per_frame(totals->draw_calls))
                          .arg(double(RenderStats::gpu_bytes()) / 1048576.0, 0, 'f', 1)
                          .arg(live_nodes())
                          .arg(frame_ms, 0, 'f', 1));
            QCoreApplication::quit();
        });
}
