#include "platform/frame_loop.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int FRAME_INTERVAL_MS = 16;
// A frame after a long stall (a debugger, a suspended laptop) must not make animations jump.
constexpr double MAX_DT = 0.1;

QElapsedTimer& start_clock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}
} // namespace

FrameLoop& FrameLoop::instance() {
    static FrameLoop* loop = new FrameLoop; // lives for the whole run, like the application
    return *loop;
}

FrameLoop::FrameLoop() {
    start_clock();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(FRAME_INTERVAL_MS);
    connect(&m_timer, &QTimer::timeout, this, &FrameLoop::tick);
}

qint64 FrameLoop::ticks_usec() { return start_clock().nsecsElapsed() / 1000; }

namespace {
std::optional<std::uint64_t>& fixed_seed() {
    static std::optional<std::uint64_t> seed;
    return seed;
}
} // namespace

std::uint64_t FrameLoop::next_seed() {
    std::optional<std::uint64_t>& fixed = fixed_seed();
    if (!fixed)
        return std::uint64_t(ticks_usec());
    // SplitMix64 steps: consecutive seeds are far apart although the counter moves by one.
    std::uint64_t z = (*fixed += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void FrameLoop::fix_seeds(std::uint64_t first) { fixed_seed() = first; }

void FrameLoop::unfix_seeds() { fixed_seed().reset(); }

void FrameLoop::start() {
    m_last_tick_usec = ticks_usec();
    m_timer.start();
}

void FrameLoop::stop() { m_timer.stop(); }

void FrameLoop::call_deferred(QObject* context, std::function<void()> fn) {
    m_deferred.push_back({QPointer<QObject>(context), std::move(fn)});
}

void FrameLoop::release_at_frame_end(QObject* object) {
    if (object)
        m_released.emplace_back(object);
}

void FrameLoop::tick() {
    const qint64 now = ticks_usec();
    const double dt = std::min(MAX_DT, double(now - m_last_tick_usec) / 1e6);
    m_last_tick_usec = now;
    step(dt);
}

void FrameLoop::step(double dt) {
    Q_EMIT frame(dt);
    run_deferred();
    release_replaced();
    ++m_frames;
    Q_EMIT frame_ended();
}

void FrameLoop::run_deferred() {
    // Calls deferred while running these belong to the next frame.
    std::vector<Deferred> pending;
    pending.swap(m_deferred);
    for (Deferred& d : pending)
        if (d.context)
            d.fn();
}

void FrameLoop::release_replaced() {
    std::vector<QPointer<QObject>> released;
    released.swap(m_released);
    for (QPointer<QObject>& object : released)
        delete object.data();
}
