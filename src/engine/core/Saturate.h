#pragma once
// Counters and sums of stored numbers stop at the int limits instead of wrapping: a stored value
// near the limit that grows must not turn negative.
#include <limits>

namespace engine {

inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingMul(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a > 0) == (b > 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
