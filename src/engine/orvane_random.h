#pragma once
// The engine's random source: xoshiro256** seeded through SplitMix64, with its own
// uniform and Poisson draws, so that a seed gives the same numbers on every platform
// and standard library (the distributions of <random> are not portable).

#include <array>
#include <cstdint>

class OrvaneRandom {
public:
    // constexpr, so that a system seeded with a constant (every fresh one) starts from a state
    // worked out by the compiler.
    explicit constexpr OrvaneRandom(std::uint64_t seed = 0) : m_s(state_for(seed)) {}

    void reseed(std::uint64_t seed) { m_s = state_for(seed); }
    std::uint64_t next();
    // Uniform in [0, 1), 53 random bits.
    double uniform();
    // Poisson with the given mean: inversion below 10, transformed rejection (PTRS) above.
    // Means that are not positive give 0; means beyond MAX_MEAN are taken as MAX_MEAN.
    std::int64_t poisson(double mean);

    static constexpr double MAX_MEAN = 1e12;

private:
    static constexpr std::uint64_t splitmix64(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    static constexpr std::array<std::uint64_t, 4> state_for(std::uint64_t seed) {
        std::array<std::uint64_t, 4> s{};
        for (auto& word : s)
            word = splitmix64(seed);
        return s;
    }

    std::array<std::uint64_t, 4> m_s{};
};
