#pragma once
// The engine's random source: xoshiro256** seeded through SplitMix64, with its own
// uniform and Poisson draws, so that a seed gives the same numbers on every platform
// and standard library (the distributions of <random> are not portable).

#include <array>
#include <cstdint>

namespace orvane {

// The state SplitMix64 makes from a seed.
constexpr std::array<std::uint64_t, 4> random_state_for(std::uint64_t seed) {
    std::array<std::uint64_t, 4> s{};
    for (auto& word : s) {
        std::uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
    return s;
}

} // namespace orvane

class OrvaneRandom {
public:
    // Seeded with 0 from a state worked out by the compiler: every fresh system starts so.
    constexpr OrvaneRandom() : m_s(SEED_0) {}
    explicit constexpr OrvaneRandom(std::uint64_t seed) : m_s(orvane::random_state_for(seed)) {}

    void reseed(std::uint64_t seed) { m_s = orvane::random_state_for(seed); }
    std::uint64_t next();
    // Uniform in [0, 1), 53 random bits.
    double uniform();
    // Poisson with the given mean: inversion below 10, transformed rejection (PTRS) above.
    // Means that are not positive give 0; means beyond MAX_MEAN are taken as MAX_MEAN.
    std::int64_t poisson(double mean);

    static constexpr double MAX_MEAN = 1e12;

private:
    static constexpr std::array<std::uint64_t, 4> SEED_0 = orvane::random_state_for(0);

    std::array<std::uint64_t, 4> m_s{};
};
