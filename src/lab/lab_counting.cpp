/*
 * Steps the click simulation and shows its counts. toggle(), reset() and advance() each change the
 * acquisition, then call refresh().
 */
#include "lab/lab_counting.h"

#include "lab/acquisition_panel.h"
#include "lab/lab_base.h"
#include "lab/lab_hud.h"
#include "lab/optics/coincidence_counter.h"

void LabCounting::toggle() {
    m_acquisition.toggle();
    refresh();
    m_lab.hud()->refit();
}

void LabCounting::reset() {
    m_acquisition.reset();
    refresh();
    m_lab.hud()->refit();
}

void LabCounting::advance(double dt) {
    // The negated test also turns away a NaN dt.
    if (!(dt > 0.0))
        return;
    m_acquisition.advance(dt, m_lab.counted_channels(), m_lab.dice());
    refresh();
}

void LabCounting::refresh() {
    if (!m_lab.hud())
        return;
    m_lab.hud()->counting()->refresh(m_acquisition, m_lab.counted_channels());
    if (auto* counter = qobject_cast<Optics::CoincidenceCounter*>(display.data()))
        counter->set_counts(m_acquisition.counts());
}

// The first call only stores the channels and returns false. A restart leaves the displays alone;
// they follow at the next refresh().
bool LabCounting::restart_if_changed() {
    const AcquisitionChannels channels = m_lab.counted_channels();
    const bool changed = m_predicted && !Acquisition::same_predictions(*m_predicted, channels);
    m_predicted = channels;
    if (changed)
        m_acquisition.restart();
    return changed;
}
