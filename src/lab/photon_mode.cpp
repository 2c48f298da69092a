/*
 * Runs the photon animation and its counts. A tick() may spawn() a photon with a freshly sampled
 * outcome, which launch() turns into a flight with a sphere; fly() moves it until
 * Photon::advance() reports an end, and land() removes it, then either splits a pump photon into
 * two new flights or counts a click and calls m_arrived. m_generation ties a photon to the tally
 * it left under, so restart_tally() can drop older ones from the count without touching their
 * flight. In a branched lab the beam paths are taken as pump, signal and idler, in that order.
 */
#include "lab/photon_mode.h"

#include "lab/detector_params.h"
#include "lab/lab_controller.h"
#include "lab/optics/detector.h"
#include "lab/optics/spdc_source.h"
#include "lab/optics/wall.h"
#include "render/mesh_shapes.h"
#include "ui/kit/number_format.h"
#include "ui/theme/palette.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr double WHITENING = 0.5;
constexpr float EMISSION_ENERGY = 3.0f;
const QColor PAIR_COLOR = QColor::fromRgbF(1.0f, 0.3f, 0.35f);

const std::shared_ptr<const Mesh>& sphere_mesh() {
    static const std::shared_ptr<const Mesh> mesh = MeshShapes::sphere(PhotonMode::RADIUS, 12, 8);
    return mesh;
}

QColor beam_color(double nm) {
    const Palette::LightColor c = Palette::wavelength_to_color(nm);
    // Moves a channel halfway to white: 0.2 becomes 0.2 + 0.8 × 0.5 = 0.6.
    const auto whiten = [](double v) { return float(v + (1.0 - v) * WHITENING); };
    return QColor::fromRgbF(whiten(c.r), whiten(c.g), whiten(c.b));
}

QString wall_label(const QList<Apparatus*>& path) {
    for (const Apparatus* app : path)
        if (qobject_cast<const Optics::Wall*>(app))
            return app->label;
    return {};
}

int dies_on(const QList<Apparatus*>& path, const Outcome& outcome) {
    QStringList labels;
    for (const Apparatus* app : path)
        labels << app->label;
    return Photon::dies_at(labels, wall_label(path), outcome);
}

} // namespace

void PhotonTally::click(const QString& detector) {
    for (auto& [label, clicks] : detected) {
        if (label == detector) {
            ++clicks;
            return;
        }
    }
    detected.append({detector, 1});
}

PhotonMode::PhotonMode(LabController& controller, const BeamPaths& beam_paths, SceneNode& holder,
                       double beam_height, Arrived arrived)
    : m_controller(controller), m_beam_paths(beam_paths), m_holder(holder), m_beam_height(beam_height),
      m_arrived(std::move(arrived)) {}

PhotonMode::~PhotonMode() = default;

void PhotonMode::toggle() {
    m_on = !m_on;
    if (!m_on) {
        clear();
        return;
    }
    // The generation need not change here: clear() emptied the list when the mode was turned off,
    // so no older photon can reach the new tally.
    m_tally = {};
    m_spawn_timer = 0.0;
}

void PhotonMode::restart_tally() {
    m_tally = {};
    ++m_generation;
}

void PhotonMode::tick(double dt) {
    if (!m_on || m_controller.components().size() < 2)
        return;
    m_spawn_timer -= dt;
    if (m_spawn_timer <= 0.0) {
        // The timer is set, not added to, so a long frame sends one photon and does not catch up
        // on missed ones.
        m_spawn_timer = branched() ? PAIR_INTERVAL : SINGLE_INTERVAL;
        spawn();
    }
    // The copy includes a photon spawned just above, but a pair born in land() starts to move on
    // the next tick.
    const auto flying = m_photons; // photons leave the list while it is walked
    for (const auto& photon : flying)
        fly(photon, dt * Photon::SPEED);
}

QString PhotonMode::line() const {
    if (!m_on)
        return {};
    QString text = QStringLiteral("photon mode: %1 sent")
                       .arg(branched() ? NumberFormat::counted(m_tally.sent, QStringLiteral("pair"),
                                                               QStringLiteral("pairs"))
                                       : NumberFormat::counted(m_tally.sent, QStringLiteral("photon"),
                                                               QStringLiteral("photons")));
    if (!m_tally.detected.isEmpty()) {
        QStringList clicks;
        for (const auto& [label, n] : m_tally.detected)
            clicks << QStringLiteral("%1 %2").arg(label).arg(n);
        text += QStringLiteral("   ·   ") + clicks.join(QStringLiteral("   "));
    }
    if (branched())
        text += QStringLiteral("   ·   both %1").arg(m_tally.coinc);
    return text;
}

