#pragma once
// This run's random numbers: one generator per run context, seeded from the device unless a test or
// a replay seeds it. Below the levels and the records, which deal and shuffle with it.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Singleton.h"

namespace platform {

class Random : public engine::Singleton<Random> {
  public:
    // Uniform in [0, max); max must be 1 or more (0 is logged and gives 0).
    int Int(int max);
    void Seed(std::uint32_t seed) { mGenerator.seed(seed); }

  private:
    std::mt19937 mGenerator{std::random_device{}()};
};

// A list of fewer than two needs no random number (and no run to draw one from).
template <class T>
void Shuffle(std::vector<T>& list) {
    for (int k = static_cast<int>(list.size()); k >= 2; --k) {
        int j = Random::Instance().Int(k);
        std::swap(list[j], list[k - 1]);
    }
}

}  // namespace platform
