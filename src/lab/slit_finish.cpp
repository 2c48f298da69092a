#include "lab/slit_finish.h"

#include <algorithm>

namespace SlitFinish {

namespace {

// Photons that a covered slit or the mask itself absorbs never reach the screen.
Query through_mask(Query query, const std::string& path) {
    if (std::find(query.alive.begin(), query.alive.end(), path) == query.alive.end())
        query.alive.push_back(path);
    return query;
}

// The pattern of `query` taken apart for fits, scaled like the lab's own prediction.
std::optional<orvane::PatternShape> shape_for(const OrvaneSystem& system, const Inputs& in,
                                              const OrvaneScreen& geometry, const Query& query,
                                              const OrvaneProfile& predicted, double scale) {
    std::optional<orvane::PatternShape> shape =
        orvane::pattern_shape(system, in.path, geometry, in.range_mm * 0.001, query, in.slit_um * 1e-6);
    if (!shape || !(scale > 0.0))
        return std::nullopt;
    shape->rate_scale = scale;
    shape->predicted_visibility = predicted.visibility();
    return shape;
}

} // namespace

std::optional<SlitResult> compute(const OrvaneSystem& system, const Inputs& in) {
    SlitResult out;
    out.geometry.set_double_slit(in.wavelength_nm * 1e-9, in.width_um * 1e-6, in.separation_um * 1e-6,
                                 in.distance_m, "A", "B");
    out.ys = OrvaneScreen::linspace(in.range_mm * 0.001, POINTS);
    const std::optional<OrvaneProfile> singles =
        system.screen_profile(in.path, out.geometry, out.ys, in.singles);
    if (!singles)
        return std::nullopt;
    const double w = in.slit_um * 1e-6;
    out.profile = singles->box_convolve(w);
    // The photons that meet the query, spread over the pattern as the detector slit sees it.
    out.singles_scale =
        out.profile.rate_scale(w, in.rate_scale * system.probability(through_mask(in.singles, in.path)));
    out.singles_shape = shape_for(system, in, out.geometry, in.singles, out.profile, out.singles_scale);
    if (!in.coincidences.empty()) {
        if (const std::optional<OrvaneProfile> pairs =
                system.screen_profile(in.path, out.geometry, out.ys, in.coincidences)) {
            out.coincidence = pairs->box_convolve(w);
            out.coinc_scale = out.coincidence->rate_scale(
                w, in.rate_scale * system.probability(through_mask(in.coincidences, in.path)));
            out.coincidence_shape =
                shape_for(system, in, out.geometry, in.coincidences, *out.coincidence, out.coinc_scale);
        }
    }
    return out;
}

} // namespace SlitFinish
