#pragma once
// An intensity pattern on the screen behind a slit mask, sampled at positions ys (metres).
//
// Units: a photon of amplitude 1 through a single slit gives intensity 1 at the centre of its
// pattern, so intensities are probabilities per unit of the single-slit peak. `power` is the
// integral of the intensity over the whole screen, not only over the sampled positions.

#include <vector>

class OrvaneProfile {
public:
    OrvaneProfile() = default;

    const std::vector<double>& ys() const { return m_ys; }
    // The pattern, summed coherently over the slits.
    const std::vector<double>& intensity() const { return m_intensity; }
    // The same photons without interference: each slit's diffraction pattern added by weight.
    const std::vector<double>& incoherent() const { return m_incoherent; }

    // Fringe visibility V = (r_max − r_min) / (r_max + r_min) of the ratio r = intensity /
    // incoherent, taken over the positions where the incoherent intensity is at least 5 % of its
    // peak (the envelope cancels in r). 1 for fringes that reach zero, 0 for no fringes at all
    // and for a profile that is zero everywhere.
    double visibility() const { return m_visibility; }
    // Largest intensity, 0 for an empty profile.
    double max() const { return m_max; }
    // Integral of the intensity over the whole screen, in intensity × metres.
    double power() const { return m_power; }

    // Linear interpolation between samples; the end values beyond the sampled range; 0 for an
    // empty profile or a position that is not a number.
    double intensity_at(double y) const;

    // The pattern seen through a detector slit of the given width: at every position the mean
    // of the interpolated pattern over [y − width/2, y + width/2], the end values continuing
    // beyond the sampled range. A width that is not positive and finite returns the profile as
    // it is. The power is kept.
    OrvaneProfile box_convolve(double width) const;

    // Factor from intensity to counts per second at a detector slit of the given width when
    // `rate` photons per second make this pattern: rate × width / power. So for a box-convolved
    // profile, intensity_at(x) × rate_scale(width, rate) is the rate times the fraction of all
    // photons that land within the slit at x. 0 for a width or rate that is not positive and
    // finite, and for a pattern without power.
    double rate_scale(double width, double rate) const;

private:
    friend class OrvaneScreen;

    OrvaneProfile(std::vector<double> ys, std::vector<double> intensity, std::vector<double> incoherent,
                  double power);

    std::vector<double> m_ys;
    std::vector<double> m_intensity;
    std::vector<double> m_incoherent;
    double m_power = 0.0;
    double m_max = 0.0;
    double m_visibility = 0.0;
};
