// LabBase's real detectors: the models behind the counting channels, their parameters in the
// inspector, and the clicks of photon mode.
#include "lab/lab_base.h"

#include "app/app_state.h"
#include "lab/acquisition_panel.h"
#include "lab/detector_params.h"
#include "lab/inspector.h"
#include "lab/lab_hud.h"
#include "lab/photon_mode.h"
#include "lab/realistic_counting.h"
#include "ui/layout/layout.h"

#include <algorithm>

AcquisitionChannels LabBase::counted_channels() const {
    AcquisitionChannels channels = acquisition_channels();
    if (!m_realistic)
        return channels;
    return RealisticCounting::recorded(
        channels, [this](const QString& label) { return detector_model(label); }, coincidence_window());
}

double LabBase::detector_wavelength_nm() const { return m_controller->ctx.wavelength; }

DetectorModel LabBase::default_detector_model() const {
    DetectorModel model;
    model.efficiency = DetectorModel::silicon_efficiency(detector_wavelength_nm());
    return model;
}

DetectorModel LabBase::detector_model(const QString& label) const {
    for (const Apparatus* app : m_controller->components())
        if (app->is_detector() && app->label == label)
            if (const std::optional<DetectorModel> model = DetectorParams::model(*app))
                return *model;
    return default_detector_model();
}

double LabBase::coincidence_window() const {
    if (counter_display)
        if (const std::optional<double> window = DetectorParams::window(*counter_display))
            return *window;
    return DetectorPair{}.coincidence_window;
}

void LabBase::show_detector_params() {
    const DetectorModel defaults = default_detector_model();
    for (Apparatus* app : m_controller->components()) {
        if (!app->is_detector())
            continue;
        if (m_realistic)
            DetectorParams::show(*app, defaults);
        else
            DetectorParams::hide(*app);
    }
    if (counter_display) {
        // The counter stands beside the chain: its window reaches the rebuild by this link.
        connect(counter_display.data(), &Apparatus::param_changed, m_controller, &LabController::mark_dirty,
                Qt::UniqueConnection);
        if (m_realistic)
            DetectorParams::show_window(*counter_display, DetectorPair{}.coincidence_window);
        else
            DetectorParams::hide_window(*counter_display);
    }
}

void LabBase::set_realistic_detectors(bool on) {
    m_hud->counting()->set_realistic(on);
    if (on == m_realistic)
        return;
    m_realistic = on;
    if (m_state.settings.realistic_detectors != on) {
        m_state.settings.realistic_detectors = on;
        m_state.save_progress();
    }
    show_detector_params();
    // The inspector holds controls for the parameters that came or went.
    m_hud->inspector()->show_apparatus(m_selected, Layout::touch());
    m_controller->mark_dirty();
}

bool LabBase::photon_clicks(const Apparatus* detector) {
    if (!m_realistic || !detector)
        return true;
    const DetectorModel model = detector_model(detector->label);
    // Photon mode slows the beam down; the chance of a click is the real detector's at the beam's
    // full rate (the dead time counts only there).
    const double chance =
        std::clamp(model.efficiency, 0.0, 1.0) * model.live_fraction(m_controller->rate_scale());
    return m_detector_dice.uniform() < chance;
}

void LabBase::dark_clicks(double dt) {
    const double rate = m_controller->rate_scale();
    if (!m_realistic || !m_photons->is_on() || !(dt > 0.0) || !(rate > 0.0) || !m_controller->source_on())
        return;
    // Photon mode shows one photon where the beam carries `rate`: in its slowed time a detector's
    // background clicks come at the same share of the photons as in the real one.
    const double interval = beam_paths.isEmpty() ? PhotonMode::SINGLE_INTERVAL : PhotonMode::PAIR_INTERVAL;
    for (const Apparatus* app : m_controller->components()) {
        if (!app->is_detector())
            continue;
        const DetectorModel model = detector_model(app->label);
        const double per_photon = (model.dark_rate + model.background_rate) / rate;
        for (std::int64_t n = m_detector_dice.poisson(per_photon * dt / interval); n > 0; --n)
            m_photons->dark_click(app->label);
    }
}
