/*
 * Shows two ways to lose the coincidences: a wall in the idler's path and an unplugged D2 cable.
 * build() makes the rig, gives D2 its cable parameter and adds presets that go through
 * configure(). The cable acts on the result rather than on the optics: _finish() lets SlitLabBase
 * compute everything, then swaps the coincidence profile for the one from zero_profile().
 * on_rebuilt() reports the wall and the cable as they stand at that moment.
 */
#include "labs/exp7/exp7_lab.h"

#include "lab/optics/detector.h"
#include "lab/optics/polarizer.h"
#include "lab/optics/wall.h"

namespace {

OverlayOption data_set(const char* name, const char* file, bool coincidences) {
    // Positions come from column 2, singles from column 4 and coincidences from column 6, with 20
    // s per count. Both runs share one centre, 18600 µm.
    return {.name = QString::fromUtf8(name),
            .file = QStringLiteral("data/lab/experiment-7/") + QString::fromUtf8(file),
            .pos_col = 2,
            .count_col = coincidences ? 6 : 4,
            .window = 20.0,
            .centre_um = 18600.0,
            .average = true,
            .target = coincidences ? QStringLiteral("coinc") : QStringLiteral("singles")};
}

} // namespace

Exp7Lab::Exp7Lab(const ScreenContext& context, const QString& chapter_id) : SlitLabBase(context, chapter_id) {
    setObjectName(QStringLiteral("Exp7Lab"));
}

void Exp7Lab::build() {
    m_rig.build({.idler_polarizer = true, .wall = true, .slit_to_detector_m = DISTANCE_M});
    // configure() picks from this list by place, counted from 1: 2 is the wall run's coincidences
    // and 4 the unplugged run's.
    set_overlays({data_set("wall: singles", "6.1_wall_-_Feuille_1_(2).csv", false),
                  data_set("wall: coincidences", "6.1_wall_-_Feuille_1_(2).csv", true),
                  data_set("unplugged: singles", "6.2_unplugged_-_Feuille_1_(1).csv", false),
                  data_set("unplugged: coincidences", "6.2_unplugged_-_Feuille_1_(1).csv", true)});
    // The cable is a parameter this lab adds to the detector, so it has to be in place before
    // configure() sets it or plugged() reads it.
    m_rig.d2()->add_param(Optics::Detector::PLUGGED,
                          {.type = ParamType::Bool,
                           .value = true,
                           .label = QStringLiteral("D2 cable connected"),
                           .help = QStringLiteral("Unplug D2 from the coincidence counter: no electrical "
                                                  "signal, so no coincidences can be formed.")});
    m_rig.pa()->set_param(Optics::Polarizer::ENABLED, true, Apparatus::Notify::Silently);
    m_rig.pb()->set_param(Optics::Polarizer::ENABLED, true, Apparatus::Notify::Silently);
    m_rig.p2()->set_param(Optics::Polarizer::ANGLE, 90.0, Apparatus::Notify::Silently);

    // Fields left out take the Configuration defaults, so this preset also removes the wall and
    // reconnects D2. Its data set stays 0, which matches no entry of the list above.
    add_preset(
        QStringLiteral("Eraser working"), [this] { configure({.p2_angle = 45.0}); },
        QStringLiteral("Reference: P2 at 45°, wall out, D2 plugged — fringes in coincidences."));
    add_preset(
        QStringLiteral("Wall on idler"), [this] { configure({.wall = true, .data_set = 2}); },
        QStringLiteral("The idler is absorbed before D2: no coincidences at all."));
    add_preset(
        QStringLiteral("D2 unplugged"), [this] { configure({.plugged = false, .data_set = 4}); },
        QStringLiteral("The idler reaches D2 but nothing is recorded."));
    configure({.wall = true, .data_set = 2});
}

void Exp7Lab::configure(const Configuration& c) {
    m_rig.wall()->set_param(Optics::Wall::ENABLED, c.wall, Apparatus::Notify::Silently);
    m_rig.d2()->set_param(Optics::Detector::PLUGGED, c.plugged, Apparatus::Notify::Silently);
    m_rig.p2()->set_param(Optics::Polarizer::ANGLE, c.p2_angle, Apparatus::Notify::Silently);
    overlay_index = c.data_set;
}

bool Exp7Lab::plugged() const { return m_rig.d2()->param_bool(Optics::Detector::PLUGGED); }

// Asking the engine for an outcome that cannot occur yields a profile of the same type and over
// the same positions as a real one, so it can stand in for the coincidences directly.
std::optional<OrvaneProfile> Exp7Lab::zero_profile(const OrvaneScreen& geometry,
                                                   const std::vector<double>& ys) {
    // Every amplitude stays on "S", away from the slits, so the pattern of slit A is zero.
    OrvaneSystem nothing;
    nothing.add_property("x", {"0"});
    nothing.add_property("path", {"S", "A", "B"});
    return nothing.screen_profile("path", geometry, ys, {.is = {{"path", "A"}}});
}

QVariantMap Exp7Lab::_finish(const OrvaneSystem& system, const LabContext& ctx) {
    QVariantMap map = SlitLabBase::_finish(system, ctx);
    // Only the cable is looked at here, not the wall. Without a slit result or a coincidence
    // profile there is nothing to blank, and the base class's map goes out unchanged.
    if (plugged() || !slit_result() || !slit_result()->coincidence)
        return map;
    // The changes are made on a copy, so the stored result stays intact if the engine gives no
    // zero profile.
    SlitResult result = *slit_result();
    const std::optional<OrvaneProfile> zero = zero_profile(result.geometry, result.ys);
    if (!zero)
        return map;
    result.coincidence = *zero;
    result.coincidence_shape.reset(); // nothing reaches the counter: no pattern to fit
    // The map has to be taken before `result` is moved from. Storing the changed result as well
    // keeps slit_result() in step with the returned map.
    map = result.to_map();
    set_slit_result(std::move(result));
    return map;
}

void Exp7Lab::on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result) {
    _summary_rows = {
        {QStringLiteral("Wall"), m_rig.wall()->param_bool(Optics::Wall::ENABLED)
                                     ? QStringLiteral("in (idler absorbed)")
                                     : QStringLiteral("out")},
        {QStringLiteral("D2"), plugged() ? QStringLiteral("plugged")
                                         : QStringLiteral("unplugged — zero coincidences by construction")},
        {QStringLiteral("Which-way information"),
         QStringLiteral("still exists (in the idler, the wall, the environment); it just cannot be used for "
                        "sorting")}};
    SlitLabBase::on_rebuilt(snapshots, result);
}
