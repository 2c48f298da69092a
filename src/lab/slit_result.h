#pragma once
#include "engine/orvane_pattern_fit.h"
#include "engine/orvane_profile.h"
#include "engine/orvane_screen.h"

#include <QMetaType>
#include <QVariantMap>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(OrvaneProfile)
Q_DECLARE_METATYPE(OrvaneScreen)
Q_DECLARE_METATYPE(orvane::PatternShape)

// What the slit labs derive from the final state of a rebuild: the pattern on the detector
// plane, seen through the detector slit, and the factors that turn it into counts per second.
// In the controller's result it travels as the keys `profile`, `ys`, `geometry`,
// `singles_scale` and, with a coincidence prediction, `coincidence` and `coinc_scale`.
struct SlitResult {
    OrvaneProfile profile;                    // singles, averaged over the detector slit
    std::vector<double> ys;                   // positions on the screen, m
    OrvaneScreen geometry;                    // the slits and the screen of the rebuild
    double singles_scale = 0.0;               // profile intensity → counts/s
    std::optional<OrvaneProfile> coincidence; // coincidences, averaged over the detector slit
    double coinc_scale = 0.0;
    // The same patterns taken apart for fitting them to counts (keys `singles_shape` and
    // `coincidence_shape`); none where there is nothing to fit.
    std::optional<orvane::PatternShape> singles_shape;
    std::optional<orvane::PatternShape> coincidence_shape;

    // Rates at the detector position x (m).
    double singles_rate(double x) const { return profile.intensity_at(x) * singles_scale; }
    double coincidence_rate(double x) const {
        return coincidence ? coincidence->intensity_at(x) * coinc_scale : 0.0;
    }

    QVariantMap to_map() const;
    // None when the map has no profile (an empty result).
    static std::optional<SlitResult> from_map(const QVariantMap& result);
};
