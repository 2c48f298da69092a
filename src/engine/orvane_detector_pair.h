#pragma once
// Two detectors behind a coincidence counter. Two clicks less than the window τc apart count
// as a coincidence, so besides the true pairs the counter records accidental coincidences of
// unrelated clicks: for independent streams of R1 and R2 clicks per second, 2·τc·R1·R2.
//
// Rates are counts per second, times seconds.

#include "engine/orvane_detector.h"

struct DetectorPair {
    DetectorModel first;
    DetectorModel second;
    double coincidence_window = 10e-9; // τc, s

    struct Rates {
        double singles_first = 0.0;  // recorded by the first detector
        double singles_second = 0.0; // recorded by the second detector
        double true_pairs = 0.0;     // coincidences of the two photons of one pair
        double accidentals = 0.0;    // coincidences of unrelated clicks
        double coincidences = 0.0;   // what the counter records: true pairs + accidentals
    };

    // The recorded rates when photons reach the first detector at `ideal_first` per second and
    // the second at `ideal_second`, `ideal_pairs` of them per second as the two partners of one
    // pair (so ideal_pairs is at most either single rate). A pair is recorded when both photons
    // click and both detectors are ready.
    Rates measured(double ideal_first, double ideal_second, double ideal_pairs) const;

    // 2·τc·R1·R2 from the recorded single rates.
    static double accidental_rate(double singles_first, double singles_second, double window);
};
