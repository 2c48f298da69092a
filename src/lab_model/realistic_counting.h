#pragma once
#include "engine/orvane_detector_pair.h"
#include "lab_model/acquisition.h"

#include <QString>
#include <functional>
#include <vector>

// Counting through real detectors: what the counters record when the ideal channel rates meet
// detectors with an efficiency, dark counts, stray light and a dead time, and a coincidence
// window that adds accidental coincidences. A channel named "A·B" counts coincidences of the
// channels A and B.
namespace RealisticCounting {

// The model of the detector with this label.
using Models = std::function<DetectorModel(const QString& label)>;

// The two detector labels of a coincidence channel ("D1·D2" gives D1 and D2); empty for a single.
QStringList pair_of(const QString& channel);

// Each channel's rate as recorded: a single through its detector's model; a coincidence
// channel as true pairs (both photons detected while both detectors are ready) plus the
// accidentals of the two recorded single rates. A coincidence channel whose singles are not
// channels takes its own rate as theirs.
AcquisitionChannels recorded(const AcquisitionChannels& ideal, const Models& models, double window_s);

// One recorded coincidence rate from the ideal rates of the two detectors and of the pairs.
double recorded_pairs(const DetectorModel& first, const DetectorModel& second, double window_s,
                      double ideal_first, double ideal_second, double ideal_pairs);

// A predicted curve in counts per second, point by point through one detector.
std::vector<double> recorded_curve(const std::vector<double>& ideal, const DetectorModel& model);

} // namespace RealisticCounting
