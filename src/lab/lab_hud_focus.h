#pragma once
#include "lab/beam_renderer_refresh.h"

class Apparatus;

// Following the beam up to a chosen stage: which apparatus lie beyond it.
namespace HudFocus {

// True when `app` lies on the beam after `focus`. `paths` are the lab's beam paths, already
// replaced by the controller's chain when the lab has none. On a branched lab a focus on the
// first path puts every other path beyond it; a focus on one arm leaves the others alone.
bool beyond_focus(const BeamPaths& paths, const Apparatus* focus, const Apparatus* app);

} // namespace HudFocus
