#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

// The one frame loop of the application. Each frame: `frame(dt)` for per-frame work, then the
// calls deferred during the frame, then the release of objects replaced during the frame.
// The running application ticks it from a ~60 Hz timer; tests call step() by hand.
class FrameLoop final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameLoop)
public:
    static FrameLoop& instance();

    // Microseconds since the loop was created (the application's clock since start).
    static qint64 ticks_usec();

    // A seed for the dice of photons and counting: from the clock, so that runs differ, unless
    // fixed with fix_seeds(); then the same sequence of seeds follows every fix, and a test can
    // assert exact clicks. unfix_seeds() goes back to the clock.
    static std::uint64_t next_seed();
    static void fix_seeds(std::uint64_t first);
    static void unfix_seeds();

    void start();
    void stop();
    bool running() const { return m_timer.isActive(); }

    // Runs `fn` once at the end of the current frame, unless `context` is gone by then.
    void call_deferred(QObject* context, std::function<void()> fn);

    // Deletes `object` at the end of the current frame (a replaced screen stays alive, and
    // drawn, for the rest of the frame in which it was replaced).
    void release_at_frame_end(QObject* object);

    // One whole frame with the given time step in seconds.
    void step(double dt);

    quint64 frame_count() const { return m_frames; }

Q_SIGNALS:
    void frame(double dt);
    // After the deferred calls and releases of a frame.
    void frame_ended();

private:
    FrameLoop();
    void tick();
    void run_deferred();
    void release_replaced();

    struct Deferred {
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last_tick_usec = 0;
    std::vector<Deferred> m_deferred;
    std::vector<QPointer<QObject>> m_released;
    quint64 m_frames = 0;
};
