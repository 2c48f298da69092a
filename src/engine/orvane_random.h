#pragma once
// The engine's random source: xoshiro256** seeded through SplitMix64, with its own
// uniform and Poisson draws, so that a seed gives the same numbers on every platform
// and standard library (the distributions of <random> are not portable).

#include <array>
#include <cstdint>

class OrvaneRandom {
public:
    explicit OrvaneRandom(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // Uniform in [0, 1), 53 random bits.
    double uniform();
    // Poisson with the given mean: inversion below 10, transformed rejection (PTRS) above.
    // Means that are not positive give 0; means beyond MAX_MEAN are taken as MAX_MEAN.
    std::int64_t poisson(double mean);

    static constexpr double MAX_MEAN = 1e12;

private:
    std::array<std::uint64_t, 4> m_s{};
};
