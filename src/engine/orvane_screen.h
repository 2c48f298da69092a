#pragma once
// A slit mask and the screen (or detector plane) at distance L behind it, in the far field:
// a photon through the slit centred at x arrives at position y with the amplitude
// sinc(π·w·y / (λL)) · exp(−2πi·x·y / (λL)) times its amplitude at the slit.
//
// Lengths are metres. Values that are not finite are stored as 0; a geometry needs a positive
// wavelength, slit width and distance and at least one slit before it gives a pattern.

#include "engine/orvane_profile.h"
#include "engine/orvane_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class OrvaneScreen {
public:
    struct Slit {
        std::string label;
        double centre = 0.0;
    };

    // Two slits a and b, centred at −separation/2 and +separation/2; replaces all slits (one
    // slit, at +separation/2, when a and b are the same label).
    void set_double_slit(double wavelength, double slit_width, double separation, double distance,
                         std::string_view a, std::string_view b);

    double wavelength() const { return m_wavelength; }
    void set_wavelength(double wavelength);
    double slit_width() const { return m_slit_width; }
    void set_slit_width(double width);
    double distance() const { return m_distance; }
    void set_distance(double distance);

    void clear_slits() { m_slits.clear(); }
    // A slit named after the label of the path property that passes it; a label that is already
    // a slit moves that slit. A centre that is not finite or an empty label adds nothing.
    void add_slit(std::string_view label, double centre);
    const std::vector<Slit>& slits() const { return m_slits; }

    bool valid() const;

    // n positions evenly spaced from −|half| to +|half| (one position: 0). Empty for n ≤ 0 or a
    // half width that is not finite; n is capped at MAX_POINTS.
    static std::vector<double> linspace(double half, int n);
    static constexpr int MAX_POINTS = 1 << 20;
    // Whether positions can sample a pattern: finite and ascending.
    static bool usable_positions(const std::vector<double>& ys);

    // λL/d, d the smallest distance between two slit centres: the fringe period. 0 with fewer
    // than two distinct slits or without a wavelength and distance.
    double fringe_spacing() const;
    // λL/w: the first zero of the single-slit envelope. 0 without a valid width.
    double envelope_zero() const;

private:
    friend class OrvaneSystem;

    // The pattern of light whose mutual coherence between slits s and t is coherence[s·n + t]
    // (n slits, in slit order; Hermitian, positive semi-definite). None for an invalid
    // geometry or positions that are not finite and ascending.
    std::optional<OrvaneProfile> far_field(const Complex* coherence, const std::vector<double>& ys) const;

    double m_wavelength = 0.0;
    double m_slit_width = 0.0;
    double m_distance = 0.0;
    std::vector<Slit> m_slits;
};
