#pragma once
// A single-photon detector as a real one counts. Of the photons that reach it a fraction η
// clicks; dark counts and stray light add a constant background; after every click it is
// blind for a dead time τ, non-paralyzable (a photon arriving while it is blind is lost and
// does not prolong the blind time), so a true click rate n is recorded as n / (1 + n·τ).
//
// Rates are counts per second, times seconds. Inputs that are negative or not finite count
// as 0, so the model never returns a NaN.

struct DetectorModel {
    double efficiency = 0.6;       // η: a silicon SPCM at 810 nm
    double dark_rate = 250.0;      // clicks/s with no light at all
    double background_rate = 50.0; // clicks/s from stray room light, independent of the source
    double dead_time = 22e-9;      // τ, s

    // Clicks per second before dead-time losses: η·ideal + dark + background.
    double click_rate(double ideal_rate) const;
    // The rate the counter records when photons reach the detector at `ideal_rate`.
    double measured_rate(double ideal_rate) const;
    // Share of the time the detector is ready to click at that rate (measured ÷ click rate).
    double live_fraction(double ideal_rate) const;
    // The photon rate that gives this measured rate: the inverse of measured_rate; 0 when the
    // measurement does not rise above the background, infinity when it reaches 1/τ.
    double ideal_rate(double measured) const;

    // m = n / (1 + n·τ).
    static double dead_time_loss(double true_rate, double dead_time);
    // n = m / (1 − m·τ), the inverse; a measured rate of 1/τ or more cannot come from any
    // true rate and gives infinity.
    static double dead_time_correction(double measured_rate, double dead_time);

    // Detection efficiency of a silicon SPCM at a wavelength (nm), from a typical datasheet
    // curve: about 0.3 at 405 nm, 0.65 around 700 nm, 0.6 at 810 nm, falling to 0 at 1100 nm;
    // 0 outside 350 … 1100 nm.
    static double silicon_efficiency(double wavelength_nm);
};
