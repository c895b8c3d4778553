#pragma once
// Seeded deals for the level generator, the tests and the benchmark. Our own generator and shuffle,
// because std::shuffle and the standard distributions differ between library implementations and
// the same seed must give the same deals everywhere.
#include <array>
#include <cstdint>

namespace klondike_solver {

// xoshiro256** seeded through splitmix64.
class Random {
  public:
    explicit Random(uint64_t seed);
    uint64_t Next();
    // Uniform in [0, bound), bound >= 1, without modulo bias.
    uint32_t Below(uint32_t bound);

  private:
    uint64_t mState[4];
};

// The 52 card ids in a uniformly random order (Fisher-Yates).
std::array<int, 52> ShuffledDeal(Random& random);

}  // namespace klondike_solver
