#include "render/render_stats.h"

namespace RenderStats {
namespace {
struct Counters {
    FrameStats frame;
    qint64 gpu_bytes = 0;
    qint64 nodes = 0;
};
// One process draws one window; these counters are bookkeeping, not state anything depends on.
Counters& counters() {
    static Counters c;
    return c;
}
} // namespace

FrameStats take_frame() {
    const FrameStats stats = counters().frame;
    counters().frame = {};
    return stats;
}

void add_frame(const FrameStats& stats) {
    FrameStats& f = counters().frame;
    f.objects += stats.objects;
    f.primitives += stats.primitives;
    f.draw_calls += stats.draw_calls;
}

qint64 gpu_bytes() { return counters().gpu_bytes; }
void add_gpu_bytes(qint64 delta) { counters().gpu_bytes += delta; }
qint64 scene_nodes() { return counters().nodes; }
void add_scene_nodes(qint64 delta) { counters().nodes += delta; }

} // namespace RenderStats
