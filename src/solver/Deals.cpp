/*
 * Turns a seed into a repeatable number stream and that stream into card orders. Successive deals
 * from one Random continue its stream, so a deal depends on the seed and on every number drawn
 * before it.
 */
#include "Deals.h"

#include <utility>

namespace klondike_solver {

Random::Random(uint64_t seed) {
    for (uint64_t& word : mState) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

uint64_t Random::Next() {
    auto rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    uint64_t result = rotl(mState[1] * 5, 7) * 9;
    uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = rotl(mState[3], 45);
    return result;
}

uint32_t Random::Below(uint32_t bound) {
    // Rejects the top sliver of the 32-bit range that would favour small values.
    uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    for (;;) {
        uint32_t x = static_cast<uint32_t>(Next() >> 32);
        // For bound 52 the limit is 4294967248, a multiple of 52, so the last 48 values are drawn
        // again.
        if (x < limit) return x % bound;
    }
}

std::array<int, 52> ShuffledDeal(Random& random) {
    std::array<int, 52> deal;
    for (int i = 0; i < 52; ++i) deal[i] = i;
    // Position i swaps with one of 0..i, itself included, and is final afterwards.
    for (int i = 51; i > 0; --i) std::swap(deal[i], deal[random.Below(static_cast<uint32_t>(i + 1))]);
    return deal;
}

}  // namespace klondike_solver
