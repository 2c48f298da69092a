#include "lab/lab_detectors.h"

#include "lab/lab_base.h"
#include "lab/lab_counting.h"
#include "platform/frame_loop.h"

#include "app/app_state.h"
#include "lab/acquisition_panel.h"
#include "lab/detector_params.h"
#include "lab/inspector.h"
#include "lab/lab_hud.h"
#include "lab/photon_mode.h"
#include "lab_model/realistic_counting.h"
#include "ui/layout/layout.h"

#include <algorithm>

LabDetectors::LabDetectors(LabBase& lab) : m_lab(lab), m_on(lab.state().settings.realistic_detectors) {
    m_dice.reseed(FrameLoop::next_seed());
}

AcquisitionChannels LabDetectors::recorded(const AcquisitionChannels& given) const {
    AcquisitionChannels channels = given;
    if (m_on)
        channels = RealisticCounting::recorded(
            channels, [this](const QString& label) { return model(label); }, window());
    // A pair with an unplugged detector never reaches the counter: no coincidence, true or accidental.
    for (AcquisitionChannel& channel : channels)
        if (!pairs_reach_counter(channel.name))
            channel.rate = 0.0;
    return channels;
}

bool LabDetectors::pairs_reach_counter(const QString& channel) const {
    const QStringList pair = RealisticCounting::pair_of(channel);
    if (pair.isEmpty())
        return true;
    for (const Apparatus* app : m_lab.controller()->components())
        if (app->is_detector() && pair.contains(app->label) && !DetectorParams::reaches_counter(*app))
            return false;
    return true;
}

DetectorModel LabDetectors::default_model() const {
    DetectorModel model;
    model.efficiency = DetectorModel::silicon_efficiency(m_lab.detector_wavelength_nm());
    return model;
}

DetectorModel LabDetectors::model(const QString& label) const {
    for (const Apparatus* app : m_lab.controller()->components())
        if (app->is_detector() && app->label == label)
            if (const std::optional<DetectorModel> model = DetectorParams::model(*app))
                return *model;
    return default_model();
}

double LabDetectors::window() const {
    if (const Apparatus* counter = m_lab.counting().display)
        if (const std::optional<double> window = DetectorParams::window(*counter))
            return *window;
    return DetectorPair{}.coincidence_window;
}

void LabDetectors::show_params() {
    const DetectorModel defaults = default_model();
    for (Apparatus* app : m_lab.controller()->components()) {
        if (!app->is_detector())
            continue;
        if (m_on)
            DetectorParams::show(*app, defaults);
        else
            DetectorParams::hide(*app);
    }
    if (Apparatus* counter = m_lab.counting().display) {
        // The counter stands beside the chain: its window reaches the rebuild by this link.
        QObject::connect(counter, &Apparatus::param_changed, m_lab.controller(), &LabController::mark_dirty,
                         Qt::UniqueConnection);
        if (m_on)
            DetectorParams::show_window(*counter, DetectorPair{}.coincidence_window);
        else
            DetectorParams::hide_window(*counter);
    }
}

void LabDetectors::set(bool on) {
    m_lab.hud()->counting()->set_realistic(on);
    if (on == m_on)
        return;
    m_on = on;
    AppState& state = m_lab.state();
    if (state.settings.realistic_detectors != on) {
        state.settings.realistic_detectors = on;
        state.save_progress();
    }
    show_params();
    // The inspector holds controls for the parameters that came or went.
    m_lab.hud()->inspector()->show_apparatus(m_lab.selection().selected(), Layout::touch());
    m_lab.controller()->mark_dirty();
}

bool LabDetectors::photon_clicks(const Apparatus* detector) {
    if (!m_on || !detector)
        return true;
    const DetectorModel model = this->model(detector->label);
    // Photon mode slows the beam down; the chance of a click is the real detector's at the beam's
    // full rate (the dead time counts only there).
    const double chance =
        std::clamp(model.efficiency, 0.0, 1.0) * model.live_fraction(m_lab.controller()->rate_scale());
    return m_dice.uniform() < chance;
}

void LabDetectors::dark_clicks(double dt, PhotonMode& photons) {
    const LabController& controller = *m_lab.controller();
    const double rate = controller.rate_scale();
    if (!m_on || !photons.is_on() || !(dt > 0.0) || !(rate > 0.0) || !controller.source_on())
        return;
    // Photon mode shows one photon where the beam carries `rate`: in its slowed time a detector's
    // background clicks come at the same share of the photons as in the real one.
    const double interval =
        m_lab.beam_paths.isEmpty() ? PhotonMode::SINGLE_INTERVAL : PhotonMode::PAIR_INTERVAL;
    for (const Apparatus* app : controller.components()) {
        if (!app->is_detector())
            continue;
        const DetectorModel model = this->model(app->label);
        const double per_photon = (model.dark_rate + model.background_rate) / rate;
        for (std::int64_t n = m_dice.poisson(per_photon * dt / interval); n > 0; --n)
            photons.dark_click(app->label);
    }
}
