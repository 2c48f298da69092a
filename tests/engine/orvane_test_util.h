#pragma once
// Shared helpers of the engine tests.

#include "engine/orvane_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace orvane_test {

inline const std::vector<std::string> HV = {"\u2194", "\u2195"}; // ↔, ↕
inline const std::string H = HV[0];
inline const std::string V = HV[1];

inline double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Amplitude of one combination; 0 when the state does not list it.
inline Complex amplitude_of(const OrvaneSystem& system, const std::vector<std::string>& labels) {
    for (const Amplitude& a : system.amplitudes())
        if (a.labels == labels)
            return {a.re, a.im};
    return {};
}

// Total probability, lost light included.
inline double norm(const OrvaneSystem& system) { return system.probability({}); }

// Structure and amplitudes compared exactly: for operations that must leave a state as it was.
inline void expect_same_state(const OrvaneSystem& a, const OrvaneSystem& b) {
    const auto pa = a.get_properties();
    const auto pb = b.get_properties();
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].name, pb[i].name);
        EXPECT_EQ(pa[i].labels, pb[i].labels);
    }
    const auto aa = a.amplitudes();
    const auto ab = b.amplitudes();
    ASSERT_EQ(aa.size(), ab.size());
    for (std::size_t i = 0; i < aa.size(); ++i) {
        EXPECT_EQ(aa[i].labels, ab[i].labels);
        EXPECT_EQ(aa[i].re, ab[i].re);
        EXPECT_EQ(aa[i].im, ab[i].im);
    }
}

// A photon at linear polarization θ.
inline OrvaneSystem photon(double theta, const std::string& p = "pol") {
    OrvaneSystem system;
    system.add_property(p, HV);
    system.set_linear_polarization(p, HV, theta);
    return system;
}

// A polarization-entangled pair from a pump at `pump_angle` (45°: |Φ⁺⟩ for φ = 0).
inline OrvaneSystem pair(double pump_angle = 45.0, double phi = 0.0) {
    OrvaneSystem system = photon(pump_angle, "pump");
    system.spdc("pump", HV, "pol1", "pol2", HV, phi);
    return system;
}

} // namespace orvane_test
