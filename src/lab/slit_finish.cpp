#include "lab/slit_finish.h"

namespace SlitFinish {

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
    out.singles_scale = out.profile.rate_scale(w, in.rate_scale * system.probability(in.singles));
    if (!in.coincidences.empty()) {
        if (const std::optional<OrvaneProfile> pairs =
                system.screen_profile(in.path, out.geometry, out.ys, in.coincidences)) {
            out.coincidence = pairs->box_convolve(w);
            out.coinc_scale =
                out.coincidence->rate_scale(w, in.rate_scale * system.probability(in.coincidences));
        }
    }
    return out;
}

} // namespace SlitFinish
