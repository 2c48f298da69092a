#pragma once
#include "engine/orvane_detector_pair.h"
#include "engine/orvane_random.h"
#include "lab_model/acquisition.h"

#include <QString>

class Apparatus;
class LabBase;
class PhotonMode;

// The part of a lab that makes its detectors ideal counters or real ones: the models behind
// the counting channels, their parameters in the inspector, and the clicks of photon mode.
class LabDetectors final {
public:
    explicit LabDetectors(LabBase& lab);

    bool on() const { return m_on; }
    // Switches every detector between an ideal counter and a real one (its parameters then show
    // in its inspector), remembers the choice in the settings and rebuilds.
    void set(bool on);
    // Shows or hides the detectors' parameters as the switch stands; the lab calls it once built.
    void show_params();

    // The model of the detector labelled `label`: its parameters while shown, else the defaults
    // for the light that reaches it.
    DetectorModel model(const QString& label) const;
    // The coincidence counter's window while shown, else the default.
    double window() const;
    // A detector's defaults: a silicon SPCM's efficiency at the lab's detector wavelength.
    DetectorModel default_model() const;
    // The channels as the counters record them: as given with ideal counters, or through the
    // detectors' models while real ones are on; a pair channel of an unplugged detector records 0.
    AcquisitionChannels recorded(const AcquisitionChannels& channels) const;

    // In photon mode: whether a photon that reaches `detector` clicks, and the dark clicks of dt.
    bool photon_clicks(const Apparatus* detector);
    void dark_clicks(double dt, PhotonMode& photons);

    // Whether the pairs a channel counts can reach the counter: no detector of the pair unplugged.
    bool pairs_reach_counter(const QString& channel) const;

private:
    LabBase& m_lab;
    bool m_on = false;
    OrvaneRandom m_dice; // photon-mode clicks and dark counts of real detectors
};
