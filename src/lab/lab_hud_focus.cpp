/*
 * Compares positions along a beam path to tell whether an apparatus comes after the focused one.
 */
#include "lab/lab_hud_focus.h"

namespace HudFocus {

bool beyond_focus(const BeamPaths& paths, const Apparatus* focus, const Apparatus* app) {
    if (!focus || app == focus)
        return false;
    for (qsizetype p = 0; p < paths.size(); ++p) {
        const qsizetype focus_index = BeamRefresh::index_of(paths[p], focus);
        if (focus_index < 0)
            continue;
        const qsizetype app_index = BeamRefresh::index_of(paths[p], app);
        if (app_index >= 0)
            return app_index > focus_index;
        // The first path that holds the focus decides. If `app` is not on it, path 0 gives true
        // and path 1 gives false.
        return p == 0;
    }
    return false;
}

} // namespace HudFocus
