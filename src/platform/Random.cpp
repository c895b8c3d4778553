/*
 * Draws uniform whole numbers below a bound.
 */
#include "platform/Random.h"

#include "engine/core/Log.h"

namespace platform {

int Random::Int(int max) {
    if (max < 1) {
        engine::Log::Errorf("Utils GetRandomInt needs a max of 1 or more, got ", max);
        return 0;
    }
    // Both limits are inclusive: max 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, max - 1)(mGenerator);
}

}  // namespace platform