void PhotonMode::spawn() {
    OrvaneSystem* system = m_controller.system();
    if (!system || !m_controller.source_on())
        return;
    const Outcome outcome = system->sample_outcome();
    const QList<Apparatus*> path = branched() ? m_beam_paths.front() : m_controller.components();
    // A flight needs at least one segment; returning here keeps sent from counting a photon that
    // never left.
    if (path.size() < 2)
        return;
    launch(path, branched() ? Photon::Kind::Pump : Photon::Kind::Single, outcome,
           beam_color(m_controller.ctx.wavelength));
    ++m_tally.sent;
}

std::shared_ptr<Photon> PhotonMode::launch(const QList<Apparatus*>& path, Photon::Kind kind,
                                           const Outcome& outcome, const QColor& color) {
    auto photon = std::make_shared<Photon>();
    photon->path = path;
    for (const Apparatus* app : path)
        photon->points.push_back(app->position() + QVector3D(0.0f, float(m_beam_height), 0.0f));
    photon->kind = kind;
    photon->outcome = outcome;
    photon->dies_after = dies_on(path, outcome);
    photon->generation = m_generation;

    auto material = std::make_shared<Material>();
    material->name = QStringLiteral("photon");
    material->unshaded = true;
    material->albedo = color;
    material->emission = color;
    material->emission_energy = EMISSION_ENERGY;
    material->cast_shadow = false;
    auto sphere = std::make_unique<SceneNode>(QStringLiteral("photon"));
    sphere->set_mesh(sphere_mesh());
    sphere->set_material(std::move(material));
    // position() reads points, so they have to be filled before the sphere can be placed at the
    // start of the path.
    sphere->set_position(photon->position());
    photon->mesh = m_holder.add_child(std::move(sphere));
    m_photons.push_back(photon);
    return photon;
}

void PhotonMode::fly(const std::shared_ptr<Photon>& photon, double s) {
    if (const std::optional<int> end = photon->advance(s)) {
        land(photon, *end);
        return;
    }
    photon->mesh->set_position(photon->position());
}

void PhotonMode::land(const std::shared_ptr<Photon>& photon, int index) {
    // The argument must not refer to an element of m_photons, which this erases; tick() passes one
    // from its copy.
    std::erase(m_photons, photon);
    remove_mesh(*photon);
    // value() gives nullptr for an index outside the path, hence the checks of at below.
    Apparatus* at = photon->path.value(index);
    // A pump photon lost before the crystal fails this test and is handled below like any other
    // arrival.
    if (photon->kind == Photon::Kind::Pump && qobject_cast<Optics::SPDCSource*>(at)) {
        for (int k = 0; k < 2 && k + 1 < m_beam_paths.size(); ++k) {
            auto child = launch(m_beam_paths[k + 1], k == 0 ? Photon::Kind::Signal : Photon::Kind::Idler,
                                photon->outcome, PAIR_COLOR);
            child->pair = photon;
            // launch() stamped the current generation; the pump's is put back so that a pair born
            // after restart_tally() from an older pump stays uncounted.
            child->generation = photon->generation;
        }
        return;
    }
    if (photon->generation != m_generation)
        return;
    if (at && at->is_detector() && (!m_clicks || m_clicks(at))) {
        m_tally.click(at->label);
        // Both photons hold the same pump photon through pair, which keeps it alive after its own
        // landing; its hits reach 2 only when the second of them is detected, so a pair adds one
        // coincidence.
        if (photon->pair && DetectorParams::reaches_counter(*at) && ++photon->pair->hits == 2)
            ++m_tally.coinc;
    }
    if (m_arrived)
        m_arrived(*photon, at);
}

void PhotonMode::dark_click(const QString& detector) {
    if (m_on)
        m_tally.click(detector);
}

void PhotonMode::remove_mesh(Photon& photon) {
    if (photon.mesh)
        m_holder.take_child(photon.mesh); // the returned owner frees the sphere
    photon.mesh = nullptr;
}

void PhotonMode::clear() {
    for (const auto& photon : m_photons)
        remove_mesh(*photon);
    m_photons.clear();
}
