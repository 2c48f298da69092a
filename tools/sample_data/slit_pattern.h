#pragma once
// The photon rate at a scanning detector behind a double slit: the engine's far-field pattern
// of a state, seen through the detector slit, with the flaws of a real set-up. Partial source
// coherence mixes the coherent pattern with the envelope that the same photons make without
// interference; the slit width may differ a little from its nominal value; and the pattern
// centre may lie a little off the stage position that the scan calls its centre.

#include "engine/orvane_profile.h"
#include "engine/orvane_system.h"

#include <optional>
#include <string>
#include <vector>

struct SlitGeometry {
    double wavelength_nm = 810.0;
    double width_um = 200.0;
    double separation_um = 400.0;
    double distance_m = 0.5;
    double detector_slit_um = 200.0;
};

struct SetupFlaws {
    double coherence = 0.93;       // share of the light that interferes (fringe visibility 1 → this)
    double width_error = 0.0;      // relative error of the slit width (0.03: 3 % wider)
    double centre_offset_mm = 0.0; // the pattern centre lies this far from the nominal centre
};

class SlitPattern {
public:
    // The pattern of the photons of `system` that meet `query`, for the slits "A" and "B" named
    // by the labels of the property `path`, over ±half_range_mm around the centre.
    SlitPattern(const OrvaneSystem& system, const std::string& path, const Query& query,
                const SlitGeometry& geometry, const SetupFlaws& flaws, double half_range_mm);

    bool valid() const { return m_profile.has_value(); }
    // The share of all photons of the system that meet the query.
    double probability() const { return m_probability; }

    // Photons per second through the detector slit at x mm from the nominal centre, when
    // `rate` photons per second of the system reach the mask (so rate × probability() meet the
    // query and make the pattern).
    double rate_at(double x_mm, double rate) const;

private:
    std::optional<OrvaneProfile> m_profile;
    double m_probability = 0.0;
    double m_coherence = 1.0;
    double m_offset_m = 0.0;
    double m_detector_slit_m = 0.0;
};
