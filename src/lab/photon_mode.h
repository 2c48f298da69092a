#pragma once
#include "lab/beam_renderer_refresh.h"
#include "lab/photon.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class LabController;
class SceneNode;

// What photon mode has counted since it was turned on.
struct PhotonTally {
    int sent = 0;                            // photons, or pairs in a branched lab
    QList<std::pair<QString, int>> detected; // detector label → clicks, in order of first click
    int coinc = 0;                           // pairs with both photons detected

    void click(const QString& detector);
};

// Single photons flying along the beams one after another, each stopping where the outcome
// drawn for it says: at the apparatus that absorbed it, or at the end of its path. In a branched
// lab (one with beam paths) a pump photon that reaches the crystal becomes a signal and an
// idler photon, and a pair with both detected counts as a coincidence.
class PhotonMode final {
public:
    static constexpr double SINGLE_INTERVAL = 0.12; // s between photons
    static constexpr double PAIR_INTERVAL = 0.7;
    static constexpr float RADIUS = 0.006f;

    using Arrived = std::function<void(const Photon& photon, Apparatus* at)>;
    // Whether a photon that reaches this detector makes a click; none: every one does.
    using Clicks = std::function<bool(const Apparatus* detector)>;

    // Spheres go under `holder`; `beam_paths` empty means the controller's chain. `arrived` is
    // called when a flight ends at an apparatus (not when a pump photon becomes a pair).
    PhotonMode(LabController& controller, const BeamPaths& beam_paths, SceneNode& holder, double beam_height,
               Arrived arrived);
    ~PhotonMode();
    PhotonMode(const PhotonMode&) = delete;
    PhotonMode& operator=(const PhotonMode&) = delete;

    bool is_on() const { return m_on; }
    // Off: every photon in flight is removed. On: the tally starts afresh and the first photon
    // leaves on the next tick.
    void toggle();
    void tick(double dt);
    // A fresh tally for a changed set-up: photons already in flight left under the old one,
    // so they finish their flight without being counted.
    void restart_tally();
    void set_clicks(Clicks clicks) { m_clicks = std::move(clicks); }
    // A click that no photon of the animation made (a dark count); nothing while off.
    void dark_click(const QString& detector);

    const PhotonTally& tally() const { return m_tally; }
    const std::vector<std::shared_ptr<Photon>>& photons() const { return m_photons; }
    // The photon-mode line; empty while photon mode is off.
    QString line() const;

private:
    bool branched() const { return !m_beam_paths.isEmpty(); }
    void spawn();
    std::shared_ptr<Photon> launch(const QList<Apparatus*>& path, Photon::Kind kind, const Outcome& outcome,
                                   const QColor& color);
    void fly(const std::shared_ptr<Photon>& photon, double s);
    void land(const std::shared_ptr<Photon>& photon, int index);
    void remove_mesh(Photon& photon);
    void clear();

    LabController& m_controller;
    const BeamPaths& m_beam_paths;
    SceneNode& m_holder;
    double m_beam_height;
    Arrived m_arrived;
    Clicks m_clicks;
    bool m_on = false;
    double m_spawn_timer = 0.0;
    int m_generation = 0;
    PhotonTally m_tally;
    std::vector<std::shared_ptr<Photon>> m_photons;
};
