#pragma once
// The predicted double-slit pattern fitted to counted points, with the apparatus's small
// departures from its nominal geometry as nuisance parameters: a centre offset, a slit width
// off its nominal value, a flat background, the overall rate and the fringe visibility.
//
// The pattern is rebuilt from its two parts, which the far field keeps apart: the single-slit
// envelope sinc²(π·w·y/(λL)), known in closed form, and the interference of point-like slits
// (the engine's pattern for vanishing slit width), which carries the state's coherence between
// the slits. A wider slit narrows the envelope and leaves the fringes where they are; a lower
// visibility scales the interference term. The result is averaged over the detector slit.

#include "engine/orvane_poisson_fit.h"
#include "engine/orvane_profile.h"
#include "engine/orvane_screen.h"
#include "engine/orvane_system.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvane {

struct PatternShape {
    // The pattern of the same photons through point-like slits (intensity: weight plus the
    // interference term; incoherent: the weight), at evenly spaced positions that reach past
    // the points by the largest offset and half the detector slit.
    OrvaneProfile point_slits;
    double envelope_zero = 0.0;        // λL/w of the nominal slits, m
    double detector_slit = 0.0;        // m; 0 samples the pattern at the point
    double rate_scale = 1.0;           // intensity → counts per second, as predicted
    double predicted_visibility = 0.0; // of the nominal pattern seen through the detector slit
};

// The shape of the photons of `system` that meet `query` behind the slits of `screen` (named
// by labels of the property `path`), for points within ±half_range (m), seen through a
// detector slit; rate_scale 1 and predicted_visibility 0, for the caller to set. None where the
// engine gives no pattern.
std::optional<PatternShape> pattern_shape(const OrvaneSystem& system, std::string_view path,
                                          const OrvaneScreen& screen, double half_range, const Query& query,
                                          double detector_slit);

// The fitted parameters in the order the fit keeps them: the rate as a multiple of the
// predicted one, the background (counts/s), the visibility, the centre offset (m) and the
// slit width's relative departure.
struct PatternParameter {
    enum : std::size_t { SCALE, BACKGROUND, VISIBILITY, OFFSET, WIDTH, COUNT };
};

struct PatternFit {
    bool ok = false;
    bool fringes = false;          // the visibility was fitted; false: none predicted, held at 0
    PoissonFit poisson;            // params and sigmas indexed by PatternParameter
    double visibility_limit = 0.0; // with the visibility on a bound: its one-sided 95 % limit
    // Off its bounds: the visibility's 68 % interval from the likelihood itself, which at a few
    // counts per point is lopsided (fringes near full contrast are better known downwards).
    ProfileInterval visibility_interval;

    double value(std::size_t p) const { return ok ? poisson.params[p] : 0.0; }
    double sigma(std::size_t p) const { return ok ? poisson.sigmas[p] : 0.0; }
    bool visibility_at_bound() const {
        return ok && fringes && poisson.at_bound[PatternParameter::VISIBILITY];
    }
};

// Counts at positions x (m) over their exposures (s). Not ok with fewer than six points with a
// positive exposure, or a shape without an envelope or without light.
PatternFit fit_pattern(const PatternShape& shape, const std::vector<double>& x,
                       const std::vector<double>& counts, const std::vector<double>& exposure,
                       int replicas = BOOTSTRAP_REPLICAS);

// The pattern in counts per second at positions ys for parameters p (indexed by PatternParameter).
std::vector<double> pattern_rates(const PatternShape& shape, const std::vector<double>& p,
                                  const std::vector<double>& ys);

} // namespace orvane
