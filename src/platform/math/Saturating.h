// Integer additions that stop at the limits of int instead of overflowing: saved counters
// (coins, play time, earnings) stay at the largest value rather than wrapping negative.
#pragma once

#include <limits>

namespace nw {

constexpr int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace nw
