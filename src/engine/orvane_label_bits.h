#pragma once
// Sets of labels as bits of consecutive 64-bit words: label l is bit l % 64 of word l / 64.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace orvane {

inline constexpr int WORD_BITS = 64;

constexpr std::size_t words_for(std::size_t labels) { return (labels + WORD_BITS - 1) / WORD_BITS; }

inline bool test_bit(const std::uint64_t* words, int label) {
    return ((words[label / WORD_BITS] >> (label % WORD_BITS)) & 1U) != 0;
}

inline void set_bit(std::uint64_t* words, int label) {
    words[label / WORD_BITS] |= std::uint64_t{1} << (label % WORD_BITS);
}

inline void clear_bit(std::uint64_t* words, int label) {
    words[label / WORD_BITS] &= ~(std::uint64_t{1} << (label % WORD_BITS));
}

// The lowest label at or above `from` in the set of `count` words, or -1.
inline int next_bit(const std::uint64_t* words, int count, int from) {
    int w = from / WORD_BITS;
    if (w >= count)
        return -1;
    std::uint64_t rest = words[w] & (~std::uint64_t{0} << (from % WORD_BITS));
    while (rest == 0) {
        if (++w >= count)
            return -1;
        rest = words[w];
    }
    return w * WORD_BITS + std::countr_zero(rest);
}

} // namespace orvane
