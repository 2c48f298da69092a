#pragma once
#include <QtGlobal>

// What the renderer drew in its last frame and what it holds on the GPU, for the PERF line.
struct FrameStats {
    qint64 objects = 0;
    qint64 primitives = 0;
    qint64 draw_calls = 0;
};

namespace RenderStats {

// The counts of the last frame drawn by any 3D view (zero when none drew since the last read).
FrameStats take_frame();
void add_frame(const FrameStats& stats);

// Bytes of buffers and textures the renderer has allocated and not yet freed.
qint64 gpu_bytes();
void add_gpu_bytes(qint64 delta);

// Live 3D scene nodes.
qint64 scene_nodes();
void add_scene_nodes(qint64 delta);

} // namespace RenderStats
