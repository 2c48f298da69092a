#pragma once
#include "lab/beam_renderer.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class Apparatus;
class LabController;

// A beam that leaves the chain into a dump. "blocked" carries the light that `from` takes out
// of the beam; any other mode carries `intensity` while the source is on.
struct StrayBeam {
    Apparatus* from = nullptr;
    Apparatus* to = nullptr;
    double wavelength = 405.0; // nm
    QString mode = QStringLiteral("blocked");
    double intensity = 0.85;
};

using BeamPaths = QList<QList<Apparatus*>>;

// The lab's beams after a rebuild: one segment between each pair of neighbours on every beam
// path, as bright as the light alive after the first of them, then the stray beams.
namespace BeamRefresh {

// `paths` are the lab's beam paths, already replaced by the controller's chain when the lab
// has none. `beyond_focus` tells which apparatus lie past the followed stage (their incoming
// segments are dimmed); `beam_height` lifts the segments above the apparatus positions.
std::vector<BeamSegment> segments(const LabController& controller, const BeamPaths& paths,
                                  const QList<StrayBeam>& strays,
                                  const std::function<bool(const Apparatus*)>& beyond_focus,
                                  double beam_height);

// Index of `app` in `path`, −1 when it is not there.
qsizetype index_of(const QList<Apparatus*>& path, const Apparatus* app);

// The light that a "blocked" stray beam carries: what `from` removes from the beam.
double blocked_light(const LabController& controller, const Apparatus* from);

} // namespace BeamRefresh
