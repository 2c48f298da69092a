#pragma once
#include "app/route.h"
#include "shell/startup_options.h"
#include "ui/kit/screen.h"
#include "ui/kit/screen_context.h"

#include <QPointer>
#include <QWidget>

// The root of the user interface: shows exactly one screen for the current route, follows
// route changes and window sizes, turns Esc and the back request into navigation, and on
// request takes a screenshot or measures a PERF line and quits.
class MainScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainScreen)
public:
    // Frames before the export: the start lab has been shown, built and rebuilt by then.
    static constexpr int EXPORT_FRAMES = 3;

    // `context`: what every screen it shows is given.
    MainScreen(const ScreenContext& context, const StartupOptions& options, QWidget* parent = nullptr);

    // Start-up after the window exists: route, compact flag, then screenshot or performance.
    void start();

    // Told by the start-up probe: without OpenGL a lab route says so instead of opening a lab.
    void set_gl_available(bool available) { m_gl_available = available; }

    Screen* current_screen() const { return m_screen; }
    bool compact_flag() const { return m_compact; }

    // The cancel key (Esc) and the platform's back request; public so tests can drive them.
    void cancel();
    void back_request();

    // Screens, controls and 3D objects that exist now.
    qint64 live_nodes() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show_route(const Route& route);
    void window_resized();
    void after_frames(int frames, std::function<void()> then);
    void take_screenshot();
    void measure_performance();
    // Writes the CSV export of the lab shown; quits unless a screenshot is still to come.
    void write_export();

    ScreenContext m_context;
    AppState& m_state;
    StartupOptions m_options;
    QWidget* m_background = nullptr;
    QPointer<Screen> m_screen;
    bool m_compact = false;
    bool m_listening_to_size = false;
    bool m_gl_available = true;
    int m_exit_code = 0; // of the run, once an export or a screenshot has failed
};
