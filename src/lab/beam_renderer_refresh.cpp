/*
 * Converts the controller's light state into the segments that BeamRenderer draws. Path segments
 * take their brightness from the apparatus they leave and are dimmed beyond the focus; stray beams
 * follow, undimmed, with either the light lost at their origin or a fixed intensity.
 */
#include "lab/beam_renderer_refresh.h"

#include "lab/lab_controller.h"

#include <algorithm>

namespace {

constexpr double FOCUS_DIMMING = 0.08;

QVector3D beam_point(const Apparatus* app, double beam_height) {
    return app->position() + QVector3D(0.0f, float(beam_height), 0.0f);
}

} // namespace

namespace BeamRefresh {

qsizetype index_of(const QList<Apparatus*>& path, const Apparatus* app) {
    const auto it = std::find(path.begin(), path.end(), app);
    return it == path.end() ? -1 : qsizetype(it - path.begin());
}

double blocked_light(const LabController& controller, const Apparatus* from) {
    const int i = int(index_of(controller.components(), from));
    // An apparatus at index 0, or absent from the chain (−1), is compared with the source itself.
    // With 0.5 alive before it and 0.2 after, the result is 0.3.
    const double before = i > 0 ? controller.alive_after(i - 1) : (controller.source_on() ? 1.0 : 0.0);
    return std::max(0.0, before - controller.alive_after_apparatus(from));
}

std::vector<BeamSegment> segments(const LabController& controller, const BeamPaths& paths,
                                  const QList<StrayBeam>& strays,
                                  const std::function<bool(const Apparatus*)>& beyond_focus,
                                  double beam_height) {
    std::vector<BeamSegment> out;
    for (const QList<Apparatus*>& path : paths) {
        double nm = controller.ctx.wavelength;
        // A path with fewer than two apparatus yields no segment.
        for (qsizetype k = 0; k + 1 < path.size(); ++k) {
            const Apparatus* a = path[k];
            const Apparatus* b = path[k + 1];
            // The new wavelength holds for the segment leaving this apparatus and for later ones,
            // until another change or the end of the path.
            if (a->wavelength_after)
                nm = *a->wavelength_after;
            double intensity = controller.alive_after_apparatus(a);
            // Calling an empty std::function would throw, hence the first test. The far end
            // decides, so the segment entering the first apparatus beyond focus is already dimmed:
            // 0.5 becomes 0.04.
            if (beyond_focus && beyond_focus(b))
                intensity *= FOCUS_DIMMING;
            out.push_back({beam_point(a, beam_height), beam_point(b, beam_height), intensity, nm});
        }
    }
    for (const StrayBeam& stray : strays) {
        if (!stray.from || !stray.to)
            continue;
        const double intensity = stray.mode == QStringLiteral("blocked")
                                     ? blocked_light(controller, stray.from)
                                     : (controller.source_on() ? stray.intensity : 0.0);
        out.push_back({beam_point(stray.from, beam_height), beam_point(stray.to, beam_height), intensity,
                       stray.wavelength});
    }
    return out;
}

} // namespace BeamRefresh
