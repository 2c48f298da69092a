/*
 * Turns a four-word state into raw 64-bit words, doubles and Poisson counts. Each draw comes down
 * to next(), which advances the state, so results depend on the order of calls as well as on the
 * seed. A Poisson draw takes no word for a mean it refuses, one below a mean of 10, and two per
 * attempt of the rejection loop above that.
 */
#include "engine/orvane_random.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

// ln k!, exact for small k and by the Stirling series beyond (error below 1e-10).
double log_factorial(double k) {
    static constexpr std::array<double, 10> table = {0.0,
                                                     0.0,
                                                     0.69314718055994531,
                                                     1.79175946922805500,
                                                     3.17805383034794562,
                                                     4.78749174278204599,
                                                     6.57925121201010100,
                                                     8.52516136106541430,
                                                     10.60460290274525023,
                                                     12.80182748008146961};
    // k must hold a whole number of at least 0; poisson() discards negative candidates before it
    // asks.
    if (k < 10.0)
        return table[std::size_t(k)];
    const double r = 1.0 / k;
    const double r2 = r * r;
    return (k + 0.5) * std::log(k) - k + 0.5 * std::log(2.0 * std::numbers::pi) +
           r * (1.0 / 12.0 - r2 * (1.0 / 360.0 - r2 / 1260.0));
}

} // namespace

std::uint64_t OrvaneRandom::next() {
    const std::uint64_t result = std::rotl(m_s[1] * 5, 7) * 9;
    // Saved now because m_s[1] changes below, before t is used.
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = std::rotl(m_s[3], 45);
    return result;
}

double OrvaneRandom::uniform() { return double(next() >> 11) * 0x1.0p-53; }

std::int64_t OrvaneRandom::poisson(double mean) {
    // Written as a negation so that NaN also gives 0.
    if (!(mean > 0.0))
        return 0;
    mean = std::min(mean, MAX_MEAN);

    if (mean < 10.0) {
        // Sequential search of the cumulative distribution; 200 terms exceed any mean below 10.
        const double u = uniform();
        double p = std::exp(-mean);
        double cumulative = p;
        std::int64_t k = 0;
        // For mean 2 and u = 0.5 the sum runs 0.135, 0.406, 0.677 and gives k = 2. The cap ends
        // the search when rounding keeps the sum below a u close to 1.
        while (u > cumulative && k < 200) {
            ++k;
            p *= mean / double(k);
            cumulative += p;
        }
        return k;
    }

    // Hörmann's transformed rejection with squeeze (PTRS), valid for means of 10 and more.
    const double root = std::sqrt(mean);
    const double log_mean = std::log(mean);
    const double b = 0.931 + 2.53 * root;
    const double a = -0.059 + 0.02483 * b;
    const double inv_alpha = 1.1239 + 1.1328 / (b - 3.4);
    const double v_r = 0.9277 - 3.6224 / (b - 2.0);
    for (;;) {
        const double u = uniform() - 0.5;
        const double v = uniform();
        const double us = 0.5 - std::abs(u);
        const double k = std::floor((2.0 * a / us + b) * u + mean + 0.43);
        if (us >= 0.07 && v <= v_r)
            return std::int64_t(k);
        // A uniform of exactly 0 makes us 0 and k minus infinity, which is discarded here before
        // the cast or log_factorial() can meet it.
        if (k < 0.0 || (us < 0.013 && v > us))
            continue;
        // Compared as logarithms, since mean^k and k! themselves overflow for large means.
        if (std::log(v) + std::log(inv_alpha) - std::log(a / (us * us) + b) <=
            -mean + k * log_mean - log_factorial(k))
            return std::int64_t(k);
    }
}
